// The analysis tables of the active sub-mode: created empty at every
// configuration, filled by the receive chain, the spectrum step and the
// decoder. Each table is one contiguous allocation (the Zk32 and Zk4H tables
// run to tens of megabytes).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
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
    n_ = static_cast<size_t>(bins_) * static_cast<size_t>(pasos_);
    normalizados_ = Ceros(n_);
    diferencias_ = Ceros(n_);
    chip_ = Ceros(2 * n_);
    pobladas_ = false;
    candidatos_.assign(static_cast<size_t>(bins_) * kSlotsCandidato, TipoCandidato{});
  }
  // New, empty analysis ring of iLongitudFFT / 2 complex samples.
  void CrearAnillo(const TipoModo& modo) {
    muestras_.assign(static_cast<size_t>(modo.iLongitudFFT / 2), TipoComplejo{});
  }

  // Writes the tables' zeros once, so that their pages are in place before
  // reception runs rather than taken one by one as the steps first reach
  // them (the receive step calls it at its first block).
  void Poblar() {
    if (pobladas_) return;
    pobladas_ = true;
    if (n_ == 0) return;
    std::memset(normalizados_.get(), 0, n_ * sizeof(float));
    std::memset(diferencias_.get(), 0, n_ * sizeof(float));
    std::memset(chip_.get(), 0, 2 * n_ * sizeof(float));
  }

  int Bins() const { return bins_; }
  int Pasos() const { return pasos_; }

  // bin from iPrimerBin, paso 1..Pasos()
  float& sngNivelesNormalizados(int bin, int paso) { return normalizados_.get()[Idx(bin, paso)]; }
  float& sngDiferencias(int bin, int paso) { return diferencias_.get()[Idx(bin, paso)]; }
  float& sngNivelesChip(int cual, int bin, int paso) {
    return chip_.get()[static_cast<size_t>(cual) * n_ + Idx(bin, paso)];
  }
  // slot 1..16
  TipoCandidato& Candidatos(int bin, int slot) {
    return candidatos_[static_cast<size_t>(bin - primer_bin_) * kSlotsCandidato + static_cast<size_t>(slot - 1)];
  }
  std::vector<TipoComplejo>& MuestrasAnalisis() { return muestras_; }

  // One analysis step of a table, all bins contiguous (index 0 = iPrimerBin):
  // the spectrum writes a step at a time and the decoder reads a step across
  // neighbouring bins.
  float* FilaNormalizados(int paso) { return &normalizados_.get()[Idx(primer_bin_, paso)]; }
  float* FilaDiferencias(int paso) { return &diferencias_.get()[Idx(primer_bin_, paso)]; }
  float* FilaChip(int cual, int paso) { return &sngNivelesChip(cual, primer_bin_, paso); }

 private:
  struct Liberar {
    void operator()(float* p) const { std::free(p); }
  };
  using Tabla = std::unique_ptr<float, Liberar>;
  // Zeroed memory from calloc: a large table comes straight from the system
  // already zero, so its pages cost nothing until they are written (the
  // start passes through the largest sub-mode on its way to the dial).
  static Tabla Ceros(size_t n) {
    Tabla t(static_cast<float*>(std::calloc(n > 0 ? n : 1, sizeof(float))));
    if (!t) throw std::bad_alloc();
    return t;
  }
  size_t Idx(int bin, int paso) const {
    return static_cast<size_t>(paso - 1) * static_cast<size_t>(bins_) + static_cast<size_t>(bin - primer_bin_);
  }

  int primer_bin_ = 0;
  int bins_ = 0;
  int pasos_ = 0;
  size_t n_ = 0;  // entries of one table
  bool pobladas_ = false;
  Tabla normalizados_;
  Tabla diferencias_;
  Tabla chip_;
  std::vector<TipoCandidato> candidatos_;
  std::vector<TipoComplejo> muestras_;
};

}  // namespace zirko
