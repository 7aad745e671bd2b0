// The rig model table: one record per supported transceiver or receiver,
// numbered 1..123 (record 0 is blank and stands for "no rig"), the brand and
// model-name lists through which the operator picks one, and the serial-line
// variants that the detection scan walks.
//
// The rows are data, written by one builder per protocol family
// (rig/drivers/<family>/): drivers read the fields of the chosen record and
// never test a model number, except for the few fields below that name a
// capability of their own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rig/bytes.h"
#include "rig/protocol_family.h"

namespace zirko {

constexpr int kNumeroModelos = 123;

// RegistroEmisora. Arrays the original numbers from 1 are indexed from 0 here
// (Velocidad[0] is the first baud rate tried, ComandoAjuste[0] is
// ComandoAjuste1, PotenciaMaxima[0] is band group 1). An empty command means
// the model lacks the function.
struct RegistroEmisora {
  std::array<std::string, 6> Velocidad;  // baud rates as decimal text, tried in order
  uint8_t NumeroVelocidades = 0;
  std::string DireccionCIV;  // CI-V address, two hexadecimal digits
  FamiliaProtocolo Protocolo = FamiliaProtocolo::Ninguna;
  std::string Nombre;
  Bytes ComandoSplitOff;
  Bytes ComandoNROff;
  Bytes ComandoModoDatos;
  Bytes ComandoVFOA;
  Bytes ComandoVFOTransmision;
  std::array<Bytes, 10> ComandoAjuste;  // set-up commands, slots 4..13
  Bytes ComandoAjuste11;                // VOX off, slot 29
  Bytes ComandoSintonizadorOn;          // CI-V: a marker, non-empty when the rig has a tuner
  Bytes ComandoSintonizadorOff;
  Bytes ComandoSintonizar;
  Bytes ComandoSatelitesOff;
  Bytes PeticionOcupado;
  uint8_t LongitudRespuestaOcupado = 0;
  uint8_t PosicionOcupado = 0;
  uint8_t BitOcupado = 0;
  Bytes PeticionMedidor;
  Bytes ComandoMedidorSWR;
  uint8_t LongitudRespuestaMedidor = 0;
  uint8_t PosicionMedidor = 0;
  uint8_t FormatoMedidor = 0;
  uint8_t UmbralSWRTexto = 0;
  Bytes ComandoPTTOn;
  Bytes ComandoPTTOff;
  Bytes OpcodeFrecuencia;
  Bytes OpcodeFrecuenciaTX;
  Bytes PeticionEstado;
  uint8_t OrdenBytesFrecuencia = 0;
  uint8_t LongitudRespuestaEstado = 0;
  uint8_t PosicionFrecuencia = 0;
  uint8_t LongitudFrecuencia = 0;
  float FactorFrecuencia = 0.0f;
  std::array<Bytes, 4> PeticionPotencia;  // power-setting read per band group
  uint8_t LongitudRespuestaPotencia = 0;
  std::array<int, 4> PotenciaMaxima{};  // watts per band group
  std::array<int, 4> PotenciaMinima{};
  Bytes PeticionIdentificacion;
  int LongitudRespuestaIdentificacion = 0;
  std::string Nota;
  Bytes ComandoInicio;
  Bytes ComandoSalida;
  Bytes PeticionMemoria1;
  uint8_t LongitudMemoria1 = 0;
  uint8_t PosicionIdentificacion = 0;
  uint8_t PosicionEco = 0;
  std::string Identificacion;  // hexadecimal text compared with the answer
  std::string ByteEco;         // hexadecimal text of the request's filler byte
  uint8_t CapacidadPTT = 0;    // 0 CAT, 1 serial lines, 2 lines with the rear connector
  Bytes RespuestaIdentificacion;  // "ID017;", or "FA": any frequency answer
  uint8_t DigitosFrecuencia = 0;
  std::array<Bytes, 6> ComandoMenu;
  uint8_t PotenciaEnPorcentaje = 0;
  int32_t FrecuenciaMaxima = 0;  // Hz, 0 = no limit
  uint8_t CodificacionFrecuencia = 0;
  Bytes PeticionPotenciaDirecta;
  Bytes PeticionPotenciaReflejada;
  std::string CodigoModoDatosCIV;     // hexadecimal text, empty = no data-mode frame
  std::array<Bytes, 4> ComandoAntena;  // CI-V: the code bytes after command 12
  uint8_t FormatoPotencia = 0;
  Bytes ComandoBloqueoOn;  // CI-V: a marker, non-empty when the rig has a dial lock
  Bytes ComandoNBOff;
  Bytes ComandoGananciaAF;

  // Capabilities that the original tied to model numbers.
  uint8_t BytesFrecuenciaCIV = 0;  // CI-V: BCD bytes of a frequency (4 or 5)
  bool SinAvisoSquelch = false;    // the squelch warning is never shown
  bool SinHandshake = false;       // RTS/CTS handshake never used, whatever the variant says
  bool FrecuenciaBinariaYaesu = false;  // binary Yaesu: frequency sent as a binary count of 10 Hz
  uint8_t PosicionBCDEstado = 0;        // binary Yaesu: first byte of a BCD frequency in a long status answer
  bool OcupadoInvertido = false;        // binary Yaesu: the busy bit is 0 when the squelch is closed
  bool GananciaAFMitad = false;         // TenTec: the AF gain byte is halved
  bool PotenciaEnByte = false;          // TenTec: power set as one scaled byte
  bool PotenciaAlConectar = false;      // the power bar's setting is sent as soon as the rig is on line
  int AnswerTimeout = 0;                // ms an answer may take; 0 = the family's own
  // Text family: the data-mode command that takes the place of
  // ComandoModoDatos, until the program ends, once the rig has come on line
  // for the operator whose base callsign the settings name.
  Bytes ComandoModoDatosIndicativo;

  bool Vacio() const { return Protocolo == FamiliaProtocolo::Ninguna; }
};

constexpr int kNumeroMarcas = 7;
constexpr int kLugaresPorMarca = 57;

// One serial-line variant: the DTR and RTS states and the handshake with
// which the CAT port is opened.
struct VarianteLineas {
  bool DTR = false;
  bool RTS = false;
  bool Handshake = false;  // RTS/CTS
};

class TablaEmisoras {
 public:
  // Emisoras(n): the record of model n; the blank record for 0 or any
  // number outside 1..123.
  const RegistroEmisora& operator[](int modelo) const;
  RegistroEmisora& Fila(int modelo);  // for the row builders; 1..123

  // MarcasEmisoras(b), ModelosEmisoras(b, m): empty outside the tables.
  std::string_view Marca(int marca) const;
  std::string_view Modelo(int marca, int lugar) const;
  int ModelosDeMarca(int marca) const;  // filled places of a brand

  // The model chosen in the setup window: the first record from 1 upward
  // whose Nombre equals ModelosEmisoras(marca, lugar); none for an empty or
  // unknown place (the caller then keeps its choice).
  std::optional<int> BuscarModelo(int marca, int lugar) const;
  // Model and brand by names, as the settings keep them.
  std::optional<int> BuscarModelo(std::string_view marca, std::string_view nombre) const;
  std::optional<int> BuscarMarca(std::string_view marca) const;
  // The brand index under which a model is listed.
  std::optional<int> MarcaDeModelo(int modelo) const;

  // NumeroVariantes(p) and VarianteDTR/RTS/Handshake(p, v), v from 1: off,
  // off, no outside a family's variants.
  int NumeroVariantes(FamiliaProtocolo familia) const;
  VarianteLineas Variante(FamiliaProtocolo familia, int variante) const;

 private:
  friend TablaEmisoras CargarTablasEmisoras();
  std::array<RegistroEmisora, kNumeroModelos + 1> registros_{};
};

// Power band group of a rig frequency in Hz: 1 below 31 MHz, 2 below 60 MHz,
// 3 below 400 MHz, 4 from 400 MHz; the index of PotenciaMaxima is one less.
int GrupoPotencia(int64_t hz);

// CargarTablasEmisoras: the whole table, the four family builders in the
// order CI-V, binary Yaesu, text, TenTec.
TablaEmisoras CargarTablasEmisoras();

// The table of the program, built once on first use.
const TablaEmisoras& Emisoras();

}  // namespace zirko
