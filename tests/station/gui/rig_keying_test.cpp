// The whole station keys through rig control: the TX button raises the PTT
// port's line, the CW identification works the CW port's key line block by
// block, STOP drops both and the end of the transmission closes the ports;
// the tune tone keys and releases the same way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <filesystem>

#include "modem/qt/audio_memory.h"
#include "rig/rig_cat.h"
#include "station/program.h"
#include "tests/rig/support/fake_port.h"
#include "tests/station/fakes.h"
#include "tests/station/gui/app_support.h"
#include "tests/station/support/program_support.h"

namespace zirko {
namespace {

struct EventosNulos : EventosRig {
  void FrecuenciaLeida(const FrecuenciaRig&) override {}
  void EnlaceCambiado(const CambioEnlace&) override {}
  void SWRAlto(const AvisoSWR&) override {}
  void ManipulacionRechazada(const RechazoPTT&) override {}
};

class ManipulacionEnElPrograma : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { prueba::AsegurarAplicacion(); }
  void SetUp() override {
    dir = prueba::CarpetaDatosPrueba("zirko-keying");
    datos.indicativo = "EA4ABC";
    datos.cw_id = true;
    salida.guardar = false;
    hora.t = {2027, 3, 5, 5, 9, 7, 0, 0};
    Manipulador& m = rig.Manipulacion();
    m.SetPuertos(&ptt, &cw);
    m.SetCajas(&cajas);
    rig.ElegirMetodo(MetodoPTT::LineasSinCAT);
    EleccionesManipulacion& e = m.Elecciones();
    e.elegido_ptt = e.puerto_ptt = "/dev/ttyPTT";
    e.ptt.elegida = 1;
    e.cw = true;
    e.elegido_cw = e.puerto_cw = "/dev/ttyCW";
    e.cw_lineas.elegida = 2;
    Programa::Partes p = prueba::PartesPrueba(reloj, cajas, entrada, cpu, hora);
    p.salida = &salida;
    p.ajustes = &ajustes;
    p.datos = &datos;
    p.rig = &rig;
    RutasDatos rutas;
    rutas.entorno = dir.string();
    programa = std::make_unique<Programa>(p, rutas);
    ajustes.ventana = &programa->ventana();
    programa->ventana().AlTerminar = [this](int f) { fin = f; };
    ASSERT_EQ(programa->Main(), 0);
    Avanzar(1500);
  }
  void TearDown() override {
    prueba::CerrarPrograma(*programa, reloj, fin);
    programa.reset();
    std::filesystem::remove_all(dir);
  }
  void Avanzar(int ms) {
    for (int t = 0; t < ms; t += 8) {
      reloj.Avanzar(8);
      if ((transcurrido += 8) % 128 == 0) {
        entrada.Empujar(BloqueEstereo{});
        if (salida.Abierta()) salida.Reproducir(1);
      }
    }
    QCoreApplication::processEvents();
  }
  QPushButton* Boton() { return static_cast<QPushButton*>(programa->ventana().Control("cmdTX_RX")); }
  int Pulsaciones() const {
    int n = 0;
    for (const auto& c : cw.lineas.cambios) n += c.linea == "DTR" && c.activo;
    return n;
  }

  std::filesystem::path dir;
  FakeClock reloj;
  RecordingMessageBoxes cajas;
  EntradaMemoria entrada{cajas};
  SalidaMemoria salida{cajas};
  DatosOperador datos;
  prueba::AjustesSubmodoCorto ajustes{"50701.8", false};
  prueba::FakeCPU cpu;
  prueba::FakeHora hora;
  prueba::PuertoGrabador cat, ptt, cw;
  EventosNulos eventos;
  RigCAT rig{reloj, cat, Emisoras(), eventos};
  std::unique_ptr<Programa> programa;
  int fin = -1;
  int64_t transcurrido = 0;
};

TEST_F(ManipulacionEnElPrograma, TxButtonCwIdentificationAndStopKeyAndReleaseTheLines) {
  Boton()->click();
  Avanzar(50);
  ASSERT_TRUE(programa->estacion().modem().Transmitiendo());
  EXPECT_TRUE(ptt.Abierto());
  EXPECT_TRUE(ptt.lineas.rts);
  Avanzar(4000);  // the CW identification
  EXPECT_GE(Pulsaciones(), 3);
  EXPECT_TRUE(rig.PTTActivo());
  EXPECT_TRUE(ptt.lineas.rts) << "key-ups never release the transmitter";
  cajas.respuestas = {Respuesta::Si};
  Boton()->click();  // STOP
  for (int i = 0; i < 10 && programa->estacion().modem().Transmitiendo(); ++i) Avanzar(1000);
  ASSERT_FALSE(programa->estacion().modem().Transmitiendo());
  EXPECT_FALSE(rig.PTTActivo());
  EXPECT_FALSE(ptt.lineas.rts);
  EXPECT_FALSE(cw.lineas.dtr);
  EXPECT_FALSE(ptt.Abierto());
  EXPECT_FALSE(cw.Abierto());
}

TEST_F(ManipulacionEnElPrograma, TuneToneKeysAndReleases) {
  programa->estacion().operacion().imgTuneOFF_Click();
  Avanzar(500);
  ASSERT_TRUE(programa->estacion().modem().Transmitiendo());
  EXPECT_TRUE(ptt.lineas.rts);
  programa->estacion().operacion().imgTuneON_Click();
  for (int i = 0; i < 10 && programa->estacion().modem().Transmitiendo(); ++i) Avanzar(1000);
  ASSERT_FALSE(programa->estacion().modem().Transmitiendo());
  EXPECT_FALSE(rig.PTTActivo());
  EXPECT_FALSE(ptt.lineas.rts);
  EXPECT_FALSE(cw.lineas.dtr);
}

}  // namespace
}  // namespace zirko
