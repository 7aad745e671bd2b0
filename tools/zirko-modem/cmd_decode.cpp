// zirko-modem decode --dial HZ [--long] FILE.wav
// Runs the receive chain over a 48 kHz WAV (mono or stereo, any sample
// format libsndfile reads) as fast as it can and prints one line per
// decoded station:
//   t=<seconds into the file> bin=<bin> snr=<dB> call=<CALLSIGN>
// When the file ends, the chain goes on listening to silence for the
// sub-mode's decoding margin, so a transmission that ends with the file is
// still decoded. Nothing decoded is said on standard error (status 1).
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
  int Decodificados() const { return decodificados_; }
  void InformarDecodificacion(int16_t bin, const TipoModo& modo, const Decodificacion& d) override {
    const double t = static_cast<double>(bloques_) * kFramesBloque / kFrecuenciaAudio;
    std::printf("t=%s bin=%d snr=%s call=%s\n", Formato(t, 1, 3).c_str(), bin, Formato(d.sngSNR, 1, 1).c_str(),
                d.sIndicativo.c_str());
    std::fflush(stdout);
    ++decodificados_;
    modem_.ForgetDecoded(modo, bin);
  }

 private:
  Modem& modem_;
  const int64_t& bloques_;
  int decodificados_ = 0;
};

int Decode(const Valores& v) {
  const std::string ruta = v.Posicionales().front();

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
  ventana.corto = !v.Tiene("--long");
  modem.SetWindow(&ventana);
  modem.ConfigurarModo(v.Dial());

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
  if (informe.Decodificados() > 0) return 0;
  std::fprintf(stderr, "decode: nothing decoded in %s (%s on the dial %s Hz, %s s of audio)\n", ruta.c_str(),
               modem.ModoActual.sNombreCorto.c_str(), v.Texto("--dial").c_str(),
               Formato(static_cast<double>(info.frames) / kFrecuenciaAudio, 1, 1).c_str());
  return 1;
}

Registro r("decode", {"receives a WAV file as the station does and prints each decode",
                      "Runs the station's receive chain over FILE.wav (48 kHz, mono or stereo, any sample "
                      "format) as fast as the computer goes, then over the sub-mode's decoding margin of "
                      "silence, so that a transmission that ends with the file is decoded too. Prints one "
                      "line per decoded station on standard output:\n"
                      "  t=<seconds into the file> bin=<bin> snr=<dB> call=<CALLSIGN>\n"
                      "When nothing decodes it says so on standard error and ends with status 1.",
                      {OpcionDial(), OpcionLargo()},
                      "FILE.wav",
                      Decode});

}  // namespace
}  // namespace zirko::tools
