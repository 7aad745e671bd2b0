// The text-command family: ASCII commands and answers ending in ";".
// Builders return slot writes or requests, the receiver frames answers from
// chunks, the decoder turns one answer into a reading.
#pragma once

#include <cstdint>
#include <optional>

#include "rig/bytes.h"
#include "rig/command_slots.h"
#include "rig/drivers/civ/civ_codec.h"
#include "rig/model_table.h"

namespace zirko::texto {

using civ::BarraPotencia;

struct OpcionesConexion {
  bool bloqueo = false;          // the lock option is ticked
  bool proteccion_swr = false;   // the SWR protection option is ticked
  EstadoSintonizador sintonizador = EstadoSintonizador::Desconocido;
};

// The data-mode command of a model: the operator's per-model choice when
// there is one, else the row's.
Bytes ModoDatos(const RegistroEmisora& r, const std::optional<Bytes>& eleccion);

// AplicarComandosKenwood: "AI0;" (0), data mode (30), NR off (17), set-up
// 1..10 (4..13), menus 1..6 (22, 21, 24, 23, 25, 26), "VX0;" (29),
// satellites off (3), split off (14), VFO A (15), transmit VFO (16), NB off
// (39), lock (41) when ticked, SWR meter select (40) with SWR protection,
// then the tuner after the main window's image. Empty fields write nothing.
ComandosRanura AplicarComandosKenwood(const RegistroEmisora& r, const Bytes& modo_datos,
                                      const OpcionesConexion& opciones);

Bytes PedirFrecuenciaKenwood();                        // "FA;"
Bytes PedirPotenciaKenwood();                          // "PC;"
Bytes PedirSquelchKenwood();                           // "BY;"
Bytes PedirMedidorKenwood(const RegistroEmisora& r);  // the model's meter request, or "RI0;"

// ComandoFrecuenciaKenwood: slot 27 "FA", the frequency zero-padded to the
// model's digits, ";" and slot 30 the data mode; nothing when the frequency
// has more digits or is negative.
ComandosRanura ComandoFrecuenciaKenwood(const RegistroEmisora& r, int64_t hz, const Bytes& modo_datos);

// ComandoPotenciaKenwood: slot 31 "PC", at least three digits, ";". On a
// model with the 0..255 scale the level is first scaled to the band group's
// maximum (halves to even). The level is held to what its field takes
// (0..255 on the scale, else 0..999).
ComandoRanura ComandoPotenciaKenwood(const RegistroEmisora& r, int nivel, int64_t hz_rig);

// RecibirKenwood's framing. While the link is up, a buffer holding exactly
// one ";" is one answer (all of it), more than one ";" drops everything;
// otherwise the text waits for more. At most kMaxBuffer bytes are kept (the
// newest), so text without ";" never grows memory.
class ReceptorTexto {
 public:
  static constexpr size_t kMaxBuffer = 1024;

  enum class Resultado { Espera, Respuesta, Descartado };
  Resultado Recibir(const Bytes& trozo, bool en_linea);

  // The answer of the last Respuesta.
  const Bytes& Respuesta() const { return respuesta_; }
  // What waits (read by the detection while the link is not up).
  const Bytes& Buffer() const { return buffer_; }
  void Vaciar() { buffer_.clear(); }

 private:
  Bytes buffer_;
  Bytes respuesta_;
};

// What the decoder needs of the station.
struct EstadoTexto {
  bool ptt = false;
  bool retencion_frecuencia = false;
  bool retencion_potencia = false;
  bool squelch_retenido = false;
  int64_t hz_rig = 0;  // the dial translated to the rig, for the power band group
};

// One decoded answer. Descartada: a malformed answer (no watchdog restart);
// every other kind restarts the watchdog.
struct LecturaTexto {
  enum class Tipo { Descartada, SinInteres, Frecuencia, Squelch, SWR, Potencia };
  Tipo tipo = Tipo::Descartada;
  int64_t hz = 0;            // Frecuencia: the rig frequency, whole 100 Hz
  bool mostrar = false;      // Squelch: show the warning
  bool alta = false;         // SWR: a high reading while keyed
  BarraPotencia barra;       // Potencia
};

// ProcesarRespuestaKenwood. The busy answer carries one flag ("BY0;") or two
// ("BY00;" on the rigs with two receivers); the first one tells the squelch.
LecturaTexto ProcesarRespuestaKenwood(const RegistroEmisora& r, const Bytes& respuesta, const EstadoTexto& e);

}  // namespace zirko::texto
