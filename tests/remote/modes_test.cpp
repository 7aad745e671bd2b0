// The setup window's modes: which controls each mode shows, the stored
// choice, and the checks before the server starts.
#include <gtest/gtest.h>

#include "remote/modes.h"
#include "tests/support/trace_order.h"

namespace zirko {
namespace {

// Every control is tried in every mode, so a control shown by mistake fails just as a missing one
// does.
TEST(RemoteModes, EachModeShowsExactlyItsControls) {
  using C = ControlRemoto;
  // The expected lists are written out by hand. A control that is in neither list, such as a newly
  // added one, is expected hidden in all three modes.
  const std::vector<C> servidor = {C::fraConexion,          C::fraRemoteSwitch,      C::lblIPPublica,
                                   C::txtIPPublica,         C::lblIPPrivada,         C::txtIPPrivada,
                                   C::lblPuertoServidor,    C::txtPuertoServidor,    C::lblPasswordServidor1,
                                   C::txtPasswordServidor1, C::lblPasswordServidor2, C::txtPasswordServidor2,
                                   C::cmdConectar};
  const std::vector<C> cliente = {C::fraConexion,        C::lblIPCliente,     C::txtIPCliente, C::lblPasswordCliente,
                                  C::txtPasswordCliente, C::lblPuertoCliente, C::txtPuertoCliente, C::cmdConectar};
  // Apagado has an empty list, so std::find never matches and every control must be hidden.
  // fraConexion and cmdConectar are in both other lists and must stay through a change between
  // them.
  struct {
    ModoRemoto modo;
    std::vector<C> visibles;
  } casos[] = {{ModoRemoto::Apagado, {}}, {ModoRemoto::Servidor, servidor}, {ModoRemoto::Cliente, cliente}};
  for (const auto& caso : casos)
    for (int i = 0; i < kControlesRemoto; ++i) {
      // The cast relies on the enumerators of ControlRemoto running from 0 to kControlesRemoto - 1
      // without gaps.
      const C c = static_cast<C>(i);
      const bool esperado = std::find(caso.visibles.begin(), caso.visibles.end(), c) != caso.visibles.end();
      EXPECT_EQ(VisibleEnModo(caso.modo, c), esperado) << TextoModo(caso.modo) << " " << NombreControlRemoto(c);
    }
}

// A damaged or foreign setting must not make the program connect somewhere as a client. The row
// "33" catches a reader that looks at the first character only: it would take the 3 and answer
// Cliente.
TEST(RemoteModes, AStoredModeOutOfRangeIsOffNeverClient) {
  struct {
    const char* opcion;
    ModoRemoto modo;
  } casos[] = {{"1", ModoRemoto::Apagado}, {"2", ModoRemoto::Servidor}, {"3", ModoRemoto::Cliente},
               {"", ModoRemoto::Apagado},  {"4", ModoRemoto::Apagado},  {"x", ModoRemoto::Apagado},
               {"0", ModoRemoto::Apagado}, {"33", ModoRemoto::Apagado}};
  for (const auto& c : casos) EXPECT_EQ(ModoGuardado(c.opcion), c.modo) << c.opcion;
  // What TextoModo writes must read back as the same mode, otherwise a saved choice would be lost
  // at the next start.
  for (ModoRemoto m : {ModoRemoto::Apagado, ModoRemoto::Servidor, ModoRemoto::Cliente})
    EXPECT_EQ(ModoGuardado(TextoModo(m)), m);
}

// A null titulo means the check passes. Each refused row changes one part of the accepted first
// row, so the title shows which check refused it. The port rows fit a check on the leading digits:
// "7800a" begins with 7800 and passes, while "abc", "0" and "" yield no port. "pw" against "PW"
// shows that the case counts.
TEST(RemoteModes, TheServerStartsOnlyWithALocatorAPortAndOneNonEmptyPassword) {
  struct {
    const char *locator, *puerto, *p1, *p2, *titulo;
  } casos[] = {
      {"IL18qi", "7800", "pw", "pw", nullptr},
      {"XX", "7800", "pw", "pw", "Locator Error"},
      {"IL18qi", "abc", "pw", "pw", "Port Error"},
      {"IL18qi", "0", "pw", "pw", "Port Error"},
      {"IL18qi", "", "pw", "pw", "Port Error"},
      {"IL18qi", "7800a", "pw", "pw", nullptr},  // the port test refuses it later
      {"IL18qi", "7800", "pw", "PW", "Password Error"},
      {"IL18qi", "7800", "", "", "Password Error"},
  };
  for (const auto& c : casos) {
    const auto r = ComprobarServidor(c.locator, c.puerto, c.p1, c.p2);
    EXPECT_EQ(r.ok, c.titulo == nullptr) << c.locator << " " << c.puerto << " " << c.p1;
    if (c.titulo) {
      EXPECT_EQ(r.titulo, c.titulo);
    }
  }
  // Two empty passwords are equal, so comparing them is not enough. Both password failures carry
  // the same title, and only this text tells an empty password from a mismatch.
  EXPECT_EQ(ComprobarServidor("IL18qi", "7800", "", "").texto, "The password cannot be empty");
}

}  // namespace
}  // namespace zirko

namespace zirko {
namespace {

// The steps of each mode, in order, from a recording station.
std::vector<std::string> Pasos(ModoRemoto m, bool era_cliente, bool sirviendo = false) {
  std::vector<std::string> t;
  // Makes a step that appends its name to the trace. The steps hold t by reference, so they may
  // run only while this call lasts, which is why AplicarModo is called before the return.
  auto r = [&t](const char* n) { return [&t, n] { t.push_back(n); }; };
  PasosModo p;
  p.rig_ninguno = r("rig 0");
  p.detener_temporizadores = r("timers off");
  p.cerrar_servidor = r("server closed");
  p.cerrar_cliente = r("client closed");
  p.parar_local = r("local stop");
  // This is a question, not a step, and leaves nothing in the trace. The Off case answers true and
  // expects "beacon back"; the other two answer false and do not list it.
  p.remoto_servidor = [sirviendo] { return sirviendo; };
  p.reiniciar_estado_remoto = r("beacon back");
  p.controles_principal = [&t](ModoRemoto, bool) { t.push_back("main controls"); };
  p.indicativo_base = r("base callsign");
  p.caption = r("caption");
  p.reanudar_recepcion = r("reception on");
  p.cerrar_recepcion = r("reception off");
  // Steps with an argument that matters write it into their name, so the comparison also checks
  // the value passed: "client 1" and "client 0" are different steps.
  p.modo_cliente = [&t](bool c) { t.push_back(c ? "client 1" : "client 0"); };
  p.destination_change = r("destination");
  p.reconectar_cluster = r("cluster");
  p.cerrar_conmutador = r("switch closed");
  p.parar_monitor = r("monitor off");
  p.ventana = [&t](ModoRemoto) { t.push_back("window"); };
  p.restaurar_ptt = r("PTT restored");
  p.recordar_ptt_y_vox = r("VOX");
  p.menu_rig = [&t](bool on) { t.push_back(on ? "mnuRig on" : "mnuRig off"); };
  p.preguntar_ip = r("lookup");
  p.cpu_a_cero = r("CPU 0");
  p.color_enlace = [&t](int32_t c) { t.push_back("link " + std::to_string(c)); };
  p.bandas = [&t](bool on) { t.push_back(on ? "bands" : "no bands"); };
  p.conectar = r("connect");
  AplicarModo(m, era_cliente, p);
  return t;
}

TEST(RemoteModes, EachModeRunsItsStepsInOrder) {
  using V = std::vector<std::string>;
  using prueba::EnOrden;
  using prueba::SinOrden;
  // Off: the links close before the beacon state comes back.
  const V apagado = Pasos(ModoRemoto::Apagado, false, true);
  // Both sides go through SinOrden, so this compares which steps ran and not when. A step too many
  // fails as well: Off lists no "connect" and neither of the reception steps.
  EXPECT_EQ(SinOrden(apagado),
            SinOrden({"timers off", "server closed", "client closed", "beacon back", "caption", "client 0",
                      "destination", "cluster", "switch closed", "monitor off", "window", "PTT restored",
                      "mnuRig on", "link 32768", "no bands"}));
  // Two separate chains, because both links must be closed before the beacon state returns but
  // their order between themselves is left open.
  EXPECT_TRUE(EnOrden(apagado, {"timers off", "server closed", "beacon back"}));
  EXPECT_TRUE(EnOrden(apagado, {"client closed", "beacon back"}));
  // Base station: the old links close and reception runs again before the
  // address lookup and the listening; the bands are set and the PTT method
  // restored before it listens.
  const V servidor = Pasos(ModoRemoto::Servidor, true);
  // Run as a change from client mode (era_cliente is true), so "client 0", "PTT restored" and
  // "mnuRig on" are the opposites of what the client case below expects.
  EXPECT_EQ(SinOrden(servidor),
            SinOrden({"timers off", "server closed", "client closed", "main controls", "base callsign", "caption",
                      "reception on", "client 0", "destination", "switch closed", "monitor off", "window",
                      "PTT restored", "mnuRig on", "lookup", "link 255", "bands", "connect"}));
  EXPECT_TRUE(EnOrden(servidor, {"timers off", "server closed", "client closed", "reception on", "lookup", "connect"}));
  EXPECT_TRUE(EnOrden(servidor, {"bands", "connect"}));
  EXPECT_TRUE(EnOrden(servidor, {"PTT restored", "connect"}));
  // Remote station: the rig is let go and the local transmission stopped
  // before reception stops; PTT goes to VOX, the links close and the bands
  // go off before it connects.
  const V cliente = Pasos(ModoRemoto::Cliente, false);
  EXPECT_EQ(SinOrden(cliente),
            SinOrden({"rig 0", "timers off", "local stop", "main controls", "caption", "reception off", "client 1",
                      "destination", "cluster", "switch closed", "monitor off", "window", "VOX", "mnuRig off",
                      "CPU 0", "link 255", "server closed", "client closed", "no bands", "connect"}));
  EXPECT_TRUE(EnOrden(cliente, {"rig 0", "local stop", "reception off", "connect"}));
  // Each of these must come before "connect", in no fixed order among themselves, so they are
  // checked one pair at a time and the message names the late one.
  for (const char* antes : {"VOX", "server closed", "client closed", "no bands"})
    EXPECT_TRUE(EnOrden(cliente, {antes, "connect"})) << antes;
}

}  // namespace
}  // namespace zirko
