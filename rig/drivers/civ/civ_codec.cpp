/*
 * Builds CI-V frames as slot writes or raw poll requests, and turns received bytes back into
 * frames and values. On the way out, a model row becomes a ParametrosCIV, a body is composed, and
 * Trama wraps it with addresses and end byte. On the way in, ReceptorCIV collects bytes across
 * chunks and hands each complete frame to a callback, whose owner passes the data to the Leer
 * functions. ValorBCD underlies both the frequency and the level readers. The receiver's partly
 * built frame is the one state kept between calls.
 */
#include "rig/drivers/civ/civ_codec.h"

#include <algorithm>

#include "platform/numbers.h"

namespace zirko::civ {

namespace {

// Expects 0..99, so 51 becomes the byte 0x51. Neither nibble then exceeds 9, which keeps encoded
// digits clear of the control bytes FC, FD and FE.
uint8_t BCD(int dos_digitos) { return static_cast<uint8_t>((dos_digitos / 10) << 4 | (dos_digitos % 10)); }

ComandoRanura EnRanura(int ranura, const ParametrosCIV& p, const Bytes& cuerpo) {
  return {ranura, Trama(p.direccion, cuerpo)};
}

// The decimal value of BCD bytes read in the given order; none when a nibble
// is not a decimal digit.
template <class It>
std::optional<int64_t> ValorBCD(It desde, It hasta, int64_t tope) {
  int64_t valor = 0;
  for (It i = desde; i != hasta; ++i) {
    int alto = *i >> 4, bajo = *i & 0x0F;
    if (alto > 9 || bajo > 9) return std::nullopt;
    valor = valor * 100 + alto * 10 + bajo;
    // Stopping here keeps long data from overflowing the sum. Bytes after this point are not
    // checked for bad digits, which is harmless because callers reject a value above the limit
    // just as they reject none.
    if (valor > tope) return tope + 1;  // only "too large" matters from here on
  }
  return valor;
}

}  // namespace

ParametrosCIV ParametrosCIV::DeRegistro(const RegistroEmisora& r) {
  ParametrosCIV p;
  Bytes direccion = HexACadena(r.DireccionCIV);
  // Only the first decoded byte counts; a row without an address gives 0.
  p.direccion = direccion.empty() ? 0 : direccion.front();
  // Any row value other than 4, zero included, means five bytes.
  p.bytes_frecuencia = r.BytesFrecuenciaCIV == 4 ? 4 : 5;
  Bytes codigo = HexACadena(r.CodigoModoDatosCIV);
  p.tiene_modo_datos = !codigo.empty();
  p.codigo_modo_datos = codigo.empty() ? 0 : codigo.front();
  p.antenas = r.ComandoAntena;
  return p;
}

Bytes Trama(uint8_t direccion, const Bytes& cuerpo) {
  Bytes t{kPreambulo, kPreambulo, direccion, kControlador};
  t += cuerpo;
  t.push_back(kFinTrama);
  return t;
}

Bytes PedirFrecuenciaIcom(const ParametrosCIV& p) { return Trama(p.direccion, {0x03}); }
Bytes PedirSquelchIcom(const ParametrosCIV& p) { return Trama(p.direccion, {0x15, 0x01}); }
Bytes PedirSWRIcom(const ParametrosCIV& p) { return Trama(p.direccion, {0x15, 0x12}); }
Bytes PedirPotenciaIcom(const ParametrosCIV& p) { return Trama(p.direccion, {0x14, 0x0A}); }

ComandoRanura ComandoPTTOnIcom(const ParametrosCIV& p) { return EnRanura(kRanuraPTTOn, p, {0x1C, 0x00, 0x01}); }
ComandoRanura ComandoPTTOffIcom(const ParametrosCIV& p) { return EnRanura(kRanuraPTTOff, p, {0x1C, 0x00, 0x00}); }
ComandoRanura ComandoTunerOffIcom(const ParametrosCIV& p) {
  return EnRanura(kRanuraSintonizadorOff, p, {0x1C, 0x01, 0x00});
}
ComandoRanura ComandoTunerOnIcom(const ParametrosCIV& p) {
  return EnRanura(kRanuraSintonizadorOn, p, {0x1C, 0x01, 0x01});
}
ComandoRanura ComandoSintonizarIcom(const ParametrosCIV& p) {
  return EnRanura(kRanuraSintonizar, p, {0x1C, 0x01, 0x02});
}

ComandosRanura ComandoFrecuenciaIcom(const ParametrosCIV& p, int64_t hz, bool conector_trasero) {
  // Five BCD pairs hold ten digits at most, hence the upper limit.
  if (hz < 0 || hz > 9'999'999'999) return {};
  // Ten decimal digits d1..d10; the pairs go out from d9d10 down.
  Bytes cuerpo{0x05};
  int64_t resto = hz;
  // For 14,074,000 Hz the pairs go out as 00 40 07 14 00. A 4-byte model stops after 14, so digits
  // from 100 MHz upwards are never sent.
  for (int par = 0; par < p.bytes_frecuencia; ++par) {
    cuerpo.push_back(BCD(static_cast<int>(resto % 100)));
    resto /= 100;
  }
  ComandosRanura salida{EnRanura(kRanuraFrecuencia, p, cuerpo), EnRanura(kRanuraModoDatos, p, {0x06, 0x01})};
  if (p.tiene_modo_datos) {
    salida.push_back(EnRanura(kRanuraEntradaAudio, p,
                              {0x1A, p.codigo_modo_datos, static_cast<uint8_t>(conector_trasero ? 0x01 : 0x00)}));
  }
  return salida;
}

ComandoRanura ComandoPotenciaIcom(const ParametrosCIV& p, int porcentaje) {
  porcentaje = std::clamp(porcentaje, 0, 100);
  const int nivel = static_cast<int>(RedondearPar(255.0 / 100.0 * porcentaje));
  // The first byte carries the hundreds and the second the rest: 75 % gives level 191, sent as 01
  // 91.
  return EnRanura(kRanuraPotencia, p, {0x14, 0x0A, BCD(nivel / 100), BCD(nivel % 100)});
}

std::optional<ComandoRanura> ComandoAntenaIcom(const ParametrosCIV& p, int antena) {
  // The range test must come first, because it protects the array index that follows it.
  if (antena < 1 || antena > 4 || p.antenas[antena - 1].empty()) return std::nullopt;
  Bytes cuerpo{0x12};
  cuerpo += p.antenas[antena - 1];
  return EnRanura(kRanuraAntena, p, cuerpo);
}

ComandosRanura AplicarComandosIcom(const ParametrosCIV& p, bool bloqueo, EstadoSintonizador sintonizador) {
  ComandosRanura salida{
      EnRanura(kRanuraNROff, p, {0x16, 0x40, 0x00}),    EnRanura(kRanuraAjusteCIV, p, {0x16, 0x41, 0x00}),
      EnRanura(kRanuraVOXOff, p, {0x16, 0x46, 0x00}),   EnRanura(kRanuraSplitOff, p, {0x0F, 0x00}),
      EnRanura(kRanuraNBOff, p, {0x16, 0x22, 0x00}),    EnRanura(kRanuraAjuste1, p, {0x16, 0x4F, 0x00}),
      EnRanura(kRanuraAjuste1 + 1, p, {0x16, 0x48, 0x00}),
  };
  if (bloqueo) salida.push_back(EnRanura(kRanuraBloqueo, p, {0x16, 0x50, 0x01}));
  // Any other tuner state adds no frame, leaving the rig's tuner as it is.
  if (sintonizador == EstadoSintonizador::Encendido) salida.push_back(ComandoTunerOnIcom(p));
  if (sintonizador == EstadoSintonizador::Apagado) salida.push_back(ComandoTunerOffIcom(p));
  return salida;
}

void ReceptorCIV::Recibir(const uint8_t* datos, size_t largo, uint8_t direccion, const AlRecibirTrama& al_recibir) {
  // Estado counts progress: 0 idle, 1 and 2 preamble bytes seen, 3 destination taken, 4 origin
  // taken, 5 command taken and data being collected. It lives in the member, so a frame split
  // between chunks resumes where it stopped.
  TramaCIV& t = trama_;
  for (size_t i = 0; i < largo; ++i) {
    const uint8_t b = datos[i];
    if (b == kColision) {
      t.Datos.clear();
      t.Estado = 0;
    } else if (b == kFinTrama) {
      // State 5 means a command byte arrived, so a frame may be delivered with empty Datos. The
      // callback gets a reference to the member that is cleared right after, so it must copy
      // whatever it wants to keep.
      if (t.Estado == 5 && t.Origen == direccion && al_recibir) al_recibir(t);
      t.Datos.clear();
      t.Estado = 0;
    } else if (b == kPreambulo) {
      t.Datos.clear();
      // An FE inside a started frame also drops back to 0; it does not count as the first preamble
      // byte of a new frame.
      t.Estado = t.Estado < 2 ? t.Estado + 1 : 0;
    } else {
      switch (t.Estado) {
        case 2:
          t.Datos.clear();
          if (b == kControlador || b == direccion || b == 0x00) {
            t.Destino = b;
            t.Estado = 3;
          } else {
            t.Estado = 0;
          }
          break;
        case 3:
          t.Datos.clear();
          // The station's own address is let through here so that an echo is followed to its FD,
          // where the origin test discards it.
          if (b == kControlador || b == direccion) {
            t.Origen = b;
            t.Estado = 4;
          } else {
            t.Estado = 0;
          }
          break;
        case 4:
          t.Comando = b;
          t.Estado = 5;
          break;
        case 5:
          // The 65th data byte discards the whole frame instead of delivering a truncated one; the
          // rest is skipped in state 0.
          if (t.Datos.size() >= kMaxDatos) {
            t.Datos.clear();
            t.Estado = 0;
          } else {
            t.Datos.push_back(b);
          }
          break;
        default:
          t.Datos.clear();
          t.Estado = 0;
          break;
      }
    }
  }
}

std::optional<int64_t> LeerFrecuenciaIcom(const Bytes& datos, int bytes_frecuencia) {
  // The minimum also keeps the reverse iterator offset below from going negative when the answer
  // is short.
  const size_t n = std::min(datos.size(), static_cast<size_t>(bytes_frecuencia == 4 ? 4 : 5));
  if (n == 0) return std::nullopt;
  // Most significant pair last on the wire: read the bytes backwards.
  auto hz = ValorBCD(datos.rbegin() + static_cast<std::ptrdiff_t>(datos.size() - n), datos.rend(),
                     int64_t{9'999'999'999});
  if (!hz) return std::nullopt;
  // kHz with one decimal, halves to even: whole hundreds of Hz.
  int64_t centenas = *hz / 100;
  const int64_t resto = *hz % 100;
  // A tie goes to the even hundred: 7,074,050 Hz becomes 7,074,000, while 7,074,150 becomes
  // 7,074,200.
  if (resto > 50 || (resto == 50 && centenas % 2 != 0)) ++centenas;
  // kHz rounded to a whole number (halves to even) may have at most 7 digits.
  int64_t khz = centenas / 10;
  const int64_t decima = centenas % 10;
  // This rounded kHz value serves only the digit limit; the result keeps its decimal.
  // 9,999,999,500 Hz rounds to 10,000,000 kHz and is refused, while 9,999,999,400 passes.
  if (decima > 5 || (decima == 5 && khz % 2 != 0)) ++khz;
  if (khz > 9'999'999 || centenas <= 1200) return std::nullopt;
  return centenas * 100;
}

uint8_t LeerNivelIcom(const Bytes& datos) {
  if (datos.empty()) return 0;
  auto valor = ValorBCD(datos.begin(), datos.end(), int64_t{255});
  // An excessive level is not held to 255: 02 56 reads as 0, the same as an unreadable answer.
  if (!valor || *valor > 255) return 0;
  return static_cast<uint8_t>(*valor);
}

// Unreadable data reads as level 0 and so never counts as high.
bool NivelAltoIcom(const Bytes& datos) { return LeerNivelIcom(datos) >= 120; }

bool SquelchCerradoIcom(const Bytes& datos) { return !(datos.size() == 1 && datos[0] == 0x01); }

BarraPotencia BarraDesdeNivelIcom(uint8_t nivel) {
  BarraPotencia barra{100, 1, 0};
  // Level 51 is 20 %, so Valor is 100 + 1 - 20 = 81. Level 0 is raised to 1 % and gives Valor 100,
  // keeping the bar inside its range.
  const int p = std::clamp(static_cast<int>(RedondearPar(100.0 / 255.0 * nivel)), barra.Min, barra.Max);
  barra.Valor = barra.Max + barra.Min - p;
  return barra;
}

}  // namespace zirko::civ
