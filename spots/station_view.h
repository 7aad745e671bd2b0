// What the spot networks read of the rest of the station, and what they
// raise back to it. Plain values only; the station answers the queries from
// its windows and state, and shows or forwards what is raised.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "radio/dial.h"
#include "radio/station_state.h"

namespace zirko {

// The spot server's answer about a decoded station ("4##" locator "##" power
// "##" antenna). While the report of one station waits, each answer replaces
// the locator and, when it carries them, power and antenna.
struct RespuestaDecodificado {
  std::string sLocatorDecodificado;
  std::string sPotenciaDecodificado;
  std::string sAntenaDecodificado;
};

// The operator data window as typed (frmDatosEstacion).
struct DatosPropios {
  std::string indicativo, nombre, qth, locator, potencia;
  // Antennas for LF, MF, HF, VHF and UHF.
  std::array<std::string, 5> antenas;
};

class EstacionSpots : public virtual Dial {
 public:
  virtual DatosPropios Datos() const = 0;
  virtual std::string EtiquetaModo() const = 0;  // short label of the sub-mode ("Zk8")
  virtual bool BeaconON() const = 0;
  virtual std::string PeriodoBeacon() const = 0;  // the beacon window's clock caption
  // A transmission by hand within the last 30 minutes (tmrSWL runs).
  virtual bool TransmisionReciente() const = 0;
  // The rig is under CAT control with the link up.
  virtual bool CATActivo() const = 0;
  // The remote link: whether a client operates this station, and its user.
  virtual const RemoteSide& EnlaceRemoto() const = 0;
  // The calling frequencies in Hz, one per item of the band-list menu.
  virtual std::vector<int32_t> FrecuenciasLlamada() const = 0;
  // The decode report's 650 ms wait for the station data runs.
  virtual bool EsperandoDecodificado() const = 0;
};

// The answer state of the spot server, shown by the QSO form's LEDs.
enum class LedServidor { Rojo = 0, Verde = 1, Amarillo = 2 };

// The own station's record for PSK Reporter.
struct InformePSKPropio {
  std::string indicativo, indicativo_oido, locator, locator_oido, frecuencia_hz, antena, version;
  float snr = 128;
};

class AvisosSpots {
 public:
  virtual ~AvisosSpots() = default;
  // A chat, report or public-spot text, or cluster lines, to be read and shown.
  virtual void LineaSpot(const std::string& texto) = 0;
  virtual void LedsServidor(LedServidor estado) = 0;
  // The spot server's name, QTH and locator for the QSO form's callsign.
  virtual void DatosQSO(const std::string& nombre, const std::string& qth, const std::string& locator) = 0;
  virtual void ReportarPSKReporter(const InformePSKPropio& informe) = 0;
  // The spot server answered about the decoded station being reported: the
  // answer so far for that station.
  virtual void AnswerAboutDecoded(const RespuestaDecodificado& answer) = 0;
  // The new-version box (prompt, title "New version", OK relabelled
  // "Download", Cancel); true when the operator chose to download.
  virtual bool PreguntarDescarga(const std::string& prompt) = 0;
  virtual void AbrirPagina(const std::string& url) = 0;
};

}  // namespace zirko
