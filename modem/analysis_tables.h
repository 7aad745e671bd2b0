// The analysis tables of the active sub-mode: created empty at every
// configuration, filled by the receive chain, the spectrum step and the
// decoder. Each table is one contiguous allocation (the Zk32 and Zk4H tables
// run to tens of megabytes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modem/code.h"
#include "modem/submodes.h"

namespace zirko {

struct TipoComplejo {
  float Re = 0;
  float Im = 0;
};

struct TipoCandidato {
  float sngCalidad = 0;  // 0: empty slot
  float sngSenal = 0;
  int16_t iDesvioBin = 0;
  int16_t iDesvioPaso = 0;
  std::string sIndicativo;
  BitsTrama bBits{};
  uint8_t bErrores = 0;
};

inline constexpr int kSlotsCandidato = 16;

class TablasAnalisis {
 public:
  // New, empty tables for bins iPrimerBin..iUltimoBin and steps 1..iPasosCodigo.
  void Crear(const TipoModo& modo, const VarianteCodigo& variante) {
    primer_bin_ = modo.iPrimerBin;
    bins_ = modo.iUltimoBin - modo.iPrimerBin + 1;
    pasos_ = variante.iPasosCodigo;
    const size_t n = static_cast<size_t>(bins_) * static_cast<size_t>(pasos_);
    normalizados_.assign(n, 0.0f);
    diferencias_.assign(n, 0.0f);
    chip_.assign(2 * n, 0.0f);
    candidatos_.assign(static_cast<size_t>(bins_) * kSlotsCandidato, TipoCandidato{});
  }
  // New, empty analysis ring of iLongitudFFT / 2 complex samples.
  void CrearAnillo(const TipoModo& modo) {
    muestras_.assign(static_cast<size_t>(modo.iLongitudFFT / 2), TipoComplejo{});
  }

  int Bins() const { return bins_; }
  int Pasos() const { return pasos_; }

  // bin from iPrimerBin, paso 1..Pasos()
  float& sngNivelesNormalizados(int bin, int paso) { return normalizados_[Idx(bin, paso)]; }
  float& sngDiferencias(int bin, int paso) { return diferencias_[Idx(bin, paso)]; }
  float& sngNivelesChip(int cual, int bin, int paso) {
    return chip_[static_cast<size_t>(cual) * normalizados_.size() + Idx(bin, paso)];
  }
  // slot 1..16
  TipoCandidato& Candidatos(int bin, int slot) {
    return candidatos_[static_cast<size_t>(bin - primer_bin_) * kSlotsCandidato + static_cast<size_t>(slot - 1)];
  }
  std::vector<TipoComplejo>& MuestrasAnalisis() { return muestras_; }

  // One analysis step of a table, all bins contiguous (index 0 = iPrimerBin):
  // the spectrum writes a step at a time and the decoder reads a step across
  // neighbouring bins.
  float* FilaNormalizados(int paso) { return &normalizados_[Idx(primer_bin_, paso)]; }
  float* FilaDiferencias(int paso) { return &diferencias_[Idx(primer_bin_, paso)]; }
  float* FilaChip(int cual, int paso) { return &sngNivelesChip(cual, primer_bin_, paso); }

 private:
  size_t Idx(int bin, int paso) const {
    return static_cast<size_t>(paso - 1) * static_cast<size_t>(bins_) + static_cast<size_t>(bin - primer_bin_);
  }

  int primer_bin_ = 0;
  int bins_ = 0;
  int pasos_ = 0;
  std::vector<float> normalizados_;
  std::vector<float> diferencias_;
  std::vector<float> chip_;
  std::vector<TipoCandidato> candidatos_;
  std::vector<TipoComplejo> muestras_;
};

}  // namespace zirko
