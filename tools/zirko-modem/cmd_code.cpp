// zirko-modem code --call CALL: the chip text and the label of the code window.
// zirko-modem submode --dial HZ [--long]: the fields of the selected sub-mode.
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

std::string F(float v) { return Formato(v, 1, 4); }

int Submode(const std::vector<std::string>& a) {
  Args args(a, {"--dial"}, {"--long"});
  if (!args.Error().empty() || !args.Has("--dial") || !args.Positional().empty())
    return Rechazar("submode", args.Error(), kUsoSubmode);
  const std::optional<int32_t> dial = LeerDial(args.Get("--dial"));
  if (!dial) return Rechazar("submode", "--dial " + args.Get("--dial") + " is not a frequency in Hz", kUsoSubmode);
  EleccionModo e = ElegirModo(*dial, !args.Flag("--long"));
  const TipoModo& m = e.modo;
  std::printf("sNombreLargo=%s\nsNombreCorto=%s\n", m.sNombreLargo.c_str(), m.sNombreCorto.c_str());
  std::printf("iPrimerBin=%d\niUltimoBin=%d\niPrimerBinCentral=%d\niUltimoBinCentral=%d\n", m.iPrimerBin,
              m.iUltimoBin, m.iPrimerBinCentral, m.iUltimoBinCentral);
  std::printf("iLongitudFFT=%d\nsngFrecuenciaMuestreo=%s\niBloquesSimbolo=%d\nsngFrecuenciaInferior=%s\n",
              m.iLongitudFFT, F(m.sngFrecuenciaMuestreo).c_str(), m.iBloquesSimbolo,
              F(m.sngFrecuenciaInferior).c_str());
  std::printf("bClaseRitmo=%d\nbContadorPaso=%d\nsngCorreccionSNR=%s\nsngTonoPrueba=%s\n", m.bClaseRitmo,
              m.bContadorPaso, F(m.sngCorreccionSNR).c_str(), F(m.sngTonoPrueba).c_str());
  std::printf("iMinutosCiclo=%d\nbSegundosCiclo=%d\nsngUmbralSNR=%s\nbChipsCola=%d\n", m.iMinutosCiclo,
              m.bSegundosCiclo, F(m.sngUmbralSNR).c_str(), m.bChipsCola);
  std::printf("iSegundosTX=%d\niMargenDecodificacion=%d\nbBitsRecentrado=%d\n", m.iSegundosTX,
              m.iMargenDecodificacion, m.bBitsRecentrado);
  std::printf("iMarcasBanda1=%d\niMarcasBanda2=%d\n", e.iMarcasBanda[1], e.iMarcasBanda[2]);
  std::printf("bVarianteCodigo=%d\niPasosCodigo=%d\n", e.variante.bVarianteCodigo, e.variante.iPasosCodigo);
  std::printf("lblModoBeacon=%s\nlblModoQSO=%s\n", e.sEtiquetaBeacon.c_str(), e.sEtiquetaQSO.c_str());
  return 0;
}

Registro r1("code", kUsoCode, Code);
Registro r2("submode", kUsoSubmode, Submode);

}  // namespace
}  // namespace zirko::tools
