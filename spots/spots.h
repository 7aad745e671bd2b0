// The spot and reporting networks as the rest of the station sees them: the
// program's spot server (queries, the answer about a decoded station, the
// messages it sends), the DX cluster, PSK Reporter, the send-spot forms and
// VOACAP. The spots subsystem implements `Spots` and raises `EventosSpots`
// (given to it when it is built) back to the station; `NullSpots` stands in
// where none is given: it sends nothing and the server never answers.
#pragma once

#include <cstdint>
#include <string>

#include "logbook/qso_networks.h"
#include "modem/submodes.h"
#include "radio/decode.h"
#include "settings/station_networks.h"
#include "spots/station_view.h"

namespace zirko {

// The station-data window's and the QSO form's requests (StationNetworks,
// QsoNetworks) are part of it.
class Spots : public virtual StationNetworks, public virtual QsoNetworks {
 public:
  // --- spot server ---
  // Each request is queued for the spot server (connecting first when
  // needed). SendStationData (StationNetworks) sends the station data.
  // Asks for a decoded station's locator, power and antenna; the answer
  // comes back as EventosSpots::AnswerAboutDecoded.
  virtual void AskAboutDecoded(const std::string& indicativo) = 0;
  // Tells that this station transmits.
  virtual void AnnounceTransmitting() = 0;
  virtual bool ServidorConectado() const = 0;  // WinsockIndicativos state 7
  // The station data once the program's start is over (a moment later).
  virtual void ConexionInicialServidor() = 0;
  // The QSO form's callsign, 650 ms after it last changed: its name, QTH
  // and locator are asked for when it is a valid callsign; otherwise an
  // answer state "answered" turns "no data".
  virtual void ConsultarCallsignQSO(const std::string& indicativo) = 0;
  virtual void ActualizarLedsServidor() = 0;
  // A message starts: its public spot goes out 1.5 s later.
  virtual void EnviarSpotPublico() = 0;
  // Opens the window in which a spot of this callsign counts as false.
  virtual void ArmarFalsoSpot(const std::string& indicativo) = 0;
  // The automatic report spot of a decoded station (sent only while the dial
  // stands on a calling frequency), with its distance ("1865 km", or "").
  virtual void EnviarReporteAutomatico(const TipoModo& modo, const Decode& d, const std::string& km) = 0;
  // AnunciarQSO (QsoNetworks): message "006", a logged contact.

  // --- DX cluster (ConectarCluster, CerrarCluster: StationNetworks;
  // ClusterConectado, EnviarSpotCluster: QsoNetworks) ---
  virtual void CerrarSockets() = 0;  // WinsockIndicativos, then WinsockCluster

  // --- PSK Reporter ---
  // Starts the reporter a moment later, once the program's start is over.
  virtual void IniciarPSKReporter() = 0;
  // InformarPSKReporter (StationNetworks): the own station again.
  // A heard station, from this station (callsign, locator), with the
  // sub-mode and SNR bar as the antenna text and the program's version.
  virtual void ReportarPSKReporter(const Decode& d, const std::string& propio, const std::string& locator_propio,
                                   const std::string& antena, const std::string& version) = 0;

  // --- forms and VOACAP ---
  // The dial text in the internal-spot and cluster-spot windows.
  virtual void FrecuenciaVentanasSpot(const std::string& khz) = 0;
  // frmSpotCluster (cluster true) or frmSpotInterno shown with the dial, its
  // back colour and the callsign.
  virtual void MostrarFormularioSpot(bool cluster, const std::string& khz, int32_t color,
                                     const std::string& indicativo) = 0;
  // frmSpotInterno.txtCallsign, the form left as it is shown.
  virtual void CallsignSpotInterno(const std::string& indicativo) = 0;
  virtual void VoacapArea(const std::string& camino, int banda) = 0;
  virtual void VoacapPuntoAPunto(const std::string& camino) = 0;
};

// What the spot networks tell the station.
struct LineaSpot {
  int panel = 0;  // 0 received spots, 1 internet spots
  std::string texto;
  int32_t color = 0;  // &HBBGGRR
};

class EventosSpots {
 public:
  virtual ~EventosSpots() = default;
  // A spot or chat line for the station's panes.
  virtual void LineaRecibida(const LineaSpot& l) = 0;
  // The spot server answered about the decoded station being reported.
  virtual void AnswerAboutDecoded(const RespuestaDecodificado& answer) = 0;
};

class NullSpots : public Spots, public NullStationNetworks, public NullQsoNetworks {
 public:
  void AskAboutDecoded(const std::string&) override {}
  void AnnounceTransmitting() override {}
  bool ServidorConectado() const override { return false; }
  void ConexionInicialServidor() override {}
  void ConsultarCallsignQSO(const std::string&) override {}
  void ActualizarLedsServidor() override {}
  void EnviarSpotPublico() override {}
  void ArmarFalsoSpot(const std::string&) override {}
  void EnviarReporteAutomatico(const TipoModo&, const Decode&, const std::string&) override {}
  void CerrarSockets() override {}
  void IniciarPSKReporter() override {}
  void ReportarPSKReporter(const Decode&, const std::string&, const std::string&, const std::string&,
                           const std::string&) override {}
  void FrecuenciaVentanasSpot(const std::string&) override {}
  void MostrarFormularioSpot(bool, const std::string&, int32_t, const std::string&) override {}
  void CallsignSpotInterno(const std::string&) override {}
  void VoacapArea(const std::string&, int) override {}
  void VoacapPuntoAPunto(const std::string&) override {}
};

}  // namespace zirko
