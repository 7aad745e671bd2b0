// frmRemoto offscreen: each mode leaves exactly its controls shown, the
// password boxes hide and cap what is typed, the band boxes take the flags'
// colours, closing only hides.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include "remote/qt/remote_window.h"
#include "tests/station/gui/app_support.h"

namespace zirko {
namespace {

TEST(RemoteWindow, EachModeShowsExactlyItsControls) {
  frmRemoto w;
  w.show();
  std::vector<ModoRemoto> elegidos;
  // The window reports the click and the handler applies the mode, all within click(), so the
  // checks below already see the new state.
  w.AlElegirModo = [&](ModoRemoto m) {
    elegidos.push_back(m);
    w.AplicarModo(m);
  };
  struct {
    const char* boton;
    ModoRemoto modo;
  } casos[] = {{"optRemote", ModoRemoto::Servidor}, {"optLocal", ModoRemoto::Cliente}, {"optOFF", ModoRemoto::Apagado}};
  for (const auto& c : casos) {
    w.findChild<QAbstractButton*>(c.boton)->click();
    ASSERT_EQ(w.Modo(), c.modo);
    for (int i = 0; i < kControlesRemoto; ++i) {
      const auto control = static_cast<ControlRemoto>(i);
      // isHidden() tells the control's own state. isVisible() would also depend on its parents and
      // could not show which control the mode hid.
      EXPECT_EQ(!w.Control(control)->isHidden(), VisibleEnModo(c.modo, control))
          << c.boton << " " << NombreControlRemoto(control);
      EXPECT_EQ(w.Control(control)->objectName().toStdString(), NombreControlRemoto(control));
    }
    // Lights the bands in server mode, so the change to client mode that follows starts with them
    // showing.
    if (c.modo == ModoRemoto::Servidor) w.EncenderBandas(kBandasPorDefecto);
  }
  // One entry for each click: applying a mode inside the handler must not report a choice again.
  EXPECT_EQ(elegidos, (std::vector<ModoRemoto>{ModoRemoto::Servidor, ModoRemoto::Cliente, ModoRemoto::Apagado}));
}

TEST(RemoteWindow, PasswordsLampsBandsAndClose) {
  frmRemoto w;
  w.AplicarModo(ModoRemoto::Servidor);
  w.show();
  QLineEdit* p = w.Campo(ControlRemoto::txtPasswordServidor1);
  EXPECT_EQ(p->echoMode(), QLineEdit::Password);
  std::vector<ControlRemoto> editados;
  w.AlEditar = [&](ControlRemoto c) { editados.push_back(c); };
  // Eighteen characters are typed and fifteen stay; "fgh" is lost.
  QTest::keyClicks(p, "0123456789abcdefgh");
  EXPECT_EQ(p->text(), "0123456789abcde");  // a sixteenth character is refused
  EXPECT_FALSE(editados.empty());
  EXPECT_EQ(editados.back(), ControlRemoto::txtPasswordServidor1);

  w.Lampara(0xFFFF);
  EXPECT_TRUE(w.findChild<QWidget*>("imgLedRojo")->isHidden());
  EXPECT_FALSE(w.findChild<QWidget*>("imgLedAmarillo")->isHidden());

  w.EncenderBandas(kBandasPorDefecto);
  EXPECT_TRUE(w.BandasVisibles());
  // The default flags in the settings are "00000001000000000". Counted from 1, the eighth is 1 and
  // the sixth is 0, which agrees with box 8 in yellow and box 6 in green.
  EXPECT_TRUE(w.Banda(8)->styleSheet().contains("rgb(255,204,0)"));
  EXPECT_TRUE(w.Banda(6)->styleSheet().contains("rgb(0,128,0)"));
  // Starts at 0, which is not the box clicked, so the 8 can only come from the handler.
  int pulsada = 0;
  w.AlPulsarBanda = [&](int n) { pulsada = n; };
  QTest::mouseClick(w.Banda(8), Qt::LeftButton);
  EXPECT_EQ(pulsada, 8);
  w.ApagarBandas();
  EXPECT_FALSE(w.BandasVisibles());

  w.close();
  EXPECT_TRUE(w.isHidden());
}

}  // namespace
}  // namespace zirko
