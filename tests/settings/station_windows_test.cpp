// The three station-data windows offscreen: what the user types and picks,
// what OK stores, and what a close without OK leaves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "modem/qt/audio_memory.h"
#include "settings/qt/beacon_window.h"
#include "settings/qt/sound_card_window.h"
#include "settings/qt/station_data_window.h"
#include "tests/settings/support/fakes.h"
#include "station_fixture.h"
#include "tests/remote/support/fakes.h"

namespace zirko {
namespace {

using C = CampoEstacion;

// Shared base of the three window fixtures: a settings file in a temporary folder, a clock moved
// by hand and one log. It builds no window; each derived Abrir writes the file and starts the
// configuration first, so that its window loads the values the test asked for.
class VentanasEstacion : public ::testing::Test {
 protected:
  VentanasEstacion() { std::filesystem::create_directories(dir / "Zirko"); }
  void Archivo(const std::string& texto) {
    prueba::EscribirBytes(ini, texto);
    e.config.IniciarConfiguracion(e.menu);
  }
  // An absent key reads as an empty string, so a comparison with "" covers both cases.
  std::string Guardado(const std::string& seccion, const std::string& clave) {
    return e.store.Abrir().Leer(seccion, clave, 256).value_or("");
  }

  prueba::CarpetaTemporal dir;
  std::string ini = dir / "Zirko/Zirko.ini";
  prueba::Estacion e{ini, dir / "key"};
  RelojFalso reloj;
  RegistroLlamadas log;
};

class StationDataWindow : public VentanasEstacion {
 protected:
  std::unique_ptr<frmDatosEstacion> Abrir(const std::string& archivo) {
    Archivo(archivo);
    auto v = std::make_unique<frmDatosEstacion>(
        reloj, frmDatosEstacion::Partes{&e.config, &e.cajas, &spots, &remoto.estado, [this] { return potencia; }, {}});
    v->show();
    return v;
  }
  prueba::AnuncioGrabado spots{log};
  prueba::RemotoFalso remoto{log};
  // A reading in watts is present by default, yet it replaces the stored power only when CATPower
  // is set: the test that stores Potencia=10 still gets 10.
  std::optional<std::string> potencia = std::string("40 W");
};

TEST_F(StationDataWindow, CallsignIsTypedInCapitalsAndOKSavesItWithoutBlanks) {
  auto v = Abrir("[Operador]\nCallsign=ea1xx\nLocator=in80dg\n");
  EXPECT_EQ(v->Caja(C::txtCallsign)->text(), "EA1XX");
  EXPECT_EQ(v->Caja(C::txtLocator)->text(), "IN80dg");
  v->Caja(C::txtCallsign)->clear();
  QTest::keyClicks(v->Caja(C::txtCallsign), "ea4 a#b$c");
  EXPECT_EQ(v->Caja(C::txtCallsign)->text(), "EA4 ABC");
  // The box text is rewritten while typing, and the cursor must stay behind the last of the seven
  // characters; otherwise the next key would land in the wrong place.
  EXPECT_EQ(v->Caja(C::txtCallsign)->cursorPosition(), 7);
  QTest::keyClicks(v->Caja(C::txtName), "Ana");
  QTest::keyClicks(v->Caja(C::txtQTH), "Madrid");
  QTest::keyClicks(v->Caja(C::txtPower), "5");
  v->Caja(C::txtLocator)->clear();
  QTest::keyClicks(v->Caja(C::txtLocator), "jn11ckxx");  // six characters at most
  // Typing leaves the small letters alone. The capitals of the first pair come with OK, which
  // stores JN11ck.
  EXPECT_EQ(v->Caja(C::txtLocator)->text(), "jn11ck");
  QTest::keyClicks(v->Caja(C::txtHFAntena), "Dipole #1");
  EXPECT_EQ(v->Caja(C::txtHFAntena)->text(), "Dipole 1");
  QTest::mouseClick(v->cmdOK, Qt::LeftButton);
  EXPECT_FALSE(v->isVisible());
  EXPECT_EQ(v->Caja(C::txtCallsign)->text(), "EA4ABC");
  EXPECT_EQ(Guardado("Operador", "Callsign"), "EA4ABC");
  EXPECT_EQ(Guardado("Operador", "Locator"), "JN11ck");
  EXPECT_EQ(Guardado("Operador", "HF Antena"), "Dipole 1");
  // The clock never moves in this test, so the one message is OK's own and not the delayed one
  // started by typing the power.
  EXPECT_EQ(spots.mensajes_001, 1);
}

TEST_F(StationDataWindow, AShortLocatorIsRefusedAndTheWindowStaysOpen) {
  auto v = Abrir("[Operador]\nCallsign=EA4ABC\n");
  QTest::keyClicks(v->Caja(C::txtLocator), "JN1");
  QTest::mouseClick(v->cmdOK, Qt::LeftButton);
  EXPECT_TRUE(v->isVisible());
  // Stops the test here if no box was shown, since the next line reads the first one.
  ASSERT_EQ(e.cajas.cajas.size(), 1u);
  EXPECT_EQ(e.cajas.cajas[0].texto, "Locator not valid");
  EXPECT_EQ(Guardado("Operador", "Locator"), "");
}

TEST_F(StationDataWindow, ClosingWithoutOKRestoresTheSavedValuesAndAnnouncesNoPower) {
  auto v = Abrir("[Operador]\nCallsign=EA4ABC\nQTH=Madrid\nPotencia=10\n");
  // Lets the notice started by the load run out first, so that the later count can only grow
  // through the edit.
  reloj.Avanzar(kRetardoPotenciaMs);  // the load's own power notice
  ASSERT_EQ(spots.mensajes_001, 1);
  QTest::keyClicks(v->Caja(C::txtCallsign), "X");
  QTest::keyClicks(v->Caja(C::txtPower), "0");
  v->Caja(C::txtQTH)->setText("Sevilla");
  v->reject();  // the window's close button
  // Closing drops the loaded state, and the reads below then give the saved values instead of the
  // edits.
  EXPECT_FALSE(v->Cargada());
  reloj.Avanzar(kRetardoPotenciaMs);
  EXPECT_EQ(spots.mensajes_001, 1);  // the edited power never went out
  EXPECT_EQ(v->Texto(C::txtCallsign), "EA4ABC");
  EXPECT_EQ(v->Texto(C::txtQTH), "Madrid");
  EXPECT_EQ(v->Texto(C::txtPower), "10");
  EXPECT_EQ(Guardado("Operador", "Callsign"), "EA4ABC");
}

TEST_F(StationDataWindow, ThreePowerEditsGiveOneMessageFiveSecondsAfterTheLast) {
  auto v = Abrir("");
  QLineEdit* caja = v->Caja(C::txtPower);
  for (const char* tecla : {"1", "2", "5"}) {
    QTest::keyClicks(caja, tecla);
    reloj.Avanzar(1500);
  }
  EXPECT_EQ(caja->text(), "125");
  // The keys fall at 0, 1500 and 3000 ms and the loop ends at 4500, already 1500 after the last
  // key. With a delay of 5000, advancing 3499 stops one millisecond short.
  reloj.Avanzar(kRetardoPotenciaMs - 1500 - 1);
  EXPECT_EQ(spots.mensajes_001, 0);
  reloj.Avanzar(1);
  EXPECT_EQ(spots.mensajes_001, 1);
  reloj.Avanzar(20000);
  EXPECT_EQ(spots.mensajes_001, 1);
}

TEST_F(StationDataWindow, CATPowerShowsWithAReadingInWatts) {
  auto v = Abrir("[Operador]\nPotencia=7\nCATPower=1\n");
  QCheckBox* cat = v->Marca(CasillaEstacion::chkCATpower);
  EXPECT_FALSE(cat->isHidden());
  // Half of the 40 W reading, taken in place of the stored 7.
  EXPECT_EQ(v->Caja(C::txtPower)->text(), "20");
  potencia = "25 W";
  cat->click();  // unticked: nothing
  EXPECT_EQ(v->Caja(C::txtPower)->text(), "20");
  cat->click();
  EXPECT_EQ(v->Caja(C::txtPower)->text(), "13");

  potencia = "50 %";
  v->reject();
  // The window has to load again to meet the percent reading: the box is then hidden and the
  // stored 7 returns, since OK never saved the 13.
  v->Referencia();
  EXPECT_TRUE(v->Marca(CasillaEstacion::chkCATpower)->isHidden());
  EXPECT_EQ(v->Texto(C::txtPower), "7");
}

// The sound input of the memory devices, opened on the window's input.
class EntradaSonidoFalsa : public EntradaSonido {
 public:
  EntradaSonidoFalsa(EntradaAnillo& entrada, std::function<int()> indice) : entrada_(entrada), indice_(std::move(indice)) {}
  bool bEntradaAbierta() const override { return entrada_.Abierta(); }
  int DispositivoAbierto() const override { return entrada_.DispositivoAbierto(); }
  // Asks for the index at each opening, so the input follows the window's current choice.
  void AbrirEntradaAudio() override { entrada_.Abrir(indice_()); }
  void CerrarEntradaAudio() override { entrada_.Cerrar(); }

 private:
  EntradaAnillo& entrada_;
  std::function<int()> indice_;
};

class SoundCardWindowGui : public VentanasEstacion {
 protected:
  std::unique_ptr<frmTarjetaSonido> Abrir(const std::string& archivo, QString mezclador = {}) {
    Archivo(archivo);
    frmTarjetaSonido::Partes p;
    p.logica.config = &e.config;
    p.logica.entrada = &sonido;
    p.entradas = [this] { return entrada.Dispositivos(); };
    p.salidas = [this] { return salida.Dispositivos(); };
    p.mezclador = mezclador;
    // Records the command line in place of starting a program, and reports success.
    p.lanzar = [this](const QString& programa, const QStringList& args) {
      log.push_back((programa + " " + args.join(' ')).toStdString());
      return true;
    };
    auto v = std::make_unique<frmTarjetaSonido>(p);
    // Must be set before show(): a load may reopen the input, and the callback in sonido then
    // reads the index through this pointer.
    ventana = v.get();
    v->show();
    return v;
  }
  CajasMensajeGrabadas avisos;
  EntradaMemoria entrada{avisos, {"HDA Intel PCH", "USB Audio CODEC", "Loopback"}};
  SalidaMemoria salida{avisos, {"HDA Intel PCH", "USB Audio CODEC"}};
  frmTarjetaSonido* ventana = nullptr;
  EntradaSonidoFalsa sonido{entrada, [this] { return ventana->IndiceEntrada(); }};
};

TEST_F(SoundCardWindowGui, ChoosingAnotherInputReopensTheOpenInputTheSameOneDoesNot) {
  // Opened before the window exists, so the list of attempts starts with 0 and shows that loading
  // at index 0 adds none.
  entrada.Abrir(0);
  auto v = Abrir("");
  EXPECT_EQ(v->cboTarjetaSonidoEntrada->count(), 3);
  EXPECT_EQ(v->cboTarjetaSonidoEntrada->itemText(1), "USB Audio CODEC");
  EXPECT_EQ(v->cboTarjetaSonidoSalida->count(), 2);
  EXPECT_EQ(entrada.intentos, (std::vector<int>{0}));
  v->cboTarjetaSonidoEntrada->setCurrentIndex(2);
  EXPECT_EQ(entrada.intentos, (std::vector<int>{0, 2}));
  EXPECT_EQ(entrada.DispositivoAbierto(), 2);
  v->cboTarjetaSonidoEntrada->setCurrentIndex(2);
  // setCurrentIndex with the same value sends no signal, so the handler is also called directly to
  // check the logic's own comparison.
  v->cboTarjetaSonidoentrada_Click();
  EXPECT_EQ(entrada.intentos, (std::vector<int>{0, 2}));
  QTest::mouseClick(v->cmdOK, Qt::LeftButton);
  // OK reopens the input even when the device is the same, which adds the second 2.
  EXPECT_EQ(entrada.intentos, (std::vector<int>{0, 2, 2}));
  EXPECT_EQ(Guardado("Tarjeta Sonido", "Entrada"), "2");
  EXPECT_EQ(Guardado("Tarjeta Sonido", "Nombre Entrada"), "Loopback");
}

TEST_F(SoundCardWindowGui, ASavedNameAtAnotherPositionIsChosen) {
  entrada.Abrir(0);
  // Both saved indexes say 0 while the saved name stands at position 1 in both lists, so a load
  // that trusted the index would fail here.
  auto v = Abrir("[Tarjeta Sonido]\nEntrada=0\nNombre Entrada=USB Audio CODEC\nSalida=0\nNombre Salida=USB Audio CODEC\n"
                 "ATT=1\n");
  EXPECT_EQ(v->cboTarjetaSonidoEntrada->currentIndex(), 1);
  EXPECT_EQ(v->cboTarjetaSonidoSalida->currentIndex(), 1);
  EXPECT_TRUE(v->chkATT10Caja->isChecked());
  EXPECT_EQ(entrada.DispositivoAbierto(), 1);  // the input moved to the named device at once
}

TEST_F(SoundCardWindowGui, ClosingWithoutOKReloadsTheSavedChoice) {
  auto v = Abrir("[Tarjeta Sonido]\nEntrada=1\n");
  v->cboTarjetaSonidoEntrada->setCurrentIndex(2);
  v->reject();
  // The unsaved choice of 2 is gone and the stored index is back.
  EXPECT_EQ(v->IndiceEntrada(), 1);
  EXPECT_EQ(Guardado("Tarjeta Sonido", "Entrada"), "1");
}

TEST_F(SoundCardWindowGui, PicturesOpenTheDesktopMixerWhenThereIsOne) {
  // No mixer path is given, so both pictures stay hidden.
  auto sin = Abrir("");
  EXPECT_TRUE(sin->imgEntrada->isHidden());
  EXPECT_TRUE(sin->imgSalida->isHidden());
  auto con = Abrir("", "/usr/bin/pavucontrol");
  EXPECT_FALSE(con->imgEntrada->isHidden());
  con->imgEntrada->click();
  con->imgSalida->click();
  // The two pictures must not be swapped: the input one opens tab 4 and the output one tab 3.
  EXPECT_EQ(log, (RegistroLlamadas{"/usr/bin/pavucontrol --tab=4", "/usr/bin/pavucontrol --tab=3"}));
}

class BeaconWindow : public VentanasEstacion {
 protected:
  std::unique_ptr<frmTemporizadorBeacon> Abrir(const std::string& archivo) {
    Archivo(archivo);
    auto v = std::make_unique<frmTemporizadorBeacon>(&e.config, [this] { return ciclo; }, &interruptor);
    // Nothing is loaded from the settings until this call, so it has to come before a test reads
    // the pause.
    v->CalcularTiempoBeacon();  // the first sub-mode configuration loads it
    return v;
  }
  // Handed over through a callback, so a test can change the cycle while the window exists.
  CicloModo ciclo{0, 31};  // Zk05
  prueba::InterruptorGrabado interruptor{log};
};

TEST_F(BeaconWindow, SliderChangesThePauseAndOnlyOKSavesIt) {
  auto v = Abrir("[BEACON]\nX=4\n");
  // Four cycles of 31 seconds make 124.
  EXPECT_EQ(v->TiempoBeacon(), 124);
  v->show();
  v->sldBeaconControl->setValue(2);  // as the user's move
  EXPECT_EQ(v->lblX->text(), "2X");
  EXPECT_EQ(v->lblReloj->text(), "01:02");
  EXPECT_EQ(v->TiempoBeacon(), 62);
  v->reject();
  // Unlike the other two windows, closing without OK keeps the moved value in force; only the next
  // load brings back the saved 4.
  EXPECT_EQ(v->TiempoBeacon(), 62);  // kept until the next load
  v->CalcularTiempoBeacon();
  EXPECT_EQ(v->sldBeaconControl->value(), 4);
  EXPECT_EQ(v->TiempoBeacon(), 124);

  v->show();
  v->sldBeaconControl->setValue(1);
  // Position 1 means no pause, so the clock shows 00:00 and not 00:31.
  EXPECT_EQ(v->lblReloj->text(), "00:00");
  interruptor.activo = true;
  QTest::mouseClick(v->cmdOK, Qt::LeftButton);
  EXPECT_EQ(Guardado("BEACON", "X"), "1");
  // With the beacon running, OK switches it off and on again. The recorded names are those of the
  // pictures clicked: the ON picture stops it and the OFF picture starts it.
  EXPECT_EQ(log, (RegistroLlamadas{"imgONBeacon_Click", "imgOFFBeacon_Click"}));
  ciclo = {0, 30};
  v->sldBeaconControl->setValue(2);
  // Two cycles of 30 seconds make 60, shown as 00:60 and not 01:00, while the 62 seconds above
  // show as 01:02.
  EXPECT_EQ(v->lblReloj->text(), "00:60");
}

}  // namespace
}  // namespace zirko
