#include "modem/spectrum.h"

#include <cmath>

#include "modem/fft.h"
#include "modem/modem.h"
#include "platform/message_box.h"

namespace zirko {

AnalizadorEspectro::AnalizadorEspectro(Modem& modem, const PlanesFFT& fft, MessageBoxes* cajas)
    : modem_(modem), fft_(fft), cajas_(cajas) {}

void AnalizadorEspectro::AnalizarEspectro(TipoModo& modo) {
  TablasAnalisis& t = modem_.Tablas;
  const int n = modo.iLongitudFFT;
  const int h = n / 2;
  const int pasos = t.Pasos();
  auto& anillo = t.MuestrasAnalisis();
  if (n <= 0 || pasos <= 0 || static_cast<int>(anillo.size()) != h) return;
  if (modo.iPrimerBin < 0 || modo.iUltimoBin >= h || t.Bins() != modo.iUltimoBin - modo.iPrimerBin + 1) return;

  // The ring in time order from its oldest entry, one symbol of zeros behind.
  if (static_cast<int>(buffer_.size()) != n) buffer_.assign(static_cast<size_t>(n), TipoComplejo{});
  int j = modo.iIndiceAnalisis;
  if (j < 0 || j >= h) j = 0;
  for (int i = 0; i < h; ++i) {
    buffer_[static_cast<size_t>(i)] = anillo[static_cast<size_t>(j)];
    if (++j >= h) j = 0;
  }
  for (int i = h; i < n; ++i) buffer_[static_cast<size_t>(i)] = TipoComplejo{};
  if (!fft_.FFT(n, buffer_.data())) return;

  const int p = modo.bContadorPaso == 2 ? 2 : 1;
  int s = iPasoAnalisis[static_cast<size_t>(p)] + 1;
  if (s > pasos || s < 1) s = 1;
  iPasoAnalisis[static_cast<size_t>(p)] = static_cast<int16_t>(s);
  int s8 = s - 8;
  if (s8 < 1) s8 += pasos;

  const int bins = t.Bins();
  if (static_cast<int>(magnitudes_.size()) != bins) magnitudes_.assign(static_cast<size_t>(bins), 0.0f);
  float suma = 0;
  for (int b = 0; b < bins; ++b) {
    const TipoComplejo& x = buffer_[static_cast<size_t>(modo.iPrimerBin + b)];
    const float m = std::sqrt(x.Re * x.Re + x.Im * x.Im);
    magnitudes_[static_cast<size_t>(b)] = m;
    suma += m;
  }
  const float media = suma / static_cast<float>(bins);
  float desvio = 0;
  for (int b = 0; b < bins; ++b) desvio += std::fabs(magnitudes_[static_cast<size_t>(b)] - media);
  desvio /= static_cast<float>(bins);
  float suma_suelo = 0;
  int cuenta = 0;
  for (int b = 0; b < bins; ++b) {
    const float m = magnitudes_[static_cast<size_t>(b)];
    if (std::fabs(m - media) <= desvio) {
      suma_suelo += m;
      ++cuenta;
    }
  }
  float suelo = 0;
  if (cuenta > 0) {
    suelo = suma_suelo / static_cast<float>(cuenta);
  } else if (cajas_) {
    cajas_->Mostrar("Contador1 0", kTituloPrograma);
  }
  suelo_ = suelo;

  float* norm = t.FilaNormalizados(s);
  const float* norm8 = t.FilaNormalizados(s8);
  float* dif = t.FilaDiferencias(s);
  float* chip1 = t.FilaChip(1, s);
  float* chip0 = t.FilaChip(0, s);
  const float* chip1_8 = t.FilaChip(1, s8);
  for (int b = 0; b < bins; ++b) {
    const float v = suelo > 0 ? magnitudes_[static_cast<size_t>(b)] / suelo : 0.0f;
    norm[b] = v;
    dif[b] = norm8[b] - v;
    chip1[b] = v;
    chip0[b] = chip1_8[b];
  }
}

}  // namespace zirko
