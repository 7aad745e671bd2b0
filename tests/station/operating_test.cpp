// The operating handlers of the main window on recording fakes: the dial
// hook and arrows, the transmit button's checks, locks, stop and failure,
// the switches, the beacon countdown, menus, and the power and AF bars.
#include <gtest/gtest.h>

#include "modem/submodes.h"
#include "platform/numbers.h"
#include "tests/station/support/operating_fakes.h"
#include "tests/support/modem_de_prueba.h"

namespace zirko::prueba {
namespace {

using T = Temporizadores;

// What a transmission locks, besides the sound-card window's OK button.
const IdControl kBloqueadosEnTX[] = {
    {ControlPrincipal::mnuFrequenciesList, 1}, {ControlPrincipal::mnuFrequenciesList, 19},
    {ControlPrincipal::mnuListaUsuarios, 8},   ControlPrincipal::mnuTV,
    ControlPrincipal::imgTuneOFF,              ControlPrincipal::imgOFFMode,
    ControlPrincipal::imgONMode,
};

std::vector<int> Marcados(const VistaOpFalsa& v) {
  std::vector<int> r;
  for (int i = 1; i <= 19; ++i)
    if (v.Marcado({ControlPrincipal::mnuFrequenciesList, i})) r.push_back(i);
  return r;
}

// --- the dial ------------------------------------------------------------------

TEST_F(OperationTest, DialHookTicksColoursAndRefusesUnusableValues) {
  struct Caso {
    const char* texto;
    const char* queda;  // the dial text after the hook
    std::vector<int> marcados;
    int32_t pendiente;  // the sub-mode change waiting afterwards
  } const casos[] = {
      {"7038.0", "7038.0", {8}, 7038000},
      {"7038.0", "7038.0", {8}, 0},              // the same again: no new pending change
      {"7038.1", "7038.1", {}, 7038100},
      {"1234567890", "7038.1", {}, 0},           // 10 characters: the previous text comes back
      {"3000000", "7038.1", {}, 0},              // 3 GHz does not fit the dial in Hz
      {"-5", "7038.1", {}, 0},
      {"2147483.6", "2147483.6", {}, 2147483600},  // the highest value accepted
      {"2147483.648", "2147483.6", {}, 0},       // one Hz beyond
      {"432090", "432090", {19}, 432090000},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    modem().RequestSubmode(0);
    vista.EscribirDial(c.texto);
    EXPECT_EQ(vista.dial, c.queda);
    EXPECT_EQ(Marcados(vista), c.marcados);
    EXPECT_EQ(modem().PendingSubmode(), c.pendiente);
  }
  vista.EscribirDial("7038.0");
  EXPECT_EQ(vista.color_dial, BandaDeFrecuencia(7.038).Color);
  EXPECT_EQ(BandaDeFrecuencia(7.038).Nombre, "40M");
  EXPECT_EQ(op().lFrecuenciaDial(), 7038000);
}

TEST_F(OperationTest, FirstRefusedValueFallsBackToZero) {
  vista.EscribirDial("10000000");
  EXPECT_EQ(vista.dial, "0.0");
  EXPECT_EQ(op().lFrecuenciaDial(), 0);
}

TEST_F(OperationTest, DialHookAnnouncesSelectsAntennaAndMarksWorkedBefore) {
  rig.cat = true;
  rig.antenas = true;
  rig.estado = EstadoEnlace::Activo;
  vista.destino = "dl1abc/p";
  log.trabajado = "DL1ABC";
  remoto.cliente = true;
  vista.EscribirDial("14065.0");
  EXPECT_TRUE(Hay("EnviarAlServidor 1"));
  EXPECT_TRUE(Hay("SeleccionarAntena 20M"));
  EXPECT_TRUE(Hay("frmQSO.txtFrecuencia=14065.0"));
  EXPECT_TRUE(Hay("EnviarFrecuenciaAlServidor 14065.0"));
  EXPECT_TRUE(vista.subrayado);
  EXPECT_TRUE(timers()[T::MargenColoresVolumen].Enabled());
  // The link not green: no antenna; the other station emptied: no underline.
  t.clear();
  rig.estado = EstadoEnlace::Perdido;
  vista.destino = "";
  vista.EscribirDial("7038.0");
  EXPECT_FALSE(Hay("SeleccionarAntena 40M"));
  EXPECT_FALSE(vista.subrayado);
}

// The rig's reading moves the dial like any other move but is not handed back
// to the rig; a dial the station writes is. A reading the dial refuses puts
// the last frequency back, and the rig is told that one.
TEST_F(OperationTest, RigReadingMovesTheDialWithoutGoingBackToTheRig) {
  vista.EscribirDial("7038.0");
  EXPECT_TRUE(Hay("DialCambiado 7038000"));
  t.clear();
  estacion->dial().RigReading(14065000);
  EXPECT_EQ(vista.dial, "14065.0");
  EXPECT_EQ(op().lFrecuenciaDial(), 14065000);
  EXPECT_EQ(modem().PendingSubmode(), 14065000);
  EXPECT_TRUE(Hay("EnviarAlServidor 1"));
  EXPECT_TRUE(Hay("frmQSO.txtFrecuencia=14065.0"));
  EXPECT_FALSE(Hay("DialCambiado 14065000"));
  t.clear();
  estacion->dial().RigReading(14065000);  // no move
  EXPECT_FALSE(Hay("EnviarAlServidor 1"));
  estacion->dial().RigReading(-5000);  // below 0 Hz
  EXPECT_EQ(vista.dial, "14065.0");
  EXPECT_TRUE(Hay("DialCambiado 14065000"));
}

// The hook is the one place that tunes the rig. A tuning (the frequency
// menu and arrows, a cluster spot, a remote client) is sent once, after every
// other step has seen the new dial; any other move is only recorded. The menu
// on the frequency that stands tunes the rig again and runs nothing else; a
// tuning the dial refuses tunes nothing (a 10 GHz spot in kHz does not fit
// the dial, nor the rig's Hz).
TEST_F(OperationTest, OnlyATuningTunesTheRigAfterTheHooksOtherSteps) {
  vista.EscribirDial("7038.0");
  EXPECT_TRUE(Con(t, "EstablecerFrecuencia").empty());
  t.clear();
  estacion->dial().Sintonizar("14065.0");
  EXPECT_TRUE(EnOrden(t, {"DialCambiado 14065000", "EnviarAlServidor 1", "EstablecerFrecuencia 14065000"}));
  EXPECT_EQ(t.back(), "EstablecerFrecuencia 14065000");
  t.clear();
  op().mnuFrequenciesList_Click(10);  // 14065 kHz, on the dial already
  EXPECT_EQ(t, Traza{"EstablecerFrecuencia 14065000"});
  t.clear();
  estacion->dial().Sintonizar("10489540.0");
  EXPECT_EQ(vista.dial, "14065.0");
  EXPECT_TRUE(Con(t, "EstablecerFrecuencia").empty());
}

TEST_F(OperationTest, ArrowsStepThroughCallingFrequenciesAndWrap) {
  struct Caso {
    const char* desde;
    bool arriba;
    const char* hasta;
  } const casos[] = {
      {"7038.0", true, "10135.0"},  {"7038.0", false, "5289.0"},   {"7038.5", false, "7038.0"},
      {"500000.0", true, "8.0"},    {"8.0", false, "432090.0"},    {"1.0", false, "432090.0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.desde) + (c.arriba ? " up" : " down"));
    vista.EscribirDial(c.desde);
    t.clear();
    c.arriba ? op().pctFlechaArriba_Click() : op().pctFlechaAbajo_Click();
    EXPECT_EQ(vista.dial, c.hasta);
    EXPECT_TRUE(Hay("EstablecerFrecuencia " + std::to_string(static_cast<int64_t>(Val(c.hasta) * 1000))));
  }
  // A disabled item (during a transmission) is not run.
  vista.EscribirDial("7038.0");
  vista.Habilitar({ControlPrincipal::mnuFrequenciesList, 9}, false);
  op().pctFlechaArriba_Click();
  EXPECT_EQ(vista.dial, "7038.0");
}

// --- the transmit button: checks --------------------------------------------------

TEST_F(OperationTest, CallsignMustSuitTheBand) {
  struct Caso {
    const char* indicativo;
    const char* dial;
    const char* mensaje;  // "" when the transmission starts
  } const casos[] = {
      {"14AT123", "7038.0", "CB operators are not allowed to transmit on this QRG"},
      {"EA4ABC", "27245.0", "Ham operators are not allowed to transmit on this QRG"},
      {"14AT123", "27245.0", ""},
      {"EA4ABC", "7038.0", ""},
      {"", "7038.0", "Callsign wrong"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.indicativo) + " at " + c.dial);
    SetUp();
    cajas.cajas.clear();
    indicativo = c.indicativo;
    Sintonizar(c.dial);
    op().cmdTX_RX_Click();
    if (*c.mensaje) {
      ASSERT_EQ(cajas.cajas.size(), 1u);
      EXPECT_EQ(cajas.cajas[0].texto, c.mensaje);
      EXPECT_EQ(cajas.cajas[0].titulo, std::string(c.mensaje) == "Callsign wrong" ? "Callsign Error" : "QRG not allowed");
      EXPECT_EQ(cajas.cajas[0].icono, Icono::Exclamacion);
      EXPECT_FALSE(Hay("ActivarPTT"));
      EXPECT_FALSE(rig.ptt);
      EXPECT_FALSE(op().BotonEsStop());
    } else {
      EXPECT_TRUE(cajas.cajas.empty());
      EXPECT_TRUE(rig.ptt);
      EXPECT_TRUE(Hay("IniciarTransmision"));
    }
  }
}

TEST_F(OperationTest, TuneToneStartsWithoutACallsign) {
  indicativo = "";
  Sintonizar("7038.0");
  op().imgTuneOFF_Click();
  EXPECT_TRUE(cajas.cajas.empty());
  EXPECT_TRUE(Hay("IniciarTonoTest"));
  EXPECT_TRUE(vista.InterruptorOn(ControlPrincipal::fraTune));
  EXPECT_EQ(vista.textos["txtTransmitting"], "TX Test Tone");
  // A tune tone arms neither the public spot nor the listening period, and
  // sends no "transmits" notice.
  EXPECT_FALSE(Hay("EnviarSpotPublico"));
  EXPECT_FALSE(timers()[T::tmrSWL].Enabled());
  EXPECT_FALSE(Hay("EnviarAlServidor 7"));
}

TEST_F(OperationTest, RemoteClientWithoutLinkKeysNothing) {
  // optLocal chosen and the link LED hidden.
  class RemotoSinEnlaceFalso : public RemotoFalso {
   public:
    using RemotoFalso::RemotoFalso;
    bool ClienteSinEnlace() const override { return true; }
  };
  Sintonizar("7038.0");
  RemotoSinEnlaceFalso r(t);
  Estacion::Servicios s;
  s.ventana = &ventana, s.cajas = &cajas, s.ajustes = &ajustes, s.audio = &tx, s.remoto = &r, s.rig = &rig;
  s.estado = &r.estado;
  s.operacion = &vista;
  ConstructorEstacion otro;
  std::unique_ptr<Estacion> e = otro.Construir(reloj, s);
  e->operacion().cmdTX_RX_Click();
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].texto, "You are not connected to the Remote Station");
  EXPECT_EQ(cajas.cajas[0].titulo, "PTT Error");
  EXPECT_FALSE(Hay("ActivarPTT"));
}

// --- the transmit button: start, locks and stop ------------------------------------

TEST_F(OperationTest, StartLocksTheControlsAndStopAsksTheStepsToEnd) {
  Sintonizar("7038.0");
  op().cmdTX_RX_Click();
  EXPECT_TRUE(op().BotonEsStop());
  EXPECT_EQ(vista.caption_tx, "STOP");
  EXPECT_TRUE(modem().Transmitiendo());
  EXPECT_EQ(vista.textos["txtTransmitting"], "TX");
  EXPECT_TRUE(vista.visibles["txtTransmitting"]);
  EXPECT_EQ(vista.colores["txtTransmitting"], kColorRojo);
  EXPECT_TRUE(vista.visibles["ProgressBar"]);
  for (IdControl c : kBloqueadosEnTX) EXPECT_FALSE(vista.Habilitado(c)) << NombreControl(c);
  EXPECT_TRUE(vista.deshabilitados["frmTarjetaSonido.cmdOK"]);
  EXPECT_FALSE(vista.visibles["txtSquelch"]);
  EXPECT_EQ(vista.borrados, 1);
  EXPECT_TRUE(timers()[T::tmrSquelch].Enabled());
  EXPECT_TRUE(Hay("EnviarSpotPublico"));
  EXPECT_TRUE(timers()[T::tmrSWL].Enabled());
  EXPECT_FALSE(timers()[T::tmrPosicionCursor].Enabled());
  // Order: checks, PTT, locks, mixer, then the transmitter, then the notice.
  EXPECT_LT(Posicion(t, "ActivarPTT"), Posicion(t, "BloquearControles+offset"));
  EXPECT_LT(Posicion(t, "PrepararMixer"), Posicion(t, "IniciarTransmision"));
  EXPECT_LT(Posicion(t, "IniciarTransmision"), Posicion(t, "EnviarAlServidor 7"));

  // A second start while transmitting: F12 and the beacon reach the stop path.
  t.clear();
  op().cmdTX_RX_Click();
  EXPECT_FALSE(op().BotonHabilitado());
  EXPECT_FALSE(vista.tx_habilitado);
  EXPECT_EQ(tx.motivo, kTXParadaPedida);
  EXPECT_TRUE(Hay("DesactivarPTT"));
  EXPECT_TRUE(Hay("EnviarTXRXAlServidor"));
  EXPECT_EQ(vista.caption_tx, "STOP");  // until the end of the transmission

  // The end of the transmission gives back the button and the menus.
  op().BotonTXEnReposo();
  op().HabilitarMenuFrecuencias();
  op().HabilitarMenuUsuarios();
  op().HabilitarInterruptoresModo();
  op().HabilitarTarjetaSonidoOK();
  EXPECT_FALSE(op().BotonEsStop());
  EXPECT_EQ(vista.caption_tx, "TX");
  EXPECT_TRUE(vista.tx_habilitado);
  using C = ControlPrincipal;
  for (IdControl c : {IdControl{C::mnuFrequenciesList, 1}, IdControl{C::mnuListaUsuarios, 8}, IdControl{C::imgOFFMode}})
    EXPECT_TRUE(vista.Habilitado(c)) << NombreControl(c);
  EXPECT_FALSE(vista.deshabilitados["frmTarjetaSonido.cmdOK"]);
}

// --- the return to receive ---------------------------------------------------------

// What the design needs of the order: PTT released before the rig, the mixer
// and the menus are given back; the transmit ports closed after the rig's
// controls; every control locked by the start unlocked again.
TEST_F(OperationTest, ReturnToReceiveGivesEverythingBack) {
  for (bool tune : {false, true}) {
    SCOPED_TRACE(tune ? "tune" : "message");
    SetUp();
    Sintonizar("7038.0");
    rig.sdr = true;
    rig.enlace = true;
    vista.PonerInterruptor(ControlPrincipal::fraWaterFall, true);
    tx.tune = tune ? 1 : 0;
    if (tune) vista.PonerInterruptor(ControlPrincipal::fraTune, true);
    op().cmdTX_RX_Click();
    ASSERT_TRUE(op().BotonEsStop());
    modem().ModoActual.iMargenDecodificacion = 0;
    t.clear();
    op().SalidaTerminada(FinSalida{kTXCompleta, tune});
    EXPECT_FALSE(op().BotonEsStop());
    EXPECT_EQ(vista.caption_tx, "TX");
    EXPECT_TRUE(vista.tx_habilitado);
    EXPECT_FALSE(vista.visibles["txtTransmitting"]);
    EXPECT_FALSE(vista.visibles["ProgressBar"]);
    EXPECT_FALSE(vista.visibles["lblCuentaAtras"]);
    EXPECT_FALSE(vista.visibles["txtSWR"]);
    for (IdControl c : kBloqueadosEnTX) EXPECT_TRUE(vista.Habilitado(c)) << NombreControl(c);
    EXPECT_FALSE(vista.deshabilitados["frmTarjetaSonido.cmdOK"]);
    EXPECT_TRUE(timers()[T::tmrPosicionCursor].Enabled());
    EXPECT_TRUE(timers()[T::tmrSquelch].Enabled());
    EXPECT_FALSE(timers()[T::tmrCuentaAtras].Enabled());
    EXPECT_EQ(modem().ModoActual.iMargenDecodificacion, modem().ModoActual.iSegundosTX);
    EXPECT_FALSE(rig.ptt);
    EXPECT_LT(Posicion(t, "DesactivarPTT"), Posicion(t, "FrecuenciaSDR 7038000 1"));
    EXPECT_LT(Posicion(t, "DesactivarPTT"), Posicion(t, "RestaurarMixer"));
    EXPECT_LT(Posicion(t, "DesactivarPTT"), Posicion(t, "DesbloquearControles"));
    EXPECT_LT(Posicion(t, "DesbloquearControles"), Posicion(t, "CerrarPuertosTransmision"));
    EXPECT_GE(Posicion(t, "ComprobarLineasPuertos"), 0);
    EXPECT_GE(Posicion(t, "BorrarContadorSWRAlto"), 0);
    // The tune tone's own: its switch off and bModoTune cleared; a message's
    // own: the false-spot window armed.
    EXPECT_EQ(tx.tune, 0);
    EXPECT_FALSE(vista.InterruptorOn(ControlPrincipal::fraTune));
    EXPECT_EQ(Hay("ArmarFalsoSpot EA4ABC"), !tune);
  }
}

TEST_F(OperationTest, ReturnToReceiveDependsOnReasonAndRemoteRole) {
  struct Caso {
    uint8_t motivo;
    bool tune, servidor, cliente, beacon;
    bool swl, apagar_beacon, alarma, medidas, mixer;
  } casos[] = {
      {kTXCompleta, false, false, false, false, true, false, false, false, true},
      {kTXCompleta, false, false, false, true, false, false, false, false, true},
      {kTXParadaPedida, false, false, false, true, false, true, false, false, true},
      {kTXParadaSWR, false, false, false, false, true, true, true, false, true},
      {kTXParadaSWR, false, true, false, false, false, true, false, true, true},
      {kTXCompleta, false, false, true, false, true, false, false, false, false},
      {kTXParadaPedida, true, false, false, true, false, false, false, false, true},
      {kTXParadaSWR, true, false, false, false, false, false, true, false, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << int(c.motivo) << c.tune << c.servidor << c.cliente << c.beacon);
    SetUp();
    remoto.servidor = c.servidor;
    remoto.cliente = c.cliente;
    if (c.beacon) vista.PonerInterruptor(ControlPrincipal::FraBeacon, true);
    timers().iContadorSWL = 5;
    t.clear();
    op().SalidaTerminada(FinSalida{c.motivo, c.tune});
    EXPECT_EQ(timers().iContadorSWL == 0, c.swl);
    EXPECT_EQ(vista.InterruptorOn(ControlPrincipal::FraBeacon), c.beacon && !c.apagar_beacon);
    EXPECT_EQ(Hay("AlarmaHiSWR"), c.alarma);
    EXPECT_EQ(Hay("EnviarMedidasAlCliente 30"), c.medidas);
    EXPECT_EQ(Hay("RestaurarMixer"), c.mixer);
    EXPECT_TRUE(Hay("BorrarContadorSWRAlto"));
  }
}

// A start the transmitter refuses (no sub-mode, no output device, the CW key)
// returns to receive at once, with PTT released and no "transmits" notice.
TEST_F(OperationTest, RefusedStartReturnsToReceiveAtOnce) {
  for (bool tune : {false, true}) {
    SCOPED_TRACE(tune ? "tune" : "message");
    SetUp();
    Sintonizar("7038.0");
    tx.rechaza = true;
    tx.tune = tune ? 1 : 0;
    op().cmdTX_RX_Click();
    EXPECT_FALSE(rig.ptt);
    EXPECT_FALSE(op().BotonEsStop());
    EXPECT_EQ(vista.caption_tx, "TX");
    EXPECT_TRUE(vista.Habilitado({ControlPrincipal::mnuFrequenciesList, 1}));
    EXPECT_LT(Posicion(t, "CancelarTransmision"), Posicion(t, "DesactivarPTT"));
    EXPECT_FALSE(Hay("EnviarAlServidor 7"));
    EXPECT_EQ(tx.tune, 0);
  }
}

TEST_F(OperationTest, ClickWhileTransmittingButNotStopDoesNothing) {
  Sintonizar("7038.0");
  ModemDePrueba::Transmitiendo(modem(), true);
  op().cmdTX_RX_Click();
  EXPECT_FALSE(Hay("ActivarPTT"));
  EXPECT_FALSE(op().BotonEsStop());
}

TEST_F(OperationTest, ExemptCallsignSendsNoTransmitsNotice) {
  Sintonizar("7038.0");
  ajustes.direcciones[kClaveIndicativoExento] = "EA4ABC/P";
  indicativo = "EA4ABC";
  op().cmdTX_RX_Click();
  EXPECT_TRUE(Hay("IniciarTransmision"));
  EXPECT_FALSE(Hay("EnviarAlServidor 7"));
}

TEST_F(OperationTest, BaseStationTellsTheClientInsteadOfTheServer) {
  Sintonizar("7038.0");
  remoto.servidor = true;
  op().cmdTX_RX_Click();
  EXPECT_TRUE(Hay("EnviarMedidasAlCliente 20"));
  EXPECT_FALSE(Hay("EnviarAlServidor 7"));
}

TEST_F(OperationTest, FailedStartReleasesPttEndsTheTransmissionAndNamesTheCause) {
  struct Caso {
    int falla;
    bool lanza_tx;
    const char* texto;
    const char* titulo;
    bool fin;  // the normal end runs
  } const casos[] = {
      {2, false, "PORT not available", "Port Error", false},
      {3, false, "Rig busy", "TX Error", false},
      {0, true, "Output device lost", "TX Error", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    SetUp();
    cajas.cajas.clear();
    Sintonizar("7038.0");
    rig.falla = c.falla;
    tx.lanza = c.lanza_tx;
    op().imgOFFBeacon_Click();
    op().cmdTX_RX_Click();
    ASSERT_EQ(cajas.cajas.size(), 1u);
    EXPECT_EQ(cajas.cajas[0].texto, c.texto);
    EXPECT_EQ(cajas.cajas[0].titulo, c.titulo);
    EXPECT_FALSE(rig.ptt);
    EXPECT_TRUE(Hay("DesactivarPTT"));
    EXPECT_EQ(Hay("CancelarTransmision"), c.fin);
    EXPECT_FALSE(vista.InterruptorOn(ControlPrincipal::FraBeacon));
    EXPECT_FALSE(vista.InterruptorOn(ControlPrincipal::fraTune));
    EXPECT_EQ(tx.tune, 0);
  }
}

TEST_F(OperationTest, TuneThatCannotKeyLeavesTheSwitchOff) {
  Sintonizar("7038.0");
  rig.falla = 1;
  op().imgTuneOFF_Click();
  EXPECT_FALSE(vista.InterruptorOn(ControlPrincipal::fraTune));
  EXPECT_EQ(tx.tune, 0);
  EXPECT_TRUE(cajas.cajas.empty());
  EXPECT_FALSE(Hay("IniciarTonoTest"));
}

TEST_F(OperationTest, TuneOffReleasesPttAtOnce) {
  Sintonizar("7038.0");
  op().imgTuneOFF_Click();
  t.clear();
  op().imgTuneON_Click();
  EXPECT_EQ(t.front(), "DesactivarPTT");
  EXPECT_EQ(tx.motivo, kTXParadaPedida);
  EXPECT_FALSE(vista.InterruptorOn(ControlPrincipal::fraTune));
}

// --- keyboard, beacon, SWR -----------------------------------------------------------

TEST_F(OperationTest, EscAsksBeforeCuttingAndF12PressesTheButton) {
  Sintonizar("7038.0");
  ventana.teclas[kTeclaF12] = true;
  reloj.Avanzar(10);  // tmrTeclas is armed by the load; run the tick by hand
  timers().Tick(T::tmrTeclas);
  EXPECT_EQ(ventana.clicks_tx, 1);
  ventana.stop = true;
  cajas.respuestas = {Respuesta::No};
  ventana.teclas[kTeclaEsc] = true;
  timers().Tick(T::tmrTeclas);
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].texto, "The message will be cut. Are you sure?");
  EXPECT_EQ(cajas.cajas[0].titulo, "Emergency Stop");
  EXPECT_EQ(tx.motivo, 0);
  ventana.teclas[kTeclaEsc] = true;
  timers().Tick(T::tmrTeclas);  // Yes
  EXPECT_EQ(tx.motivo, kTXParadaPedida);
  EXPECT_TRUE(Hay("DesactivarPTT"));
}

TEST_F(OperationTest, BeaconAtTwoCyclesOfZk05FiresEvery62Seconds) {
  ventana.corto = true;
  Sintonizar("50701.8");
  ASSERT_EQ(modem().ModoActual.sNombreCorto, "Zk05");
  ASSERT_EQ(modem().ModoActual.iMinutosCiclo * 60 + modem().ModoActual.bSegundosCiclo, 31);
  ajustes.tiempo = 62;  // 2X
  op().imgOFFBeacon_Click();
  EXPECT_EQ(vista.colores["txtTemporizadorBeacon"], kColorVerde);
  EXPECT_EQ(ajustes.mostrados, std::vector<int>{62});
  std::vector<int64_t> disparos;
  for (int s = 1; s <= 63 + 62 * 3; ++s) {
    const int antes = ventana.clicks_tx;
    reloj.Avanzar(1000);
    if (ventana.clicks_tx != antes) disparos.push_back(s);
  }
  // The countdown shows 62 .. 0, then the button is pressed; then every 62 s.
  EXPECT_EQ(disparos, (std::vector<int64_t>{63, 125, 187, 249}));
  // Off: the countdown stops and the box says "Beacon" again.
  op().imgONBeacon_Click();
  EXPECT_FALSE(timers()[T::tmrBeacon].Enabled());
  EXPECT_EQ(vista.textos["txtTemporizadorBeacon"], "Beacon");
  EXPECT_EQ(vista.colores["txtTemporizadorBeacon"], kColorVerdeOscuro);
}

TEST_F(OperationTest, RefusedBeaconStartsNeverLeaveANegativeCountdown) {
  ajustes.tiempo = 0;  // the slider at its lowest
  op().imgOFFBeacon_Click();
  for (int s = 0; s < 5; ++s) {
    reloj.Avanzar(1000);
    EXPECT_GE(timers().iCuentaBeacon, 0);
  }
  EXPECT_EQ(ventana.clicks_tx, 5);  // it keeps trying every second
}

TEST_F(OperationTest, BeaconCountdownPausesWhileTransmitting) {
  ajustes.tiempo = 10;
  op().imgOFFBeacon_Click();
  reloj.Avanzar(3000);
  const int16_t cuenta = timers().iCuentaBeacon;
  ModemDePrueba::Transmitiendo(modem(), true);
  reloj.Avanzar(20000);
  EXPECT_EQ(timers().iCuentaBeacon, cuenta);
  EXPECT_EQ(ventana.clicks_tx, 0);
}

TEST_F(OperationTest, SwrProtectionStopsAMessageButNotTheTuneTone) {
  rig.proteccion_swr = true;
  for (bool tune : {false, true}) {
    SCOPED_TRACE(tune);
    tx.motivo = 0;
    ventana.tune = tune;
    timers()[T::tmrSWR].Reiniciar(2000);
    reloj.Avanzar(2000);
    EXPECT_EQ(tx.motivo, tune ? 0 : kTXParadaSWR);
  }
}

// --- switches ------------------------------------------------------------------------

TEST_F(OperationTest, RemoteSwitchFramesByStation) {
  struct Caso {
    bool cliente, servidor;
    void (Operacion::*handler)();
    std::vector<std::string> esperado;
  } const casos[] = {
      {true, false, &Operacion::imgOFFTuner_Click, {"#01031$"}},
      {false, true, &Operacion::imgOFFTuner_Click, {"SintonizadorOn", "#07031$"}},
      {false, false, &Operacion::imgONTuner_Click, {"SintonizadorOff"}},
      {true, false, &Operacion::imgOFFWaterFall_Click, {"#01091$"}},
      {false, true, &Operacion::imgONWaterFall_Click, {"#07090$"}},
      {true, false, &Operacion::imgOFFBeacon_Click, {"#01101$"}},
      {false, true, &Operacion::imgOFFBeacon_Click, {}},  // a base station keeps its beacon off
  };
  for (const Caso& c : casos) {
    t.clear();
    remoto.cliente = c.cliente;
    remoto.servidor = c.servidor;
    (op().*c.handler)();
    std::vector<std::string> r;
    for (const auto& s : t)
      if (s[0] == '#' || s.rfind("Sintonizador", 0) == 0) r.push_back(s);
    EXPECT_EQ(r, c.esperado);
  }
  EXPECT_FALSE(vista.visibles["cmdTune"]);
}

TEST_F(OperationTest, AlarmRefusesTheDecodingCard) {
  std::string alarma = "Card A";
  op().DispositivoAlarma = [&] { return alarma; };
  op().DispositivoSalida = [] { return std::string("Card A"); };
  op().imgOFFAlarm_Click();
  EXPECT_FALSE(vista.InterruptorOn(ControlPrincipal::fraAlarma));
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].texto, "Select a different soundcard for decoding or disable the alarm");
  alarma = "Card B";
  op().imgOFFAlarm_Click();
  EXPECT_TRUE(vista.InterruptorOn(ControlPrincipal::fraAlarma));
}

TEST_F(OperationTest, ModeSwitchSetsUpTheSubModeAtOnce) {
  Sintonizar("50701.8");
  const std::string largo = modem().ModoActual.sNombreCorto;
  op().imgOFFMode_Click();
  EXPECT_TRUE(vista.InterruptorOn(ControlPrincipal::fraModo));
  ventana.corto = true;  // the sub-mode set-up reads the picture through the station window
  op().imgOFFMode_Click();
  EXPECT_NE(modem().ModoActual.sNombreCorto, largo);
}

// --- menus ----------------------------------------------------------------------------

TEST_F(OperationTest, WebPagesComeFromTheSettings) {
  op().mnuHelpA_Click(2);
  op().mnuSkedsOpcion_Click(1);
  EXPECT_TRUE(url.abiertas.empty());  // nothing stored, nothing opened
  ajustes.direcciones[kClaveGrupo] = "https://groups.example/zirko";
  ajustes.direcciones[kClavePSKReporter] = "https://psk.example/";
  vista.destino = "DL1ABC/P";
  op().mnuHelpA_Click(2);
  op().mnuSkedsOpcion_Click(1);
  op().imgQRZ_Click();
  EXPECT_EQ(url.abiertas,
            (std::vector<std::string>{"https://groups.example/zirko", std::string("https://psk.example/") + kPaginaPSKReporter,
                                      "https://www.qrz.com/db/DL1ABC"}));
  EXPECT_EQ(op().TooltipQRZ(), "qrz/DL1ABC");
  op().mnuHelpA_Click(6);
  EXPECT_EQ(vista.ventanas, std::vector<std::string>{"frmAbout"});
}

TEST_F(OperationTest, VoacapItemsAndSpotForms) {
  op().mnuVoacapA_Click(2);
  op().mnuVoacapA_Click(20);  // "VOACAP Coverage Map 10m Long Path"
  op().mnuVoacapA_Click(11);  // a separator
  EXPECT_EQ(Con(t, "VoacapArea"), (std::vector<std::string>{"VoacapArea Short 1", "VoacapArea Long 9"}));
  vista.EscribirDial("14065.0");
  vista.destino = "dl1abc";
  op().mnuSkedsOpcion_Click(2);
  op().mnuSkedsOpcion_Click(3);
  EXPECT_EQ(Con(t, "frmSpot"),
            (std::vector<std::string>{"frmSpotCluster 14065.0 DL1ABC", "frmSpotInterno 14065.0 DL1ABC"}));
}

TEST_F(OperationTest, ProfileSwitchReconnectsAndMovesTheDial) {
  ajustes.ultima = "14065.0";
  op().mnuListaUsuarios_Click(3);
  EXPECT_LT(Posicion(t, "CambiarUsuario 3"), Posicion(t, "ConectarCluster"));
  EXPECT_LT(Posicion(t, "ConectarCluster"), Posicion(t, "LeerRig"));
  EXPECT_EQ(vista.dial, "14065.0");
}

// --- power and AF ---------------------------------------------------------------------

TEST(AfPower, PowerCaptionAndLoggedPower) {
  EXPECT_EQ(NumeroPotencia(0, 100, 0), 100);
  EXPECT_EQ(NumeroPotencia(5, 200, 55), 150);
  struct Caso {
    const char* caption;
    const char* qso;
  } const casos[] = {{"100 W", "50"}, {"5 W", "3"}, {"1 W", "1"}, {"0 W", "0"}, {"40%", ""}};
  for (const Caso& c : casos) EXPECT_EQ(PotenciaQSODeCaption(c.caption), c.qso) << c.caption;
}

TEST_F(OperationTest, PowerBarWritesItsUnitAndTheLoggedPower) {
  struct Caso {
    bool sdr_tx, sdr, cat, porcentaje;
    const char* change;  // caption after vsbPotencia_Change ("" none)
    const char* scroll;  // after vsbPotencia_Scroll
  } const casos[] = {
      {true, false, false, false, "70%", "70 W"},   // board type 2, another PTT method, no CAT
      {true, false, true, false, "70 W", "70 W"},   // CAT up: the model's unit
      {false, false, true, true, "70%", "70%"},
      {true, true, false, false, "70%", "70%"},     // SDR drive
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.change) + "/" + c.scroll);
    rig.sdr_tx = c.sdr_tx;
    rig.sdr = c.sdr;
    rig.estado = c.cat ? EstadoEnlace::Activo : EstadoEnlace::NoUsado;
    rig.porcentaje = c.porcentaje;
    vista.pot_valor = 30;
    vista.textos["lblPotencia"] = "";
    op().vsbPotencia_Change();
    EXPECT_EQ(vista.textos["lblPotencia"], c.change);
    vista.textos["lblPotencia"] = "";
    op().vsbPotencia_Scroll();
    EXPECT_EQ(vista.textos["lblPotencia"], c.scroll);
  }
  // 100 W with the CAT link up: the rig's power, half in the QSO window.
  t.clear();
  rig.sdr_tx = rig.sdr = false;
  rig.estado = EstadoEnlace::Activo;
  rig.porcentaje = false;
  vista.pot_valor = 0;
  vista.cat_power = true;
  op().vsbPotencia_Change();
  EXPECT_EQ(vista.textos["lblPotencia"], "100 W");
  EXPECT_TRUE(Hay("EstablecerPotencia 100"));
  EXPECT_TRUE(Hay("frmQSO.txtPower=50"));
  EXPECT_EQ(vista.potencia_datos, "50");
  EXPECT_TRUE(Hay("GuardarLog"));
}

TEST_F(OperationTest, AfBarsReachTheMixerAndTheRigSlot) {
  vista.barras["vsbAF"] = 0;
  op().vsbAF_Change();
  vista.barras["vsbAF"] = 100;
  op().vsbAF_Scroll();
  EXPECT_TRUE(Hay("FijarNivelRX 100"));
  EXPECT_TRUE(Hay("FijarNivelRX 0"));
  rig.modelo = 98;  // the Omni VII, whose row halves the gain byte
  vista.barras["vsbAFTenTec"] = 0;
  op().vsbAFTenTec_Scroll();
  vista.barras["vsbAFTenTec"] = 254;
  op().vsbAFTenTec_Scroll();  // the newer command replaces the one not sent yet
  EXPECT_EQ(rig.comandos[kRanuraGananciaAF], std::string("U") + '\0' + '\r');
}

}  // namespace
}  // namespace zirko::prueba
