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

int Encode(const Valores& v) {
  const std::string salida = v.Texto("--output");
  // The identification sends the locator in Morse: only a real one.
  if (v.Tiene("--locator") && ValidarLocator(v.Texto("--locator")) != 1)
    return Rechazar("encode", "--locator must be a six-character locator such as IN80dk");
  if (const std::string largo = DemasiadoLargo(v); !largo.empty()) return Rechazar("encode", largo);
  const std::string indicativo = v.Texto("--call");

  Modem modem;
  NullModemWindow ventana_modem;
  ventana_modem.corto = !v.Tiene("--long");
  modem.SetWindow(&ventana_modem);
  modem.SetFuenteIndicativo([&] { return indicativo; });
  modem.ConfigurarModo(v.Dial());
  if (modem.iChipsCodigo != 2 * modem.Variante.iBitsCodificados + 1) {
    std::fprintf(stderr, "Callsign wrong for this dial: %s\n", indicativo.c_str());
    return 1;
  }
  // The transmit tone asked for, found before anything is written.
  float azar = -1.0f;
  if (v.Tiene("--tone")) {
    const float tono = static_cast<float>(v.Real("--tone")) - DesplazamientoTono(modem.ModoActual);
    azar = AzarParaTono(modem.ModoActual, tono);
    if (azar < 0)
      return Rechazar("encode", "tone " + v.Texto("--tone") + " Hz is not a transmit tone of " +
                                    modem.ModoActual.sNombreCorto);
  }
  // Said now, before the file is made (the output device would only say it is not available).
  if (FILE* prueba = std::fopen(salida.c_str(), "wb")) {
    std::fclose(prueba);
  } else {
    std::fprintf(stderr, "encode: cannot write %s: %s\n", salida.c_str(), std::strerror(errno));
    return 2;
  }

  RelojFalso reloj;
  CajasConsola cajas;
  SalidaWav wav(cajas, salida);  // every block is written as soon as it is queued
  NullEventosModem ventana;
  ventana.datos.indicativo = indicativo;
  ventana.datos.cw_id = v.Tiene("--cwid");
  ventana.datos.locator = v.Texto("--locator");
  ventana.datos.cw_locator = v.Tiene("--locator");
  Transmisor tx(modem, wav, reloj);
  tx.SetEventos(&ventana);
  // A local station: no attenuator, no SDR path.
  PreparadorSalida preparador;
  tx.SetPreparador([&](const BloqueEstereo& muestras, BloqueEstereo& salida_bloque) {
    preparador.PrepararBloqueSalida(muestras, AjustesSalida{});
    salida_bloque = preparador.iBloqueSalida;
  });
  if (azar >= 0) tx.SetAzar([azar] { return azar; });

  if (!tx.IniciarTransmision()) return 1;
  const float tono = tx.sngFrecuenciaTX;
  while (modem.Transmitiendo()) reloj.Avanzar(1);  // one block per tick, then the end wait
  std::printf("submode=%s\ntone=%s\nblocks=%lld\n", modem.ModoActual.sNombreCorto.c_str(),
              Formato(tono, 1, 4).c_str(), static_cast<long long>(wav.BloquesReproducidos()));
  return 0;
}

Registro r("encode",
           {"a transmission through the station's transmit chain into a WAV file",
            "Runs the station's transmission of CALL on the dial (leading silence, the CW "
            "identification when asked, pilot, chips, silent tail) into FILE.wav, 48 kHz 16-bit "
            "stereo, as fast as the computer goes, and prints the sub-mode, the tone and the "
            "number of audio blocks.",
            {{"--call", "", TipoOpcion::Texto, "CALL", "the callsign to send", true},
             OpcionDial(),
             OpcionLargo(),
             {"--cwid", "", TipoOpcion::Interruptor, "", "send the CW identification before the code"},
             {"--locator", "", TipoOpcion::Texto, "LOC",
              "a six-character locator (IN80dk) the identification sends after the callsign"},
             OpcionTono("the audio tone to send, one of the sub-mode's transmit tones (default: one at random)"),
             OpcionMinutos(),
             {"--output", "-o", TipoOpcion::Texto, "FILE.wav", "the WAV file to write", true}},
            "",
            Encode});

}  // namespace
}  // namespace zirko::tools
