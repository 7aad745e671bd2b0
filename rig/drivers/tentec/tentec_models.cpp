/*
 * Fills seven rows of the model table with the identity, answer layout and command bytes that the
 * codec in this directory works from. CargarModelosTentec first calls Identidad for each model,
 * which resets the row, and then adds power, meter, gain and command fields on top. That order
 * matters, since a later Identidad call would erase the additions. Fields that are not assigned
 * keep the defaults of a fresh row, and the codec skips empty commands.
 */
#include "rig/drivers/tentec/tentec_models.h"

#include "rig/drivers/row_helpers.h"

namespace zirko {

namespace {

using filas::Cmd;
using filas::kCR;

// These are row numbers in the shared table, so they must not collide with numbers used by other
// model loaders.
constexpr int kEagle = 93, kOrion = 94, kJupiter = 95, kArgonaut = 96, kRX350 = 97, kOmniVII = 98,
              kPegasus = 121;

void Identidad(TablaEmisoras& tabla, int modelo, const char* nombre, const char* baudios, int longitud_id,
               uint8_t posicion_id, const char* id, uint8_t codificacion, Bytes estado, uint8_t longitud_estado) {
  RegistroEmisora& r = tabla.Fila(modelo);
  // Starts from a default row so that nothing from an earlier load survives; anything set on the
  // row before this call is lost.
  r = RegistroEmisora{};
  r.Protocolo = FamiliaProtocolo::TenTec;
  r.Nombre = nombre;
  filas::PonerVelocidades(r, {baudios});
  r.PeticionIdentificacion = Cmd("?V", kCR);
  // ComandoFrecuenciaTentec returns no commands above this limit, whatever the encoding could
  // hold.
  r.FrecuenciaMaxima = 30'000'000;
  r.LongitudRespuestaIdentificacion = longitud_id;
  r.PosicionIdentificacion = posicion_id;
  r.Identificacion = id;
  r.CodificacionFrecuencia = codificacion;
  r.PeticionEstado = std::move(estado);
  r.LongitudRespuestaEstado = longitud_estado;
}

}  // namespace

void CargarModelosTentec(TablaEmisoras& tabla) {
  // Identity, link and reading layout.
  Identidad(tabla, kEagle, "Eagle", "57600", 16, 2, "3939", 1, Cmd("?AF", kCR), 12);
  Identidad(tabla, kOrion, "Orion", "57600", 5, 1, "5A21", 1, Cmd("?AF", kCR), 12);
  Identidad(tabla, kJupiter, "Jupiter", "57600", 12, 11, "3338", 0, Cmd("?A", kCR), 6);
  Identidad(tabla, kArgonaut, "Argonaut", "1200", 12, 11, "3136", 0, Cmd("?A", kCR), 6);
  Identidad(tabla, kRX350, "RX-350", "57600", 12, 11, "3530", 0, Cmd("?A", kCR), 6);
  // Sends the same status request as the other encoding 0 models but waits for 12 bytes, not 6, so
  // the lengths cannot be shared.
  Identidad(tabla, kOmniVII, "Omni-VII", "57600", 11, 1, "3838", 0, Cmd("?A", kCR), 12);
  // The empty request and zero length go with encoding 2, for which LeerFrecuenciaTentec gives no
  // reading.
  Identidad(tabla, kPegasus, "Pegasus", "57600", 9, 2, "4552", 2, {}, 0);

  // Power, meter and gain.
  for (int n : {kJupiter, kArgonaut, kPegasus}) {
    RegistroEmisora& r = tabla.Fila(n);
    r.PeticionPotenciaDirecta = Cmd("?F", kCR);
    r.PeticionPotenciaReflejada = Cmd("?R", kCR);
    // LeerPotenciaTentec takes the second of these three bytes.
    r.LongitudRespuestaPotencia = 3;
  }
  for (int n : {kEagle, kOrion, kPegasus}) {
    // AplicarComandosTentec looks at element 0 alone, so one element is enough for the bar. A
    // saved position of 0 becomes 5 and 150 becomes 100.
    tabla.Fila(n).PotenciaMaxima[0] = 100;
    tabla.Fila(n).PotenciaMinima[0] = 5;
  }
  // No CR here, unlike the complete commands: TextoGananciaAF appends the gain byte and then the
  // CR, and a CR in the prefix would end the command early.
  for (int n : {kJupiter, kRX350, kOmniVII}) tabla.Fila(n).ComandoGananciaAF = Cmd("*U");
  tabla.Fila(kPegasus).ComandoGananciaAF = Cmd("V");
  // Halving limits the byte to 0..127: bar 0 gives 255 / 2 = 127.
  tabla.Fila(kOmniVII).GananciaAFMitad = true;
  // Selects the "P" plus scaled byte form in ComandoPotenciaTentec; without it a row gets "*TP"
  // and decimal digits.
  tabla.Fila(kPegasus).PotenciaEnByte = true;
  tabla.Fila(kPegasus).PotenciaAlConectar = true;
  tabla.Fila(kJupiter).CapacidadPTT = 1;
  tabla.Fila(kPegasus).ComandoInicio = Cmd("P1", kCR);
  // The Argonaut's port never runs the RTS/CTS handshake.
  tabla.Fila(kArgonaut).SinHandshake = true;

  // Commands queued on selection or on demand.
  RegistroEmisora& eagle = tabla.Fila(kEagle);
  eagle.ComandoPTTOn = Cmd("*TK", kCR);
  eagle.ComandoPTTOff = Cmd("*TU", kCR);
  eagle.ComandoNROff = Cmd("*RMNN0", kCR);
  eagle.ComandoModoDatos = Cmd("*RMM0", kCR);
  eagle.ComandoVFOA = Cmd("*KVAAA", kCR);
  // Index i goes to slot kRanuraAjuste1 + i, so the index decides the slot as well as the position
  // in the queue.
  eagle.ComandoAjuste[0] = Cmd("*RMNA0", kCR);
  eagle.ComandoAjuste[1] = Cmd("*RMF3000", kCR);

  RegistroEmisora& orion = tabla.Fila(kOrion);
  orion.ComandoPTTOn = Cmd("*TK", kCR);
  orion.ComandoPTTOff = Cmd("*TU", kCR);
  orion.ComandoNROff = Cmd("*RMNN", kCR);
  orion.ComandoModoDatos = Cmd("*RMM0", kCR);
  orion.ComandoVFOA = Cmd("*KVABA", kCR);
  orion.ComandoNBOff = Cmd("*RMNB", kCR);
  // Despite its number, this field lies outside the ComandoAjuste array and is queued in the
  // VOX-off slot.
  orion.ComandoAjuste11 = Cmd("*TV0", kCR);
  orion.ComandoBloqueoOn = Cmd("*AL", kCR);
  orion.ComandoSintonizadorOn = Cmd("*TT1", kCR);
  orion.ComandoSintonizadorOff = Cmd("*TT0", kCR);
  orion.ComandoSintonizar = Cmd("*TTT", kCR);
  orion.ComandoAntena[0] = Cmd("*KAMNN", kCR);
  orion.ComandoAntena[1] = Cmd("*KANMN", kCR);
  // Assigning the list replaces the whole array; nine entries are given, so the tenth stays empty
  // and is skipped.
  orion.ComandoAjuste = {Cmd("*RMF3000", kCR), Cmd("*RMP0", kCR), Cmd("*RMS-127", kCR),
                         Cmd("*RMNA", kCR),    Cmd("*TF3000", kCR), Cmd("*TS0", kCR),
                         Cmd("*Q@", kCR),      Cmd("*RMR0", kCR),   Cmd("*RMX0", kCR)};

  RegistroEmisora& jupiter = tabla.Fila(kJupiter);
  // The zeros are data bytes inside the command, so it has to be handled by length and never as a
  // zero-terminated string.
  jupiter.ComandoNROff = Cmd("*K", 0x00, 0x00, 0x00, kCR);
  jupiter.ComandoModoDatos = Cmd("*M11", kCR);
  // Position means something different per model: "*W" is first here and third in the kOmniVII
  // row, so entries cannot be copied between rows by index.
  jupiter.ComandoAjuste = {Cmd("*W", 0x0B, kCR), Cmd("*P", 0x00, 0x00, kCR), Cmd("*H", 0x00, kCR)};

  RegistroEmisora& argonaut = tabla.Fila(kArgonaut);
  // Here 0 keys the transmitter and 1 releases it, the reverse of the "Q1" and "Q0" pair in the
  // kPegasus row.
  argonaut.ComandoPTTOn = Cmd("#0", kCR);
  argonaut.ComandoPTTOff = Cmd("#1", kCR);
  argonaut.ComandoSplitOff = Cmd("*O", 0x00, kCR);
  argonaut.ComandoModoDatos = Cmd("*M11", kCR);
  argonaut.ComandoVFOA = Cmd("*EVA", kCR);
  argonaut.ComandoNBOff = Cmd("*K", 0x00, kCR);
  argonaut.ComandoAjuste = {Cmd("*W", 0x24, kCR), Cmd("*P", 0x00, 0x00, kCR)};

  RegistroEmisora& rx350 = tabla.Fila(kRX350);
  rx350.ComandoNROff = Cmd("*K", 0x00, 0x00, 0x00, kCR);
  rx350.ComandoModoDatos = Cmd("*M11", kCR);
  rx350.ComandoVFOA = Cmd("*EVA", kCR);
  rx350.ComandoAjuste = {Cmd("*W", 0x0B, kCR), Cmd("*P", 0x00, 0x00, kCR), Cmd("S", 0x00, kCR)};

  RegistroEmisora& omni = tabla.Fila(kOmniVII);
  // Keying and release differ in the first data byte alone, 0x04 against 0x00.
  omni.ComandoPTTOn = Cmd("*T", 0x04, 0x00, kCR);
  omni.ComandoPTTOff = Cmd("*T", 0x00, 0x00, kCR);
  omni.ComandoSplitOff = Cmd("*N", 0x00, kCR);
  omni.ComandoNROff = Cmd("*K", 0x00, 0x00, 0x00, kCR);
  omni.ComandoModoDatos = Cmd("*M11", kCR);
  omni.ComandoAjuste = {Cmd("*H", 0x00, kCR), Cmd("*P", 0x00, 0x00, kCR), Cmd("*W", 0x0F, kCR)};

  RegistroEmisora& pegasus = tabla.Fila(kPegasus);
  pegasus.ComandoPTTOn = Cmd("Q1", kCR);
  pegasus.ComandoPTTOff = Cmd("Q0", kCR);
  pegasus.ComandoNROff = Cmd("K00", kCR);
  // Encoding 2 frequency commands do not repeat the data mode, so AplicarComandosTentec is where
  // the codec queues this one.
  pegasus.ComandoModoDatos = Cmd("M11", kCR);
  pegasus.ComandoSatelitesOff = Cmd("M11", kCR);
  pegasus.ComandoNBOff = Cmd("D0", kCR);
  pegasus.ComandoAjuste11 = Cmd("U0", kCR);
  pegasus.ComandoAjuste = {Cmd("W", 0x0A, kCR), Cmd("C", 0x0A, kCR), Cmd("S", 0x00, kCR), Cmd("Y0", kCR),
                           Cmd("L", 0x00, kCR), Cmd("A", 0x00, kCR), Cmd("H", 0x00, kCR), Cmd("O1", 0x07, kCR)};
}

}  // namespace zirko
