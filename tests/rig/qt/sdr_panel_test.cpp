// The SDR controls offscreen: the type choice shows the controls of its type
// and opens the board; showing a band's record is not a slider move; and
// with a board that takes 2 s per request on the USB thread, the window's
// event loop never waits behind it.
#include "rig/sdr/qt/sdr_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

#include "modem/submodes.h"
#include "platform/qt/timer_driver.h"
#include "rig/sdr/qt/usb_thread.h"
#include "tests/rig/support/fake_usb.h"
#include "tests/rig/support/loop_latency.h"

namespace zirko {
namespace {

template <class T>
T* Hijo(QWidget& w, const char* nombre) {
  return w.findChild<T*>(nombre);
}

struct Estacion {
  int32_t dial = 14'070'000;
  bool transmitiendo = false;
  std::vector<ControlesTipoSDR> elegidos;
  std::vector<bool> monitor;
  int avisos = 0;
  PanelSDR* panel = nullptr;
  EntornoSDR Entorno() {
    return {[this] { return dial; }, [this] { return panel ? panel->Offset() : 0; },
            [this] { return panel ? panel->LO() : std::string(); }, [this] { return transmitiendo; }};
  }
  void Conectar(PanelSDR& p, PlacaSDR& placa) {
    panel = &p;
    p.sdr_seleccionado = [] { return true; };
    p.dial = [this] { return dial; };
    p.al_elegir_tipo = [this](const ControlesTipoSDR& c) { elegidos.push_back(c); };
    p.al_monitor = [this](bool on) { monitor.push_back(on); };
    p.al_cambiar = [this] { ++avisos; };
    placa.al_cambiar_estado = [&p](bool en_linea, const std::string& d) { p.MostrarEstado(en_linea, d); };
    placa.al_cargar_correcciones = [&p](int32_t f) { p.CargarCorreccionesBanda(f); };
  }
};

TEST(PanelSDRGUI, TypeChoiceShowsItsControlsAndOpensTheBoard) {
  prueba::PlacaUSBFalsa transporte;
  prueba::ControlUSBFalso usb(transporte);
  QtTimerDriver reloj;
  Estacion e;
  PlacaSDR placa(usb, reloj, e.Entorno());
  CorreccionesIQ iq;
  PanelSDR panel(placa, iq);
  e.Conectar(panel, placa);
  panel.show();

  panel.ElegirTipo("SoftRock TX/RX");
  usb.Completar();
  ASSERT_EQ(e.elegidos.size(), 1u);
  EXPECT_TRUE(e.elegidos[0].cw_desmarcado);
  EXPECT_EQ(Hijo<QGroupBox>(panel, "fraSDRRX")->y(), 2400 / 15);
  EXPECT_TRUE(Hijo<QGroupBox>(panel, "fraSDRTX")->isVisible());
  EXPECT_EQ(panel.bSDRTXActivo(), 1);
  EXPECT_EQ(Hijo<QLabel>(panel, "lblStatusSDR")->text(), "SDR ON LINE");
  EXPECT_EQ(transporte.Registro().front(), "open");
  EXPECT_TRUE(Hijo<QGroupBox>(panel, "fraSDRRX")->title().startsWith("RX Adjust   20M Band   Phase: 0.00"));

  // Showing a band's record moves sliders without marking anything.
  iq.CorreccionesSDR[BandaDeFrecuencia(7.04).Indice].sngFaseRX = 55;
  e.dial = 7'040'000;
  placa.FrecuenciaSDR(e.dial, 1);
  usb.Completar();
  EXPECT_EQ(Hijo<QSlider>(panel, "sldPhaseRX")->value(), 55);
  for (const auto& r : iq.CorreccionesSDR) EXPECT_EQ(r.bModificado, 0);
  Hijo<QSlider>(panel, "sldPhaseRX")->setValue(60);  // the operator's move
  EXPECT_EQ(iq.CorreccionesSDR[BandaDeFrecuencia(7.04).Indice].bModificado, 1);
  EXPECT_FLOAT_EQ(iq.sngFaseRX, 0.006f);

  // "Fine" narrows the phase slider around its value; unticking restores it.
  QTest::mouseClick(Hijo<QCheckBox>(panel, "chkFineRX"), Qt::LeftButton);
  EXPECT_EQ(Hijo<QSlider>(panel, "sldPhaseRX")->minimum(), 40);
  EXPECT_EQ(Hijo<QSlider>(panel, "sldPhaseRX")->maximum(), 80);
  QTest::mouseClick(Hijo<QCheckBox>(panel, "chkFineRX"), Qt::LeftButton);
  EXPECT_EQ(Hijo<QSlider>(panel, "sldPhaseRX")->maximum(), 800);

  // The LF up-converter: no receive frame, no monitor, no offset, no board.
  const size_t abiertas = transporte.Registro().size();
  panel.ElegirTipo("Harlo LF UPConverter");
  usb.Completar();
  EXPECT_FALSE(Hijo<QGroupBox>(panel, "fraSDRRX")->isVisible());
  EXPECT_FALSE(Hijo<QCheckBox>(panel, "chkMonitor")->isVisible());
  EXPECT_FALSE(Hijo<QGroupBox>(panel, "fraOffset")->isVisible());
  EXPECT_TRUE(e.elegidos.back().puerto_ptt_visible);
  EXPECT_EQ(panel.bSDRRXActivo(), 0);
  // The handle stays from the last opening: the receive tuning still reaches it.
  EXPECT_EQ(transporte.Registro().size(), abiertas + 1);
}

TEST(PanelSDRGUI, ASlowBoardNeverHoldsTheEventLoop) {
  auto propio = std::make_unique<prueba::PlacaUSBFalsa>();
  prueba::PlacaUSBFalsa& transporte = *propio;
  transporte.espera = std::chrono::milliseconds(2000);
  Estacion e;
  QtTimerDriver reloj;
  CorreccionesIQ iq;
  auto usb = std::make_unique<ControlUSBEnHilo>(std::move(propio));
  PlacaSDR placa(*usb, reloj, e.Entorno());
  PanelSDR panel(placa, iq);
  e.Conectar(panel, placa);
  panel.show();

  prueba::LatenciaBucle latencia(panel);

  panel.ElegirTipo("SoftRock TX/RX");  // opening and two tunings: 6 s of board time
  bool transmitiendo = false;
  placa.SDRTransmitir([&](bool hecha) { transmitiendo = hecha; });
  EXPECT_FALSE(transmitiendo);
  QElapsedTimer espera;
  espera.start();
  while (!transmitiendo && espera.elapsed() < 15'000) QTest::qWait(20);
  EXPECT_TRUE(transmitiendo);
  EXPECT_EQ(Hijo<QLabel>(panel, "lblStatusSDR")->text(), "SDR ON LINE");
  latencia.Parar();
  // Below 100 ms but for the few ticks a loaded machine delays; never
  // anywhere near a request's 2 s, which a held loop would show at once.
  EXPECT_LE(latencia.Lentos(), 4) << "worst gap " << latencia.Peor() << " ms";
  EXPECT_LT(latencia.Peor(), 500) << "event loop held for " << latencia.Peor() << " ms";
  EXPECT_GT(latencia.Pintados(), 300);
  EXPECT_EQ(transporte.Registro(),
            (std::vector<std::string>{"open", "40320755 A0EF0707", "40320755 A0EF0707", "C0500001"}));
}

}  // namespace
}  // namespace zirko

