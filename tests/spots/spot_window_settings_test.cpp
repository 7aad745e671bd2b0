#include "spots/spot_window_settings.h"

#include <gtest/gtest.h>

#include "platform/message_box.h"
#include "settings/settings_store.h"
#include "tests/support/temp_folder.h"

namespace zirko {
namespace {

using prueba::CarpetaTemporal;

class SpotWindowSettings : public ::testing::Test {
 protected:
  void Archivo(const std::string& texto) { prueba::EscribirBytes(ini, texto); }

  CarpetaTemporal dir;
  std::string ini = dir / "Zirko.ini";
  CajasMensajeGrabadas cajas;
  SettingsStore store{ini, dir / "key", &cajas};
};

TEST_F(SpotWindowSettings, BothSpotWindowsShareOnePosition) {
  struct VentanaColocableFalsa : VentanaColocable {
    void Colocar(int px, int py) override { x = px, y = py; }
    double PosicionX() const override { return x; }
    double PosicionY() const override { return y; }
    int x = -1, y = -1;
  } cluster, interno;
  Archivo("");
  SpotWindowPositionSettings de_cluster{&cluster}, de_interno{&interno};
  LeerSeccion(store, de_cluster);
  EXPECT_EQ(cluster.x, 298);
  EXPECT_EQ(cluster.y, 51);
  cluster.Colocar(400, 300);
  ASSERT_TRUE(GuardarSeccion(store, de_cluster));
  LeerSeccion(store, de_interno);
  EXPECT_EQ(interno.x, 400);
  EXPECT_EQ(interno.y, 300);
}

}  // namespace
}  // namespace zirko
