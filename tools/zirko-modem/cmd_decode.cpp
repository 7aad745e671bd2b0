// zirko-modem decode --dial HZ [--long] FILE.wav
// Runs the receive chain over a 48 kHz WAV (mono or stereo, any sample
// format libsndfile reads) as fast as it can and prints one line per
// decoded station:
//   t=<seconds into the file> bin=<bin> snr=<dB> call=<CALLSIGN>
// When the file ends, the chain goes on listening to silence for the
// sub-mode's decoding margin, so a transmission that ends with the file is
// still decoded.
#include <sndfile.h>

#include <cstdio>

#include "modem/modem.h"
#include "modem/qt/audio_wav.h"
#include "modem/receiver.h"
#include "platform/message_box.h"
#include "platform/numbers.h"
#include "tools/zirko-modem/command.h"

namespace zirko::tools {
namespace {

constexpr const char* kUso = "decode --dial HZ [--long] FILE.wav";

// The file's blocks, then `silencio` blocks of silence.
class EntradaConMargen : public EntradaAudio {
 public:
  std::vector<DispositivoAudio> Dispositivos() const override { return {}; }
  EntradaConMargen(EntradaWav& wav, int64_t silencio) : wav_(wav), silencio_(silencio) {}
  int Abrir(int d) override { return wav_.Abrir(d); }
  void Cerrar() override { wav_.Cerrar(); }
  bool Abierta() const override { return wav_.Abierta(); }
  bool LeerBloque(BloqueEstereo& b) override {
    if (wav_.LeerBloque(b)) return true;
    if (!wav_.Terminada() || silencio_ <= 0) return false;
    --silencio_;
    b.fill(0);
    return true;
  }
  bool BloqueEsperando() const override { return wav_.BloqueEsperando() || (wav_.Terminada() && silencio_ > 0); }
  uint64_t BloquesPerdidos() const override { return 0; }
  void SetAvisoBloque(std::function<void()>) override {}
  // No aviso comes: the caller's loop reads the file.
  bool AvisoEnEventoPropio() const override { return false; }

 private:
  EntradaWav& wav_;
  int64_t silencio_;
};

class InformeImpreso : public InformeDecodificacion {
 public:
  bool InformePendiente() const override { return false; }
  InformeImpreso(Modem& m, const int64_t& bloques) : modem_(m), bloques_(bloques) {}
  void InformarDecodificacion(int16_t bin, const TipoModo& modo, const Decodificacion& d) override {
    const double t = static_cast<double>(bloques_) * kFramesBloque / kFrecuenciaAudio;
    std::printf("t=%s bin=%d snr=%s call=%s\n", Formato(t, 1, 3).c_str(), bin, Formato(d.sngSNR, 1, 1).c_str(),
                d.sIndicativo.c_str());
    std::fflush(stdout);
    modem_.ForgetDecoded(modo, bin);
  }

 private:
  Modem& modem_;
  const int64_t& bloques_;
};

int Decode(const std::vector<std::string>& a) {
  Args args(a, {"--dial"}, {"--long"});
  if (!args.Error().empty() || !args.Has("--dial") || args.Positional().size() != 1)
    return Rechazar("decode", args.Error(), kUso);
  const std::string ruta = args.Positional().front();
  const std::optional<int32_t> dial = LeerDial(args.Get("--dial"));
  if (!dial) return Rechazar("decode", "--dial " + args.Get("--dial") + " is not a frequency in Hz", kUso);

  SF_INFO info{};
  SNDFILE* f = sf_open(ruta.c_str(), SFM_READ, &info);
  if (!f) {
    std::fprintf(stderr, "decode: %s: %s\n", ruta.c_str(), sf_strerror(nullptr));
    return 1;
  }
  sf_close(f);
  if (info.samplerate != kFrecuenciaAudio || info.channels < 1 || info.channels > 2) {
    std::fprintf(stderr, "decode: %s: need 48 kHz mono or stereo\n", ruta.c_str());
    return 1;
  }
  Modem modem;
  NullModemWindow ventana;
  ventana.corto = !args.Flag("--long");
  modem.SetWindow(&ventana);
  modem.ConfigurarModo(*dial);

  // Everything the receiver refers to outlives it.
  SilentMessageBoxes cajas;
  EntradaWav wav(cajas, ruta);
  const int64_t margen = (static_cast<int64_t>(modem.ModoActual.iMargenDecodificacion) * kFrecuenciaAudio +
                          kFramesBloque - 1) / kFramesBloque;
  EntradaConMargen entrada(wav, margen);
  int64_t bloques = 0;
  InformeImpreso informe(modem, bloques);
  RelojFalso reloj;
  if (entrada.Abrir(0) != 0) {
    std::fprintf(stderr, "decode: %s: cannot be read\n", ruta.c_str());
    return 1;
  }
  Receptor rx(modem, reloj, cajas);
  // No window shows a waterfall: its lines are not drawn (as in the program
  // with the waterfall switched off; the decodes do not depend on it).
  rx.Cadena().SetWaterfallVisible(false);
  rx.SetEntrada(&entrada);
  rx.SetInforme(&informe);
  while (rx.CicloRX()) ++bloques;
  return 0;
}

Registro r("decode", kUso, Decode);

}  // namespace
}  // namespace zirko::tools
