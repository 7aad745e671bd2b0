// Recording fakes of everything around the station: each call is written to
// one shared list, so a test sees the order across subsystems.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "rig/rig.h"
#include "station/window_interface.h"
#include "tests/remote/support/fake_remote.h"
#include "tests/support/trace_order.h"

namespace zirko::prueba {

using Traza = std::vector<std::string>;

// Keeps the recorded order. The match is on the start of the entry only, so Con(t,
// "EnviarAlServidor 1") also returns "EnviarAlServidor 11"; an empty prefix returns the whole
// list.
inline std::vector<std::string> Con(const Traza& t, const std::string& prefijo) {
  std::vector<std::string> r;
  for (const auto& s : t)
    if (s.rfind(prefijo, 0) == 0) r.push_back(s);
  return r;
}
// Index of the first entry equal to s as a whole, or -1 when there is none. Since -1 sorts before
// any real index, a test that compares two positions must also check that the earlier call was
// recorded at all.
inline long Posicion(const Traza& t, const std::string& s) {
  auto it = std::find(t.begin(), t.end(), s);
  return it == t.end() ? -1 : static_cast<long>(it - t.begin());
}

// Holds a reference to the test's list, as the other recording fakes do, so the list must outlive
// the fake. What is not overridden here falls to NullAjustes and leaves no entry.
class FakeAjustes : public NullAjustes {
 public:
  explicit FakeAjustes(Traza& t) : t_(t) {}
  // Must point to the window before LeerPantalla runs, which uses it without a check.
  PantallaPrincipal* pantalla = nullptr;
  // What UltimaFrecuencia answers; a test that needs another starting dial sets it before the
  // program asks.
  std::string ultima = "7039.5";
  bool IniciarConfiguracion() override {
    t_.push_back("IniciarConfiguracion");
    return true;
  }
  int NumeroUsuario() const override { return 3; }
  std::string NombrePerfil(int i) const override { return "P" + std::to_string(i); }
  void LeerTransverter() override { t_.push_back("LeerTransverter"); }
  void LeerRig() override { t_.push_back("LeerRig"); }
  // Calls back into the window while the settings are being read. Its own entry goes in first, so
  // whatever the two window calls record comes after "LeerPantalla".
  void LeerPantalla() override {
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
  // The beacon timer window.
  int tiempo = 120;
  // The values shown, oldest first. They stay out of the shared list, so their order against other
  // calls cannot be read there.
  std::vector<int> mostrados;
  int TiempoBeacon() const override { return tiempo; }
  void MostrarTiempoBeacon(int s) override { mostrados.push_back(s); }

 private:
  Traza& t_;
};

class FakeModemServ : public NullModem {
 public:
  explicit FakeModemServ(Traza& t) : t_(t) {}
  // Set by the test and put back to 0 by BorrarNivelPico, so a reading after the reset gives 0
  // until the test writes a new peak.
  float pico = 0;
  int32_t vol_tx = 0, vol_rx = 0;
  void IniciarRecepcion() override { t_.push_back("IniciarRecepcion"); }
  void ActivarPasoRX(bool on) override { t_.push_back(on ? "ActivarPasoRX on" : "ActivarPasoRX off"); }
  void AbrirEntradaAudio() override { t_.push_back("AbrirEntradaAudio"); }
  void CerrarEntradaAudio() override { t_.push_back("CerrarEntradaAudio"); }
  void CerrarSalidaAudio() override { t_.push_back("CerrarSalidaAudio"); }
  float NivelPico() const override { return pico; }
  void BorrarNivelPico() override { pico = 0; }
  bool SilencioWaveOut() override { return false; }
  int32_t VolumenWaveOut() override { return 0; }
  void MostrarNivelTX(int32_t) override {}
  int32_t VolumenTX() const override { return vol_tx; }
  int32_t VolumenRX() const override { return vol_rx; }
  // std::to_string takes the byte as a number, not as a character: m = 2 is recorded as
  // "PedirParada 2".
  void PedirParada(uint8_t m) override { t_.push_back("PedirParada " + std::to_string(m)); }

 private:
  Traza& t_;
};

class FakeLog : public NullLogbook {
 public:
  explicit FakeLog(Traza& t) : t_(t) {}
  void CargarCtyDat(const std::string&) override { t_.push_back("CargarCtyDat"); }
  void CargarLogADIF() override { t_.push_back("CargarLogADIF"); }
  // The two entries share their start: Con with "VaciarCamposQSO" returns both kinds, while
  // Posicion with the same text finds only the call that keeps the callsign flag false.
  void VaciarCamposQSO(bool c) override { t_.push_back(c ? "VaciarCamposQSO+callsign" : "VaciarCamposQSO"); }
  void EscribirFechaQSO(const std::string& f) override { t_.push_back("frmQSO.txtFecha=" + f); }
  void EscribirFrecuenciaQSO(const std::string& f) override { t_.push_back("frmQSO.txtFrecuencia=" + f); }

 private:
  Traza& t_;
};

class FakeSpots : public NullSpots {
 public:
  explicit FakeSpots(Traza& t) : t_(t) {}
  // The four EnviarAlServidor entries carry a number in place of the method's name, so Con with
  // "EnviarAlServidor" gathers the messages to the server in the order they were asked for.
  void SendStationData() override { t_.push_back("EnviarAlServidor 1"); }
  void AskAboutDecoded(const std::string&) override { t_.push_back("EnviarAlServidor 4"); }
  void AnnounceTransmitting() override { t_.push_back("EnviarAlServidor 7"); }
  void RefreshServerLink() override { t_.push_back("EnviarAlServidor 11"); }
  void IniciarPSKReporter() override { t_.push_back("IniciarPSKReporter"); }
  void ConexionInicialServidor() override { t_.push_back("ConexionInicialServidor"); }
  void EnviarSpotPublico() override { t_.push_back("EnviarSpotPublico"); }
  void ConectarCluster() override { t_.push_back("ConectarCluster"); }
  void CerrarSockets() override { t_.push_back("CerrarSocketsSpots"); }

 private:
  Traza& t_;
};

// A CAT rig; with `responde` false its polls never empty their slots.
class FakeRig : public NullRig {
 public:
  explicit FakeRig(Traza& t) : t_(t) {}
  // The link state that EstadoCAT reports. It changes only when a test writes it; none of the
  // calls below moves it.
  EstadoEnlace estado = EstadoEnlace::NoUsado;
  bool responde = true;
  bool ptt = false;
  int ptt_atascado = 0;  // releases of PTT that do not take
  bool proteccion_swr = false;
  bool sdr = false;
  // Keying always succeeds and is not recorded; a test sees it through ptt.
  bool ActivarPTT() override { ptt = true; return true; }
  // Each release is recorded, even one that does not take. With ptt_atascado = 2 the first two
  // calls leave ptt true and count down to 0, and the third clears it.
  void DesactivarPTT() override {
    t_.push_back("DesactivarPTT");
    if (ptt_atascado > 0)
      --ptt_atascado;
    else
      ptt = false;
  }
  bool PTTActivo() const override { return ptt; }
  EstadoEnlace EstadoCAT() const override { return estado; }
  bool SDRSeleccionado() const override { return sdr; }
  void FrecuenciaSDR(int32_t hz, uint8_t f) override {
    t_.push_back("FrecuenciaSDR " + std::to_string(hz) + " " + std::to_string(f));
  }
  void PonerComandoSalida() override { t_.push_back("PonerComandoSalida"); }
  void DesactivarPTTCAT() override { t_.push_back("DesactivarPTTCAT"); }
  void SetCerrandoPrograma() override { t_.push_back("SetCerrandoPrograma"); }
  // Polls count as pending only while the link is Activo and the rig does not answer. In any other
  // state this is false at once, so code that waits for the polls to finish does not wait.
  bool SondeosActivos() const override { return estado == EstadoEnlace::Activo && !responde; }
  void DetenerTemporizadores() override { t_.push_back("DetenerTemporizadoresRig"); }
  bool ProteccionSWR() const override { return proteccion_swr; }
  void DialCambiado(int32_t hz) override { t_.push_back("DialCambiado " + std::to_string(hz)); }

 private:
  Traza& t_;
};

class FakeCPU : public LectorCPU {
 public:
  std::vector<std::string> lecturas;
  size_t i = 0;
  // Gives the readings in turn and then repeats the last: {"5", "7"} yields 5, 7, 7 and so on. The
  // empty check must come first, because size() - 1 would wrap around on an empty list; in that
  // case texto is left as it was.
  bool Leer(std::string& texto) override {
    if (lecturas.empty()) return false;
    texto = lecturas[std::min(i, lecturas.size() - 1)];
    ++i;
    return true;
  }
};

// A clock that stands still: the time moves only when the test writes t.
class FakeHora : public FuenteHora {
 public:
  TiempoSistema t;
  TiempoSistema AhoraUTC() const override { return t; }
};

// The main window as the logic sees it.
class FakeVentana : public VentanaPrincipal {
 public:
  explicit FakeVentana(Traza& t) : t_(t) {}
  // Stands for the dial's change event: EscribirDial calls it with the new text. It may stay
  // empty.
  std::function<void(const std::string&)> hook;
  std::string dial;
  bool corto = false, beacon = false, stop = false, tx_habilitado = true, tune = false;
  std::map<int, bool> teclas;
  // One list for each panel, newest banner first.
  std::vector<std::string> banners[2];
  // -1 in all four places means that no digits have been shown yet.
  std::array<int, 4> digitos{-1, -1, -1, -1};
  std::map<int, std::string> textos;
  std::map<int, int32_t> colores;
  Aguja agujas[10];
  std::string cuenta, cursor_texto;
  int cx = -1, cy = -1, cw = 1000, ch = 100;
  int clicks_tx = 0;
  // The code passed to Terminar, or -1 while it has not been called.
  int terminado = -1;

  // Writing the text already shown does nothing, so the hook runs on real changes only. dial is
  // stored before the hook runs: a hook that reads TextoDial sees the new value, and one that
  // writes the same value back does not recurse.
  void EscribirDial(const std::string& khz) override {
    if (khz == dial) return;
    dial = khz;
    if (hook) hook(khz);
  }
  std::string TextoDial() const override { return dial; }
  // Changes the text without running the hook, unlike EscribirDial.
  void MostrarDial(const std::string& khz) override { dial = khz; }
  void mnuResolucion_Click(int i) override { t_.push_back("mnuResolucion_Click " + std::to_string(i)); }
  bool Minimizada() const override { return false; }
  bool BotonTXEsStop() const override { return stop; }
  bool BotonTXHabilitado() const override { return tx_habilitado; }
  // Counts the click and nothing else: stop and tx_habilitado keep their values until the test
  // changes them.
  void cmdTX_RX_Click() override { ++clicks_tx; }
  // Reading a key uses it up: after teclas[k] = true the first call returns true and the next
  // false. A key never set reads as not pressed.
  bool TeclaPulsada(int k) override {
    bool r = teclas[k];
    teclas[k] = false;
    return r;
  }
  bool TuneON() const override { return tune; }
  void MostrarCuentaAtras(const std::string& s) override { cuenta = s; }
  void MostrarVU(bool) override {}
  void MostrarMute(bool) override {}
  bool PotenciaVisible() const override { return true; }
  // Returns true even with the initial cx = cy = -1, so the caller gets a position outside the
  // picture unless the test sets one.
  bool CursorWaterfall(int& x, int& y, int& w, int& h) const override {
    x = cx, y = cy, w = cw, h = ch;
    return true;
  }
  void TextoPosicionCursor(const std::string& s) override { cursor_texto = s; }
  std::string Destination() const override { return "EA4ABC/P"; }
  // panel indexes an array of two, so only 0 and 1 are valid.
  void InsertarBanner(int panel, const std::string& s) override { banners[panel].insert(banners[panel].begin(), s); }
  void MostrarDigitos(const std::array<int, 4>& d) override { digitos = d; }
  void TamanoMedidor(int, int& w, int& h) const override { w = 147, h = 75; }
  // Keeps only the last needle drawn for each meter; c must lie between 0 and 9.
  void DibujarLinea(int c, const Aguja& a) override { agujas[c] = a; }
  void TextoMedidor(int c, const std::string& s, int32_t col) override {
    textos[c] = s;
    colores[c] = col;
  }
  // Writes to the same map as TextoMedidor, so the colour a test reads is that of whichever call
  // came last.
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
  // Records the code and returns, so the statements after the call still run in the code under
  // test.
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

}  // namespace zirko::prueba
