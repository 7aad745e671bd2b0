// A station with the operating handlers on recording fakes: the window's
// controls in maps, and (from the subsystems' fakes) a transmitter that
// records its starts, a rig that keys or fails as told.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>

#include "modem/transmitter.h"
#include "platform/message_box.h"
#include "station/operating.h"
#include "station/station.h"
#include "tests/logbook/support/fakes.h"
#include "tests/modem/support/fakes.h"
#include "tests/rig/support/fakes.h"
#include "tests/spots/support/fakes.h"
#include "tests/station/support/fakes.h"
#include "tests/support/modem_de_prueba.h"
#include "tests/support/station_builder.h"
#include "tests/ui/support/fakes.h"

namespace zirko::prueba {

// Keeps the operating view in maps keyed by control name, and a fixture builds a fresh station on
// it for each test. Handlers reached through op() or the station change these maps, the other
// fakes and the shared trace, where the test reads the result. In the other direction,
// EscribirDial stores a text and runs hook, which the fixture ties to txtFrecuencia_Change. The
// window fake has a dial of its own that is not tied to the station here, so tests move the dial
// through the view.
class VistaOpFalsa : public VistaOperacion {
 public:
  // Carries no text: the handler reads dial, which EscribirDial has stored by then.
  std::function<void()> hook;
  std::string dial, destino, caption_tx = "TX";
  bool tx_habilitado = true, subrayado = false;
  int32_t color_dial = 0;
  // A missing key reads as false. Enabled state is therefore kept inverted in deshabilitados, so a
  // control nobody has touched counts as enabled, while one not yet marked or switched on counts
  // as off.
  std::map<std::string, bool> visibles, deshabilitados, marcados, interruptores;
  std::map<std::string, std::string> textos;
  std::map<std::string, int32_t> colores;
  std::vector<std::string> ventanas;
  std::vector<double> progreso;
  int borrados = 0;
  int pot_min = 0, pot_max = 100, pot_valor = 0;
  std::map<std::string, int> barras;
  bool cat_power = false;
  std::string potencia_datos;

  void BotonTX(const std::string& c, int32_t) override { caption_tx = c; }
  void BotonTXHabilitar(bool on) override { tx_habilitado = on; }
  void MostrarControl(IdControl c, bool v) override { visibles[NombreControl(c)] = v; }
  void Habilitar(IdControl c, bool on) override { deshabilitados[NombreControl(c)] = !on; }
  bool Habilitado(IdControl c) const override { return !Valor(deshabilitados, NombreControl(c)); }
  void Texto(IdControl c, const std::string& t) override { textos[NombreControl(c)] = t; }
  void Color(IdControl c, int32_t col) override { colores[NombreControl(c)] = col; }
  int32_t ColorDe(IdControl id) const override {
    const std::string c = NombreControl(id);
    // Looks before at(), which would throw for a control that was never coloured; such a control
    // gives 0.
    return colores.count(c) ? colores.at(c) : 0;
  }
  void Marcar(IdControl m, bool on) override { marcados[NombreControl(m)] = on; }
  bool Marcado(IdControl m) const override { return Valor(marcados, NombreControl(m)); }
  std::string CaptionDe(IdControl id) const override {
    const std::string c = NombreControl(id);
    return textos.count(c) ? textos.at(c) : "";
  }
  // Writes the same map as Texto, so CaptionDe gives back whichever of the two was set last.
  void PonerCaption(IdControl c, const std::string& t) override { textos[NombreControl(c)] = t; }
  bool InterruptorOn(ControlPrincipal m) const override { return Valor(interruptores, NombreControl(m)); }
  void PonerInterruptor(ControlPrincipal m, bool on) override { interruptores[NombreControl(m)] = on; }
  // A text written into the dial box: it enters the station's dial.
  void EscribirDial(const std::string& khz) {
    if (khz == dial) return;
    dial = khz;
    if (hook) hook();
  }
  // Changes the text without running hook, so the station's own display does not re-enter its dial
  // handler.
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
  // Stored under a literal key beside the named controls; the value is true when the button is
  // off.
  void HabilitarTarjetaSonidoOK(bool on) override { deshabilitados["frmTarjetaSonido.cmdOK"] = !on; }
  void MostrarCATpower() override { visibles["chkCATpower"] = true; }
  bool CATpowerMarcado() const override { return cat_power; }
  void PotenciaDatosEstacion(const std::string& t) override { potencia_datos = t; }

 private:
  static bool Valor(const std::map<std::string, bool>& m, const std::string& k) {
    // Uses find because operator[] would insert the key and cannot be called on a const map.
    auto it = m.find(k);
    return it != m.end() && it->second;
  }
};



// Adds addresses a test fills in and a change of user that succeeds. CambiarUsuario leaves
// NumeroUsuario answering 3, so a test checks the change by its trace entry.
class AjustesOpFalsos : public AjustesFalsos {
 public:
  // The base keeps its reference private, so this class holds a second one to the same trace and
  // the entries of both stay in order.
  explicit AjustesOpFalsos(Traza& t) : AjustesFalsos(t), t_(t) {}
  std::map<std::string, std::string> direcciones;
  std::string Direccion(const std::string& clave) const override {
    auto it = direcciones.find(clave);
    // An address the test has not set comes back as an empty string.
    return it == direcciones.end() ? "" : it->second;
  }
  bool CambiarUsuario(int i) override {
    t_.push_back("CambiarUsuario " + std::to_string(i));
    return true;
  }

 private:
  Traza& t_;
};




// The references from modem(), op() and timers() belong to the current station and are no longer
// valid once SetUp builds another.
class OperationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hora.t = {2027, 3, 5, 5, 9, 7, 30, 0};
    // Dropped before the view is replaced and the trace cleared, so nothing the old station does
    // as it ends shows up in the new run.
    estacion.reset();
    vista = VistaOpFalsa();
    rig.ptt = false;
    t.clear();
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
    // Reads indicativo at each call, so a test can change the callsign without building the
    // station again.
    s.operador = [this] { return DatosOperador{indicativo, {}, false, false}; };
    estacion = constructor.Construir(reloj, s);
    vista.hook = [this] { estacion->txtFrecuencia_Change(vista.dial); };
    // The transmitter goes into the station as a service, but the modem it needs exists only once
    // the station is built, so the pointer is filled in here.
    tx.modem = &modem();
    modem().lFrecuenciasLlamada = CargarFrecuenciasLlamada();
    // Uses the same indicativo as the operator data above, so the modem and the station agree on
    // the callsign.
    modem().SetFuenteIndicativo([this] { return indicativo; });
  }
  Modem& modem() { return estacion->modem(); }
  Operacion& op() { return estacion->operacion(); }
  Temporizadores& timers() { return estacion->timers(); }
  // The dial moved and the sub-mode set up, as the receive step does.
  void Sintonizar(const std::string& khz) {
    // Goes first because its hook runs the station's dial handler, and PendingSubmode is to be
    // read after that.
    vista.EscribirDial(khz);
    modem().SetUpSubmode(modem().PendingSubmode());
  }
  bool Hay(const std::string& s) const { return Posicion(t, s) >= 0; }

  // Declared ahead of the fakes because they bind to it as they are built; being destroyed in
  // reverse order, they go before it.
  Traza t;
  std::string indicativo = "EA4ABC";
  RelojFalso reloj;
  CajasMensajeGrabadas cajas;
  VentanaPrincipalFalsa ventana{t};
  VistaOpFalsa vista;
  AjustesOpFalsos ajustes{t};
  TransmisorFalso tx{t};
  LogOpFalso log{t};
  SpotsOpGrabados spots{t};
  RemotoFalso remoto{t};
  RigOpFalso rig{t};
  LectorCPUFalso cpu;
  HoraFalsa hora;
  AbridorURLGrabado url;
  UiOpGrabada ui{t};
  ConstructorEstacion constructor;
  // Declared last so that it is destroyed first, while the fakes it points to still exist.
  std::unique_ptr<Estacion> estacion;
};

}  // namespace zirko::prueba
