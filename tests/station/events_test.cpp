// The main window's own events on fakes: the CAT box and the Logger32 retry clock.
#include <gtest/gtest.h>

#include "station/events.h"

namespace zirko {
namespace {

class RigFalso : public NullRig {
 public:
  void MostrarVentana() override { t.push_back("frmRig"); }
  std::vector<std::string> t;
};

class StationEvents : public ::testing::Test {
 protected:
  StationEvents() {
    EventosPrincipal::Vecinos v;
    v.rig = &rig;
    // Read at each click, so a test can change remoto after the events object is built.
    v.RemotoCliente = [this] { return remoto; };
    ev = std::make_unique<EventosPrincipal>(reloj, v);
  }
  RelojFalso reloj;
  RigFalso rig;
  bool remoto = false;
  std::unique_ptr<EventosPrincipal> ev;
};

TEST_F(StationEvents, CATBoxOpensTheRigWindowExceptAtARemoteClient) {
  ev->txtCAT_Click();
  remoto = true;
  ev->txtCAT_Click();
  // Two clicks but one entry: the second came with remoto set and opened nothing.
  EXPECT_EQ(rig.t, std::vector<std::string>{"frmRig"});
}

TEST_F(StationEvents, Logger32RetryClock) {
  int reintentos = 0;
  // A second events object with only the retry function set, as the fixture's neighbours lack it.
  EventosPrincipal::Vecinos v;
  v.ReintentarLogger32 = [&] { ++reintentos; };
  EventosPrincipal e(reloj, v);
  EXPECT_FALSE(e.tmrLogger32.Enabled());
  e.tmrLogger32.SetInterval(1000);
  e.tmrLogger32.SetEnabled(true);
  // The timer starts out stopped and keeps repeating once enabled: 3000 ms at 1000 each give 3
  // retries.
  reloj.Avanzar(3000);
  EXPECT_EQ(reintentos, 3);
}

}  // namespace
}  // namespace zirko
