// A station with the operating handlers on recording fakes: the window's
// controls in maps, a transmitter that records its starts, a rig that keys
// or fails as told.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>

#include "modem/transmitter.h"
#include "rig/cat_families.h"
#include "rig/model_table.h"
#include "platform/message_box.h"
#include "tests/support/modem_de_prueba.h"
#include "station/operating.h"
#include "station/station.h"
#include "tests/station/fakes.h"
#include "tests/support/station_builder.h"

namespace zirko::prueba {

// Test doubles and a fixture that drive a station's operating handlers without a real window, rig
// or sound card. The view keeps the last state written under each control's name, while the
// transmitter, rig, settings, log, spot and alarm fakes append text entries to one shared trace,
// so a test can check order across objects. SetUp wires them into a newly built station, then
// connects the dial hook and hands the transmitter that station's modem. A test sets the fakes'
// fields, calls a handler or moves the dial, then reads the view and the trace.
class FakeVistaOp : public VistaOperacion {
 public:
  std::function<void()> hook;
  std::string dial, destino, caption_tx = "TX";
  bool tx_habilitado = true, subrayado = false;
  int32_t color_dial = 0;
  std::map<std::string, bool> visibles, deshabilitados, marcados, interruptores;
  std::map<std::string, std::string> textos;
  std::map<std::string, int32_t> colores;
  std::vector<std::string> ventanas;
  std::vector<double> progreso;
  int borrados = 0;
  // The bar runs against the power: with 0 to 100, position 30 is expected to show as 70 and
  // position 0 as 100.
  int pot_min = 0, pot_max = 100, pot_valor = 0;
  std::map<std::string, int> barras;
  bool cat_power = false;
  std::string potencia_datos;

  void BotonTX(const std::string& c, int32_t) override { caption_tx = c; }
  void BotonTXHabilitar(bool on) override { tx_habilitado = on; }
  void MostrarControl(IdControl c, bool v) override { visibles[NombreControl(c)] = v; }
  // Stored inverted, so a control nobody has touched has no entry and counts as enabled.
  void Habilitar(IdControl c, bool on) override { deshabilitados[NombreControl(c)] = !on; }
  bool Habilitado(IdControl c) const override { return !Valor(deshabilitados, NombreControl(c)); }
  void Texto(IdControl c, const std::string& t) override { textos[NombreControl(c)] = t; }
  void Color(IdControl c, int32_t col) override { colores[NombreControl(c)] = col; }
  int32_t ColorDe(IdControl id) const override {
    const std::string c = NombreControl(id);
    return colores.count(c) ? colores.at(c) : 0;
  }
  void Marcar(IdControl m, bool on) override { marcados[NombreControl(m)] = on; }
  bool Marcado(IdControl m) const override { return Valor(marcados, NombreControl(m)); }
  std::string CaptionDe(IdControl id) const override {
    const std::string c = NombreControl(id);
    return textos.count(c) ? textos.at(c) : "";
  }
  // Shares its map with Texto, so the later of the two writes is what CaptionDe returns.
  void PonerCaption(IdControl c, const std::string& t) override { textos[NombreControl(c)] = t; }
  bool InterruptorOn(ControlPrincipal m) const override { return Valor(interruptores, NombreControl(m)); }
  void PonerInterruptor(ControlPrincipal m, bool on) override { interruptores[NombreControl(m)] = on; }
  // A text written into the dial box: it enters the station's dial.
  void EscribirDial(const std::string& khz) {
    // Writing the text already shown is no change and must not run the hook.
    if (khz == dial) return;
    // Stored before the hook runs, because the hook reads the new value from this field.
    dial = khz;
    if (hook) hook();
  }
  // Sets the text without running the hook, so a handler can put back a refused value without
  // re-entering itself.
  void MostrarDial(const std::string& khz) override { dial = khz; }
  void ColorDial(int32_t c) override { color_dial = c; }
  int32_t ColorDelDial() const override { return color_dial; }
  std::string Destination() const override { return destino; }
  void SubrayarDestination(bool on) override { subrayado = on; }
  void ValorProgreso(double v) override { progreso.push_back(v); }
  void BorrarWaterfall() override { ++borrados; }
  void BarraPotencia(int& mn, int& mx, int& v) const override { mn = pot_min, mx = pot_max, v = pot_valor; }
  int ValorBarra(ControlPrincipal id) const override {
    const std::string b = NombreControl(id);
    return barras.count(b) ? barras.at(b) : 0;
  }
  void MostrarVentana(VentanaPrograma v) override { ventanas.push_back(NombreVentana(v)); }
  void HabilitarTarjetaSonidoOK(bool on) override { deshabilitados["frmTarjetaSonido.cmdOK"] = !on; }
  void MostrarCATpower() override { visibles["chkCATpower"] = true; }
  bool CATpowerMarcado() const override { return cat_power; }
  void PotenciaDatosEstacion(const std::string& t) override { potencia_datos = t; }

 private:
  // Looks the key up without inserting it, which keeps the getters const; an unknown name reads as
  // false.
  static bool Valor(const std::map<std::string, bool>& m, const std::string& k) {
    auto it = m.find(k);
    return it != m.end() && it->second;
  }
};

// The transmitter as the button sees it; like the real one it marks the
// modem transmitting when a start goes on.
class FakeTX : public FakeModemServ {
 public:
  explicit FakeTX(Traza& t) : FakeModemServ(t), t_(t) {}
  // Not owned. While null, starts and cancels touch no transmitting flag.
  Modem* modem = nullptr;
  uint8_t tune = 0;
  // Reason given with the latest stop request; SetUp does not clear it.
  uint8_t motivo = 0;
  bool lanza = false;  // IniciarTransmision throws
  bool rechaza = false;  // the transmitter refuses the start
  uint8_t ModoTune() const override { return tune; }
  void SetModoTune(uint8_t m) override { tune = m; }
  bool IniciarTransmision() override {
    t_.push_back("IniciarTransmision");
    // Thrown after the trace entry and before Empezar, so the attempt is visible but the modem is
    // not marked transmitting.
    if (lanza) throw std::runtime_error("Output device lost");
    return Empezar();
  }
  bool IniciarTonoTest() override {
    t_.push_back("IniciarTonoTest");
    return Empezar();
  }
  void CancelarTransmision() override {
    t_.push_back("CancelarTransmision");
    if (modem) ModemDePrueba::Transmitiendo(*modem, false);
  }
  void PrepararMixer() override { t_.push_back("PrepararMixer"); }
  void RestaurarMixer() override { t_.push_back("RestaurarMixer"); }
  void FijarNivelRX(int n) override { t_.push_back("FijarNivelRX " + std::to_string(n)); }
  void PedirParada(uint8_t m) override {
    // Kept here for the tests, then passed on so that the base class still handles the request.
    motivo = m;
    FakeModemServ::PedirParada(m);
  }

 private:
  // Common end of both starts: a refusal returns false and also leaves the modem marked as not
  // transmitting.
  bool Empezar() {
    if (modem) ModemDePrueba::Transmitiendo(*modem, !rechaza);
    return !rechaza;
  }
  Traza& t_;
};

class FakeRigOp : public FakeRig {
 public:
  explicit FakeRigOp(Traza& t) : FakeRig(t), t_(t) {}
  int falla = 0;  // 1 ActivarPTT false, 2 throws a port error, 3 throws another error
  bool cat = false, antenas = false, porcentaje = false, sdr_tx = false;
  int modelo = 0;
  std::string letra = "U";
  bool ActivarPTT() override {
    t_.push_back("ActivarPTT");
    if (falla == 2) throw ErrorPuerto("/dev/ttyUSB0");
    if (falla == 3) throw std::runtime_error("Rig busy");
    // Reached with falla 0 or 1 in the tests: 0 keys the rig, 1 reports failure. The throwing
    // cases leave ptt as it was.
    ptt = falla == 0;
    return ptt;
  }
  void BloquearControles(bool mensaje) override { t_.push_back(mensaje ? "BloquearControles+offset" : "BloquearControles"); }
  bool CATSeleccionado() const override { return cat; }
  void SeleccionarAntena(const std::string& b) override { t_.push_back("SeleccionarAntena " + b); }
  void EstablecerFrecuencia(int32_t hz) override { t_.push_back("EstablecerFrecuencia " + std::to_string(hz)); }
  // Built afresh on every call, so a test can change the flags between two handler calls.
  CapacidadesRig Capacidades() const override {
    CapacidadesRig c;
    c.modelo = modelo;
    c.antenas = antenas;
    c.potencia_en_porcentaje = porcentaje;
    c.letra_ganancia_af = letra;
    c.sdr_de_transmision = sdr_tx;
    return c;
  }
  // The AF gain command into its slot, as the TenTec driver does.
  void GananciaAF(int valor) override {
    // One entry per slot: a second gain command overwrites the first instead of queueing. modelo
    // must be a valid index into Emisoras().
    comandos[kRanuraGananciaAF] = ComandoGananciaTenTec(letra, valor, Emisoras()[modelo].GananciaAFMitad);
  }
  void EstablecerPotencia(int v) override { t_.push_back("EstablecerPotencia " + std::to_string(v)); }
  void SintonizadorOn() override { t_.push_back("SintonizadorOn"); }
  void SintonizadorOff() override { t_.push_back("SintonizadorOff"); }
  void DesbloquearControles() override { t_.push_back("DesbloquearControles"); }
  void ComprobarLineasPuertos() override { t_.push_back("ComprobarLineasPuertos"); }
  void CerrarPuertosTransmision() override { t_.push_back("CerrarPuertosTransmision"); }
  void BorrarContadorSWRAlto() override { t_.push_back("BorrarContadorSWRAlto"); }
  bool EnlaceActivo() const override { return enlace; }
  bool enlace = false;
  std::map<int, std::string> comandos;

 private:
  Traza& t_;
};

class FakeAjustesOp : public FakeAjustes {
 public:
  explicit FakeAjustesOp(Traza& t) : FakeAjustes(t), t_(t) {}
  std::map<std::string, std::string> direcciones;
  std::string Direccion(const std::string& clave) const override {
    auto it = direcciones.find(clave);
    // A key that was not stored gives an empty text, which the menu test relies on to see that no
    // page is opened.
    return it == direcciones.end() ? "" : it->second;
  }
  bool CambiarUsuario(int i) override {
    t_.push_back("CambiarUsuario " + std::to_string(i));
    return true;
  }

 private:
  Traza& t_;
};

class FakeLogOp : public FakeLog {
 public:
  explicit FakeLogOp(Traza& t) : FakeLog(t), t_(t) {}
  std::string trabajado;  // base callsign worked on every band
  // Ignores the band and compares exactly: with trabajado "DL1ABC", the destination "dl1abc/p"
  // matches only if the caller has reduced it to its upper-case base.
  bool TrabajadoEnBanda(const std::string& c, double) const override { return c == trabajado; }
  void PotenciaQSO(const std::string& p) override { t_.push_back("frmQSO.txtPower=" + p); }

 private:
  Traza& t_;
};

class FakeSpotsOp : public FakeSpots {
 public:
  explicit FakeSpotsOp(Traza& t) : FakeSpots(t), t_(t) {}
  void VoacapArea(const std::string& camino, int banda) override {
    t_.push_back("VoacapArea " + camino + " " + std::to_string(banda));
  }
  // The numeric third argument is left out of the trace entry.
  void MostrarFormularioSpot(bool cluster, const std::string& khz, int32_t, const std::string& otro) override {
    t_.push_back(std::string(cluster ? "frmSpotCluster " : "frmSpotInterno ") + khz + " " + otro);
  }
  void ArmarFalsoSpot(const std::string& c) override { t_.push_back("ArmarFalsoSpot " + c); }

 private:
  Traza& t_;
};

class FakeUiOp : public NullUi {
 public:
  explicit FakeUiOp(Traza& t) : t_(t) {}
  void AlarmaHiSWR() override { t_.push_back("AlarmaHiSWR"); }

 private:
  Traza& t_;
};

class FakeURL : public AbridorURL {
 public:
  std::vector<std::string> abiertas;
  // Records the address instead of launching a browser.
  void Abrir(const std::string& u) override { abiertas.push_back(u); }
};

class OperationTest : public ::testing::Test {
 protected:
  // Some tests call this again inside a loop for a fresh station. Only the view, ptt, the clock
  // time and the trace are reset here; other settings, such as falla, rechaza or the message
  // boxes, carry over unless the test sets them.
  void SetUp() override {
    hora.t = {2027, 3, 5, 5, 9, 7, 30, 0};
    // The old station goes first, since it holds pointers to the fakes changed below; clearing the
    // trace afterwards drops anything its teardown recorded.
    estacion.reset();
    vista = FakeVistaOp();
    rig.ptt = false;
    t.clear();
    // Holds plain pointers to fixture members, so the fixture keeps ownership.
    Estacion::Servicios s;
    s.ventana = &ventana;
    s.cajas = &cajas;
    s.ajustes = &ajustes;
    s.audio = &tx;
    s.log = &log;
    s.spots = &spots;
    s.remoto = &remoto;
    s.estado = &remoto.estado;
    s.rig = &rig;
    s.cpu = &cpu;
    s.hora = &hora;
    s.operacion = &vista;
    s.url = &url;
    s.ui = &ui;
    // Reads indicativo at each call, so a test can change the callsign after SetUp.
    s.operador = [this] { return DatosOperador{indicativo, {}, false, false}; };
    estacion = constructor.Construir(reloj, s);
    // Installed after construction because it uses estacion, and again on every SetUp because the
    // new view has an empty hook.
    vista.hook = [this] { estacion->txtFrecuencia_Change(vista.dial); };
    // Taken from the station just built; a pointer from an earlier SetUp would refer to the
    // previous station's modem.
    tx.modem = &modem();
    modem().lFrecuenciasLlamada = CargarFrecuenciasLlamada();
    modem().SetFuenteIndicativo([this] { return indicativo; });
  }
  Modem& modem() { return estacion->modem(); }
  Operacion& op() { return estacion->operacion(); }
  Temporizadores& timers() { return estacion->timers(); }
  // The dial moved and the sub-mode set up, as the receive step does.
  void Sintonizar(const std::string& khz) {
    vista.EscribirDial(khz);
    // The hook only leaves the change pending; applying it here spares the test from running a
    // receive step.
    modem().SetUpSubmode(modem().PendingSubmode());
  }
  bool Hay(const std::string& s) const { return Posicion(t, s) >= 0; }

  // Declared before the fakes that keep references to it, so it is built before them and destroyed
  // after them.
  Traza t;
  std::string indicativo = "EA4ABC";
  FakeClock reloj;
  RecordingMessageBoxes cajas;
  FakeVentana ventana{t};
  FakeVistaOp vista;
  FakeAjustesOp ajustes{t};
  FakeTX tx{t};
  FakeLogOp log{t};
  FakeSpotsOp spots{t};
  FakeRemote remoto{t};
  FakeRigOp rig{t};
  FakeCPU cpu;
  FakeHora hora;
  FakeURL url;
  FakeUiOp ui{t};
  ConstructorEstacion constructor;
  // Last member, hence destroyed first, while the services it points to still exist.
  std::unique_ptr<Estacion> estacion;
};

}  // namespace zirko::prueba
