// Recording fakes of the station's own ports (its settings, the main window,
// the CPU meter, the clock, the URL opener): each call is written to one shared trace, which
// the other subsystems' fakes (tests/<subsystem>/support/fakes.h) write to as
// well, so a test sees the order across subsystems.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "station/clock.h"
#include "station/meters.h"
#include "station/operating.h"
#include "station/window_interface.h"
#include "tests/remote/support/fakes.h"
#include "tests/support/trace_order.h"

namespace zirko::prueba {

// Answers the station's questions from plain fields a test sets, and turns its commands into trace
// entries or stored values the test reads afterwards. Settings and window work as a pair:
// LeerPantalla writes a dial and picks a resolution on the window, whose EscribirDial passes a
// changed dial on through its hook. Trace entries are plain strings, some with an argument after a
// space, so tests must match the exact text. The trace is held by reference and has to outlive the
// fakes.
class AjustesFalsos : public NullAjustes {
 public:
  explicit AjustesFalsos(Traza& t) : t_(t) {}
  // Must be set before LeerPantalla runs, which dereferences it.
  PantallaPrincipal* pantalla = nullptr;
  std::string ultima = "7039.5";
  bool IniciarConfiguracion() override {
    t_.push_back("IniciarConfiguracion");
    return true;
  }
  int NumeroUsuario() const override { return 3; }
  // The name carries the index, so the user that NumeroUsuario gives, 3, is "P3".
  std::string NombrePerfil(int i) const override { return "P" + std::to_string(i); }
  void LeerTransverter() override { t_.push_back("LeerTransverter"); }
  void LeerRig() override { t_.push_back("LeerRig"); }
  void LeerPantalla() override {
    // Traced before the window is touched, so this entry comes ahead of "mnuResolucion_Click 1"
    // and of whatever the dial hook records.
    t_.push_back("LeerPantalla");
    pantalla->EscribirDial("136.0");
    pantalla->mnuResolucion_Click(1);
  }
  std::string UltimaFrecuencia() const override { return ultima; }
  void LeerTipoWaterfall() override { t_.push_back("LeerTipoWaterfall"); }
  void GuardarLog() override { t_.push_back("GuardarLog"); }
  void LeerRemoto() override { t_.push_back("LeerRemoto"); }
  void GuardarRig() override { t_.push_back("GuardarRig"); }
  void GuardarRemoto() override { t_.push_back("GuardarRemoto"); }
  void GuardarPantalla() override { t_.push_back("GuardarPantalla"); }
  void GuardarNumeroUsuario() override { t_.push_back("GuardarNumeroUsuario"); }
  void GuardarTipoWaterfall() override { t_.push_back("GuardarTipoWaterfall"); }
  void GuardarVolumenTX() override { t_.push_back("GuardarVolumenTX"); }
  void GuardarVolumenAF() override { t_.push_back("GuardarVolumenAF"); }
  void GuardarBeacon() override { t_.push_back("GuardarBeacon"); }
  void EmpezarGuardados() override { t_.push_back("EmpezarGuardados"); }
  void EscribirGuardados() override { t_.push_back("EscribirGuardados"); }
  // The beacon timer window.
  int tiempo = 120;
  std::vector<int> mostrados;
  int TiempoBeacon() const override { return tiempo; }
  void MostrarTiempoBeacon(int s) override { mostrados.push_back(s); }

 private:
  Traza& t_;
};





// Plays lecturas back in order and then repeats the last one: with {"10", "20"} three calls give
// "10", "20", "20". An empty list stands for a failed reading, which returns false and leaves
// texto as it was.
class LectorCPUFalso : public LectorCPU {
 public:
  std::vector<std::string> lecturas;
  size_t i = 0;
  bool Leer(std::string& texto) override {
    // Checked first, since size() - 1 below would wrap round on an empty list.
    if (lecturas.empty()) return false;
    texto = lecturas[std::min(i, lecturas.size() - 1)];
    ++i;
    return true;
  }
};

// Stands still at t until a test assigns another time; advancing the fake timer clock does not
// move it.
class HoraFalsa : public FuenteHora {
 public:
  TiempoSistema t;
  TiempoSistema AhoraUTC() const override { return t; }
};

// The main window as the logic sees it.
class VentanaPrincipalFalsa : public VentanaPrincipal {
 public:
  explicit VentanaPrincipalFalsa(Traza& t) : t_(t) {}
  // Stands in for the dial's change event. Left empty, a dial write is just stored.
  std::function<void(const std::string&)> hook;
  std::string dial;
  bool corto = false, beacon = false, stop = false, tx_habilitado = true, tune = false;
  std::map<int, bool> teclas;
  std::vector<std::string> banners[2];
  // Stays at -1 until MostrarDigitos is called, so a test can tell "nothing shown" from zeros.
  std::array<int, 4> digitos{-1, -1, -1, -1};
  std::map<int, std::string> textos;
  std::map<int, int32_t> colores;
  Aguja agujas[10];
  std::string cuenta, cursor_texto;
  // The cursor starts outside the 1000 by 100 waterfall until a test moves it.
  int cx = -1, cy = -1, cw = 1000, ch = 100;
  int clicks_tx = 0;
  // Stays at -1 until Terminar stores its code, so an exit with 0 can be told from no exit.
  int terminado = -1;

  void EscribirDial(const std::string& khz) override {
    // Writing the same text again calls no hook, which also stops a handler that writes the
    // current dial back from recursing. The new text is stored before the hook runs, so DialHz and
    // TextoDial already give it there.
    if (khz == dial) return;
    dial = khz;
    if (hook) hook(khz);
  }
  // Parsed from the text on each call, so it follows MostrarDial as well as EscribirDial.
  int32_t DialHz() const override { return static_cast<int32_t>(LeerDial(dial).hz); }
  std::string TextoDial() const override { return dial; }
  // Skips the hook, so a dial the station shows does not come back to it as a user's change.
  void MostrarDial(const std::string& khz) override { dial = khz; }
  void mnuResolucion_Click(int i) override { t_.push_back("mnuResolucion_Click " + std::to_string(i)); }
  bool Minimizada() const override { return false; }
  bool BotonTXEsStop() const override { return stop; }
  bool BotonTXHabilitado() const override { return tx_habilitado; }
  void cmdTX_RX_Click() override { ++clicks_tx; }
  bool TeclaPulsada(int k) override {
    // Reading a press uses it up: after a test sets teclas[k] to true, the first call gives true
    // and the next false.
    bool r = teclas[k];
    teclas[k] = false;
    return r;
  }
  bool TuneON() const override { return tune; }
  void MostrarCuentaAtras(const std::string& s) override { cuenta = s; }
  void MostrarVU(bool) override {}
  void MostrarMute(bool) override {}
  bool PotenciaVisible() const override { return true; }
  // Returns true even with the cursor at -1, -1, so being outside shows in the coordinates alone.
  bool CursorWaterfall(int& x, int& y, int& w, int& h) const override {
    x = cx, y = cy, w = cw, h = ch;
    return true;
  }
  void TextoPosicionCursor(const std::string& s) override { cursor_texto = s; }
  std::string Destination() const override { return "EA4ABC/P"; }
  // The newest goes in front: after "a" and then "b" the panel holds {"b", "a"}. The panel must be
  // 0 or 1.
  void InsertarBanner(int panel, const std::string& s) override { banners[panel].insert(banners[panel].begin(), s); }
  void MostrarDigitos(const std::array<int, 4>& d) override { digitos = d; }
  void TamanoMedidor(int, int& w, int& h) const override { w = 147, h = 75; }
  // Keeps the last needle drawn for each index, which must be from 0 to 9.
  void DibujarLinea(int c, const Aguja& a) override { agujas[c] = a; }
  void TextoMedidor(int c, const std::string& s, int32_t col) override {
    textos[c] = s;
    colores[c] = col;
  }
  // Shares colores with TextoMedidor, so the later of the two calls decides the colour, while the
  // text stays.
  void ColorMedidor(int c, int32_t col) override { colores[c] = col; }
  void CrearVentanas() override { t_.push_back("CrearVentanas"); }
  void PasosPotencia(int, int) override { t_.push_back("PasosPotencia"); }
  void Caption(const std::string& s) override { t_.push_back("Caption " + s); }
  void MarcarPerfil(int i) override { t_.push_back("MarcarPerfil " + std::to_string(i)); }
  void CaptionPerfil(int, const std::string&) override {}
  void CaptionUsuario(const std::string& s) override { t_.push_back("CaptionUsuario " + s); }
  void ColorDial(int32_t) override {}
  void ColorCAT(int32_t c) override { t_.push_back("ColorCAT " + std::to_string(c)); }
  void HabilitarMenuTV(bool on) override { t_.push_back(on ? "mnuTV on" : "mnuTV off"); }
  bool BeaconON() const override { return beacon; }
  void ColorBeacon(int32_t c) override { t_.push_back("ColorBeacon " + std::to_string(c)); }
  void Mostrar() override { t_.push_back("Mostrar"); }
  // Records the code and returns, so the test goes on after the station has asked to end.
  void Terminar(int e) override {
    terminado = e;
    t_.push_back("Terminar " + std::to_string(e));
  }
  bool ModoCortoVisible() const override { return corto; }
  void BotonTXEnReposo() override {}
  void EtiquetasModo(const std::string& b, const std::string& q) override { t_.push_back("EtiquetasModo " + b + " " + q); }
  void HabilitarBotonTX() override {}
  void AjustarResolucion() override { t_.push_back("AjustarResolucion"); }
  void MostrarCodigo(const std::string&, const std::string&) override {}

 private:
  Traza& t_;
};

// The desktop's URL opener: the addresses it was asked to open.
class AbridorURLGrabado : public AbridorURL {
 public:
  std::vector<std::string> abiertas;
  void Abrir(const std::string& u) override { abiertas.push_back(u); }
};

}  // namespace zirko::prueba
