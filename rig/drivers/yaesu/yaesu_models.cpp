/*
 * Fills the binary Yaesu rows of the rig table from constant tables that are joined by model
 * number. The identity pass comes first and resets each row; the later passes add set-up commands,
 * frequency handling, meters, PTT, tuner, power memory and notes to that same row. Single
 * assignments at the end cover exceptions that the tables have no column for. Fields that no pass
 * writes keep the default of a fresh row, and the codec and the poll rotation largely read an
 * empty command or a zero position as "this model does not have it".
 */
#include "rig/drivers/yaesu/yaesu_models.h"

#include <array>
#include <initializer_list>

#include "rig/drivers/row_helpers.h"

namespace zirko {

namespace {

using filas::PonerVelocidades;

// A five-byte command written as the rows write it: "00 00 00 03 10"; null is
// the empty command.
Bytes Y(const char* pares) { return pares ? BytesHex(pares) : Bytes{}; }

// Marks an absent entry in the tables. Y turns it into an empty command, which is different from a
// command made of five zero bytes.
constexpr const char* _ = nullptr;

// Models, baud rates, identification and PTT capability.
struct Identidad {
  // Row number in the rig table, and the key by which the other tables find the same model.
  int modelo;
  const char* nombre;
  // Lists shorter than six leave the remaining entries null.
  std::array<const char*, 6> bauds;
  const char* peticion;
  // Exact number of bytes the identification answer must have. It is an int because the FT-747
  // sends 345, too many for a uint8_t.
  int longitud;
  // Counted from 1; 0 means the answer is accepted without comparing an identification byte.
  uint8_t posicion_id;  // byte that must equal `id`
  // Hexadecimal text of one byte, compared without regard to case; null when posicion_id is 0.
  const char* id;
  // Counted from 1; 0 turns the test off. It is looked at only for rows without an identification
  // byte.
  uint8_t posicion_eco;  // byte that must differ from "BB"
  uint8_t ptt;
};

// clang-format off
const Identidad kIdentidad[] = {
  {  45, "FT-100",     {"4800"},                   "00 00 00 03 10",  32, 0, _,    0, 0},
  {  46, "FT-600",     {"4800"},                   "00 00 00 02 10",  19, 0, _,    0, 0},
  {  47, "FT-736",     {"4800"},                   "00 00 00 00 E7",   5, 5, "E7", 0, 1},
  {  48, "FT-817",     {"38400", "9600", "4800"},  "BB BB BB BB 03",   5, 0, _,    4, 0},
  {  49, "FT-840",     {"4800"},                   "00 00 00 02 10",  19, 0, _,    0, 0},
  {  50, "FT-847",     {"57600", "9600", "4800"},  "BB BB BB BB 03",   5, 0, _,    4, 2},
  {  51, "FT-857",     {"38400", "9600", "4800"},  "BB BB BB BB 03",   5, 0, _,    4, 0},
  {  52, "FT-897",     {"4800", "9600", "38400"},  "BB BB BB BB 03",   5, 0, _,    4, 0},
  {  53, "FT-900",     {"4800"},                   "00 00 00 02 10",  19, 0, _,    0, 1},
  {  54, "FT-920",     {"4800"},                   "00 00 00 02 10",  28, 0, _,    0, 0},
  {  55, "FT-990",     {"4800"},                   "00 00 00 00 FA",   5, 5, "90", 0, 1},
  {  56, "FT-1000",    {"4800"},                   "00 00 00 00 FA",   5, 4, "10", 0, 1},
  {  57, "FT-1000MP",  {"4800"},                   "00 00 00 03 10",  32, 0, _,    0, 1},
  {  58, "FT-1000MkV", {"4800"},                   "00 00 00 03 10",  32, 0, _,    0, 1},
  {  99, "FT-890",     {"4800"},                   "00 00 00 00 FA",   5, 4, "08", 0, 1},
  { 100, "VR-5000",    {"4800", "9600", "57600"},  "BB BB BB BB E7",   1, 0, _,    4, 0},
  { 102, "FT-747",     {"4800"},                   "00 00 00 00 10", 345, 0, _,    0, 1},
  { 103, "FT-757GXII", {"4800"},                   "00 00 00 00 10",  75, 0, _,    0, 1},
  { 122, "FT-1000D",   {"4800"},                   "00 00 00 00 FA",   5, 4, "10", 0, 1},
};

// Set-up commands queued when the rig comes on line.
struct Ajustes {
  // Each model of kIdentidad has one row here; null columns become empty commands, which queue
  // nothing.
  int modelo;
  const char* split_off;
  const char* modo_datos;
  const char* vfo_a;
  // Two set-up commands are enough for these models; the third element of ComandoAjuste stays
  // empty.
  const char* ajuste1;
  const char* ajuste2;
  const char* satelites_off;
  // Queued only when the lock option is on, unlike the other columns.
  const char* bloqueo_on;
};

// The FT-817, FT-857 and FT-897 lock with five zero bytes. That is a real command and must not be
// replaced by the null marker, which would leave the lock slot unwritten.
const Ajustes kAjustes[] = {
  {  45, "00 00 00 00 01", "00 00 00 05 0C", "00 00 00 00 05", "00 00 00 02 8C", "00 00 00 00 92", _,                _},
  {  46, _,                "00 00 00 09 0C", _,                _,                _,                _,                _},
  {  47, "00 00 00 00 8E", "01 00 00 00 07", _,                _,                _,                "00 00 00 00 8C", _},
  {  48, "00 00 00 00 82", "0A 00 00 00 07", _,                _,                _,                _,                "00 00 00 00 00"},
  {  49, "00 00 00 00 01", "00 00 00 01 0C", "00 00 00 00 05", _,                _,                _,                "00 00 00 01 04"},
  {  50, _,                "01 00 00 00 07", _,                _,                _,                "00 00 00 00 8E", _},
  {  51, "00 00 00 00 82", "0A 00 00 00 07", _,                _,                _,                _,                "00 00 00 00 00"},
  {  52, "00 00 00 00 82", "0A 00 00 00 07", _,                _,                _,                _,                "00 00 00 00 00"},
  {  53, "00 00 00 00 01", "00 00 00 01 0C", "00 00 00 00 05", _,                _,                _,                "00 00 00 01 04"},
  {  54, "00 00 00 00 01", "00 00 00 0A 0C", "00 00 00 00 05", _,                _,                _,                _},
  {  55, "00 00 00 00 01", "00 00 00 01 0C", _,                "00 00 00 00 8C", _,                _,                "00 00 00 01 04"},
  {  56, "00 00 00 00 01", "00 00 00 01 0C", "00 00 00 00 05", "00 00 00 00 8C", "00 00 00 00 09", _,                "00 00 00 01 04"},
  {  57, "00 00 00 00 01", "00 00 00 01 0C", "00 00 00 00 05", "01 00 00 00 8C", "01 00 00 80 8C", _,                "00 00 00 00 04"},
  {  58, "00 00 00 00 01", "00 00 00 01 0C", "00 00 00 00 05", "01 00 00 00 8C", _,                _,                "00 00 00 00 04"},
  {  99, "00 00 00 00 01", "00 00 00 01 0C", "00 00 00 00 05", _,                _,                _,                "00 00 00 01 04"},
  { 100, _,                "01 21 00 00 07", _,                _,                _,                _,                _},
  { 102, "00 00 00 00 01", "00 00 00 01 0C", _,                "00 00 00 00 0E", _,                _,                _},
  { 103, "00 00 00 00 01", "00 00 00 01 0C", "00 00 00 00 05", "00 00 00 00 0E", _,                _,                _},
  { 122, "00 00 00 00 01", "00 00 00 01 0C", "00 00 00 00 05", "00 00 00 00 8C", "00 00 00 00 09", _,                "00 00 00 01 04"},
};

// Frequency command and status answer.
struct Frecuencia {
  int modelo;
  // One byte, added after the four frequency bytes to complete the command.
  const char* opcode;
  // 1 sends the most significant BCD pair first; any other value, 0 included, sends the pairs
  // reversed. It has no effect on a model that takes a binary count.
  uint8_t orden;
  // Null makes the rotation send the identification request in the status turn, so no frequency is
  // read from the rig.
  const char* estado;
  // A length of 5 also selects BCD decoding from the first byte of the answer, so changing it
  // changes the decoder and not just the framing.
  uint8_t longitud_estado;
  uint8_t posicion;
  // 3 means the extracted value counts tens of Hz and is multiplied by 10 afterwards; 4 means it
  // is already in Hz.
  uint8_t longitud;
  // Scale handed to the extraction of the binary field; unused for BCD answers.
  float factor;
};

// Zero position, length and factor do not always mean that no frequency is read. The FT-817,
// FT-847, FT-857 and FT-897 are decoded as BCD because of their five-byte answer, and the
// FT-757GXII because of the BCD position set at the end of CargarModelosYaesu.
const Frecuencia kFrecuencia[] = {
  {  45, "0A", 2, "00 00 00 03 10", 32,  2, 4, 1.25f},
  {  46, "0A", 2, "00 00 00 02 10", 19, 12, 3, 1.0f},
  {  47, "01", 1, _,                 0,  0, 0, 0.0f},
  {  48, "01", 1, "BB BB BB BB 03",  5,  0, 0, 0.0f},
  {  49, "0A", 2, "00 00 00 02 10", 19,  3, 3, 1.0f},
  {  50, "01", 1, "BB BB BB BB 03",  5,  0, 0, 0.0f},
  {  51, "01", 1, "BB BB BB BB 03",  5,  0, 0, 0.0f},
  {  52, "01", 1, "BB BB BB BB 03",  5,  0, 0, 0.0f},
  {  53, "0A", 2, "00 00 00 02 10", 19,  3, 3, 1.0f},
  {  54, "0A", 2, "00 00 00 02 10", 28,  2, 4, 1.0f},
  {  55, "0A", 2, "00 00 00 02 10", 16,  2, 3, 1.0f},
  {  56, "0A", 0, _,                 0,  0, 0, 0.0f},
  {  57, "0A", 2, "00 00 00 03 10", 32,  2, 4, 0.625f},
  {  58, "0A", 2, "00 00 00 03 10", 32,  2, 4, 0.625f},
  {  99, "0A", 2, "00 00 00 02 10", 19,  3, 3, 1.0f},
  { 100, "01", 0, _,                 0,  0, 0, 0.0f},
  { 102, "0A", 2, _,                 0,  0, 0, 0.0f},
  { 103, "0A", 2, "00 00 00 00 10", 75,  0, 0, 0.0f},
  { 122, "0A", 2, "00 00 00 03 10", 32,  2, 3, 1.0f},
};

// Busy and meter requests.
struct Medidas {
  // Models without a row here keep empty requests, and the rotation passes over those steps.
  int modelo;
  const char* ocupado;
  // The position counts bytes from 1, and 0 makes the decoder return none. The bit number goes to
  // BitActivoHex as it stands.
  uint8_t longitud_ocupado, posicion_ocupado, bit_ocupado;
  const char* medidor;
  // formato_medidor is the number of a flag bit, or 0 to compare the whole byte with the threshold
  // in LecturaSWRYaesu.
  uint8_t longitud_medidor, posicion_medidor, formato_medidor;
};

// The FT-920 uses one request for both purposes and reads different bytes of the eight: byte 7 for
// busy, byte 6 for the meter. The FT-1000MkV is the one model with a meter request and format 0,
// so its meter byte is judged by its size.
const Medidas kMedidas[] = {
  {  47, "00 00 00 00 E7", 5, 1, 8, _,                0, 0, 0},
  {  48, "00 00 00 00 E7", 1, 1, 8, "00 00 00 00 F7", 1, 1, 7},
  {  49, _,                0, 0, 0, "00 00 00 00 FA", 5, 2, 7},
  {  50, "00 00 00 00 E7", 1, 1, 8, _,                0, 0, 0},
  {  51, "00 00 00 00 E7", 1, 1, 8, "00 00 00 00 F7", 1, 1, 7},
  {  52, "00 00 00 00 E7", 1, 1, 8, "00 00 00 00 F7", 1, 1, 7},
  {  53, _,                0, 0, 0, "00 00 00 00 FA", 5, 2, 7},
  {  54, "00 00 00 01 FA", 8, 7, 5, "00 00 00 01 FA", 8, 6, 8},
  {  57, _,                0, 0, 0, "00 00 00 01 FA", 6, 6, 8},
  {  58, "00 00 00 00 FA", 5, 3, 5, "85 00 00 00 F7", 5, 2, 0},
  {  99, _,                0, 0, 0, "00 00 00 00 FA", 5, 2, 7},
  { 100, "BB BB BB BB E7", 1, 1, 8, _,                0, 0, 0},
};
// clang-format on

const std::initializer_list<int> kPTTOpcode0F = {45, 46, 102, 49, 99, 53, 54, 55, 56, 122, 57, 58};
// Models 100 and 103 are in neither PTT list, so their PTT commands stay empty.
const std::initializer_list<int> kPTTOpcode08 = {47, 48, 50, 51, 52};
// These models get tuner on, tuner off and start-tuning commands; on others the three stay empty.
const std::initializer_list<int> kConSintonizador = {49, 99, 53, 54, 55, 56, 122, 57, 58};
// These models have a power level that is read from and written back to the rig's memory.
const std::initializer_list<int> kConMemoriaPotencia = {51, 52};
// These models get a start command, sent ahead of the identification request, and an exit command.
const std::initializer_list<int> kConInicioSalida = {47, 50, 100};

struct NotaModelo {
  // Models without an entry keep the empty note of a fresh row.
  int modelo;
  const char* nota;
};

const NotaModelo kNotas[] = {
    {45, "Note: Menu #34 to PKT-U. Menu #38 to 0. Audio by DATA rear connector."},
    {46, "Note: Audio by the AFSK Jack connector."},
    {48, "Note: Use Menu #26 to set the Digital mode to USER-U or PSK31-U"},
    {50, "Note: Audio by DATA IN/OUT rear jack connector"},
    {51, "Note: Use Menu #38 to set the Digital mode to USER-U or PSK31-U"},
    {52, "Note: Use Menu #38 to set the Digital mode to USER-U or PSK31-U"},
    {54, "Note: Set the AFSK/FSK switch on the rear panel to AFSK. Menu #45 to 0. Menu #46 to 1170 USB"},
    {56, "Note: If you have the EPROM 6.0 better select FT-1000D"},
};

}  // namespace

// The order matters: the first loop assigns a fresh record to each row, so anything written to the
// row before it would be lost. The later loops touch separate fields and could run in any order
// among themselves, as long as they follow the first.
void CargarModelosYaesu(TablaEmisoras& tabla) {
  for (const Identidad& f : kIdentidad) {
    RegistroEmisora& r = tabla.Fila(f.modelo);
    r = RegistroEmisora{};
    r.Protocolo = FamiliaProtocolo::Yaesu;
    r.Nombre = f.nombre;
    PonerVelocidades(r, f.bauds);
    r.PeticionIdentificacion = Y(f.peticion);
    r.LongitudRespuestaIdentificacion = f.longitud;
    r.PosicionIdentificacion = f.posicion_id;
    // Null for rows without an identification byte; text must not be built from a null pointer.
    if (f.id) r.Identificacion = f.id;
    r.PosicionEco = f.posicion_eco;
    // Those probes consist of BB bytes and an opcode. An interface that echoes the FT-817 probe
    // returns five bytes, the expected length, and only the BB in byte 4 gives the echo away.
    if (f.posicion_eco) r.ByteEco = "BB";
    r.CapacidadPTT = f.ptt;
  }
  for (const Ajustes& f : kAjustes) {
    RegistroEmisora& r = tabla.Fila(f.modelo);
    r.ComandoSplitOff = Y(f.split_off);
    r.ComandoModoDatos = Y(f.modo_datos);
    r.ComandoVFOA = Y(f.vfo_a);
    r.ComandoAjuste[0] = Y(f.ajuste1);
    r.ComandoAjuste[1] = Y(f.ajuste2);
    r.ComandoSatelitesOff = Y(f.satelites_off);
    r.ComandoBloqueoOn = Y(f.bloqueo_on);
  }
  for (const Frecuencia& f : kFrecuencia) {
    RegistroEmisora& r = tabla.Fila(f.modelo);
    r.OpcodeFrecuencia = Y(f.opcode);
    r.OrdenBytesFrecuencia = f.orden;
    r.PeticionEstado = Y(f.estado);
    r.LongitudRespuestaEstado = f.longitud_estado;
    r.PosicionFrecuencia = f.posicion;
    r.LongitudFrecuencia = f.longitud;
    r.FactorFrecuencia = f.factor;
  }
  // Replaces 0A while the FT-600 is keyed; the other rows leave this empty and use one opcode in
  // both states.
  tabla.Fila(46).OpcodeFrecuenciaTX = Y("8A");
  for (const Medidas& f : kMedidas) {
    RegistroEmisora& r = tabla.Fila(f.modelo);
    r.PeticionOcupado = Y(f.ocupado);
    r.LongitudRespuestaOcupado = f.longitud_ocupado;
    r.PosicionOcupado = f.posicion_ocupado;
    r.BitOcupado = f.bit_ocupado;
    r.PeticionMedidor = Y(f.medidor);
    r.LongitudRespuestaMedidor = f.longitud_medidor;
    r.PosicionMedidor = f.posicion_medidor;
    r.FormatoMedidor = f.formato_medidor;
  }
  for (int n : kPTTOpcode0F) {
    tabla.Fila(n).ComandoPTTOn = Y("00 00 00 01 0F");
    tabla.Fila(n).ComandoPTTOff = Y("00 00 00 00 0F");
  }
  for (int n : kPTTOpcode08) {
    tabla.Fila(n).ComandoPTTOn = Y("00 00 00 00 08");
    tabla.Fila(n).ComandoPTTOff = Y("00 00 00 00 88");
  }
  for (int n : kConSintonizador) {
    tabla.Fila(n).ComandoSintonizadorOn = Y("00 00 00 01 81");
    tabla.Fila(n).ComandoSintonizadorOff = Y("00 00 00 00 81");
    tabla.Fila(n).ComandoSintonizar = Y("00 00 00 00 82");
  }
  for (int n : kConMemoriaPotencia) {
    RegistroEmisora& r = tabla.Fila(n);
    // One read command per band group, group 1 first. Each must have five bytes, because the write
    // takes its address from the second: group 1 is read with 00 9B 00 00 BB and written with 00
    // 9B, the level, the kept byte and BC.
    r.PeticionPotencia = {Y("00 9B 00 00 BB"), Y("00 AA 00 00 BB"), Y("00 AB 00 00 BB"), Y("00 AC 00 00 BB")};
    r.LongitudRespuestaPotencia = 2;
    // Indexed by group like the requests, and paired with the minimum below. In group 4 a level of
    // 20 puts the bar at 20 + 2 - 20 = 2.
    r.PotenciaMaxima = {100, 100, 50, 20};
    r.PotenciaMinima = {5, 5, 5, 2};
    // While this is set and unanswered, the rotation sends nothing else.
    r.PeticionMemoria1 = Y("00 A8 00 00 BB");
    r.LongitudMemoria1 = 2;
  }
  for (int n : kConInicioSalida) {
    tabla.Fila(n).ComandoInicio = Y("00 00 00 00 00");
    tabla.Fila(n).ComandoSalida = Y("00 00 00 00 80");
  }
  for (const NotaModelo& f : kNotas) tabla.Fila(f.modelo).Nota = f.nota;
  // The VR-5000 reports a squelch state that is never shown, and takes its
  // frequency as a binary count.
  tabla.Fila(100).SinAvisoSquelch = true;
  // The row's byte order is then ignored and the frequency is rounded, not cut, to 10 Hz.
  tabla.Fila(100).FrecuenciaBinariaYaesu = true;
  // The FT-757GXII carries its frequency as BCD in bytes 6 to 9 of its status.
  tabla.Fila(103).PosicionBCDEstado = 6;
  // The FT-736 reports a closed squelch with its busy bit clear.
  tabla.Fila(47).OcupadoInvertido = true;
  // The FT-747 and the FT-757GXII are slow to send their long status answers.
  tabla.Fila(102).AnswerTimeout = 1390;
  // Even at ten bits a byte, 345 bytes at 4800 baud take about 719 ms, longer than the family's
  // 600 ms answer timeout; the 75 bytes here take about 156 ms of it.
  tabla.Fila(103).AnswerTimeout = 772;
}

}  // namespace zirko
