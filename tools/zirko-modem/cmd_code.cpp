// zirko-modem code --call CALL: the chip text and the label of the code window.
// zirko-modem submode --dial HZ [--long]: the sub-mode the dial and the Long/Short
// switch select, told in words with its units.
#include <cstdio>

#include "modem/modem.h"
#include "platform/numbers.h"
#include "tools/zirko-modem/command.h"

namespace zirko::tools {
namespace {

// Turns the modem's answers into text on standard output, with no audio involved. One command
// hands the callsign to ComponerCodigo, prints both texts even when the callsign is refused, and
// tells the outcome by its status. The other asks ElegirModo once and derives its lines from that
// single result, through small helpers that add units and plurals. The registrars at the end tie
// each function to its command name.
int Code(const Valores& v) {
  Composicion c = ComponerCodigo(v.Texto("--call"));
  std::printf("%s\n%s\n", c.txtCodigo.c_str(), c.lblCodigo.c_str());
  return c.ok ? 0 : 1;
}

// A number with up to four decimals, without trailing zeros.
std::string Numero(double v) {
  std::string t = Formato(v, 1, 4);
  if (t.find('.') == std::string::npos) return t;
  // The dot is certain here and stops the search: 0.5120 becomes 0.512, and 1500.0000 becomes 1500
  // followed by a bare dot, which goes next. Without the return above, a plain 100 would be cut to
  // 1.
  t.erase(t.find_last_not_of('0') + 1);
  if (t.back() == '.') t.pop_back();
  return t;
}
std::string Hz(double v) { return Numero(v) + " Hz"; }
// Zero takes the plural too: 0 chips, 1 chip, 2 chips.
std::string Cuenta(int n, const char* uno, const char* varios) { return std::to_string(n) + " " + (n == 1 ? uno : varios); }

int Submode(const Valores& v) {
  // ElegirModo takes the short setting, so leaving out --long selects Short.
  const EleccionModo e = ElegirModo(v.Dial(), !v.Tiene("--long"));
  const TipoModo& m = e.modo;
  // Bins are counted from the band's lower frequency, not from 0 Hz: with a lower edge of 1400 Hz
  // and bins 0.5 Hz wide, bin 10 reads 1405 Hz.
  const double ancho_bin = m.sngFrecuenciaMuestreo / m.iLongitudFFT;
  auto bin = [&](int b) { return Hz(m.sngFrecuenciaInferior + b * ancho_bin); };
  const bool cb = e.variante.bVarianteCodigo == 2;
  std::printf("sub-mode: %s (%s)\n", m.sNombreLargo.c_str(), m.sNombreCorto.c_str());
  std::printf("Short/Long switch: Short %s, Long %s\n", e.sEtiquetaBeacon.c_str(), e.sEtiquetaQSO.c_str());
  // A block lasts 0.128 s, so a symbol of 4 blocks reads 0.512 s. The strings made in the argument
  // list live until printf returns, which keeps their c_str pointers valid.
  std::printf("symbol: %s, %s s\n", Cuenta(m.iBloquesSimbolo, "audio block", "audio blocks").c_str(),
              Numero(m.iBloquesSimbolo * 0.128).c_str());
  // The chip counts are written out here, not read from the variant, so a change of code length
  // must reach this line too. Both fit the 2 * bits + 1 that encode checks: 239 for 119 bits, 267
  // for 133.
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

// Registro stores by name, so a second command called the same would replace this one.
Registro r1("code", {"the chips that carry a callsign and the label of the code window",
                    "Prints the chips that carry CALL, one line of 0 and 1, and the label the code window "
                    "shows under them; ends with status 1 for a callsign the code cannot carry.",
                    {{"--call", "", TipoOpcion::Texto, "CALL", "the callsign", true}},
                    "",
                    Code});
Registro r2("submode", {"the sub-mode a dial selects, told in words with its units",
                       "Prints the sub-mode the dial and the Short/Long switch select: its symbol, code, "
                       "cycle, band, tones, analysis and decoding limit, one line each.",
                       {OpcionDial(), OpcionLargo()},
                       "",
                       Submode});

}  // namespace
}  // namespace zirko::tools
