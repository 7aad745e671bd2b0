/*
 * Fills the CI-V rows of the model table from a compact constant table. CargarModelosIcom walks
 * that table, resets each target row and copies or converts the columns, with PonerBauds expanding
 * the speed set and kNotas supplying the note text. Columns that are null or false leave the reset
 * row's value in place. The CI-V codec later reads the address, frequency size, data-mode code and
 * antenna codes from these rows.
 */
#include "rig/drivers/civ/civ_models.h"

#include <array>

#include "rig/drivers/row_helpers.h"

namespace zirko {

namespace {

// Baud-rate sets of the rows.
enum Bauds { A, B, C, D };

// Notes shown under the model choice.
enum Nota { N0, N1, N2, N3 };

// One line of the constant table, kept as plain literals so that the whole table can be constexpr;
// strings and byte sequences are made only when the rows are loaded.
struct FilaCIV {
  // The row number in the model table, not a position in kFilas: the numbers jump from 44 to 92
  // and then to 104.
  int modelo;
  const char* nombre;
  // One byte in hex. It does not identify a model, since several share an address: IC-746Pro and
  // IC-7400 both use 66, and IC-735, IC-731 and Perseus all use 04.
  const char* direccion;
  Bauds bauds;
  uint8_t ptt;
  bool porcentaje;
  // This flag and the lock flag only put a marker text into the row; the frames themselves are
  // built by the codec.
  bool tuner;
  bool lock;
  // Null for a model without such a code, in which case the frequency command carries no
  // audio-input frame.
  const char* datos;  // data-mode code after command 1A
  // Hex code for each antenna, with antenna 1 at index 0; null where the model has no such
  // antenna.
  std::array<const char*, 4> antenas;
  // Used as an index into kNotas, so the enumerators and the texts there must stay in the same
  // order.
  Nota nota;
  // With 4, as for the IC-735 and IC-731, a frequency has eight digits and ends at 99,999,999 Hz;
  // with 5 it has ten.
  uint8_t bytes_frecuencia;
};

// Stands for an empty cell in the data-mode column.
constexpr const char* _ = nullptr;
// Value initialization makes all four pointers null, so the loader sets no antenna.
constexpr std::array<const char*, 4> kSinAntenas{};
// The two entries not listed are null, so a request for antenna 3 or 4 yields no command.
constexpr std::array<const char*, 4> kDos{"00", "01"};
// Some models take a second byte after the antenna number. Antenna 2 of the IC-746Pro thus sends
// 12 01 00, while a kDos model sends 12 01.
constexpr std::array<const char*, 4> kDosLargas{"0000", "0100"};
constexpr std::array<const char*, 4> kCuatro{"0000", "0100", "0200", "0300"};

// clang-format off
constexpr FilaCIV kFilas[] = {
  //  n   name            addr  bauds PTT  %      tuner  lock   data  antennas     note freq
  {   1, "IC-703",        "68", C, 0, true,  true,  false, "04", kSinAntenas, N1, 5},
  {   2, "IC-706",        "48", A, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  {   3, "IC-706MkII",    "4E", A, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  {   4, "IC-706MkIIG",   "58", D, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  {   5, "IC-707",        "3E", A, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  {   6, "IC-718",        "5E", A, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  {   7, "IC-725",        "28", B, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  {   8, "IC-726",        "30", B, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  {   9, "IC-728",        "38", B, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  {  10, "IC-729",        "3A", B, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  {  11, "IC-735",        "04", B, 1, true,  false, false, _,    kSinAntenas, N0, 4},
  {  12, "IC-736",        "40", B, 1, true,  false, false, _,    kDos,        N0, 5},
  {  13, "IC-737",        "3C", B, 1, true,  false, false, _,    kDos,        N0, 5},
  {  14, "IC-738",        "44", A, 1, true,  false, false, _,    kDos,        N0, 5},
  {  15, "IC-746",        "56", A, 0, true,  false, false, _,    kDos,        N0, 5},
  {  16, "IC-746Pro",     "66", A, 0, true,  true,  false, "06", kDosLargas,  N2, 5},
  {  17, "IC-751",        "1C", B, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  {  18, "IC-756",        "50", A, 1, true,  false, false, _,    kDosLargas,  N0, 5},
  {  19, "IC-756Pro",     "5C", A, 0, true,  false, false, _,    kDosLargas,  N0, 5},
  {  20, "IC-756ProII",   "64", A, 0, true,  false, false, "06", kDosLargas,  N2, 5},
  {  21, "IC-756ProIII",  "6E", A, 0, true,  true,  true,  "06", kDosLargas,  N2, 5},
  {  22, "IC-761",        "1E", B, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  {  23, "IC-765",        "2C", B, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  {  24, "IC-775",        "46", A, 1, true,  false, false, _,    kDos,        N0, 5},
  {  25, "IC-781",        "26", B, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  {  26, "IC-821",        "4C", B, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  {  27, "IC-910",        "60", A, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  {  28, "IC-970",        "2E", A, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  {  29, "IC-7000",       "70", A, 2, true,  true,  true,  _,    kSinAntenas, N2, 5},
  {  30, "IC-7200",       "76", A, 0, true,  true,  true,  "06", kSinAntenas, N2, 5},
  {  31, "IC-7400",       "66", A, 0, true,  true,  false, "06", kDos,        N2, 5},
  {  32, "IC-7600",       "7A", A, 0, true,  true,  true,  "06", kSinAntenas, N2, 5},
  {  33, "IC-7700",       "74", A, 0, true,  true,  true,  "06", kCuatro,     N2, 5},
  {  34, "IC-7800",       "6A", A, 0, true,  true,  true,  "06", kCuatro,     N2, 5},
  {  35, "IC-R10",        "52", A, 0, false, false, false, _,    kSinAntenas, N0, 5},
  {  36, "IC-R20",        "6C", A, 0, false, false, false, _,    kSinAntenas, N0, 5},
  {  37, "IC-R71",        "1A", A, 0, false, false, false, _,    kSinAntenas, N0, 5},
  {  38, "IC-R72",        "32", A, 0, false, false, false, _,    kSinAntenas, N0, 5},
  {  39, "IC-R75",        "5A", A, 0, false, false, false, _,    kDos,        N0, 5},
  {  40, "IC-R7000",      "08", A, 0, false, false, false, _,    kSinAntenas, N0, 5},
  {  41, "IC-R7100",      "34", A, 0, false, false, false, _,    kSinAntenas, N0, 5},
  {  42, "IC-R8500",      "4A", A, 0, false, false, false, _,    kSinAntenas, N0, 5},
  {  43, "IC-R9000",      "2A", A, 0, false, false, false, _,    kDos,        N0, 5},
  {  44, "IC-R9500",      "72", A, 0, false, false, false, _,    kDos,        N0, 5},
  {  92, "Perseus",       "04", A, 0, false, false, false, _,    kSinAntenas, N0, 5},
  { 104, "IC-1271",       "24", B, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  { 105, "IC-1275",       "18", B, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  { 106, "IC-271",        "20", B, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  { 107, "IC-275",        "10", B, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  { 108, "IC-375",        "12", B, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  { 109, "IC-471",        "22", B, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  { 110, "IC-475",        "14", B, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  { 111, "IC-575",        "16", B, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  { 112, "IC-78",         "62", B, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  { 113, "IC-820",        "42", B, 1, true,  false, false, _,    kSinAntenas, N0, 5},
  { 114, "IC-731",        "04", A, 1, true,  false, false, _,    kSinAntenas, N0, 4},
  { 115, "IC-RX7",        "78", A, 0, false, false, false, _,    kSinAntenas, N0, 5},
  { 116, "IC-9100",       "7C", A, 0, true,  true,  true,  "06", kDos,        N3, 5},
};
// clang-format on

const char* const kNotas[] = {
    "",
    "Note: Audio by the Rear ACC Connector",
    "Note: Audio by the Rear Connector",
    "Note: Select Data modulation Input in Menu #59",
};

// The order inside each list matters, because the first speed is tried first: set B starts at 1200
// and set A at 19200. There is no default branch, so a new set needs its own case or its rows are
// left without speeds.
void PonerBauds(RegistroEmisora& r, Bauds b) {
  switch (b) {
    case A: filas::PonerVelocidades(r, {"19200", "9600", "4800", "1200"}); break;
    case B: filas::PonerVelocidades(r, {"1200", "9600"}); break;
    case C: filas::PonerVelocidades(r, {"4800", "9600", "1200"}); break;
    case D: filas::PonerVelocidades(r, {"19200"}); break;
  }
}

}  // namespace

void CargarModelosIcom(TablaEmisoras& tabla) {
  for (const FilaCIV& f : kFilas) {
    // A reference, so the assignments below write straight into the table.
    RegistroEmisora& r = tabla.Fila(f.modelo);
    // Must come before any other assignment. It clears whatever the row held, so the conditional
    // columns below cannot leave values from an earlier load.
    r = RegistroEmisora{};
    PonerBauds(r, f.bauds);
    r.DireccionCIV = f.direccion;
    r.Protocolo = FamiliaProtocolo::CIV;
    r.Nombre = f.nombre;
    // This is a plain word, not a CI-V frame. ComandoTunerOnIcom builds the real one, 1C 01 01,
    // without reading this field.
    if (f.tuner) r.ComandoSintonizadorOn = BytesDeTexto("Tuner");
    r.Nota = kNotas[f.nota];
    r.CapacidadPTT = f.ptt;
    r.PotenciaEnPorcentaje = f.porcentaje ? 1 : 0;
    // The hex text is stored as it stands; ParametrosCIV::DeRegistro decodes it and takes its
    // presence as the sign that the model has a data mode.
    if (f.datos) r.CodigoModoDatosCIV = f.datos;
    for (size_t i = 0; i < f.antenas.size(); ++i) {
      // Antenna codes, unlike the address and the data-mode code, are decoded here, so
      // ComandoAntenaIcom can append them directly after command 12. A skipped entry stays empty,
      // which that function takes as a missing antenna.
      if (f.antenas[i]) r.ComandoAntena[i] = HexACadena(f.antenas[i]);
    }
    // Again a marker word; the lock frame 16 50 01 comes from AplicarComandosIcom, which goes by
    // its own argument and not by this field.
    if (f.lock) r.ComandoBloqueoOn = BytesDeTexto("Lock");
    // Used in both directions: it sets how many pairs a frequency command sends and how many bytes
    // of an answer are read.
    r.BytesFrecuenciaCIV = f.bytes_frecuencia;
    // The Perseus is a receiver without a squelch report worth showing.
    r.SinAvisoSquelch = f.modelo == 92;
  }
}

}  // namespace zirko
