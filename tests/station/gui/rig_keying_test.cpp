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
#include "station/qt/program.h"
#include "tests/rig/support/fake_port.h"
#include "tests/station/fakes.h"
#include "tests/station/gui/app_support.h"
#include "tests/station/support/program_support.h"
#include "tests/support/program_builder.h"

namespace zirko {
namespace {

struct EventosNulos : EventosRig {
  void FrecuenciaLeida(const FrecuenciaRig&) override {}
  void EnlaceCambiado(const CambioEnlace&) override {}
  void SWRAlto(const AvisoSWR&) override {}
  void ManipulacionRechazada(const RechazoPTT&) override {}
};

class KeyingInTheProgram : public ::testing::Test, protected prueba::ProgramaPrueba {
 protected:
  KeyingInTheProgram() : ProgramaPrueba("zirko-keying") {}
  void SetUp() override {
    datos.indicativo = "EA4ABC";
    datos.cw_id = true;
    salida.guardar = false;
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
    SubmodoCorto("50701.8", false);
    p.salida = &salida;
    p.datos = &datos;
    p.rig = &rig;
    ASSERT_EQ(Arrancar(), 0);
    Avanzar(1500);
  }
  void TearDown() override { Cerrar(); }
  QPushButton* Boton() { return static_cast<QPushButton*>(programa->ventana().Control(ControlPrincipal::cmdTX_RX)); }
  int Pulsaciones() const {
    int n = 0;
    for (const auto& c : cw.lineas.cambios) n += c.linea == "DTR" && c.activo;
    return n;
  }

  DatosOperador datos;
  prueba::PuertoGrabador cat, ptt, cw;
  EventosNulos eventos;
  RigCAT rig{reloj, cat, Emisoras(), eventos};
};

TEST_F(KeyingInTheProgram, TxButtonCwIdentificationAndStopKeyAndReleaseTheLines) {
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

TEST_F(KeyingInTheProgram, TuneToneKeysAndReleases) {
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
