/*
 * Moves the rig choices of a profile between three places: the settings store, the running program
 * (reached through destino_) and the CAT engine's ConfiguracionCAT. Loading has two steps:
 * Preparar reads and corrects everything into leido_ without touching the program, then Aplicar
 * hands that copy over. Guardar works the other way and takes the live values, not leido_. The
 * free functions at the end convert between the settings, which name ports by path and models by
 * text, and the engine, which uses 1-based port positions and model numbers with 0 for none.
 */
#include "rig/rig_settings.h"

#include <fstream>
#include <sstream>

#include "platform/numbers.h"
#include "rig/serial/port_list.h"
#include "settings/ini_document.h"
#include "settings/setting_values.h"

namespace zirko {

namespace {

// Narrows the result to int, so the limits passed in must fit one; an empty result lets the caller
// choose between a default and keeping the old value.
std::optional<int> Entero(const std::optional<std::string>& t, int minimo, int maximo) {
  auto v = EnteroEnRango(t, minimo, maximo);
  return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
}

// A key that is present but empty counts as missing, so a blank "Marca" still gives "Icom".
std::string Primero(const std::optional<std::string>& t, const std::string& por_defecto) {
  return t && !t->empty() ? *t : por_defecto;
}

}  // namespace

// Starts from the live values, so an optional field whose key is missing or out of range keeps
// what the program already holds. The other settings fall back to fixed defaults instead.
void RigSettings::Preparar(const SettingsStore& store, const Instantanea& f) {
  const std::string s = store.Seccion("RIG");
  AjustesRig a = destino_.ValoresRig();
  a.tipo_sdr = Primero(f.Leer(s, "Tipo SDR", 30), "");
  a.marca = Primero(f.Leer(s, "Marca", 20), "Icom");
  a.modelo = Primero(f.Leer(s, "Modelo", 20), "IC-7000");
  // Nothing detected yet: no port (a scan that finds nothing keeps it so).
  a.puerto = Primero(f.Leer(s, "Puerto Detectado", 256), "");
  a.puerto_cat = Primero(f.Leer(s, "Puerto CAT", 256), "");
  a.velocidad = Entero(f.Leer(s, "IndiceBaudiosDetectado", 10), 0, 255).value_or(1);
  a.variante = Entero(f.Leer(s, "OrdenDeFlujo", 10), 0, 255).value_or(1);
  auto ptt = f.Leer(s, "PTT", 50);
  // Only a missing or empty key gives the line method. A stored number other than 1, 2 or 3
  // selects SDR, so "4" and "0" both end there.
  if (!ptt || ptt->empty()) {
    a.ptt = MetodoPTT::LineasSinCAT;
  } else {
    const double n = Val(*ptt);
    a.ptt = n == 1 ? MetodoPTT::CAT : n == 2 ? MetodoPTT::LineasSinCAT : n == 3 ? MetodoPTT::VOX : MetodoPTT::SDR;
  }
  a.puerto_ptt = Primero(f.Leer(s, "PuertoCOM", 256), "");
  a.puerto_cw = Primero(f.Leer(s, "PuertoCOMCW", 256), "");
  // The two fallbacks differ on purpose of the check below: a missing "PinCOM" gives 0, which
  // becomes 3 (both lines), while a missing "PinCOMCW" gives 1 and stays RTS. A stored 7 becomes 3
  // for either.
  a.lineas_ptt = Entero(f.Leer(s, "PinCOM", 10), -32768, 32767).value_or(0);
  a.lineas_cw = Entero(f.Leer(s, "PinCOMCW", 10), -32768, 32767).value_or(1);
  if (a.lineas_ptt < 1 || a.lineas_ptt > 3) a.lineas_ptt = 3;
  if (a.lineas_cw < 1 || a.lineas_cw > 3) a.lineas_cw = 3;
  auto audio = f.Leer(s, "Audio Input", 10);
  a.conector_trasero = !audio || audio->empty() || Val(*audio) == 1;
  a.manipulador_cw = Interruptor(f.Leer(s, "CW Keyer", 5), false);
  a.proteccion_swr = Interruptor(f.Leer(s, "SWR Protection", 10), true);
  a.bloqueo = Interruptor(f.Leer(s, "Lock", 10), false);
  a.monitor = Interruptor(f.Leer(s, "Monitor", 10), false);
  a.fino_rx = Interruptor(f.Leer(s, "FineRX", 10), false);
  a.fino_tx = Interruptor(f.Leer(s, "FineTX", 10), false);
  a.potencia_tentec = Entero(f.Leer(s, "Power TenTec", 10), -32768, 32767).value_or(30);
  a.af_tentec = Entero(f.Leer(s, "AF TenTec", 10), 0, 255).value_or(128);
  // No default here: "Offset" 150 replaces the live value, while 250 is outside the limits and
  // leaves it alone. The CAT offset and the two delays follow the same rule.
  if (auto v = Entero(f.Leer(s, "Offset", 10), -200, 200)) a.offset_sdr = v;
  if (auto v = Entero(f.Leer(s, "Offset CAT", 10), -30, 30)) a.offset_cat = v;
  a.opcion_calibracion = Interruptor(f.Leer(s, "Opcion QEL Offset", 10), true);
  if (auto v = f.Leer(s, "LO", 10); v && !v->empty()) a.lo = v;
  if (auto v = Entero(f.Leer(s, "Delay TX", 10), -4, 4)) a.retardo_tx = v;
  if (auto v = Entero(f.Leer(s, "Delay RX", 10), -4, 4)) a.retardo_rx = v;
  // Keys count from 1 and the array from 0, so "Antena1" fills antena[0]. Only the first character
  // matters: "3" gives 3, "6" gives 0 (none), and a missing key gives antenna 1.
  for (int k = 0; k < 14; ++k) {
    auto t = f.Leer(s, "Antena" + std::to_string(k + 1), 10);
    if (!t || t->empty()) {
      a.antena[k] = 1;
    } else {
      const char c = (*t)[0];
      a.antena[k] = c >= '1' && c <= '4' ? c - '0' : 0;
    }
  }
  a.sintonizador = Val(Primero(f.Leer(store.Seccion("Conmutadores"), "Tuner", 50), "0")) == 1;
  // The companion program's calibration, read-only, from the path given.
  const std::string ruta = archivo_calibracion_ ? archivo_calibracion_() : std::string();
  // A file that cannot be opened leaves the text empty and raises no error. Values are looked up
  // under the same section name as the profile's own, and each one replaces the live value only
  // when it reads as a number.
  if (!ruta.empty()) {
    std::ifstream in(ruta, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const IniDocument otro = IniDocument::Desde(bytes.str());
    if (auto v = NumeroDe(otro.Leer(s, "QEL Offset", 20))) a.ppm_calibracion = static_cast<float>(*v);
    if (auto v = NumeroDe(otro.Leer(s, "Emisora Offset", 10))) a.modelo_calibracion = static_cast<float>(*v);
  }
  // Stored last, once every field is settled, so Aplicar never sees a half-read set.
  leido_ = a;
}

// Does nothing until Preparar has run. The copy is kept afterwards, so a second call puts the same
// values back over later changes.
void RigSettings::Aplicar() {
  if (leido_) destino_.PonerValoresRig(*leido_);
}

// The keys and encodings must mirror Preparar. The two imported calibration values are left out,
// since they belong to the other program's file.
void RigSettings::Guardar(const SettingsStore& store, Lote& l) {
  const std::string s = store.Seccion("RIG");
  const AjustesRig a = destino_.ValoresRig();
  l.Poner(s, "Tipo SDR", a.tipo_sdr);
  l.Poner(s, "Marca", a.marca);
  l.Poner(s, "Modelo", a.modelo);
  l.Poner(s, "Puerto Detectado", a.puerto);
  l.Poner(s, "Puerto CAT", a.puerto_cat);
  l.Poner(s, "IndiceBaudiosDetectado", Texto(a.velocidad));
  l.Poner(s, "OrdenDeFlujo", Texto(a.variante));
  // The enumerator's number goes into the file and Preparar decodes it by literal 1, 2 and 3, so
  // renumbering MetodoPTT would change the meaning of stored profiles.
  l.Poner(s, "PTT", Texto(static_cast<int>(a.ptt)));
  l.Poner(s, "PuertoCOM", a.puerto_ptt);
  l.Poner(s, "PuertoCOMCW", a.puerto_cw);
  l.Poner(s, "PinCOM", Texto(a.lineas_ptt >= 1 && a.lineas_ptt <= 2 ? a.lineas_ptt : 3));
  l.Poner(s, "PinCOMCW", Texto(a.lineas_cw >= 1 && a.lineas_cw <= 2 ? a.lineas_cw : 3));
  l.Poner(s, "Audio Input", a.conector_trasero ? "1" : "2");
  l.Poner(s, "CW Keyer", TextoInterruptor(a.manipulador_cw));
  l.Poner(s, "SWR Protection", TextoInterruptor(a.proteccion_swr));
  l.Poner(s, "Lock", TextoInterruptor(a.bloqueo));
  l.Poner(s, "Monitor", TextoInterruptor(a.monitor));
  l.Poner(s, "FineRX", TextoInterruptor(a.fino_rx));
  l.Poner(s, "FineTX", TextoInterruptor(a.fino_tx));
  l.Poner(s, "Power TenTec", Texto(a.potencia_tentec));
  l.Poner(s, "AF TenTec", Texto(a.af_tentec));
  // An unset optional writes no entry in this batch, rather than inventing a value such as 0.
  if (a.offset_sdr) l.Poner(s, "Offset", Texto(*a.offset_sdr));
  if (a.offset_cat) l.Poner(s, "Offset CAT", Texto(*a.offset_cat));
  l.Poner(s, "Opcion QEL Offset", TextoInterruptor(a.opcion_calibracion));
  if (a.lo) l.Poner(s, "LO", *a.lo);
  if (a.retardo_tx) l.Poner(s, "Delay TX", Texto(*a.retardo_tx));
  if (a.retardo_rx) l.Poner(s, "Delay RX", Texto(*a.retardo_rx));
  for (int k = 0; k < 14; ++k) {
    // No antenna (0) is written as "6", which Preparar turns back into 0 because it lies outside 1
    // to 4. Leaving the text empty would read back as antenna 1.
    l.Poner(s, "Antena" + std::to_string(k + 1), a.antena[k] >= 1 && a.antena[k] <= 4 ? Texto(a.antena[k]) : "6");
  }
  l.Poner(store.Seccion("Conmutadores"), "Tuner", TextoInterruptor(a.sintonizador));
}

// cfg.puertos must be filled before the call, because the saved path is turned into a position in
// that list. An unknown brand and model pair gives model 0.
void AplicarAjustesRig(const AjustesRig& a, const TablaEmisoras& tabla, ConfiguracionCAT& cfg) {
  cfg.modelo = tabla.BuscarModelo(a.marca, a.modelo).value_or(0);
  int puerto = 0;
  // Positions are 1-based, leaving 0 for "not in the list". The loop runs to the end, so if two
  // entries match, the later one is taken.
  for (size_t i = 0; i < cfg.puertos.size(); ++i) {
    if (MismoPuerto(cfg.puertos[i], a.puerto)) puerto = static_cast<int>(i) + 1;
  }
  // Accepts a bare number from older settings, but only when no path matched and the text has no
  // slash. With four ports listed, "3" selects the third, while "9" leaves 0.
  if (puerto == 0 && !a.puerto.empty() && a.puerto.find('/') == std::string::npos) {
    const int n = static_cast<int>(Val(a.puerto));
    if (n >= 1 && n <= static_cast<int>(cfg.puertos.size())) puerto = n;
  }
  cfg.guardado = {puerto, a.velocidad, a.variante};
  cfg.cat_seleccionado = a.ptt == MetodoPTT::CAT;
  cfg.opciones.bloqueo = a.bloqueo;
  cfg.opciones.proteccion_swr = a.proteccion_swr;
  cfg.opciones.conector_trasero = a.conector_trasero;
  cfg.opciones.ganancia_af_tentec = a.af_tentec;
  cfg.opciones.potencia_tentec = a.potencia_tentec;
  cfg.opciones.sintonizador = a.sintonizador ? EstadoSintonizador::Encendido : EstadoSintonizador::Apagado;
  cfg.usar_calibracion = a.opcion_calibracion;
  // Offsets that were never set leave the engine's current ones in place.
  if (a.offset_cat) cfg.deslizador_ppm = *a.offset_cat;
  if (a.ppm_calibracion) cfg.ppm_calibracion = *a.ppm_calibracion;
  if (a.modelo_calibracion) cfg.modelo_calibracion = *a.modelo_calibracion;
  cfg.antenas = a.antena;
}

// Ninguno leaves the stored method as it was, but the ports, lines and CW choice are always
// overwritten, and an empty port clears the stored one.
void TomarManipulacion(const EleccionesManipulacion& e, AjustesRig& a) {
  if (e.metodo != MetodoPTT::Ninguno) a.ptt = e.metodo;
  a.puerto_ptt = e.puerto_ptt.empty() ? std::string() : RutaGuardada(e.puerto_ptt);
  a.puerto_cw = e.puerto_cw.empty() ? std::string() : RutaGuardada(e.puerto_cw);
  a.lineas_ptt = e.ptt.elegida;
  a.lineas_cw = e.cw_lineas.elegida;
  a.manipulador_cw = e.cw;
}

// With no model, or an empty table entry, brand and model keep their old names, so the operator's
// last choice is not lost. Port, speed and variant are always replaced.
void TomarAjustesRig(const ConfiguracionCAT& cfg, const TablaEmisoras& tabla, AjustesRig& a) {
  if (cfg.modelo >= 1 && !tabla[cfg.modelo].Vacio()) {
    a.modelo = tabla[cfg.modelo].Nombre;
    if (auto m = tabla.MarcaDeModelo(cfg.modelo)) a.marca = std::string(tabla.Marca(*m));
  }
  const int p = cfg.guardado.puerto;
  // Turns the 1-based position back into a stored path: position 2 reads puertos[1]. Position 0 or
  // one past the list stores an empty port.
  a.puerto = p >= 1 && p <= static_cast<int>(cfg.puertos.size()) ? RutaGuardada(cfg.puertos[p - 1]) : std::string();
  a.velocidad = cfg.guardado.velocidad;
  a.variante = cfg.guardado.variante;
  a.offset_cat = cfg.deslizador_ppm;
  a.opcion_calibracion = cfg.usar_calibracion;
  a.antena = cfg.antenas;
}

}  // namespace zirko
