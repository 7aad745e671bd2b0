/*
 * Builds semicolon-terminated text commands from a model row and decodes the answers. On
 * connection AplicarComandosKenwood lists the set-up commands; afterwards the Pedir and Comando
 * functions produce requests and slot writes. Incoming chunks pass through ReceptorTexto, whose
 * buffer is the state kept here, and a completed answer goes to ProcesarRespuestaKenwood with the
 * current EstadoTexto. The decoder recognises an answer by its prefix and checks its exact length
 * before reading fields, so the framing can stay simple.
 */
#include "rig/drivers/text/text_codec.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/numbers.h"
#include "rig/drivers/answers.h"

namespace zirko::texto {

namespace {

bool Empieza(const Bytes& b, std::string_view prefijo) {
  // The length test must come first, because std::equal would otherwise read past the end of a
  // short answer.
  return b.size() >= prefijo.size() && std::equal(prefijo.begin(), prefijo.end(), b.begin());
}

// Decimal digits at [desde, hasta) as a number; none for any other character.
std::optional<int64_t> Numero(const Bytes& b, size_t desde, size_t hasta) {
  // An empty range gives none rather than 0, and the bound on hasta keeps the loop inside the
  // answer. Callers pass short fields, since there is no overflow check.
  if (desde >= hasta || hasta > b.size()) return std::nullopt;
  int64_t v = 0;
  for (size_t i = desde; i < hasta; ++i) {
    if (b[i] < '0' || b[i] > '9') return std::nullopt;
    v = v * 10 + (b[i] - '0');
  }
  return v;
}

LecturaTexto De(LecturaTexto::Tipo tipo) {
  LecturaTexto l;
  l.tipo = tipo;
  return l;
}

}  // namespace

Bytes ModoDatos(const RegistroEmisora& r, const std::optional<Bytes>& eleccion) {
  // A stored but empty choice counts as no choice and falls back to the row.
  return eleccion && !eleccion->empty() ? *eleccion : r.ComandoModoDatos;
}

ComandosRanura AplicarComandosKenwood(const RegistroEmisora& r, const Bytes& modo_datos,
                                      const OpcionesConexion& o) {
  ComandosRanura c;
  // This command and "VX0;" below are fixed text sent to every model; the others come from the row
  // or from modo_datos.
  PonerComando(c, kRanuraInicio, BytesDeTexto("AI0;"));
  PonerComando(c, kRanuraModoDatos, modo_datos);
  PonerComando(c, kRanuraNROff, r.ComandoNROff);
  for (int i = 0; i < 10; ++i) PonerComando(c, kRanuraAjuste1 + i, r.ComandoAjuste[i]);
  // Menu fields do not map to rising slots: the first goes to 22 and the second to 21. Keep this
  // table in step with the field order of the model rows.
  const int ranuras_menu[6] = {22, 21, 24, 23, 25, 26};
  for (int i = 0; i < 6; ++i) PonerComando(c, ranuras_menu[i], r.ComandoMenu[i]);
  PonerComando(c, kRanuraVOXOff, BytesDeTexto("VX0;"));
  PonerComando(c, kRanuraSatelitesOff, r.ComandoSatelitesOff);
  PonerComando(c, kRanuraSplitOff, r.ComandoSplitOff);
  PonerComando(c, kRanuraVFOA, r.ComandoVFOA);
  PonerComando(c, kRanuraVFOA + 1, r.ComandoVFOTransmision);
  PonerComando(c, kRanuraNBOff, r.ComandoNBOff);
  if (o.bloqueo) PonerComando(c, kRanuraBloqueo, r.ComandoBloqueoOn);
  if (o.proteccion_swr) PonerComando(c, 40, r.ComandoMedidorSWR);
  PonerSintonizador(c, r, o.sintonizador);
  return c;
}

Bytes PedirFrecuenciaKenwood() { return BytesDeTexto("FA;"); }
Bytes PedirPotenciaKenwood() { return BytesDeTexto("PC;"); }
Bytes PedirSquelchKenwood() { return BytesDeTexto("BY;"); }
Bytes PedirMedidorKenwood(const RegistroEmisora& r) {
  return r.PeticionMedidor.empty() ? BytesDeTexto("RI0;") : r.PeticionMedidor;
}

ComandosRanura ComandoFrecuenciaKenwood(const RegistroEmisora& r, int64_t hz, const Bytes& modo_datos) {
  if (hz < 0) return {};
  std::string digitos = std::to_string(hz);
  // With 11 digits, 14250000 becomes "FA00014250000;". With 8 digits, 100000000 has nine and
  // yields nothing; this test also keeps the padding subtraction below from wrapping.
  if (digitos.size() > r.DigitosFrecuencia) return {};
  digitos.insert(0, r.DigitosFrecuencia - digitos.size(), '0');
  return {{kRanuraFrecuencia, BytesDeTexto("FA" + digitos + ";")}, {kRanuraModoDatos, modo_datos}};
}

ComandoRanura ComandoPotenciaKenwood(const RegistroEmisora& r, int nivel, int64_t hz_rig) {
  int64_t v = std::max(nivel, 0);
  if (r.FormatoPotencia == 1) {
    // GrupoPotencia counts from 1, hence the - 1 for the array.
    const int max = r.PotenciaMaxima[GrupoPotencia(hz_rig) - 1];
    // With a maximum of 200, level 100 gives 127.5, rounded to the even 128 and sent as "PC128;".
    // A maximum of 0 sends 0 instead of dividing by zero.
    v = max > 0 ? RedondearPar(static_cast<double>(static_cast<float>(v) * 255.0f / static_cast<float>(max))) : 0;
    v = std::min<int64_t>(v, 255);
  } else {
    v = std::min<int64_t>(v, 999);
  }
  std::string digitos = std::to_string(v);
  digitos.insert(0, digitos.size() < 3 ? 3 - digitos.size() : 0, '0');
  return {kRanuraPotencia, BytesDeTexto("PC" + digitos + ";")};
}

ReceptorTexto::Resultado ReceptorTexto::Recibir(const Bytes& trozo, bool en_linea) {
  buffer_ += trozo;
  // Trimming before the count drops the oldest bytes, including any separators among them.
  if (buffer_.size() > kMaxBuffer) buffer_.erase(buffer_.begin(), buffer_.end() - kMaxBuffer);
  // While offline, text piles up for detection to read through Buffer(). What is left counts on
  // the next online call, so an old ";" plus a new answer makes two and both are dropped.
  if (!en_linea) return Resultado::Espera;
  const auto puntos = std::count(buffer_.begin(), buffer_.end(), static_cast<uint8_t>(';'));
  if (puntos > 1) {
    buffer_.clear();
    return Resultado::Descartado;
  }
  if (puntos == 1) {
    // The swap hands over the whole buffer, including any text after the ";". The decoder's length
    // checks reject such an answer: 11 digits plus a trailing "FA" make 16 bytes, not 14.
    respuesta_.swap(buffer_);
    buffer_.clear();
    return Resultado::Respuesta;
  }
  return Resultado::Espera;
}

LecturaTexto ProcesarRespuestaKenwood(const RegistroEmisora& r, const Bytes& a, const EstadoTexto& e) {
  using T = LecturaTexto::Tipo;
  // While the frequency is held, the answer falls through to SinInteres, so it still restarts the
  // watchdog.
  if (Empieza(a, "FA") && !e.retencion_frecuencia) {
    if (a.size() != r.DigitosFrecuencia + 3u) return De(T::Descartada);
    auto hz = Numero(a, 2, a.size() - 1);
    if (!hz) return De(T::Descartada);
    LecturaTexto l = De(T::SinInteres);
    // A well-formed number that LecturaFrecuencia refuses stays SinInteres, unlike a malformed
    // one, which is Descartada.
    if (auto lectura = LecturaFrecuencia(*hz)) {
      l.tipo = T::Frecuencia;
      l.hz = *lectura;
    }
    return l;
  }
  if (Empieza(a, "BY")) {
    if (a.size() != 4 && a.size() != 5) return De(T::Descartada);
    LecturaTexto l = De(T::Squelch);
    // The flag '0' raises the warning, but not while transmitting or while the squelch is held.
    l.mostrar = a[2] == '0' && !e.squelch_retenido && !e.ptt;
    return l;
  }
  if (Empieza(a, "RI")) {
    if (a.size() != 5) return De(T::Descartada);
    LecturaTexto l = De(T::SWR);
    l.alta = a[3] == '1' && e.ptt;
    return l;
  }
  if (Empieza(a, "RM1")) {
    if (a.size() != 8) return De(T::Descartada);
    // Two digits at indexes 5 and 6 are compared: "RM10015;" gives 15, which is high at a
    // threshold of 15 while keyed.
    auto valor = Numero(a, 5, 7);
    if (!valor) return De(T::Descartada);
    LecturaTexto l = De(T::SWR);
    l.alta = e.ptt && *valor >= r.UmbralSWRTexto;
    return l;
  }
  if (Empieza(a, "PC") && !e.retencion_potencia) {
    // A row with neither a percentage scale nor a maximum gives no range to place the level in, so
    // the answer is dropped.
    if (a.size() != 6 || (r.PotenciaEnPorcentaje == 0 && r.PotenciaMaxima[0] == 0)) return De(T::Descartada);
    auto nivel = Numero(a, 2, 5);
    if (!nivel) return De(T::Descartada);
    int64_t v = *nivel;
    int max = 100, min = 1;
    if (r.PotenciaEnPorcentaje != 1) {
      const int g = GrupoPotencia(e.hz_rig) - 1;
      max = r.PotenciaMaxima[g];
      min = r.PotenciaMinima[g];
      // Reverses the scaling of ComandoPotenciaKenwood: with a maximum of 200, 128 gives 100.39
      // and becomes 100.
      if (r.FormatoPotencia == 1) v = RedondearPar(static_cast<double>(max) * static_cast<double>(v) / 255.0);
    }
    if (v > max) {
      v = max;
    } else if (v < min) {
      v = min;
    }
    LecturaTexto l = De(T::Potencia);
    // The bar runs backwards: with a range of 5 to 100, level 30 lands at 75 and full power at 5.
    // Holding v to the range first keeps the position inside it too.
    l.barra = {max, min, max + min - static_cast<int>(v)};
    return l;
  }
  return De(T::SinInteres);
}

}  // namespace zirko::texto
