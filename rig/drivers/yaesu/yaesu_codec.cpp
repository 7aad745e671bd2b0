/*
 * Builds five-byte commands and poll requests from a rig's table row, and decodes complete answers
 * into frequency, power, squelch and SWR values. The functions keep no state, so keying, hold-offs
 * and earlier readings arrive as arguments. Decoders return none when the bytes they need are
 * absent. The power pair is linked: the memory decoded by LeerPotenciaYaesu has to be handed back
 * to ComandoPotenciaYaesu before a write is built.
 */
#include "rig/drivers/yaesu/yaesu_codec.h"

#include <algorithm>

namespace zirko::yaesu {

namespace {

constexpr uint8_t kOpcodeEscrituraMemoria = 0xBC;

// Packs 0 to 99 into one byte, so 42 becomes 0x42. A larger value would spill out of the tens
// nibble, so callers reduce to two digits first.
uint8_t BCD(int64_t dos_digitos) { return static_cast<uint8_t>((dos_digitos / 10) << 4 | (dos_digitos % 10)); }

// BCD bytes, most significant first, as a number; none for a non-decimal digit.
std::optional<int64_t> ValorBCD(const Bytes& r, size_t desde, size_t n) {
  // Checked before the loop because the loop indexes without a test of its own.
  if (desde + n > r.size()) return std::nullopt;
  int64_t v = 0;
  for (size_t i = desde; i < desde + n; ++i) {
    const int alto = r[i] >> 4, bajo = r[i] & 0x0F;
    if (alto > 9 || bajo > 9) return std::nullopt;
    v = v * 100 + alto * 10 + bajo;
  }
  return v;
}

}  // namespace

ComandosRanura AplicarComandosYaesu(const RegistroEmisora& r, bool bloqueo, EstadoSintonizador sintonizador) {
  ComandosRanura c;
  PonerComando(c, kRanuraSplitOff, r.ComandoSplitOff);
  PonerComando(c, kRanuraModoDatos, r.ComandoModoDatos);
  PonerComando(c, kRanuraVFOA, r.ComandoVFOA);
  // The three set-up slots are consecutive, so array index i goes to the first set-up slot plus i.
  for (int i = 0; i < 3; ++i) PonerComando(c, kRanuraAjuste1 + i, r.ComandoAjuste[i]);
  PonerComando(c, kRanuraSatelitesOff, r.ComandoSatelitesOff);
  PonerComando(c, kRanuraNBOff, r.ComandoNBOff);
  if (bloqueo) PonerComando(c, kRanuraBloqueo, r.ComandoBloqueoOn);
  PonerSintonizador(c, r, sintonizador);
  return c;
}

PeticionBinaria PedirEstadoYaesu(const RegistroEmisora& r) {
  if (r.PeticionEstado.empty()) return {r.PeticionIdentificacion, kPeticionNinguna, r.LongitudRespuestaIdentificacion};
  return {r.PeticionEstado, kPeticionEstado, r.LongitudRespuestaEstado};
}

PeticionBinaria PedirPotenciaYaesu(const RegistroEmisora& r, int64_t hz_rig) {
  // GrupoPotencia counts groups from 1 while the row's array starts at 0.
  return {r.PeticionPotencia[GrupoPotencia(hz_rig) - 1], kPeticionPotencia, r.LongitudRespuestaPotencia};
}

PeticionBinaria PedirSquelchYaesu(const RegistroEmisora& r) {
  return {r.PeticionOcupado, kPeticionOcupado, r.LongitudRespuestaOcupado};
}

PeticionBinaria PedirMedidorYaesu(const RegistroEmisora& r) {
  return {r.PeticionMedidor, kPeticionMedidor, r.LongitudRespuestaMedidor};
}

PeticionBinaria PedirMemoriaYaesu(const RegistroEmisora& r) {
  return {r.PeticionMemoria1, kPeticionMemoria, r.LongitudMemoria1};
}

ComandosRanura ComandoFrecuenciaYaesu(const RegistroEmisora& r, int64_t hz, bool ptt) {
  // The upper limit keeps hz / 10 at 99,999,999 or less, so the leading BCD pair never exceeds 99.
  if (hz < 0 || hz > 999'999'999) return {};
  Bytes cuatro;
  if (r.FrecuenciaBinariaYaesu) {
    // Adding 5 rounds halves up: 14,250,005 Hz gives 1,425,001, where the BCD branch gives
    // 1,425,000.
    const uint32_t n = static_cast<uint32_t>((hz + 5) / 10);
    cuatro = {static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 8),
              static_cast<uint8_t>(n)};
  } else {
    const int64_t decenas = hz / 10;  // the units of Hz are dropped
    // 14,250,000 Hz is 1,425,000 tens, which gives 01 42 50 00, or 00 50 42 01 once reversed.
    cuatro = {BCD(decenas / 1'000'000), BCD(decenas / 10'000 % 100), BCD(decenas / 100 % 100), BCD(decenas % 100)};
    if (r.OrdenBytesFrecuencia != 1) std::reverse(cuatro.begin(), cuatro.end());
  }
  const Bytes& opcode = (ptt && !r.OpcodeFrecuenciaTX.empty()) ? r.OpcodeFrecuenciaTX : r.OpcodeFrecuencia;
  // Appended after the possible reversal, so the opcode stays the fifth byte in either byte order.
  for (uint8_t b : opcode) cuatro.push_back(b);
  return {{kRanuraFrecuencia, cuatro}, {kRanuraModoDatos, r.ComandoModoDatos}};
}

std::optional<int64_t> LeerFrecuenciaYaesu(const RegistroEmisora& r, const Bytes& respuesta) {
  std::optional<int64_t> hz;
  // BCD applies when the row gives a position (counted from 1) or when the status answer is five
  // bytes long, in which case the digits start at the first byte. 01 42 50 00 reads as 1,425,000
  // tens, or 14,250,000 Hz.
  if (r.PosicionBCDEstado > 0 || r.LongitudRespuestaEstado == 5) {
    const size_t desde = r.PosicionBCDEstado > 0 ? r.PosicionBCDEstado - 1u : 0u;
    auto decenas = ValorBCD(respuesta, desde, 4);
    if (decenas) hz = *decenas * 10;
  } else {
    auto v = ExtraerValorHex(respuesta, r.PosicionFrecuencia, r.LongitudFrecuencia, r.FactorFrecuencia);
    // A three-byte field counts tens of Hz; other lengths are taken as Hz.
    if (v) hz = r.LongitudFrecuencia == 3 ? *v * 10 : *v;
  }
  if (!hz) return std::nullopt;
  return LecturaFrecuencia(*hz);
}

std::optional<LecturaPotenciaYaesu> LeerPotenciaYaesu(const RegistroEmisora& r, const Bytes& respuesta,
                                                      int64_t hz_rig) {
  if (respuesta.size() < 2) return std::nullopt;
  LecturaPotenciaYaesu l;
  const uint8_t b = respuesta[0];
  // The comparison is strict: 178 means flag set and level 50, while 128 is level 128 with the
  // flag clear.
  l.memoria.flag = b > 128;
  l.memoria.nivel = l.memoria.flag ? b - 128 : b;
  l.memoria.siguiente = respuesta.back();
  l.memoria.grupo = GrupoPotencia(hz_rig);
  const int max = r.PotenciaMaxima[l.memoria.grupo - 1], min = r.PotenciaMinima[l.memoria.grupo - 1];
  // Only this copy is clamped for the bar; the memory keeps the level as it was read.
  int nivel = l.memoria.nivel;
  if (nivel > max) {
    nivel = max;
  } else if (nivel < min) {
    nivel = min;
  }
  // Mirrors the level within the range: with limits 100 and 5, level 50 becomes 55 and level 100
  // becomes 5.
  l.barra = {max, min, max + min - nivel};
  return l;
}

std::optional<ComandoRanura> ComandoPotenciaYaesu(const RegistroEmisora& r, int nivel, int64_t hz_rig,
                                                  const std::optional<MemoriaPotencia>& leida) {
  const int grupo = GrupoPotencia(hz_rig);
  const Bytes& lectura = r.PeticionPotencia[grupo - 1];
  // The second byte and the flag belong to one address, so a reading from another band group is
  // refused. The length test also guards lectura[1], the address reused for the write.
  if (!leida || leida->grupo != grupo || lectura.size() != 5) return std::nullopt;
  // Level 50 with the flag gives 178. Level 128 with the flag gives 256, which the next test
  // rejects before the cast could wrap it to 0.
  const int v = nivel + (leida->flag ? 128 : 0);
  if (nivel < 0 || v > 255) return std::nullopt;
  return ComandoRanura{kRanuraPotencia,
                       {0x00, lectura[1], static_cast<uint8_t>(v), leida->siguiente, kOpcodeEscrituraMemoria}};
}

std::optional<bool> AvisoSquelchYaesu(const RegistroEmisora& r, const Bytes& respuesta, bool ptt,
                                      bool squelch_retenido) {
  if (r.PosicionOcupado < 1 || r.PosicionOcupado > respuesta.size()) return std::nullopt;
  const bool bit = BitActivoHex(respuesta[r.PosicionOcupado - 1u], r.BitOcupado);
  const bool cerrado = r.OcupadoInvertido ? !bit : bit;
  return cerrado && !ptt && !squelch_retenido && !r.SinAvisoSquelch;
}

std::optional<bool> LecturaSWRYaesu(const RegistroEmisora& r, const Bytes& respuesta, bool ptt) {
  if (r.PosicionMedidor < 1 || r.PosicionMedidor > respuesta.size()) return std::nullopt;
  const uint8_t m = respuesta[r.PosicionMedidor - 1u];
  // A nonzero format is the number of the flag bit; zero means the whole byte is compared with a
  // threshold, whether keyed or not.
  if (r.FormatoMedidor != 0) return BitActivoHex(m, r.FormatoMedidor) && ptt;
  return m > 120;
}

}  // namespace zirko::yaesu
