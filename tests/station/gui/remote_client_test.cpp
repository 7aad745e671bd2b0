// The whole station as a remote station: offscreen, it logs in to a base
// station served on loopback (the server on a recording base), shows the
// base's dial and waterfall line, sends PTT, and when the base dies its
// watchdog shows the link down and hides the base's controls.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <filesystem>

#include "modem/qt/audio_memory.h"
#include "remote/qt/server_socket.h"
#include "remote/server.h"
#include "station/qt/program.h"
#include "tests/remote/fakes.h"
#include "tests/station/fakes.h"
#include "tests/station/gui/app_support.h"
#include "tests/station/support/program_support.h"
#include "tests/station/gui/remote_support.h"

namespace zirko {
namespace {

TEST(EstacionRemota, OperatesABaseStationAndNoticesWhenItDies) {
  const auto dir = prueba::CarpetaDatosPrueba("zirko-remote-client");
  FakeClock reloj;
  RecordingMessageBoxes cajas;
  EntradaMemoria entrada(cajas);
  prueba::AjustesSubmodoCorto ajustes("7000.0", false);
  prueba::FakeCPU cpu;
  prueba::FakeHora hora;
  DatosOperador datos{"G4ABC", "IO91wm"};
  Programa::Partes p = prueba::PartesPrueba(reloj, cajas, entrada, cpu, hora);
  p.datos = &datos;
  int fin = -1;
  auto arrancado = prueba::ArrancarPrograma(p, ajustes, dir, fin);
  ASSERT_TRUE(arrancado);
  Programa& programa = *arrancado;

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

  remoto.EnviarPTTAlServidor("1");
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
  prueba::CerrarPrograma(programa, reloj, fin);
}

}  // namespace
}  // namespace zirko
