// zirko-modem code --call CALL: the chip text and the label of the code window.
// zirko-modem submode --dial HZ [--long]: the sub-mode the dial and the Long/Short
// switch select, told in words with its units.
#include <cstdio>

#include "modem/modem.h"
#include "platform/numbers.h"
#include "tools/zirko-modem/command.h"

namespace zirko::tools {
namespace {

constexpr const char* kUsoCode = "code --call CALL";
constexpr const char* kUsoSubmode = "submode --dial HZ [--long]";

int Code(const std::vector<std::string>& a) {
  Args args(a, {"--call"});
  if (!args.Error().empty() || !args.Has("--call") || !args.Positional().empty())
    return Rechazar("code", args.Error(), kUsoCode);
  Composicion c = ComponerCodigo(args.Get("--call"));
  std::printf("%s\n%s\n", c.txtCodigo.c_str(), c.lblCodigo.c_str());
  return c.ok ? 0 : 1;
}

// A number with up to four decimals, without trailing zeros.
std::string Numero(double v) {
  std::string t = Formato(v, 1, 4);
  if (t.find('.') == std::string::npos) return t;
  t.erase(t.find_last_not_of('0') + 1);
  if (t.back() == '.') t.pop_back();
  return t;
}
std::string Hz(double v) { return Numero(v) + " Hz"; }
std::string Cuenta(int n, const char* uno, const char* varios) { return std::to_string(n) + " " + (n == 1 ? uno : varios); }

int Submode(const std::vector<std::string>& a) {
  Args args(a, {"--dial"}, {"--long"});
  if (!args.Error().empty() || !args.Has("--dial") || !args.Positional().empty())
    return Rechazar("submode", args.Error(), kUsoSubmode);
  const std::optional<int32_t> dial = LeerDial(args.Get("--dial"));
  if (!dial) return Rechazar("submode", "--dial " + args.Get("--dial") + " is not a frequency in Hz", kUsoSubmode);
  const EleccionModo e = ElegirModo(*dial, !args.Flag("--long"));
  const TipoModo& m = e.modo;
  const double ancho_bin = m.sngFrecuenciaMuestreo / m.iLongitudFFT;
  auto bin = [&](int b) { return Hz(m.sngFrecuenciaInferior + b * ancho_bin); };
  const bool cb = e.variante.bVarianteCodigo == 2;
  std::printf("sub-mode: %s (%s)\n", m.sNombreLargo.c_str(), m.sNombreCorto.c_str());
  std::printf("Short/Long switch: Short %s, Long %s\n", e.sEtiquetaBeacon.c_str(), e.sEtiquetaQSO.c_str());
  std::printf("symbol: %s, %s s\n", Cuenta(m.iBloquesSimbolo, "audio block", "audio blocks").c_str(),
              Numero(m.iBloquesSimbolo * 0.128).c_str());
  std::printf("code: %s, %d chips, %d s, and the transmission runs on for %s\n", cb ? "CB" : "amateur",
              cb ? 267 : 239, m.iSegundosTX, Cuenta(m.bChipsCola, "chip", "chips").c_str());
  std::printf("transmission cycle: %d min %d s\n", m.iMinutosCiclo, m.bSegundosCiclo);
  std::printf("band: %s to %s, analysis bins %d to %d of %s\n", bin(m.iPrimerBin).c_str(),
              bin(m.iUltimoBin).c_str(), m.iPrimerBin, m.iUltimoBin, Hz(ancho_bin).c_str());
  std::printf("transmit tones: %s to %s (bins %d to %d)\n", bin(m.iPrimerBinCentral).c_str(),
              bin(m.iUltimoBinCentral).c_str(), m.iPrimerBinCentral, m.iUltimoBinCentral);
  std::printf("tune tone: %s\n", Hz(m.sngTonoPrueba).c_str());
  std::printf("analysis: FFT of %d samples at %s, rate class %d, %d steps per code\n",
              m.iLongitudFFT, Hz(m.sngFrecuenciaMuestreo).c_str(), m.bClaseRitmo,
              e.variante.iPasosCodigo);
  std::printf("decoding limit: SNR %s dB in 2500 Hz\n", Formato(m.sngUmbralSNR, 1, 1).c_str());
  std::printf("from a bin's SNR to 2500 Hz: %s dB\n", Formato(m.sngCorreccionSNR, 1, 1).c_str());
  std::printf("frequency re-centring: every %d code bits\n", m.bBitsRecentrado);
  std::printf("decoding margin after a transmission: %d s\n", m.iMargenDecodificacion);
  std::printf("waterfall band marks: columns %d and %d of 768\n", e.iMarcasBanda[1], e.iMarcasBanda[2]);
  return 0;
}

Registro r1("code", kUsoCode, Code);
Registro r2("submode", kUsoSubmode, Submode);

}  // namespace
}  // namespace zirko::tools
