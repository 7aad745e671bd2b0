/*
 * Loads the table rows of the text-command radios from compact constant tables grouped by subject.
 * CargarModelosKenwood walks the identity table first, resetting each row, and then lays notes,
 * commands, set-up and measurement fields over it. The later tables list several model numbers per
 * entry, so radios that share a dialect share one line. A model absent from a later table keeps
 * the default fields of its fresh row. The codec then reads these rows to build commands, to size
 * answers and to scale power.
 */
#include "rig/drivers/text/text_models.h"

#include <array>

#include "rig/drivers/row_helpers.h"

namespace zirko {

namespace {

using filas::PonerVelocidades;
using filas::Txt;

// Marks an unused column so the entries stay aligned; Txt receives it as a null pointer, so code
// that reads these tables directly must expect null.
constexpr const char* _ = nullptr;

// Models that share a row; the list ends at its first 0.
using Grupo = std::array<int, 10>;

// One entry per model, and the source of the row reset. Each number used in the later tables needs
// an entry here, or its row would receive commands without a protocol, name or speeds.
struct Identidad {
  int modelo;
  const char* nombre;
  // Shorter lists leave null pointers in the remaining places, and the whole array goes to
  // PonerVelocidades. The order differs between models, so do not sort it.
  std::array<const char*, 6> bauds;
  // Not unique: rows 72 and 73 share "ID020;", and several rows hold just "FA". A match therefore
  // cannot by itself tell which model is connected.
  const char* respuesta_id;
  // Sets both the zero padding of a frequency command and the exact length of its answer: 8 digits
  // make an 11-byte answer and 11 digits make 14.
  uint8_t digitos;
  uint8_t ptt;
};

// A macro because it must expand to a nested brace list inside each entry; it is undefined again
// right after the table.
#define YAESU_BAUDS {"4800", "38400", "19200", "9600"}
#define TS570_BAUDS {"9600", "4800", "19200", "38400", "57600"}

// clang-format off
const Identidad kIdentidad[] = {
  {  59, "FT-450",     YAESU_BAUDS, "ID0241;",  8, 0},
  {  60, "FT-950",     YAESU_BAUDS, "ID0310;",  8, 0},
  {  61, "FT-2000",    YAESU_BAUDS, "ID0251;",  8, 0},
  {  62, "FT-2000D",   YAESU_BAUDS, "ID0252;",  8, 0},
  {  63, "FT-5000",    YAESU_BAUDS, "ID0362;",  8, 0},
  {  64, "FT-9000D",   YAESU_BAUDS, "ID0101;",  8, 0},
  {  65, "FT-9000CST", YAESU_BAUDS, "ID0102;",  8, 0},
  {  66, "FT-9000MP",  YAESU_BAUDS, "ID0103;",  8, 0},
  {  67, "TS-50",      {"4800"},    "ID013;",  11, 0},
  {  68, "TS-60",      {"4800"},    "FA",      11, 0},
  {  69, "TS-140",     {"4800"},    "FA",      11, 2},
  {  70, "TS-440",     {"4800", "57600", "38400", "19200", "9600"}, "ID004;", 11, 2},
  {  71, "TS-450",     {"4800"},    "ID010;",  11, 2},
  {  72, "TS-480HX",   {"4800", "115200", "57600", "38400", "19200", "9600"}, "ID020;", 11, 0},
  {  73, "TS-480SAT",  {"4800", "115200", "57600", "38400", "19200", "9600"}, "ID020;", 11, 0},
  {  74, "TS-570S",    TS570_BAUDS, "ID017;",  11, 2},
  {  75, "TS-680",     {"4800"},    "FA",      11, 2},
  {  76, "TS-690",     {"4800"},    "ID011;",  11, 0},
  {  77, "TS-711",     {"4800"},    "ID003;",  11, 2},
  {  78, "TS-770",     {"4800"},    "FA",      11, 2},
  {  79, "TS-780",     {"4800"},    "FA",      11, 2},
  {  80, "TS-790",     {"4800"},    "ID007;",  11, 2},
  {  81, "TS-811",     {"4800"},    "ID002;",  11, 2},
  {  82, "TS-850",     {"4800"},    "ID009;",  11, 2},
  {  83, "TS-870",     {"4800", "57600", "38400", "19200", "9600"}, "ID015;", 11, 2},
  {  84, "TS-930",     {"4800", "9600"}, "FA", 11, 2},
  {  85, "TS-940",     {"4800", "9600"}, "ID001;", 11, 2},
  {  86, "TS-950",     {"4800"},    "FA",      11, 0},
  {  87, "TS-2000",    TS570_BAUDS, "ID019;",  11, 2},
  {  88, "R-5000",     {"4800"},    "ID005;",  11, 0},
  {  89, "PowerSDR",   {"9600", "19200", "38400", "57600", "115200"}, "ID900;", 11, 0},
  {  90, "K2",         {"4800"},    "FA",      11, 0},
  {  91, "K3",         {"4800", "9600", "19200", "38400"}, "ID017;", 11, 0},
  { 101, "TS-590",     {"9600", "4800", "19200", "38400", "57600", "115200"}, "ID021;", 11, 0},
  { 117, "FT-450D",    YAESU_BAUDS, "ID0244;",  8, 0},
  { 118, "FT-5000D",   YAESU_BAUDS, "FA",       8, 0},
  { 119, "FT-5000MP",  YAESU_BAUDS, "FA",       8, 0},
  { 120, "TS-570D",    TS570_BAUDS, "ID018;",  11, 2},
  { 123, "TS-570DG",   TS570_BAUDS, "ID017;",  11, 2},
};
// clang-format on

#undef YAESU_BAUDS
#undef TS570_BAUDS

struct Notas {
  // Points at a string literal, so the text outlives the table walk.
  const char* nota;
  // Unused places are zero, which ends the list. A group holding ten models would have no zero and
  // would end at the array's size instead.
  Grupo modelos;
};

const Notas kNotas[] = {
    {"Note: Audio by the DATA Rear Connector", {59, 117}},
    {"Note: Audio by the PACKET Rear Connector", {60, 61, 62, 63, 64, 65, 66, 118, 119}},
    {"Note: Audio input by DATA Rear Connector", {72, 73}},
    {"Note: In PowerSDR CAT setup, set ID as PowerSDR", {89}},
    {"Use Menu #63 to set the Audio Rear Connector to ACC2 or USB", {101}},
};

// Commands sent on connection and for PTT.
struct Comandos {
  Grupo modelos;
  // From here to ptt_off, the order must match the columns of kComandos, because the entries are
  // filled by position. All ten commands are text pointers, so the compiler would not notice two
  // swapped columns.
  const char* split_off;
  const char* nr_off;
  const char* modo_datos;
  const char* vfo_a;
  // AplicarComandosKenwood queues this one slot above vfo_a and right after it, so the receiving
  // VFO is chosen before the transmitting one.
  const char* vfo_tx;
  const char* satelites_off;
  const char* nb_off;
  // When null, ticking the lock option adds no command for these models.
  const char* bloqueo_on;
  // Null for both keying columns in the row 88 entry, which leaves that model without text
  // commands for transmit.
  const char* ptt_on;
  const char* ptt_off;
};

// clang-format off
const Comandos kComandos[] = {
  {{59, 117},                    _,        "NR00;",  "MD0C;",   "VS0;", _,      _,            "NB00;", "LK1;",  "TX1;", "TX0;"},
  {{60, 61, 62, 64, 65, 66},     _,        "NR00;",  "MD0C;",   "FR0;", "FT2;", _,            "NB00;", "LK1;",  "TX1;", "TX0;"},
  {{63, 118, 119},               _,        "NR00;",  "MD0C;",   "FR0;", "FT2;", _,            "NB00;", _,       "TX1;", "TX0;"},
  {{67, 68, 77, 78, 79, 84},     "SP0;",   _,        "MD2;",    "FN0;", _,      _,            _,       _,       "TX;",  "RX;"},
  {{69, 70, 75, 80, 85},         "SP0;",   _,        "MD2;",    "FN0;", _,      _,            _,       "LK1;",  "TX;",  "RX;"},
  {{71, 76, 82, 86},             _,        _,        "MD2;",    "FR0;", "FT0;", _,            _,       "LK1;",  "TX;",  "RX;"},
  {{72, 73, 101},                _,        "NR0;",   "MD2;",    "FR0;", "FT0;", _,            "NB0;",  "LK10;", "TX1;", "RX;"},
  {{74, 83, 120, 123},           _,        "NR0;",   "MD2;",    "FR0;", "FT0;", _,            "NB0;",  "LK1;",  "TX;",  "RX;"},
  {{81},                         _,        _,        "MD2;",    _,      _,      _,            _,       _,       "TX;",  "RX;"},
  {{87},                         _,        "NR0;",   "MD2;",    "FR0;", "FT0;", "SA0000000;", "NB0;",  "LK10;", "TX;",  "RX;"},
  {{88},                         _,        _,        "MD2;",    "FN0;", _,      _,            _,       "LK1;",  _,      _},
  {{89},                         "ZZSP0;", "ZZNR0;", "ZZMD07;", "FR0;", "FT0;", _,            "NB0;",  _,       "TX;",  "RX;"},
  {{90},                         _,        _,        "MD2;",    "FR0;", "FT0;", _,            "NB0;",  "LK1;",  "TX;",  "RX;"},
  {{91},                         _,        _,        "MD6;",    "FR0;", "FT0;", _,            "NB0;",  "LK1;",  "TX;",  "RX;"},
};
// clang-format on

// Set-up and menu commands, in field order; null keeps the place of an empty field.
struct Ajustes {
  Grupo modelos;
  // Place i is sent in slot 4 + i. In the row 87 entry the leading null leaves slot 4 unused and
  // keeps "NT0;" in slot 5; removing it would move every later command down a slot.
  std::array<const char*, 10> ajustes;
  // Places map to slots 22, 21, 24, 23, 25 and 26. In the row 63 entry two nulls hold places three
  // and four, so "EX1703;" stays fifth and goes to slot 25.
  std::array<const char*, 6> menus;
};

// clang-format off
const Ajustes kAjustes[] = {
  {{59, 117}, {"BP00000;", "BC00;", "NA00;", "CO0000;", "SH031;", "EX0340;"}, {}},
  {{60},      {"BP00000;", "BC00;", "NA00;", "CO0000;", "SH013;", "RF03;"}, {"EX054+1500;", "EX055+1500;"}},
  {{61, 62},  {"BP00000;", "BC00;", "NA00;", "CO0000;", "SH031;", "RF03;"},
              {"EX070+1500;", "EX071+1500;", "EX072+1500;", "EX073+1500;", "EX1423;", "EX1443;"}},
  {{63, 118, 119}, {"BP00000;", "BC00;", "NA00;", "CO0000;", "SH013;", "RF03;"},
                   {"EX087+1500;", "EX088+1500;", _, _, "EX1703;"}},
  {{64, 65, 66}, {"BP00000;", "BC00;", "NA00;", "CO0000;", "SH031;", "RF03;"},
                 {"EX069+1500;", "EX071+1500;", _, _, "EX1703;"}},
  {{72, 73}, {"EX00200000;", "BC0;", "DL000;", "EX0180;", "EX0190;", "EX0201;", "EX0451;", "EX0601;", "SH09;", "SL03;"}, {}},
  {{74, 120, 123}, {"NT0;", "BC0;", _, "FW0001;", "SH00;", "SL15;"}, {}},
  {{82}, {"FL007007;"}, {}},
  {{83}, {"NT0;", "BC0;", "EX0290004;", "EX0300000;", "PR0;", "FW0020;", "IS+2800;", "EX0190000;"}, {}},
  {{86}, {"DT1;", "RM0;"}, {}},
  {{87}, {_, "NT0;", "BC0;", "SL03;", "SH08;"}, {}},
  {{89}, {"NT0;"}, {}},
  {{90}, {_, "K20;"}, {}},
  {{91}, {"BW0280;", "IS 1500;", "K30;"}, {}},
  {{101}, {"NT00;", "BC0;", "DA1;", "SL13;", "SH05;"}, {}},
};
// clang-format on

// Tuner, meter, power and antennas.
struct Medidas {
  Grupo modelos;
  // The three tuner columns come first so that one AC_ macro can fill them together.
  const char* tuner_on;
  const char* tuner_off;
  const char* sintonizar;
  // A null here makes PedirMedidorKenwood ask "RI0;", so leaving it out does not switch the meter
  // request off.
  const char* medidor;
  // Queued when SWR protection is ticked. The decoder takes "RM" answers when they begin with
  // "RM1" and treats other "RM" answers as of no interest.
  const char* medidor_swr;
  // The lowest two-digit "RM1" value that counts as high while keyed. Answers starting with "RI"
  // carry their own flag and ignore it, which is why those entries can hold 0.
  uint8_t umbral_swr;
  // One maximum per power group, indexed by GrupoPotencia - 1. Row 87 needs this, with 100 in the
  // first three groups and 50 in the last.
  std::array<int, 4> maxima;
  // Must not exceed the maximum of the same group, because the decoder holds the level between the
  // two.
  std::array<int, 4> minima;
  // With 1, levels travel on a 0..255 scale; with 0 they travel as they are. Changing it affects
  // both ComandoPotenciaKenwood and the reading of "PC" answers.
  uint8_t formato_potencia;
  // With 1, readings use a fixed range of 1 to 100 and skip the power arrays, so the row 89 entry
  // can leave those empty.
  uint8_t porcentaje;
  std::array<const char*, 4> antenas;
};

// Expands to three initialisers, for on, off and tune in that order, which a single constant could
// not do. The row 73 entry spells its three out because its "on" text differs from both macros.
#define AC_YAESU "AC001;", "AC000;", "AC002;"
#define AC_KENWOOD "AC110;", "AC000;", "AC111;"

// clang-format off
const Medidas kMedidas[] = {
  {{59, 117}, AC_YAESU, "RI0;", _, 0, {100, 100, 100, 100}, {5, 5, 5, 5}, 0, 0, {}},
  {{60},      AC_YAESU, "RI0;", _, 0, {100, 100, 100, 100}, {5, 5, 5, 5}, 0, 0, {"AN01;", "AN02;"}},
  {{61},      AC_YAESU, "RI0;", _, 0, {100, 100, 100, 100}, {5, 5, 5, 5}, 1, 0, {"AN01;", "AN02;"}},
  {{62},      AC_YAESU, "RI0;", _, 0, {200, 200, 200, 200}, {10, 10, 10, 10}, 1, 0, {"AN01;", "AN02;"}},
  {{63, 118, 119}, AC_YAESU, "RI0;", _, 0, {200, 200, 200, 200}, {10, 10, 10, 10}, 1, 0,
                   {"AN01;", "AN02;", "AN03;", "AN04;"}},
  {{64, 65},  AC_YAESU, "RI0;", _, 0, {200, 200, 200, 200}, {5, 5, 5, 5}, 1, 0, {"AN01;", "AN02;", "AN03;", "AN04;"}},
  {{66},      AC_YAESU, "RI0;", _, 0, {400, 400, 400, 400}, {10, 10, 10, 10}, 1, 0, {"AN01;", "AN02;", "AN03;", "AN04;"}},
  {{72},      _, _, _, "RM;", _, 6, {200, 100, 100, 100}, {5, 5, 5, 5}, 0, 0, {"AN1;", "AN2;"}},
  {{73},      "AC111;", "AC000;", "AC111;", "RM;", _, 6, {100, 100, 100, 100}, {5, 5, 5, 5}, 0, 0, {"AN1;", "AN2;"}},
  {{74, 120, 123}, AC_KENWOOD, "RM;", "RM1;", 15, {100, 100, 100, 100}, {5, 5, 5, 5}, 0, 0, {"AN1;", "AN2;"}},
  {{76, 82, 86}, _, _, _, "RM;", "RM1;", 15, {}, {}, 0, 0, {}},
  {{83},      AC_KENWOOD, "RM;", "RM1;", 15, {100, 100, 100, 100}, {10, 10, 10, 10}, 0, 0, {"AN1;", "AN2;"}},
  {{87},      AC_KENWOOD, "RM;", "RM1;", 15, {100, 100, 100, 50}, {5, 5, 5, 5}, 0, 0, {"AN1;", "AN2;"}},
  {{88},      _, _, _, _, _, 0, {}, {}, 0, 0, {"AN1;", "AN2;"}},
  {{89},      _, _, _, _, _, 0, {}, {}, 0, 1, {}},
  {{90},      _, _, _, _, _, 0, {150, 150, 150, 150}, {1, 1, 1, 1}, 0, 0, {"AN1;", "AN2;"}},
  {{91},      _, _, "SWT19;", _, _, 0, {110, 110, 110, 110}, {1, 1, 1, 1}, 0, 0, {"AN1;", "AN2;"}},
  {{101},     AC_KENWOOD, "RM;", _, 15, {100, 100, 100, 100}, {5, 5, 5, 5}, 0, 0, {"AN199;", "AN299;"}},
};
// clang-format on

#undef AC_YAESU
#undef AC_KENWOOD

}  // namespace

// Runs five passes over the table, and the identity pass has to be first because it clears each
// row. The remaining passes write separate fields, so their order among themselves does not
// matter. Calling the function again rebuilds the same rows from scratch.
void CargarModelosKenwood(TablaEmisoras& tabla) {
  for (const Identidad& f : kIdentidad) {
    RegistroEmisora& r = tabla.Fila(f.modelo);
    // Drops whatever the row held, so changes made to these rows before this call do not survive
    // it.
    r = RegistroEmisora{};
    r.Protocolo = FamiliaProtocolo::Texto;
    r.Nombre = f.nombre;
    PonerVelocidades(r, f.bauds);
    r.RespuestaIdentificacion = Txt(f.respuesta_id);
    r.DigitosFrecuencia = f.digitos;
    r.CapacidadPTT = f.ptt;
  }
  for (const Notas& f : kNotas) {
    for (int n : f.modelos) {
      // Zero is the end mark, so row 0 can never be filled through a group.
      if (n == 0) break;
      tabla.Fila(n).Nota = f.nota;
    }
  }
  for (const Comandos& f : kComandos) {
    for (int n : f.modelos) {
      if (n == 0) break;
      RegistroEmisora& r = tabla.Fila(n);
      // Null columns are written as well, so an entry replaces all ten fields. If a model stood in
      // two groups, the later group would win completely, with no merging.
      r.ComandoSplitOff = Txt(f.split_off);
      r.ComandoNROff = Txt(f.nr_off);
      r.ComandoModoDatos = Txt(f.modo_datos);
      r.ComandoVFOA = Txt(f.vfo_a);
      r.ComandoVFOTransmision = Txt(f.vfo_tx);
      r.ComandoSatelitesOff = Txt(f.satelites_off);
      r.ComandoNBOff = Txt(f.nb_off);
      r.ComandoBloqueoOn = Txt(f.bloqueo_on);
      r.ComandoPTTOn = Txt(f.ptt_on);
      r.ComandoPTTOff = Txt(f.ptt_off);
    }
  }
  for (const Ajustes& f : kAjustes) {
    for (int n : f.modelos) {
      if (n == 0) break;
      RegistroEmisora& r = tabla.Fila(n);
      // Copies all ten places, unused ones included, so the index in the table stays the index in
      // the row.
      for (size_t i = 0; i < f.ajustes.size(); ++i) r.ComandoAjuste[i] = Txt(f.ajustes[i]);
      for (size_t i = 0; i < f.menus.size(); ++i) r.ComandoMenu[i] = Txt(f.menus[i]);
    }
  }
  for (const Medidas& f : kMedidas) {
    for (int n : f.modelos) {
      if (n == 0) break;
      RegistroEmisora& r = tabla.Fila(n);
      r.ComandoSintonizadorOn = Txt(f.tuner_on);
      r.ComandoSintonizadorOff = Txt(f.tuner_off);
      r.ComandoSintonizar = Txt(f.sintonizar);
      r.PeticionMedidor = Txt(f.medidor);
      r.ComandoMedidorSWR = Txt(f.medidor_swr);
      r.UmbralSWRTexto = f.umbral_swr;
      // An entry with empty braces copies zeros. Unless porcentaje is set, the decoder then
      // discards "PC" answers, because a zero first maximum means there is no range.
      r.PotenciaMaxima = f.maxima;
      r.PotenciaMinima = f.minima;
      r.FormatoPotencia = f.formato_potencia;
      r.PotenciaEnPorcentaje = f.porcentaje;
      // Models with fewer antenna commands pass null for the remaining places.
      for (size_t i = 0; i < f.antenas.size(); ++i) r.ComandoAntena[i] = Txt(f.antenas[i]);
    }
  }
  // The FT-9000MP's data mode in upper sideband, for the one operator the
  // settings name ("IndicativoModoDatos" of the web addresses' section).
  tabla.Fila(66).ComandoModoDatosIndicativo = Txt("MD0U;");
}

}  // namespace zirko
