// The logbook as the rest of the station sees it: the country table, the ADIF
// log, the QSO form, the automatic-QSO tables and the outside loggers. The
// logbook subsystem implements `Logbook` and raises `EventosLogbook` (given to
// it when it is built) back to the station; `NullLogbook` (no log, an empty
// form) stands in where none is given.
#pragma once

#include <cstdint>
#include <string>

#include "radio/decode.h"

namespace zirko {

class Logbook {
 public:
  virtual ~Logbook() = default;

  // --- country table and log ---
  // CargarCtyDat: no message; false when the file is missing, unreadable or
  // no country file (the start-up check says so).
  virtual bool CargarCtyDat(const std::string& ruta) = 0;
  virtual void CargarLogADIF() = 0;
  virtual void LeerLog() = 0;
  virtual bool TrabajadoEnBanda(const std::string& indicativo, double mhz) const = 0;
  virtual std::string DirectorioADIF() const = 0;  // frmQSO.lblDirectorioADIF
  virtual void ComprobarArchivoADIF() = 0;         // ModificarArchivoADIF with an empty record

  // --- the QSO form (frmQSO) ---
  virtual void VaciarCamposQSO(bool con_callsign) = 0;  // entry fields := ""
  virtual void EscribirFechaQSO(const std::string& fecha) = 0;     // txtFecha
  virtual void EscribirFrecuenciaQSO(const std::string& khz) = 0;  // txtFrecuencia
  virtual void PotenciaQSO(const std::string& texto) = 0;          // txtPower
  virtual std::string CallsignQSO() const = 0;                     // txtCallsign
  virtual void ActualizarCamposADIF() = 0;
  virtual void MostrarQSO() = 0;  // shown
  // The other station's box: NombreDestino, LocatorDestino := "".
  virtual void BorrarDestino() = 0;
  // ActualizarCamposADIF with the other station's callsign and the start time "hh:mm".
  virtual void ActualizarCamposADIFDestino(const std::string& indicativo, const std::string& hora) = 0;
  virtual bool LocatorVacio() const = 0;  // txtLocator = ""
  virtual void PonerNombre(const std::string& nombre) = 0;  // txtNombre

  // --- automatic QSO ---
  // Times are seconds since 1970 (UTC) of the computer's clock, taken when
  // the decode or the report arrived. Frequency texts are compared exactly:
  // callers remove their blanks.
  // A station this station decoded, with the locator the spot server gave,
  // and the distance with its unit ("1865 km"); it is entered at its dial
  // in whole kHz.
  virtual void AnotarDecodificado(const Decode& d, const std::string& distancia) = 0;
  // A report of this station sent by another one through the spot network:
  // the reporting callsign, the frequency text of the report line, and the
  // signal report it gives ("-15 dB").
  virtual void AnotarReporte(const std::string& indicativo, const std::string& frecuencia, int64_t hora,
                             const std::string& informe) = 0;

  // --- outside loggers ---
  virtual bool IniciarDXKeeper() = 0;  // Iniciar_DXKeeper(0) = 1
  virtual bool ChkDXKeeper() const = 0;
  virtual bool ChkTolvar() const = 0;
  virtual void ComandoDXKeeper(const std::string& comando) = 0;
  virtual void Portapapeles(const std::string& texto) = 0;
};

// What the logbook tells the station.
struct ContactoGuardado {
  std::string indicativo;
  double mhz = 0;
};

class EventosLogbook {
 public:
  virtual ~EventosLogbook() = default;
  // A contact went into the log: worked-before marks may change.
  virtual void ContactoAnotado(const ContactoGuardado& c) = 0;
};

class NullLogbook : public Logbook {
 public:
  bool CargarCtyDat(const std::string&) override { return true; }
  void CargarLogADIF() override {}
  void LeerLog() override {}
  bool TrabajadoEnBanda(const std::string&, double) const override { return false; }
  std::string DirectorioADIF() const override { return {}; }
  void ComprobarArchivoADIF() override {}
  void VaciarCamposQSO(bool) override {}
  void EscribirFechaQSO(const std::string&) override {}
  void EscribirFrecuenciaQSO(const std::string&) override {}
  void PotenciaQSO(const std::string&) override {}
  std::string CallsignQSO() const override { return {}; }
  void ActualizarCamposADIF() override {}
  void MostrarQSO() override {}
  void BorrarDestino() override {}
  void ActualizarCamposADIFDestino(const std::string&, const std::string&) override {}
  bool LocatorVacio() const override { return true; }
  void PonerNombre(const std::string&) override {}
  void AnotarDecodificado(const Decode&, const std::string&) override {}
  void AnotarReporte(const std::string&, const std::string&, int64_t, const std::string&) override {}
  bool IniciarDXKeeper() override { return false; }
  bool ChkDXKeeper() const override { return false; }
  bool ChkTolvar() const override { return false; }
  void ComandoDXKeeper(const std::string&) override {}
  void Portapapeles(const std::string&) override {}
};

}  // namespace zirko
