/*
 * Turns model rows and operator settings into radio command bytes, and turns the radio's answers
 * back into numbers. The row passed in chooses the wire format, so each function branches on row
 * fields and keeps no state between calls. AplicarComandosTentec gathers the connection commands
 * and uses ComandoGananciaAFTentec for the audio gain. Later, frequency and power builders produce
 * slot writes, while the Pedir functions pair a request with its kind and expected answer length.
 * The Leer functions decode answers collected at that length and return nothing when the bytes do
 * not fit.
 */
#include "rig/drivers/tentec/tentec_codec.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/numbers.h"
#include "rig/drivers/answers.h"

namespace zirko::tentec {

namespace {

constexpr uint8_t kCR = 0x0D;

// Appends the low 16 bits, high byte first; higher bits are lost, so a wider value has to be split
// by the caller.
void DosBytes(Bytes& b, uint32_t palabra) {
  b.push_back(static_cast<uint8_t>(palabra >> 8));
  b.push_back(static_cast<uint8_t>(palabra));
}

}  // namespace

std::optional<ComandoRanura> ComandoGananciaAFTentec(const RegistroEmisora& r, int valor_af) {
  // An empty prefix means no gain control; AplicarComandosTentec relies on this to leave
  // muestra_af false.
  if (r.ComandoGananciaAF.empty()) return std::nullopt;
  const std::string prefijo(r.ComandoGananciaAF.begin(), r.ComandoGananciaAF.end());
  const std::string comando = TextoGananciaAF(prefijo, valor_af, r.GananciaAFMitad);
  return ComandoRanura{kRanuraGananciaAF, Bytes(comando.begin(), comando.end())};
}

std::string TextoGananciaAF(const std::string& letra, int valor_barra, bool mitad) {
  // The scale is inverted: bar 55 gives 200, or 100 when halved. Clamping comes last, so a bar
  // above 255 ends as 0 and a negative bar cannot exceed one byte.
  int g = 255 - valor_barra;
  if (mitad) g /= 2;
  g = std::clamp(g, 0, 255);
  return letra + std::string(1, static_cast<char>(static_cast<unsigned char>(g))) + "\r";
}

AjusteTentec AplicarComandosTentec(const RegistroEmisora& r, int valor_af, int potencia_guardada, bool bloqueo,
                                   EstadoSintonizador sintonizador) {
  AjusteTentec a;
  ComandosRanura& c = a.comandos;
  PonerComando(c, kRanuraInicio, r.ComandoInicio);
  PonerComando(c, kRanuraSatelitesOff, r.ComandoSatelitesOff);
  PonerComando(c, kRanuraModoDatos, r.ComandoModoDatos);
  PonerComando(c, kRanuraNROff, r.ComandoNROff);
  for (int i = 0; i < 10; ++i) PonerComando(c, kRanuraAjuste1 + i, r.ComandoAjuste[i]);
  PonerComando(c, kRanuraSplitOff, r.ComandoSplitOff);
  PonerComando(c, kRanuraNBOff, r.ComandoNBOff);
  PonerComando(c, kRanuraVOXOff, r.ComandoAjuste11);
  PonerComando(c, kRanuraVFOA, r.ComandoVFOA);
  if (auto af = ComandoGananciaAFTentec(r, valor_af)) {
    // Pushed directly because the optional has already ruled out an empty prefix; the flag is set
    // together with the command, so the bar shows exactly when gain was queued.
    c.push_back(*af);
    a.muestra_af = true;
  }
  if (r.PotenciaMaxima[0] > 0) {
    const int max = r.PotenciaMaxima[0], min = r.PotenciaMinima[0];
    // std::clamp needs min <= max, so a row with a power maximum must carry a minimum no larger
    // than it.
    a.barra = BarraPotencia{max, min, std::clamp(potencia_guardada, min, max)};
  }
  if (bloqueo) PonerComando(c, kRanuraBloqueo, r.ComandoBloqueoOn);
  PonerSintonizador(c, r, sintonizador);
  return a;
}

PeticionBinaria PedirEstadoTentec(const RegistroEmisora& r) {
  return {r.PeticionEstado, kPeticionEstado, r.LongitudRespuestaEstado};
}
PeticionBinaria PedirPotenciaDirectaTentec(const RegistroEmisora& r) {
  return {r.PeticionPotenciaDirecta, kPeticionPotenciaDirecta, r.LongitudRespuestaPotencia};
}
PeticionBinaria PedirPotenciaReflejadaTentec(const RegistroEmisora& r) {
  // Forward and reflected answers share one length and are both decoded by LeerPotenciaTentec, so
  // the request kind is what separates them.
  return {r.PeticionPotenciaReflejada, kPeticionOcupado, r.LongitudRespuestaPotencia};
}

ComandosRanura ComandoFrecuenciaTentec(const RegistroEmisora& r, int64_t hz) {
  // A row maximum of 0 means no upper limit here; the width checks inside each encoding still
  // apply.
  if (hz < 0 || (r.FrecuenciaMaxima > 0 && hz > r.FrecuenciaMaxima)) return {};
  switch (r.CodificacionFrecuencia) {
    case 0: {
      if (hz > 0xFFFFFFFFll) return {};
      Bytes b = BytesDeTexto("*A");
      // 14250000 Hz is 0x00D97010 and goes out as 00 D9 70 10. The width test above must precede
      // these casts, which would drop higher bits.
      DosBytes(b, static_cast<uint32_t>(hz) >> 16);
      DosBytes(b, static_cast<uint32_t>(hz) & 0xFFFF);
      b.push_back(kCR);
      return {{kRanuraFrecuencia, b}, {kRanuraModoDatos, r.ComandoModoDatos}};
    }
    case 1: {
      std::string digitos = std::to_string(hz);
      if (digitos.size() > 8) return {};
      digitos.insert(0, 8 - digitos.size(), '0');
      Bytes b = BytesDeTexto("*AF") + BytesDeTexto(digitos);
      b.push_back(kCR);
      return {{kRanuraFrecuencia, b}, {kRanuraModoDatos, r.ComandoModoDatos}};
    }
    case 2: {
      // The Pegasus tuning words, worked in single precision as the rig expects.
      const float o = 3000.0f / 2.0f + 200.0f;
      // At 14250000 Hz, o is 1700, m is about 14.25045 and m400 about 5700.18. That makes c 23700
      // and f about 2457: c counts 2500 Hz steps and f the fraction of a step. bn and bt do not
      // depend on hz.
      const float m = (o + static_cast<float>(hz)) / 1000000.0f - 0.00125f;
      const float m400 = m * 400.0f;
      const float entero = std::floor(m400);
      const float c = entero + 18000.0f;
      const float f = std::floor((m400 - entero) * 2500.0f * 5.46f);
      const float bn = std::floor((o + 8000.0f) * 2.73f);
      const float bt = std::floor(o * 2.73f);
      for (float palabra : {c, f, bn, bt}) {
        // Written as a negated range test so that NaN is refused too; each word must fit the 16
        // bits DosBytes writes.
        if (!(palabra >= 0.0f && palabra < 65536.0f)) return {};
      }
      Bytes n = BytesDeTexto("N"), t = BytesDeTexto("T");
      // Both commands carry the same c and f and differ in their letter and last word.
      for (Bytes* b : {&n, &t}) {
        DosBytes(*b, static_cast<uint32_t>(c));
        DosBytes(*b, static_cast<uint32_t>(f));
      }
      DosBytes(n, static_cast<uint32_t>(bn));
      DosBytes(t, static_cast<uint32_t>(bt));
      n.push_back(kCR);
      t.push_back(kCR);
      return {{kRanuraFrecuencia, n}, {kRanuraFrecuenciaTX, t}};
    }
    default:
      return {};
  }
}

ComandoRanura ComandoPotenciaTentec(const RegistroEmisora& r, int nivel) {
  nivel = std::max(nivel, 0);
  Bytes b;
  if (r.PotenciaEnByte) {
    // Level 50 gives 139.21, sent as 139; level 100 gives 273.42 and is held to 255.
    const int64_t v = RedondearPar(static_cast<double>(static_cast<float>(nivel) * 2.6842f + 5.0f));
    b = BytesDeTexto("P");
    b.push_back(static_cast<uint8_t>(std::min<int64_t>(v, 255)));
  } else {
    b = BytesDeTexto("*TP") + BytesDeTexto(std::to_string(nivel));
  }
  b.push_back(kCR);
  return {kRanuraPotencia, b};
}

std::optional<int64_t> LeerFrecuenciaTentec(const RegistroEmisora& r, const Bytes& respuesta) {
  std::optional<int64_t> hz;
  if (r.CodificacionFrecuencia == 0) {
    hz = ExtraerValorHex(respuesta, 2, 4, 1.0f);
  } else if (r.CodificacionFrecuencia == 1) {
    // Eight digits at indexes 3 to 10 need at least 11 bytes; any other character rejects the
    // whole answer.
    if (respuesta.size() < 11) return std::nullopt;
    int64_t v = 0;
    for (size_t i = 3; i < 11; ++i) {
      if (respuesta[i] < '0' || respuesta[i] > '9') return std::nullopt;
      v = v * 10 + (respuesta[i] - '0');
    }
    hz = v;
  }
  // Encoding 2 sets no value above, so it ends here with no reading.
  if (!hz) return std::nullopt;
  return LecturaFrecuencia(*hz);
}

std::optional<uint8_t> LeerPotenciaTentec(const Bytes& respuesta) {
  if (respuesta.size() < 2) return std::nullopt;
  return respuesta[1];
}

bool SWRExcesivo(float directa, float reflejada) {
  if (directa == 0.0f) return false;
  const float rho = std::sqrt(reflejada / directa);
  // Equal readings would divide by zero below, so they count as high at once. With 100 forward and
  // 25 reflected, rho is 0.5 and the ratio is exactly 3, which is high; 16 reflected gives about
  // 2.33, which is not.
  if (rho == 1.0f) return true;
  const float swr = (1.0f + rho) / (1.0f - rho);
  return swr >= 3.0f;
}

}  // namespace zirko::tentec
