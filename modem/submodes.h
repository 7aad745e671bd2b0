// Sub-modes and calling frequencies: which sub-mode the dial and the
// Long/Short switch select, and every field that goes with it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "radio/bands.h"

namespace zirko {

// The sub-mode record. ModoActual starts all zero (rate class 0: no analysis
// runs) until the first configuration.
struct TipoModo {
  int16_t iPrimerBin = 0;
  int16_t iUltimoBin = 0;
  int16_t iPrimerBinCentral = 0;
  int16_t iUltimoBinCentral = 0;
  int16_t iLongitudFFT = 0;
  float sngFrecuenciaMuestreo = 0;
  int16_t iBloquesSimbolo = 0;
  float sngFrecuenciaInferior = 0;
  uint8_t bClaseRitmo = 0;
  uint8_t bContadorPaso = 0;
  float sngCorreccionSNR = 0;
  float sngTonoPrueba = 0;
  int16_t iIndiceAnalisis = 0;
  std::string sNombreLargo;
  std::string sNombreCorto;
  int16_t iCicloReservado = 0;
  int16_t iMinutosCiclo = 0;
  uint8_t bSegundosCiclo = 0;
  float sngUmbralSNR = 0;
  uint8_t bChipsCola = 0;
  int16_t iSegundosTX = 0;
  int16_t iMargenDecodificacion = 0;
  uint8_t bBitsRecentrado = 0;
};

// Sizes of the code variant that the dial calls for.
struct VarianteCodigo {
  uint8_t bVarianteCodigo = 1;   // 1 normal (239 chips), 2 CB (267 chips)
  uint8_t bBitsTrama = 51;       // frame bits
  int16_t iBitsCodificados = 119;
  uint8_t bBitsIndicativo = 28;
  uint8_t bBitsCRC2 = 3;
  uint8_t bBitsIguales = 43;     // frame bits two candidates share to be one message
  int16_t iPasosCodigo = 1904;   // analysis steps spanned by the code
};

VarianteCodigo VarianteNormal();
VarianteCodigo VarianteCB();

// Everything a configuration decides from the dial and the switch.
struct EleccionModo {
  TipoModo modo;
  VarianteCodigo variante;
  std::array<int16_t, 3> iMarcasBanda{};  // entries 1 and 2 used
  std::string sEtiquetaBeacon;            // frmPrincipal.lblModoBeacon: the range's Short sub-mode
  std::string sEtiquetaQSO;               // frmPrincipal.lblModoQSO: the range's Long sub-mode
  int rango = 0;                          // 1 to 8
};

// The pure part of ConfigurarModo: the dial frequency in Hz and whether the
// Short sub-mode is selected (imgONMode visible).
EleccionModo ElegirModo(int32_t f, bool corto);

// One row of the dial ranges ElegirModo tries in order (the first that holds
// the dial wins), with its Short and Long sub-modes. The last row has
// `desde` > `hasta`: it is the one for every dial the others leave.
struct BandaDial {
  int32_t desde = 0, hasta = 0;  // Hz, inclusive
  std::string corto, largo;      // short names, e.g. "Zk2", "Zk4"
};
std::vector<BandaDial> BandasDial();

// 2 (CB code) when 27,000,000 < f < 28,000,000, else 1.
uint8_t VarianteDeFrecuencia(int32_t f);

// The 19 calling frequencies in Hz, entries 1 to 19 (entry 0 unused).
using FrecuenciasLlamada = std::array<int32_t, 20>;
FrecuenciasLlamada CargarFrecuenciasLlamada();

}  // namespace zirko
