/*
 * Feeds a synthesized transmission through the receive chain block by block and hashes what comes
 * out, then compares the hashes with recorded ones. Decodes and waterfall output are hashed as the
 * chain calls back, while the level peak and the new analysis rows are read from it after each
 * block. The order of hashing is part of the result, so moving a call changes the recorded values.
 */
#include "tests/modem/support/receive_fingerprint.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "modem/waterfall.h"

namespace zirko::prueba {

namespace {

class Fnv {
 public:
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
      h_ ^= b[i];
      h_ *= 0x100000001b3ULL;
    }
  }
  // Hashes the value's bytes in memory, so the type's width counts too: the same number as int16_t
  // and as int32_t gives different hashes.
  template <typename T>
  void Valor(const T& v) {
    Bytes(&v, sizeof v);
  }
  void Texto(const std::string& s) {
    // The length goes first so that "AB" then "C" does not hash like "A" then "BC".
    Valor(s.size());
    Bytes(s.data(), s.size());
  }
  uint64_t Hash() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ULL;
};

class LienzoHuella : public LienzoWaterfall {
 public:
  // A scroll has no data of its own, so a fixed marker records where it falls among the lines.
  void DesplazarFila() override { fnv.Valor(uint32_t{0xFFFFFFFF}); }
  void DibujarLinea(const std::array<uint32_t, kColumnasWaterfall + 1>& colores) override {
    fnv.Bytes(colores.data(), sizeof colores);
    ++lineas;
  }
  Fnv fnv;
  int lineas = 0;
};

class RecepcionHuella : public RecepcionPrueba {
 public:
  using RecepcionPrueba::RecepcionPrueba;
  void InformarDecodificacion(int16_t bin, const TipoModo& modo, const Decodificacion& d) override {
    // Hashing bloques with the decode makes the moment of the decode count, not just its content.
    decodificaciones.Valor(bloques);
    decodificaciones.Valor(bin);
    decodificaciones.Valor(d.bin);
    decodificaciones.Texto(d.sIndicativo);
    decodificaciones.Valor(d.sngCalidad);
    decodificaciones.Valor(d.sngSenal);
    decodificaciones.Valor(d.sngSNR);
    decodificaciones.Valor(d.iDesvioBin);
    decodificaciones.Valor(d.bErrores);
    RecepcionPrueba::InformarDecodificacion(bin, modo, d);
  }
  Fnv decodificaciones;
};

void FilaTablas(Fnv& f, TablasAnalisis& t, int paso) {
  const size_t n = static_cast<size_t>(t.Bins()) * sizeof(float);
  f.Valor(paso);
  f.Bytes(t.FilaNormalizados(paso), n);
  f.Bytes(t.FilaDiferencias(paso), n);
  f.Bytes(t.FilaChip(0, paso), n);
  f.Bytes(t.FilaChip(1, paso), n);
}

}  // namespace

HuellasRecepcion HuellasDeRecepcion(const OpcionesSintesis& o) {
  Sintetizador s(o);
  HuellasRecepcion h;
  // Invalid options return all zeros, which ComprobarHuellas rejects because it wants more than 0
  // lines.
  if (!s.Valido()) return h;
  RecepcionHuella rx(o.dial, o.largo);
  LienzoHuella lienzo;
  rx.rx.WaterfallLinea().SetLienzo(&lienzo);
  Fnv nivel, tablas;
  TablasAnalisis& t = rx.modem.Tablas;
  const TipoModo& modo = rx.modem.ModoActual;
  const auto& pasos = rx.rx.Analizador().iPasoAnalisis;
  const size_t contador = modo.bContadorPaso == 2 ? 2 : 1;
  int visto = pasos[contador];
  BloqueEstereo b;
  while (s.Siguiente(b)) {
    rx.Bloque(b);
    CadenaDecimacion& c = rx.rx.Cadena();
    nivel.Valor(c.sngNivelPico);
    // Cleared after reading, so the next value carries nothing over from this block.
    c.sngNivelPico = 0;
    // The rows written by this block's spectra, oldest first.
    const int ahora = pasos[contador];
    // Steps run from 1 to Pasos() and wrap to 1. With 100 steps, visto 99 and ahora 2, rows 100, 1
    // and 2 are hashed. The bound on n ends the walk after one full turn.
    for (int n = 0; visto != ahora && n < t.Pasos(); ++n) {
      visto = visto >= t.Pasos() ? 1 : visto + 1;
      FilaTablas(tablas, t, visto);
    }
  }
  // The second pass over the whole table also catches changes made to a row after it was first
  // hashed.
  for (int p = 1; p <= t.Pasos(); ++p) FilaTablas(tablas, t, p);
  for (int bin = modo.iPrimerBin; bin <= modo.iUltimoBin; ++bin)
    for (int slot = 1; slot <= kSlotsCandidato; ++slot) {
      const TipoCandidato& c = t.Candidatos(bin, slot);
      tablas.Valor(c.sngCalidad);
      tablas.Valor(c.sngSenal);
      tablas.Valor(c.iDesvioBin);
      tablas.Valor(c.iDesvioPaso);
      tablas.Texto(c.sIndicativo);
      tablas.Bytes(c.bBits.data(), c.bBits.size());
      tablas.Valor(c.bErrores);
    }
  for (const TipoComplejo& m : t.MuestrasAnalisis()) {
    tablas.Valor(m.Re);
    tablas.Valor(m.Im);
  }
  h.decodificaciones = rx.decodificaciones.Hash();
  h.waterfall = lienzo.fnv.Hash();
  h.nivel = nivel.Hash();
  h.tablas = tablas.Hash();
  h.decodificadas = static_cast<int>(rx.decodificados.size());
  h.lineas = lienzo.lineas;
  return h;
}

void ComprobarHuellas(const CasoHuella& c) {
  OpcionesSintesis o;
  o.indicativo = c.indicativo;
  o.dial = c.dial;
  o.largo = c.largo;
  o.snr_db = c.snr_db;
  // A fixed seed keeps the synthesized noise the same from run to run, without which no recorded
  // hash could match.
  o.semilla = 7;
  if (c.deriva_hz != 0) {
    o.deriva_hz = c.deriva_hz;
    o.chip_deriva = 900;
  }
  const HuellasRecepcion h = HuellasDeRecepcion(o);
  std::printf("{\"%s\", ..., {0x%016" PRIx64 "ULL, 0x%016" PRIx64 "ULL, 0x%016" PRIx64 "ULL, 0x%016" PRIx64
              "ULL, %d, %d}}\n",
              c.nombre, h.decodificaciones, h.waterfall, h.nivel, h.tablas, h.decodificadas, h.lineas);
  EXPECT_GT(h.lineas, 0) << c.nombre;
  EXPECT_EQ(h.decodificadas, c.esperado.decodificadas) << c.nombre;
  EXPECT_EQ(h.lineas, c.esperado.lineas) << c.nombre;
  EXPECT_EQ(h.decodificaciones, c.esperado.decodificaciones) << c.nombre << ": decodes";
  EXPECT_EQ(h.waterfall, c.esperado.waterfall) << c.nombre << ": waterfall lines";
  EXPECT_EQ(h.nivel, c.esperado.nivel) << c.nombre << ": level peaks";
  EXPECT_EQ(h.tablas, c.esperado.tablas) << c.nombre << ": analysis tables";
}

}  // namespace zirko::prueba
