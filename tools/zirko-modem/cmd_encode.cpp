// zirko-modem encode --call CALL --dial HZ [--long] [--cwid] [--locator LOC]
//                    [--tone HZ] -o FILE.wav
// Runs the station's transmission sequence (leading silence, CW
// identification, pilot, chips, silent tail) into the WAV output device,
// 48 kHz 16-bit stereo, as fast as the machine goes (a fake clock drives the
// step timers and the end wait), and prints the tone it chose.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "radio/locator.h"
#include "modem/modem.h"
#include "modem/qt/audio_wav.h"
#include "modem/sound_output.h"
#include "modem/transmitter.h"
#include "platform/message_box.h"
#include "platform/numbers.h"
#include "platform/timer.h"
#include "tools/zirko-modem/command.h"

namespace zirko::tools {
namespace {

// Message boxes of the devices, on the standard error.
class CajasConsola : public MessageBoxes {
 public:
  Respuesta Mostrar(const std::string& texto, const std::string& titulo, Botones, Icono) override {
    std::fprintf(stderr, "%s: %s\n", titulo.c_str(), texto.c_str());
    return Respuesta::Ok;
  }
};

// The draw that makes the random tone come out as `tono` (Hz, before the
// 8000 Hz shift); negative when no bin of the central part gives it.
float AzarParaTono(const TipoModo& m, float tono) {
  const int lo = m.iPrimerBinCentral, hi = m.iUltimoBinCentral;
  for (int bin = lo; bin <= hi; ++bin) {
    const float r = hi == lo ? 0.0f : static_cast<float>(hi - bin) / static_cast<float>(hi - lo);
    if (FrecuenciaTXDesdeAzar(m, r) == tono) return r;
  }
  return -1.0f;
}

constexpr const char* kUso =
    "encode --call CALL --dial HZ [--long] [--cwid] [--locator LOC] [--tone HZ] -o FILE.wav";

int Encode(const std::vector<std::string>& a) {
  Args args(a, {"--call", "--dial", "--locator", "--tone", "-o", "--output"}, {"--long", "--cwid"});
  const std::string salida = args.Has("-o") ? args.Get("-o") : args.Get("--output");
  if (!args.Error().empty() || !args.Has("--call") || !args.Has("--dial") || salida.empty() ||
      !args.Positional().empty())
    return Rechazar("encode", args.Error(), kUso);
  const std::optional<int32_t> dial = LeerDial(args.Get("--dial"));
  if (!dial) return Rechazar("encode", "--dial " + args.Get("--dial") + " is not a frequency in Hz", kUso);
  // The identification sends the locator in Morse: only a real one.
  if (args.Has("--locator") && ValidarLocator(args.Get("--locator")) != 1)
    return Rechazar("encode", "--locator must be a six-character locator such as IN80dk", kUso);
  // Said now, before the file is made (the output device would only say it is not available).
  if (FILE* prueba = std::fopen(salida.c_str(), "wb")) {
    std::fclose(prueba);
  } else {
    std::fprintf(stderr, "encode: cannot write %s: %s\n", salida.c_str(), std::strerror(errno));
    return 2;
  }
  const std::string indicativo = args.Get("--call");

  Modem modem;
  NullModemWindow ventana_modem;
  ventana_modem.corto = !args.Flag("--long");
  modem.SetWindow(&ventana_modem);
  modem.SetFuenteIndicativo([&] { return indicativo; });
  modem.ConfigurarModo(*dial);
  if (modem.iChipsCodigo != 2 * modem.Variante.iBitsCodificados + 1) {
    std::fprintf(stderr, "Callsign wrong for this dial: %s\n", indicativo.c_str());
    return 1;
  }

  RelojFalso reloj;
  CajasConsola cajas;
  SalidaWav wav(cajas, salida);  // every block is written as soon as it is queued
  NullEventosModem ventana;
  ventana.datos.indicativo = indicativo;
  ventana.datos.cw_id = args.Flag("--cwid");
  ventana.datos.locator = args.Get("--locator");
  ventana.datos.cw_locator = args.Has("--locator");
  Transmisor tx(modem, wav, reloj);
  tx.SetEventos(&ventana);
  // A local station: no attenuator, no SDR path.
  PreparadorSalida preparador;
  tx.SetPreparador([&](const BloqueEstereo& muestras, BloqueEstereo& salida_bloque) {
    preparador.PrepararBloqueSalida(muestras, AjustesSalida{});
    salida_bloque = preparador.iBloqueSalida;
  });
  if (args.Has("--tone")) {
    const float tono = static_cast<float>(Val(args.Get("--tone"))) - DesplazamientoTono(modem.ModoActual);
    const float r = AzarParaTono(modem.ModoActual, tono);
    if (r < 0) {
      std::fprintf(stderr, "tone %s Hz is not a transmit tone of %s\n", args.Get("--tone").c_str(),
                   modem.ModoActual.sNombreCorto.c_str());
      return 2;
    }
    tx.SetAzar([r] { return r; });
  }

  if (!tx.IniciarTransmision()) return 1;
  const float tono = tx.sngFrecuenciaTX;
  while (modem.Transmitiendo()) reloj.Avanzar(1);  // one block per tick, then the end wait
  std::printf("submode=%s\ntone=%s\nblocks=%lld\n", modem.ModoActual.sNombreCorto.c_str(),
              Formato(tono, 1, 4).c_str(), static_cast<long long>(wav.BloquesReproducidos()));
  return 0;
}

Registro r("encode", kUso, Encode);

}  // namespace
}  // namespace zirko::tools
