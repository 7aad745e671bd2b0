// The whole station as a remote station: offscreen, it logs in to a base
// station served on loopback (the server on a recording base), shows the
// base's dial and waterfall line, sends PTT, and when the base dies its
// watchdog shows the link down and hides the base's controls.
#include <gtest/gtest.h>

#include "tests/station/gui/remote_support.h"
#include "tests/support/program_builder.h"

namespace zirko {
namespace {

TEST(RemoteStation, OperatesABaseStationAndNoticesWhenItDies) {
  DatosOperador datos{"G4ABC", "IO91wm"};
  prueba::ProgramaPrueba estacion("zirko-remote-client");
  estacion.SubmodoCorto("7000.0", false);
  estacion.p.datos = &datos;
  ASSERT_EQ(estacion.Arrancar(), 0);
  Programa& programa = *estacion.programa;
  RelojFalso& reloj = estacion.reloj;

  // The base station: the server on a recording station.
  prueba::BaseEnBucle en_bucle(reloj);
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

  remoto.DetenerCliente();
  estacion.Cerrar();
}

}  // namespace
}  // namespace zirko
