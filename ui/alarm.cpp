/*
 * Holds the alarm settings in the window's controls and turns each alarm into tones or a sound
 * file on the player. The getters and the file alarm go through Cargar, which reads the settings
 * once and not again until Form_Unload. The player answers back through callbacks set in the
 * constructor, and its last verdict stays in destino_, from which the muted note is built.
 * Messages wait in avisos_ until the timer runs MostrarAvisos, so no alarm call waits for a box.
 */
#include "ui/alarm.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/program_log.h"

namespace zirko {

namespace {

using C = ControlAlarma;

// The last three characters, upper-cased.
std::string Terminacion(const std::string& ruta) {
  std::string t = ruta.size() >= 3 ? ruta.substr(ruta.size() - 3) : ruta;
  // The cast matters: toupper is undefined for negative values, which non-ASCII bytes of a path
  // become where char is signed.
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t;
}

bool EsWavOMp3(const std::string& ruta) {
  const std::string t = Terminacion(ruta);
  return t == "WAV" || t == "MP3";
}

// A path names an alarm file only when it is a file (a folder is "not found").
bool ExisteArchivo(const std::string& ruta) {
  // The error_code overload does not throw, so a path that cannot be examined counts as no file.
  std::error_code ec;
  return !ruta.empty() && std::filesystem::is_regular_file(ruta, ec);
}

}  // namespace

// ---- VistaAlarmaMemoria -----------------------------------------------------

bool VistaAlarmaMemoria::Valor(ControlAlarma c) const { return valores_.count(c) > 0; }

void VistaAlarmaMemoria::PonerValor(ControlAlarma c, bool v) {
  if (v)
    valores_.insert(c);
  else
    valores_.erase(c);
}

std::string VistaAlarmaMemoria::Texto(ControlAlarma c) const {
  if (c == C::txtArchivoSonido) return archivo_;
  if (c == C::txtDeviceOutput) return salida_;
  return {};
}

void VistaAlarmaMemoria::PonerTexto(ControlAlarma c, const std::string& t) {
  if (c == C::txtArchivoSonido) archivo_ = t;
  if (c == C::txtDeviceOutput) salida_ = t;
}

// The hidden controls are the ones recorded, so a control never touched is visible, whereas one
// missing from valores_ is not ticked.
bool VistaAlarmaMemoria::Visible(ControlAlarma c) const { return ocultos_.count(c) == 0; }

void VistaAlarmaMemoria::PonerVisible(ControlAlarma c, bool v) {
  if (v)
    ocultos_.erase(c);
  else
    ocultos_.insert(c);
}

std::optional<std::string> VistaAlarmaMemoria::ElegirArchivo(const std::string& titulo) {
  titulos_dialogo.push_back(titulo);
  if (elecciones.empty()) return std::nullopt;
  std::optional<std::string> r = elecciones.front();
  elecciones.erase(elecciones.begin());
  return r;
}

// ---- Alarmas ----------------------------------------------------------------

Alarmas::Alarmas(Partes p)
    : p_(p), timers_(*p.reloj, kTimers, [this](size_t) { MostrarAvisos(); }), tmrAvisoAlarma_(timers_[0]) {
  p_.reproductor->al_callar = [this](const DestinoAlarma& d) { Callada(d); };
  p_.reproductor->al_fallar_archivo = [this] { MMControl_Done(); };
  p_.reproductor->dispositivo_modem = [this] { return DispositivoModem ? DispositivoModem() : std::string(); };
}

// The callbacks capture this and the player is not owned here, so they are cleared before it could
// call a destroyed object.
Alarmas::~Alarmas() {
  p_.reproductor->al_callar = nullptr;
  p_.reproductor->al_fallar_archivo = nullptr;
  p_.reproductor->dispositivo_modem = nullptr;
}

void Alarmas::Cargar() {
  if (cargada_) return;
  // Set before the work below, so a getter called from LeerAlarma returns from Cargar at once
  // instead of recursing.
  cargada_ = true;
  avisados_.clear();
  // The controls as the window loads them: nothing ticked, the initial path,
  // and neither option chosen, so that reading one runs its handler.
  for (C c : {C::chkClusterSpot, C::chkCallsign, C::chkDXCC, C::optSpeaker, C::optArchivoSonido})
    p_.vista->PonerValor(c, false);
  p_.vista->PonerTexto(C::txtArchivoSonido, kArchivoAlarmaInicial);
  if (LeerAlarma) LeerAlarma();
  // With neither option read from the settings the speaker is chosen. PonerValor runs no handler,
  // so ElegirOpcion is what fills in the output's name and shows the right controls.
  if (!p_.vista->Valor(C::optSpeaker) && !p_.vista->Valor(C::optArchivoSonido)) ElegirOpcion(true);
  MostrarNota();
}

void Alarmas::Mostrar() {
  Cargar();
  ActualizarNota();
  p_.vista->MostrarVentana();
}

void Alarmas::ActualizarNota() {
  destino_ = p_.reproductor->Destino();
  MostrarNota();
}

// A note's text in the current language (its hidden caption), or in
// English before any language was applied, with %1 replaced by `nombre`.
std::string Alarmas::TextoNota(ControlAlarma c, const std::string& nombre) const {
  std::string t = p_.vista->Texto(c);
  if (t.empty()) {
    switch (c) {
      case C::lblNotaModem:
        t = "Alarm sounds are muted: they would play on \"%1\", which the modem's output reaches, and a tone "
            "there would be transmitted. Make another output the default to hear them.";
        break;
      case C::lblNotaDesconocida:
        t = "Alarm sounds are muted: where they would play, or where the modem's output goes, cannot be told "
            "(%1), so a tone might be transmitted.";
        break;
      case C::lblNotaPrueba: t = "The test buttons play on \"%1\"."; break;
      default: t = "No other output is available for the test buttons."; break;
    }
  }
  // Replaces the first %1 only; a caption without one is shown as it stands.
  if (const size_t i = t.find("%1"); i != std::string::npos) t.replace(i, 2, nombre);
  return t;
}

void Alarmas::MostrarNota() {
  const DestinoAlarma& d = destino_;
  if (d.Suena()) {
    p_.vista->PonerNota({});
    return;
  }
  const std::string nota = d.veredicto == DestinoAlarma::Veredicto::Modem ? TextoNota(C::lblNotaModem, d.salida)
                                                                          : TextoNota(C::lblNotaDesconocida, d.motivo);
  const std::string prueba =
      d.otra.empty() ? TextoNota(C::lblNotaSinPrueba, {}) : TextoNota(C::lblNotaPrueba, d.otra_descripcion);
  p_.vista->PonerNota(nota + " " + prueba);
}

void Alarmas::Callada(const DestinoAlarma& d) {
  destino_ = d;
  Registrar("Alarm", d.veredicto == DestinoAlarma::Veredicto::Modem
                         ? "alarm not played: \"" + d.salida + "\" is where the modem's output goes"
                         : "alarm not played: " + d.motivo);
  MostrarNota();
  // Tests cargada_ rather than calling Cargar, so a report from the player does not load the
  // settings by itself.
  if (d.veredicto == DestinoAlarma::Veredicto::Modem && cargada_ && p_.vista->Valor(C::optArchivoSonido))
    Avisar({"Select a different soundcard for decoding or disable the alarm", "Alarm error"});
}

void Alarmas::ElegirOpcion(bool speaker) {
  p_.vista->PonerValor(C::optSpeaker, speaker);
  p_.vista->PonerValor(C::optArchivoSonido, !speaker);
  if (speaker)
    optSpeaker_Click();
  else
    optArchivoSonido_Click();
}

bool Alarmas::chkClusterSpot() {
  Cargar();
  return p_.vista->Valor(C::chkClusterSpot);
}

bool Alarmas::chkCallsign() {
  Cargar();
  return p_.vista->Valor(C::chkCallsign);
}

bool Alarmas::chkDXCC() {
  Cargar();
  return p_.vista->Valor(C::chkDXCC);
}

bool Alarmas::optArchivoSonido() {
  Cargar();
  return p_.vista->Valor(C::optArchivoSonido);
}

std::string Alarmas::txtDeviceOutput() {
  Cargar();
  return p_.vista->Texto(C::txtDeviceOutput);
}

void Alarmas::Sonar(SonidoAlarma s) { p_.reproductor->Tonos(TonosDe(s)); }

// Asks for the destination afresh, then takes one of three ways: the normal output if alarms sound
// there, else the other output, else silence, which the note has just explained.
void Alarmas::Probar(SonidoAlarma s) {
  ActualizarNota();
  if (destino_.Suena()) {
    p_.reproductor->Tonos(TonosDe(s));
    return;
  }
  if (!destino_.otra.empty()) p_.reproductor->TonosEn(destino_.otra, TonosDe(s));
}

void Alarmas::imgAltavozAlarma_Click() {
  Cargar();
  if (p_.vista->Valor(C::optSpeaker))
    Probar(SonidoAlarma::Principal);
  else
    ActivarAlarma();
}

void Alarmas::ActivarAlarma() {
  Cargar();
  // Tones are queued at each call, so repeated alarms line up one after another; only the file is
  // guarded against a second start.
  if (p_.vista->Valor(C::optSpeaker)) {
    Sonar(SonidoAlarma::Principal);
  } else if (!sonando_) {
    // A file alarm already playing is not restarted.
    ReproducirArchivoAlarma();
  }
}

void Alarmas::AlarmaClusterSpot() { Sonar(SonidoAlarma::ClusterSpot); }
void Alarmas::AlarmaCallsign() { Sonar(SonidoAlarma::Callsign); }
void Alarmas::AlarmaDXCC() { Sonar(SonidoAlarma::DXCC); }
void Alarmas::AlarmaHiSWR() { Sonar(SonidoAlarma::HiSWR); }

void Alarmas::ReproducirArchivoAlarma() {
  Cargar();
  if (PrepararMixer) PrepararMixer();
  const std::string ruta = p_.vista->Texto(C::txtArchivoSonido);
  if (!ExisteArchivo(ruta)) {
    // The third field makes MostrarAvisos open the window after the box, where another file can be
    // chosen. The tones that follow keep the alarm from passing unheard.
    Avisar({"File '" + ruta + "' not found", "Alarm File Error", true});
    Sonar(SonidoAlarma::Principal);
    return;
  }
  // Equal names mean the file would play on the modem's own device, so neither the file nor
  // substitute tones are sounded.
  if (DispositivoModem && p_.vista->Texto(C::txtDeviceOutput) == DispositivoModem()) {
    Avisar({"Select a different soundcard for decoding or disable the alarm", "Alarm error"});
    return;
  }
  if (!EsWavOMp3(ruta)) return;
  const std::string error = p_.reproductor->ReproducirArchivo(ruta);
  if (!error.empty()) {
    Avisar({"File '" + ruta + "' cannot be played (" + error + ")", "Alarm File Error"});
    Sonar(SonidoAlarma::Principal);
    return;
  }
  // Set only once the player has accepted the file. DetenerArchivoAlarma is what clears it, and
  // until then ActivarAlarma will not start the file again.
  sonando_ = true;
  if (eventos) eventos->AlarmaCambiada({true});
}

void Alarmas::DetenerArchivoAlarma() {
  p_.reproductor->DetenerArchivo();
  sonando_ = false;
  if (eventos) eventos->AlarmaCambiada({false});
}

void Alarmas::Avisar(Aviso a) {
  // Title and text together form the key, so the same message is dropped until Cargar empties
  // avisados_. The key must be built before the move below empties the notice.
  if (!avisados_.insert(a.titulo + "\n" + a.texto).second) return;
  avisos_.push_back(std::move(a));
  // A timer already running is left alone: two notices raised before it fires are shown by the
  // same MostrarAvisos call.
  if (!tmrAvisoAlarma_.Corriendo()) tmrAvisoAlarma_.Reiniciar(1);
}

void Alarmas::MostrarAvisos() {
  // Switched off first, so it fires once and a notice raised while a box is open can start it
  // again.
  tmrAvisoAlarma_.SetEnabled(false);
  std::vector<Aviso> avisos;
  // The loop walks its own list, since an Avisar call during a box or Mostrar would otherwise grow
  // the vector being iterated.
  avisos.swap(avisos_);
  for (const Aviso& a : avisos) {
    if (p_.cajas) p_.cajas->Mostrar(a.texto, a.titulo, Botones::Ok, Icono::Exclamacion);
    if (a.mostrar_ventana) Mostrar();
  }
}

void Alarmas::optSpeaker_Click() {
  p_.vista->PonerTexto(C::txtDeviceOutput, kPCSpeaker);
  p_.vista->PonerVisible(C::cmdPathAlarma, false);
  p_.vista->PonerVisible(C::txtArchivoSonido, false);
  p_.vista->PonerVisible(C::imgAltavozAlarma, true);
}

void Alarmas::optArchivoSonido_Click() {
  // The name is taken at the moment the option is chosen; ReproducirArchivoAlarma later compares
  // this stored text with the modem's device.
  p_.vista->PonerTexto(C::txtDeviceOutput, p_.reproductor->NombreSalida());
  p_.vista->PonerVisible(C::cmdPathAlarma, true);
  p_.vista->PonerVisible(C::txtArchivoSonido, true);
  p_.vista->PonerVisible(C::imgAltavozAlarma, false);
}

// Asks again after a file of another type, until a WAV or MP3 is picked or the dialog is
// cancelled; Cancel leaves the earlier path in place.
void Alarmas::cmdPathAlarma_Click() {
  const std::string titulo = TituloDialogo ? TituloDialogo() : std::string();
  for (;;) {
    std::optional<std::string> ruta = p_.vista->ElegirArchivo(titulo.empty() ? "Open Sound File" : titulo);
    if (!ruta) return;
    if (EsWavOMp3(*ruta)) {
      p_.vista->PonerTexto(C::txtArchivoSonido, *ruta);
      return;
    }
    if (p_.cajas) p_.cajas->Mostrar("Only wav or MP3 filesType", "File Error", Botones::Ok, Icono::Exclamacion);
  }
}

void Alarmas::cmdOK_Click() {
  // Switching the alarm on again then passes the main window's device check.
  if (p_.vista->Valor(C::optArchivoSonido) && imgONAlarm_Click) imgONAlarm_Click();
  // Saving has to precede the unload: after it the next getter calls Cargar, which resets the
  // controls and reads the stored settings over them.
  if (GuardarAlarma) GuardarAlarma();
  Form_Unload();
}

// Clearing cargada_ discards whatever was changed but not saved, because the next use reads the
// settings again. A playing file is stopped first, so the stop event goes out too.
void Alarmas::Form_Unload() {
  if (sonando_) DetenerArchivoAlarma();
  p_.vista->OcultarVentana();
  cargada_ = false;
}

}  // namespace zirko
