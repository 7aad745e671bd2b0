// zirko-modem decode --dial HZ [--long] FILE.wav
// Runs the receive chain over a 48 kHz 16-bit WAV (mono or stereo) as fast
// as it can and prints one line per decoded station:
//   t=<seconds into the file> bin=<bin> snr=<dB> call=<CALLSIGN>
#include <sndfile.h>

#include <cstdio>

#include "modem/modem.h"
#include "modem/receiver.h"
#include "platform/message_box.h"
#include "platform/numbers.h"
#include "tools/zirko-modem/command.h"

namespace zirko::tools {
namespace {

// A WAV file as the input ring: every block is ready as soon as it is asked for.
class EntradaArchivo : public EntradaAudio {
 public:
  explicit EntradaArchivo(SNDFILE* f, int canales) : f_(f), canales_(canales) {}
  int Abrir(int) override { return 0; }
  void Cerrar() override {}
  bool Abierta() const override { return true; }
  bool LeerBloque(BloqueEstereo& b) override {
    if (fin_) return false;
    buf_.resize(static_cast<size_t>(kFramesBloque * canales_));
    const sf_count_t n = sf_readf_short(f_, buf_.data(), kFramesBloque);
    if (n <= 0) {
      fin_ = true;
      return false;
    }
    for (size_t k = 0; k < kFramesBloque; ++k) {
      const bool hay = static_cast<sf_count_t>(k) < n;
      const int16_t l = hay ? buf_[k * static_cast<size_t>(canales_)] : 0;
      const int16_t r = hay && canales_ > 1 ? buf_[k * static_cast<size_t>(canales_) + 1] : l;
      b[2 * k] = l;
      b[2 * k + 1] = r;
    }
    if (n < kFramesBloque) fin_ = true;
    return true;
  }
  uint64_t BloquesPerdidos() const override { return 0; }
  void SetAvisoBloque(std::function<void()>) override {}

 private:
  SNDFILE* f_;
  int canales_;
  bool fin_ = false;
  std::vector<int16_t> buf_;
};

class InformeImpreso : public InformeDecodificacion {
 public:
  InformeImpreso(Modem& m, const int64_t& bloques) : modem_(m), bloques_(bloques) {}
  void InformarDecodificacion(int16_t bin, const TipoModo& modo, const Decodificacion& d) override {
    const double t = static_cast<double>(bloques_) * kFramesBloque / kFrecuenciaAudio;
    std::printf("t=%s bin=%d snr=%s call=%s\n", Formato(t, 1, 3).c_str(), bin, Formato(d.sngSNR, 1, 1).c_str(),
                d.sIndicativo.c_str());
    std::fflush(stdout);
    BorrarDiferenciasVecinas(modem_.Tablas, modo, bin);
  }

 private:
  Modem& modem_;
  const int64_t& bloques_;
};

int Decode(const std::vector<std::string>& a) {
  Args args(a);
  std::string ruta = args.Positional().empty() ? std::string() : args.Positional().front();
  if (!args.Has("--dial") || ruta.empty()) {
    std::fprintf(stderr, "usage: zirko-modem decode --dial HZ [--long] FILE.wav\n");
    return 2;
  }
  SF_INFO info{};
  SNDFILE* f = sf_open(ruta.c_str(), SFM_READ, &info);
  if (!f) {
    std::fprintf(stderr, "decode: %s: %s\n", ruta.c_str(), sf_strerror(nullptr));
    return 1;
  }
  if (info.samplerate != kFrecuenciaAudio || info.channels < 1 || info.channels > 2) {
    std::fprintf(stderr, "decode: %s: need 48 kHz mono or stereo\n", ruta.c_str());
    sf_close(f);
    return 1;
  }
  Modem modem;
  NullModemWindow ventana;
  ventana.corto = !args.Flag("--long");
  modem.SetWindow(&ventana);
  modem.ConfigurarModo(static_cast<int32_t>(Val(args.Get("--dial"))));

  FakeClock reloj;
  SilentMessageBoxes cajas;
  Receptor rx(modem, reloj, cajas);
  EntradaArchivo entrada(f, info.channels);
  int64_t bloques = 0;
  InformeImpreso informe(modem, bloques);
  rx.SetEntrada(&entrada);
  rx.SetInforme(&informe);
  while (rx.CicloRX()) ++bloques;
  sf_close(f);
  return 0;
}

Registro r("decode", "decode --dial HZ [--long] FILE.wav", Decode);

}  // namespace
}  // namespace zirko::tools
