// The ADIF record of a contact (full, in the file and the Logger32 flavour,
// and short), the header of a new log file and the name rules of the log
// file. Texts are UTF-8 here; field lengths count characters, which is what
// they count once the text is written in Windows-1252.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zirko {

class TablaPaises;

// The fields of the station clock that the records read.
struct FechaHoraUTC {
  int Anio = 0, Mes = 0, Dia = 0, Hora = 0, Minuto = 0;
};

// Everything a record is built from: the QSO window's boxes, the station
// data, the remote link and the clock.
struct DatosRegistroADIF {
  // frmQSO
  std::string txtCallsign, txtNombre, txtQTH;
  std::string txtFrecuencia;  // kHz, "." decimals
  std::string txtNotas;       // QSL message
  std::string txtRST2;        // report sent
  std::string txtRST;         // report received
  std::string txtPower, txtLocator;
  std::string txtDistancia;   // as shown: km, or miles when chkMillas
  bool chkEQSL = false;
  // frmDatosEstacion
  std::string sIndicativoPropio, sLocatorPropio;
  bool chkMillas = false;
  // while this station operates a base station, the base's locator
  bool bRemotoCliente = false;
  std::string sLocatorRemoto;
  // UTC of the export and of the contact's start
  FechaHoraUTC UTCActual, UTCInicioQSO;
};

// ADIF band of a frequency in MHz: the station's band names from 1 MHz up,
// 2190M (135.7-137.8 kHz), 630M (472-479 kHz), 560M (501-504 kHz) below,
// "" elsewhere below 1 MHz.
std::string BandaADIF(double mhz);

// One field line: "<TAG:length>value" CR LF.
std::string CampoADIF(std::string_view tag, std::string_view valor);

// Full record; flavour 0 writes FREQ in MHz (log file, eQSL, HRDLog, DXKeeper,
// Tolvar), flavour 1 in kHz (Logger32).
std::string RegistroADIF(const DatosRegistroADIF& d, uint8_t variante, const TablaPaises& paises);

// Short record (HAMLog): CALL, NAME, QTH, BAND, FREQ, QSO_DATE, TIME_ON,
// TIME_OFF, MODE, RST_SENT, RST_RCVD.
std::string RegistroADIFCorto(const DatosRegistroADIF& d);

// Header of a log file created by the station.
std::string CabeceraADIF();

// 1 when the last three characters of the path, upper-cased, are "ADI".
uint8_t RutaADIValida(std::string_view ruta);

// The save dialog's answer made a log path: terminating zeros and surrounding
// blanks dropped, ".adi" appended unless it already ends so (any case). ""
// stays "" (the dialog was cancelled).
std::string NombreArchivoADI(std::string_view elegido);

}  // namespace zirko
