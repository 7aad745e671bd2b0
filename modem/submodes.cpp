#include "modem/submodes.h"

#include "platform/numbers.h"

namespace zirko {

namespace {

enum SubModo { Zk05, Zk1, Zk2, Zk4, Zk8, Zk32, Zk4H };

struct FilaSubModo {
  const char* largo;
  const char* corto;
  int16_t bloques;
  int16_t fft;
  float muestreo;
  int16_t ultimo_bin;
  uint8_t clase;
  float correccion;
  float umbral;
  uint8_t cola;
  uint8_t recentrado;
};

constexpr FilaSubModo kSubModos[] = {
    {"Zirko05", "Zk05", 1, 256, 1000.0f, 103, 1, -28.0f, -20.0f, 18, 7},
    {"Zirko1", "Zk1", 2, 512, 1000.0f, 205, 2, -31.0f, -23.0f, 9, 7},
    {"Zirko2", "Zk2", 4, 1024, 1000.0f, 409, 3, -34.0f, -26.0f, 5, 7},
    {"Zirko4", "Zk4", 8, 1024, 500.0f, 409, 4, -37.1f, -29.0f, 3, 7},
    {"Zirko8", "Zk8", 16, 2048, 500.0f, 410, 5, -40.1f, -32.0f, 1, 7},
    {"Zirko32", "Zk32", 64, 8192, 500.0f, 1640, 7, -46.1f, -38.0f, 1, 7},
    {"Zirko4H", "Zk4H", 512, 8192, 62.5f, 3280, 8, -55.1f, -47.0f, 1, 4},
};

// The range-dependent fields of one sub-mode of a range.
struct FilaRango {
  SubModo submodo;
  float inferior;
  float tono;
  int16_t marca1, marca2;
  int16_t minutos;
  uint8_t segundos;
};

struct Rango {
  int32_t desde, hasta;  // inclusive; desde > hasta marks the default row
  double c;              // central part factor
  FilaRango corto, largo;
};

constexpr Rango kRangos[] = {
    {1000, 10000, 0.2,
     {Zk4H, 1000.0f, 1007.8125f, 255, 262, 262, 0},
     {Zk4H, 1000.0f, 1007.8125f, 255, 262, 262, 0}},
    {135700, 137800, 0.2,
     {Zk8, 1601.5625f, 1648.4375f, 409, 435, 8, 11},
     {Zk32, 1500.0f, 1546.875f, 383, 409, 32, 44}},
    {400000, 504000, 0.2,
     {Zk4, 1601.5625f, 1703.125f, 409, 461, 4, 6},
     {Zk8, 1500.0f, 1546.875f, 383, 409, 8, 11}},
    {1810000, 2000000, 0.2,
     {Zk4, 1601.5625f, 1703.125f, 409, 461, 4, 6},
     {Zk8, 1500.0f, 1546.875f, 383, 409, 8, 11}},
    {3500000, 15000000, 0.2,
     {Zk2, 1601.5625f, 1796.875f, 409, 512, 2, 3},
     {Zk4, 1399.4375f, 1500.0f, 358, 409, 4, 6}},
    {27000001, 27999999, 0.4,
     {Zk1, 1601.5625f, 1796.875f, 409, 512, 1, 9},
     {Zk2, 1203.125f, 1399.4375f, 306, 409, 2, 17}},
    {15000001, 48000000, 0.4,
     {Zk1, 1601.5625f, 1796.875f, 409, 512, 1, 2},
     {Zk2, 1203.125f, 1399.4375f, 306, 409, 2, 3}},
    {1, 0, 0.45,
     {Zk05, 1601.5625f, 1796.875f, 409, 512, 0, 31},
     {Zk1, 1203.125f, 1399.4375f, 306, 409, 1, 2}},
};

}  // namespace

VarianteCodigo VarianteNormal() { return VarianteCodigo{1, 51, 119, 28, 3, 43, 1904}; }
VarianteCodigo VarianteCB() { return VarianteCodigo{2, 57, 133, 35, 2, 47, 2128}; }

std::vector<BandaDial> BandasDial() {
  std::vector<BandaDial> v;
  for (const Rango& r : kRangos)
    v.push_back({r.desde, r.hasta, kSubModos[r.corto.submodo].corto, kSubModos[r.largo.submodo].corto});
  return v;
}

uint8_t VarianteDeFrecuencia(int32_t f) { return (f > 27000000 && f < 28000000) ? 2 : 1; }

EleccionModo ElegirModo(int32_t f, bool corto) {
  int n = 0;
  while (kRangos[n].desde <= kRangos[n].hasta && !(f >= kRangos[n].desde && f <= kRangos[n].hasta)) ++n;
  const Rango& r = kRangos[n];
  const FilaRango& fr = (n == 0 || corto) ? r.corto : r.largo;
  const FilaSubModo& s = kSubModos[fr.submodo];

  EleccionModo e;
  e.rango = n + 1;
  TipoModo& m = e.modo;
  m.iPrimerBin = 0;
  m.iUltimoBin = s.ultimo_bin;
  m.iLongitudFFT = s.fft;
  m.sngFrecuenciaMuestreo = s.muestreo;
  m.iBloquesSimbolo = s.bloques;
  m.sngFrecuenciaInferior = fr.inferior;
  m.bClaseRitmo = s.clase;
  m.bContadorPaso = 1;
  m.sngCorreccionSNR = s.correccion;
  m.sngTonoPrueba = fr.tono;
  m.sNombreLargo = s.largo;
  m.sNombreCorto = s.corto;
  m.iCicloReservado = 0;
  m.iMinutosCiclo = fr.minutos;
  m.bSegundosCiclo = fr.segundos;
  m.sngUmbralSNR = s.umbral;
  m.bChipsCola = s.cola;
  m.bBitsRecentrado = s.recentrado;

  const int w = m.iUltimoBin - m.iPrimerBin;
  const int d = static_cast<int>(RedondearPar(r.c * w));
  m.iPrimerBinCentral = static_cast<int16_t>(m.iPrimerBin + d);
  m.iUltimoBinCentral = static_cast<int16_t>(m.iUltimoBin - d);

  e.iMarcasBanda = {0, fr.marca1, fr.marca2};
  e.sEtiquetaBeacon = kSubModos[r.corto.submodo].corto;
  e.sEtiquetaQSO = kSubModos[r.largo.submodo].corto;

  e.variante = VarianteDeFrecuencia(f) == 2 ? VarianteCB() : VarianteNormal();
  const int manchester = e.variante.bVarianteCodigo == 2 ? 266 : 238;
  m.iSegundosTX = static_cast<int16_t>(RedondearPar(m.iBloquesSimbolo * manchester * 128 / 1000.0));
  m.iMargenDecodificacion = m.iSegundosTX;
  m.iIndiceAnalisis = 0;
  return e;
}

FrecuenciasLlamada CargarFrecuenciasLlamada() {
  return {0,        8000,     136000,   477000,   500000,   1836000,   3575000,
          5289000,  7038000,  10135000, 14065000, 18105000, 21074000,  24925000,
          27245000, 28075000, 50700000, 70093000, 144180000, 432090000};
}

}  // namespace zirko
