// The settings' test fakes: stand-ins for the owners of the settings
// targets, each keeping the values it is given, the way its window would,
// and, when given a log, recording every call that a real window would
// answer with a handler; the settings façade with a fixed own station; and
// recorders of the settings' own ports to the spot networks and the beacon
// switch.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "settings/beacon_timer.h"
#include "settings/setting_targets.h"
#include "settings/station_networks.h"

namespace zirko {

using RegistroLlamadas = std::vector<std::string>;

// Its public fields are the window's whole state: a test presets them or reads them back, while
// the code under test goes through the virtual methods. Only the setters that call Anotar leave a
// trace in the log; MostrarAlarma, PonerAllSpots, PonerAutoQSO and MostrarModo change state
// silently.
class AjustesVentanaPrincipalFalsos : public MainWindowSettings {
 public:
  // The log is borrowed, so it must outlive the fake. With the default null pointer Anotar does
  // nothing and only the fields change.
  explicit AjustesVentanaPrincipalFalsos(RegistroLlamadas* log = nullptr) : log_(log) {}

  // The hertz are worked out from the dial text at each call, so a test sets only frecuencia and
  // the two readings cannot disagree.
  int32_t DialHz() const override { return static_cast<int32_t>(LeerDial(frecuencia).hz); }
  std::string TextoDial() const override { return frecuencia; }
  void EscribirDial(const std::string& khz) override {
    // The comparison must come before the assignment, or no change would ever be seen. Writing
    // "7038.0" twice in a row gives one entry, because a text box raises its change event only
    // when the text differs.
    if (khz != frecuencia) Anotar("txtFrecuencia_Change " + khz);
    frecuencia = khz;
  }
  // Unlike a dial write, a menu click is logged even when the item is already the marked one, so
  // repeated clicks show up as repeated entries.
  void mnuColour_Click(int i) override { colour = i; Anotar("mnuColour_Click " + std::to_string(i)); }
  void mnuResolucion_Click(int i) override { resolucion = i; Anotar("mnuResolucion_Click " + std::to_string(i)); }
  void mnuTipoIdioma_Click(int i) override { idioma = i; Anotar("mnuTipoIdioma_Click " + std::to_string(i)); }
  void mnuColorWaterfall_Click(int i) override {
    color_waterfall = i;
    Anotar("mnuColorWaterfall_Click " + std::to_string(i));
  }
  int ColourMarcado() const override { return colour; }
  int ResolucionMarcada() const override { return resolucion; }
  int TipoIdiomaMarcado() const override { return idioma; }
  int ColorWaterfallMarcado() const override { return color_waterfall; }
  void MostrarAlarma(bool on) override { alarma = on; }
  bool imgONAlarmVisible() const override { return alarma; }
  // The image clicked is the one for the current state, so a click on the OFF image switches the
  // waterfall on and a click on the ON image switches it off.
  void imgOFFWaterFall_Click() override { waterfall = true; Anotar("imgOFFWaterFall_Click"); }
  void imgONWaterFall_Click() override { waterfall = false; Anotar("imgONWaterFall_Click"); }
  bool imgONWaterFallVisible() const override { return waterfall; }
  bool chkAllSpots() const override { return all_spots; }
  void PonerAllSpots(bool v) override { all_spots = v; }
  bool chkAutoQSO() const override { return auto_qso; }
  void PonerAutoQSO(bool v) override { auto_qso = v; }
  void MostrarModo(bool on) override { modo_on = on; modo_off = !on; }
  bool imgONModeVisible() const override { return modo_on; }
  bool imgOFFModeVisible() const override { return modo_off; }

  std::string frecuencia;
  int colour = 0, resolucion = 0, idioma = 0, color_waterfall = 0;
  bool alarma = false, waterfall = false, all_spots = false, auto_qso = false;
  // Both start false, so neither mode image is visible until MostrarModo is first called; from
  // then on that method keeps exactly one of them true.
  bool modo_on = false, modo_off = false;

 private:
  void Anotar(const std::string& s) { if (log_) log_->push_back(s); }
  RegistroLlamadas* log_;
};

class VentanaDatosEstacionFalsa : public StationDataWindow {
 public:
  explicit VentanaDatosEstacionFalsa(RegistroLlamadas* log = nullptr) : log_(log) {}
  bool Casilla(CasillaEstacion c) const override { return casillas[static_cast<size_t>(c)]; }
  // A click is logged only when the value really changes, so the old value is compared before it
  // is overwritten. The enum value is used directly as an index and must lie within the four boxes
  // of casillas.
  void PonerCasilla(CasillaEstacion c, bool v) override {
    if (casillas[static_cast<size_t>(c)] != v && log_) log_->push_back("Click casilla " + std::to_string(static_cast<int>(c)));
    casillas[static_cast<size_t>(c)] = v;
  }
  std::string Texto(CampoEstacion c) const override { return textos[static_cast<size_t>(c)]; }
  void PonerTexto(CampoEstacion c, const std::string& t) override {
    auto& actual = textos[static_cast<size_t>(c)];
    // The comparison uses the text as given, before upper-casing. With "EA4ZZ" in the callsign
    // box, writing "ea4zz" therefore still logs a change although the stored text ends up the
    // same.
    if (actual == t) return;
    if (log_) log_->push_back("Change campo " + std::to_string(static_cast<int>(c)));
    // txtCallsign_Change upper-cases the box.
    actual = c == CampoEstacion::txtCallsign ? Mayusculas(t) : t;
  }
  std::array<bool, 4> casillas{};
  std::array<std::string, 10> textos{};

 private:
  static std::string Mayusculas(std::string s) {
    // Only ASCII letters are changed: 'a' is 97 and becomes 65, 'A'. Other bytes pass untouched,
    // so multi-byte characters are not damaged.
    for (char& ch : s)
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
    return s;
  }
  RegistroLlamadas* log_;
};

class VentanaTarjetaSonidoFalsa : public SoundCardWindow {
 public:
  explicit VentanaTarjetaSonidoFalsa(RegistroLlamadas* log = nullptr) : log_(log) {}
  bool chkATT10() const override { return att; }
  void PonerATT10(bool v) override { att = v; }
  int EntradasEnLista() const override { return entradas; }
  int IndiceEntrada() const override { return indice_entrada; }
  // The index is stored without a check against the length of the list. Since it starts at -1, a
  // first selection of item 0 counts as a change and is logged, while setting -1 again is not.
  void PonerIndiceEntrada(int i) override {
    if (i != indice_entrada) Anotar("cboTarjetaSonidoEntrada " + std::to_string(i));
    indice_entrada = i;
  }
  void cboTarjetaSonidoentrada_Click() override { Anotar("cboTarjetaSonidoentrada_Click"); }
  int SalidasEnLista() const override { return salidas; }
  int IndiceSalida() const override { return indice_salida; }
  void PonerIndiceSalida(int i) override {
    if (i != indice_salida) Anotar("cboTarjetaSonidoSalida " + std::to_string(i));
    indice_salida = i;
  }
  std::string TextoEntrada(int i) const override { return Nombre(nombres_entrada, i); }
  std::string TextoSalida(int i) const override { return Nombre(nombres_salida, i); }
  bool att = false;
  // The item counts are independent of the name vectors: with entradas at 3 and no names, the list
  // has three items whose texts are empty.
  int entradas = 0, salidas = 0, indice_entrada = -1, indice_salida = -1;
  std::vector<std::string> nombres_entrada, nombres_salida;  // optional item texts

 private:
  void Anotar(const std::string& s) { if (log_) log_->push_back(s); }
  // An index outside the vector, including the -1 of no selection, gives an empty text instead of
  // an out-of-range read.
  static std::string Nombre(const std::vector<std::string>& v, int i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : std::string();
  }
  RegistroLlamadas* log_;
};

class VentanaBeaconFalsa : public BeaconWindow {
 public:
  int sldBeacon() const override { return valor; }
  void PonerSldBeacon(int v) override { valor = v; }
  int valor = 1;
};

class EnlaceAjustesRigFalso : public RigSettingsLink {
 public:
  explicit EnlaceAjustesRigFalso(RegistroLlamadas* log = nullptr) : log_(log) {}
  bool EnlaceCATActivo() const override { return cat_activo; }
  // The CAT flag is cleared and the click logged before the hook runs, so the hook already sees
  // the link released and whatever it logs comes after "optVOX_Click".
  void optVOX_Click() override {
    cat_activo = false;
    if (log_) log_->push_back("optVOX_Click");
    if (al_soltar_cat) al_soltar_cat();
  }
  bool optSDR() const override { return sdr; }
  uint8_t TipoSDRSeleccionado() const override { return tipo_sdr; }
  bool cat_activo = false, sdr = false;
  uint8_t tipo_sdr = 0;
  // Optional hook that lets a test act at the moment CAT is released. It is tested before the call
  // because calling an empty std::function throws.
  std::function<void()> al_soltar_cat;

 private:
  RegistroLlamadas* log_;
};

class NivelesMixerFalsos : public MixerLevels {
 public:
  int32_t lVolumenRX() const override { return rx; }
  int32_t lVolumenTX() const override { return tx; }
  // The count goes up before the hook runs, so al_cargar can tell which load this is and put the
  // matching levels in rx and tx.
  void CargarVolumenes() override {
    ++cargas;
    if (al_cargar) al_cargar();
  }
  int32_t rx = 0, tx = 0;
  int cargas = 0;
  std::function<void()> al_cargar;
};

class MenuPerfilesFalso : public ProfileMenu {
 public:
  // Every slot starts with the title "Vacio", so a test begins with a full menu of unused
  // profiles.
  MenuPerfilesFalso() { titulos.fill("Vacio"); }
  // Menu items are numbered from 1 to 8 and the array from 0, so item 1 is titulos[0]. Item 0 or 9
  // makes at() throw std::out_of_range, which fails the test at once.
  std::string TituloItem(int i) const override { return titulos.at(static_cast<size_t>(i - 1)); }
  void PonerTituloItem(int i, const std::string& t) override { titulos.at(static_cast<size_t>(i - 1)) = t; }
  int ItemMarcado() const override { return marcado; }
  void MarcarItem(int i) override { marcado = i; }
  std::string TituloUsuario() const override { return usuario; }
  void PonerTituloUsuario(const std::string& t) override { usuario = t; }
  std::array<std::string, 8> titulos;
  // Zero is not an item number, so it stands for no item marked. MarcarItem stores its argument
  // unchecked.
  int marcado = 0;
  std::string usuario = "&User";
};

class CajasNombrePerfilFalsas : public ProfileNameBoxes {
 public:
  // Uses the same numbering from 1 to 8 as the profile menu, with at() rejecting anything else;
  // the names start out empty.
  std::string txtProfiles(int i) const override { return nombres.at(static_cast<size_t>(i - 1)); }
  void PonerNombre(int i, const std::string& n) override { nombres.at(static_cast<size_t>(i - 1)) = n; }
  std::array<std::string, 8> nombres;
};

// The settings' façade with a fixed own station.
class AjustesFijosFalsos : public NullAjustes {
 public:
  AjustesFijosFalsos() = default;
  explicit AjustesFijosFalsos(EstacionPropia p) : propia(std::move(p)) {}
  // Returns a copy of the current value, so a test may change propia between two calls and the
  // next caller sees the new station.
  EstacionPropia Propia() const override { return propia; }
  // Used by the default constructor only; the other one replaces the whole station.
  EstacionPropia propia{"EA4ZZ", "IN80dk", false};
};

}  // namespace zirko

namespace zirko::prueba {

// The spot networks as the station-data window and the beacon timer reach
// them (StationNetworks), and the beacon switch, writing every call into one
// log so that tests can check the order of a sequence.
class AnuncioGrabado : public NullStationNetworks {
 public:
  // The log is held by reference and must outlive this object. Handing the same vector to
  // InterruptorGrabado interleaves the entries of both in call order.
  explicit AnuncioGrabado(RegistroLlamadas& log) : log_(log) {}
  // The counter lets a test check how many times station data went out without searching the log.
  void SendStationData() override {
    log_.push_back("EnviarAlServidor 1");
    ++mensajes_001;
  }
  void ConectarCluster() override { log_.push_back("ConectarCluster"); }
  void CerrarCluster() override { log_.push_back("CerrarCluster"); }
  void InformarPSKReporter() override { log_.push_back("InformarPSKReporter"); }
  int mensajes_001 = 0;

 private:
  RegistroLlamadas& log_;
};

class InterruptorGrabado : public InterruptorBeacon {
 public:
  explicit InterruptorGrabado(RegistroLlamadas& log) : log_(log) {}
  bool imgONBeaconVisible() const override { return activo; }
  // Clicking the ON image switches the beacon off, and clicking the OFF image switches it on. Each
  // click is logged, even one that leaves the state as it was.
  void imgONBeacon_Click() override { activo = false; log_.push_back("imgONBeacon_Click"); }
  void imgOFFBeacon_Click() override { activo = true; log_.push_back("imgOFFBeacon_Click"); }
  // The text is kept but not logged, so updates of the timer box do not disturb a checked sequence
  // of calls.
  void txtTemporizadorBeacon(const std::string& t) override { caja = t; }
  bool activo = false;
  std::string caja;

 private:
  RegistroLlamadas& log_;
};

}  // namespace zirko::prueba
