// The whole station as a remote station: offscreen, it logs in to a base
// station served on loopback (the server on a recording base), shows the
// base's dial and waterfall line, sends PTT, and when the base dies its
// watchdog shows the link down and hides the base's controls; each control
// the base reports shows where the station's own would be.
#include <gtest/gtest.h>

#include <QAbstractSlider>
#include <QLabel>
#include <QLineEdit>

#include "tests/station/gui/remote_support.h"
#include "tests/support/program_builder.h"

namespace zirko {
namespace {

// The station started offscreen on 7000.0, and a base station on loopback
// for it to operate (the server on a recording station).
class RemoteStation : public ::testing::Test {
 protected:
  void SetUp() override {
    estacion.SubmodoCorto("7000.0", false);
    estacion.p.datos = &datos;
    ASSERT_EQ(estacion.Arrancar(), 0);
  }
  void TearDown() override {
    if (estacion.programa) estacion.programa->remoto().DetenerCliente();
    estacion.Cerrar();
  }
  DatosOperador datos{"G4ABC", "IO91wm"};
  prueba::ProgramaPrueba estacion{"zirko-remote-client"};
  RelojFalso& reloj = estacion.reloj;
  prueba::BaseEnBucle en_bucle{reloj};
};

TEST_F(RemoteStation, OperatesABaseStationAndNoticesWhenItDies) {
  Programa& programa = *estacion.programa;
  prueba::BaseFalsa& base = en_bucle.base;
  ServidorRemoto& servidor = en_bucle.servidor;
  const uint16_t puerto = en_bucle.puerto;
  ASSERT_TRUE(en_bucle.Escuchar());

  RemotoDelPrograma& remoto = programa.remoto();
  remoto.IniciarCliente("127.0.0.1", std::to_string(puerto), "pw");
  EXPECT_TRUE(remoto.RemotoCliente());
  prueba::AvanzarHasta(reloj, [&] { return remoto.cliente()->Operando(); });
  ASSERT_TRUE(remoto.cliente()->Operando());
  EXPECT_TRUE(servidor.RemotoServidor());
  // Without the operator window the prefixed callsign is not written back.
  prueba::AvanzarHasta(reloj, [&] { return !servidor.UsuarioRemoto().empty(); }, 300);
  EXPECT_EQ(servidor.UsuarioRemoto(), "G4ABC");
  prueba::AvanzarHasta(reloj, [&] { return programa.ventana().TextoDial() == "14070.0"; });
  EXPECT_EQ(programa.ventana().TextoDial(), "14070.0");
  EXPECT_EQ(programa.ventana().ColorDe(ControlPrincipal::txtRemote), 0xFF00);
  EXPECT_FALSE(remoto.ClienteSinEnlace());
  EXPECT_TRUE(remoto.BandaPermitidaRemoteSwitch());  // 20 m is open

  // One waterfall segment draws its 32 points on the top row.
  servidor.EnviarLineaWaterfallAlCliente("01" + std::string(32, static_cast<char>(200)));
  const QImage& img = programa.modem().ImagenWaterfall();
  prueba::AvanzarHasta(reloj, [&] { return qGray(img.pixel(10, 0)) == 200; }, 300);
  EXPECT_EQ(qGray(img.pixel(10, 0)), 200);

  programa.estado().PttRequested(true);  // the transmit button turned red
  prueba::AvanzarHasta(reloj, [&] { return base.tx; }, 300);
  EXPECT_TRUE(base.tx);

  // The base dies: within the watchdog's 2 s the link shows red.
  servidor.Cerrar();
  EXPECT_FALSE(base.tx);
  prueba::AvanzarHasta(reloj, [&] { return programa.ventana().ColorDe(ControlPrincipal::txtRemote) == 255; }, 300);
  EXPECT_EQ(programa.ventana().ColorDe(ControlPrincipal::txtRemote), 255);
  EXPECT_TRUE(remoto.ClienteSinEnlace());
  EXPECT_TRUE(programa.ventana().Control(ControlPrincipal::fraTuner)->isHidden());
}

// The base's power bar, squelch warning, tuner switch with its ATU button and
// a meter show on the remote station's window as the base reports them, and
// go when the base reports them gone.
TEST_F(RemoteStation, ShowsTheBasesControlsWhereItsOwnWouldBe) {
  using C = ControlPrincipal;
  Programa& programa = *estacion.programa;
  MainWindow& w = programa.ventana();
  auto mostrado = [&w](C c) { return !w.Control(c)->isHidden(); };

  prueba::BaseFalsa& base = en_bucle.base;
  base.maximo = 100;
  base.valor = 40;
  base.squelch = true;
  base.tuner_visible = true;
  base.tuner = true;
  ASSERT_TRUE(en_bucle.Escuchar());
  programa.remoto().IniciarCliente("127.0.0.1", std::to_string(en_bucle.puerto), "pw");
  prueba::AvanzarHasta(reloj, [&] { return mostrado(C::cmdTune) && mostrado(C::txtSquelch); });

  auto* barra = qobject_cast<QAbstractSlider*>(w.Control(C::vsbPotencia));
  ASSERT_NE(barra, nullptr);
  EXPECT_TRUE(mostrado(C::vsbPotencia) && mostrado(C::lblPWR) && mostrado(C::lblPotencia));
  EXPECT_EQ(barra->maximum(), 100);
  EXPECT_EQ(barra->value(), 40);
  EXPECT_TRUE(qobject_cast<QLabel*>(w.Control(C::lblPotencia))->text().endsWith(" W"));
  EXPECT_TRUE(mostrado(C::txtSquelch));
  EXPECT_TRUE(mostrado(C::fraTuner));
  EXPECT_TRUE(w.InterruptorOn(C::fraTuner));
  EXPECT_TRUE(mostrado(C::cmdTune));

  ServidorRemoto& servidor = en_bucle.servidor;
  auto* vu = qobject_cast<QLineEdit*>(w.Control(C::txtVU));
  servidor.EnviarTextoIndicadorAlCliente(6, "Volume: -12 dB");
  servidor.EnviarColorIndicadorAlCliente(6, 2);
  prueba::AvanzarHasta(reloj, [&] { return w.ColorDe(C::txtVU) == 0xFFFF; }, 300);
  EXPECT_EQ(vu->text(), QStringLiteral("Volume: -12 dB"));
  EXPECT_EQ(w.ColorDe(C::txtVU), 0xFFFF);

  servidor.EnviarTunerAlCliente("0");
  servidor.EnviarMedidasAlCliente("10");
  servidor.EnviarMedidasAlCliente("20");
  prueba::AvanzarHasta(reloj, [&] { return !mostrado(C::txtSquelch); }, 300);
  EXPECT_FALSE(mostrado(C::fraTuner));
  EXPECT_FALSE(mostrado(C::cmdTune));
  EXPECT_FALSE(mostrado(C::vsbPotencia));
  EXPECT_FALSE(mostrado(C::txtSquelch));
}

}  // namespace
}  // namespace zirko
