// The spot networks as the running program attaches them: the station's
// `Spots` commands go to the spot server client, the cluster client and the
// report sending; what they need of the station comes from the functions the
// program fills in, and what they raise goes back through `EventosSpots` and
// those functions. The station's own socket controls stay idle: the links
// are the clients' own.
//
// A received chat, report or public-spot text ("ZIRKO de ...") and this
// station's own, echoed, are read by ProcesarLineaSpot and shown in the
// message rows; reports also go to the internet-spots pane and, about this
// station, to the automatic-QSO detection. Other lines are not shown.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "logbook/logbook.h"
#include "spots/message_rows.h"
#include "spots/psk_reporter.h"
#include "spots/qt/spot_forms.h"
#include "spots/qt/spot_networks.h"
#include "spots/qt/voacap_window.h"
#include "spots/spots.h"
#include "spots/voacap.h"
#include "ui/ui.h"

namespace zirko {

class SpotsDelPrograma : public Spots,
                         private EstacionSpots,
                         private AvisosSpots,
                         private VistaFilasMensajes {
 public:
  struct Fuentes {
    std::function<DatosPropios()> datos;
    std::function<int32_t()> dial_hz;
    std::function<std::string()> dial;  // the dial's text, for the forms and the chat lines
    std::function<void(const std::string&)> escribir_dial;
    std::function<std::string()> etiqueta_modo;
    std::function<bool()> beacon_on;
    std::function<std::string()> periodo_beacon;
    std::function<bool()> transmision_reciente;  // tmrSWL runs
    std::function<bool()> cat_activo;
    const RemoteSide* remoto = nullptr;  // the remote link; none: a local station
    std::function<std::vector<int32_t>()> frecuencias_llamada;
    std::function<bool()> esperando_decodificado;  // tmrProcesarFinal runs
    // The new-version box; true when the operator chose to download.
    std::function<bool(const std::string&)> preguntar_descarga;
    std::function<void(const std::string&)> abrir_pagina;
    std::function<void(LedServidor)> leds;
    std::function<void(const std::string&, const std::string&, const std::string&)> datos_qso;
    // A key of section "Direcciones"; read at the first connection.
    std::function<std::string(const std::string&)> direccion;
    std::function<std::string()> archivo_ajustes;  // the settings file's path
    // What the message rows need: the miles option, the clock, the
    // country table, the log and chkAllSpots.
    std::function<bool()> millas;
    std::function<std::string()> hora_utc;     // "hhmm"
    std::function<int64_t()> ahora;            // seconds since 1970; the computer's clock when unset
    std::function<std::string(const std::string&)> pais;
    std::function<bool(const std::string&)> pais_en_log;
    std::function<bool(const std::string&, double)> trabajado;
    std::function<bool()> todos_los_spots;
    // The send-spot windows' stored position.
    std::function<void(VentanaColocable&)> leer_posicion, guardar_posicion;
    // The main window, whose menu bar the send-spot windows keep clear of.
    std::function<QWidget*()> principal;
    // PSK Reporter's datagrams; none are sent without it.
    SalidaDatagramas* salida_psk = nullptr;
    // VOACAP: UTCActual's year, month and hour, frmPrincipal.txtDestination,
    // frmQSO.txtLocator.
    std::function<std::array<int, 3>()> utc;
    std::function<std::string()> destino;
    std::function<std::string()> locator_qso;
  };

  SpotsDelPrograma(TimerDriver& reloj, MessageBoxes& cajas, Fuentes f);
  ~SpotsDelPrograma() override;

  // What is raised back; nothing until it is set.
  void SetEventos(EventosSpots* e) { eventos_ = e; }
  // The main window's message rows; no row is filled until they are set.
  void SetFilas(VistaFilasMensajes* v) { filas_ = v; }
  void SetAlarmas(Ui* u) { alarmas_ = u; }
  // The automatic-QSO detection; reports about this station go nowhere until set.
  void SetQSOAutomatico(Logbook* l) { autoqso_ = l; }
  RedesSpots& redes() { return redes_; }
  // The send-spot windows, built (hidden) at the first call.
  frmSpotInterno& spot_interno();
  frmSpotCluster& spot_cluster();
  // frmVoacap, built once on the main window with the settings (none: the
  // boxes keep their initial texts).
  frmVoacap& CrearVentanaVoacap(QWidget* padre, SettingsStore* store);

  // Spots
  void SendStationData() override;
  void AskAboutDecoded(const std::string& indicativo) override;
  void AnnounceTransmitting() override;
  bool ServidorConectado() const override;
  void ConexionInicialServidor() override;
  void ConsultarCallsignQSO(const std::string& indicativo) override;
  void ActualizarLedsServidor() override;
  void EnviarSpotPublico() override;
  void ArmarFalsoSpot(const std::string& indicativo) override;
  void EnviarReporteAutomatico(const TipoModo& modo, const Decode& d, const std::string& km) override;
  void ConectarCluster() override;
  void CerrarCluster() override;
  void CerrarSockets() override;
  void IniciarPSKReporter() override;
  void InformarPSKReporter() override;
  void ReportarPSKReporter(const Decode& d, const std::string& propio, const std::string& locator_propio,
                           const std::string& antena, const std::string& version) override;
  void FrecuenciaVentanasSpot(const std::string& khz) override;
  void MostrarFormularioSpot(bool cluster, const std::string& khz, int32_t color,
                             const std::string& indicativo) override;
  void CallsignSpotInterno(const std::string& indicativo) override;
  void VoacapArea(const std::string& camino, int banda) override;
  void VoacapPuntoAPunto(const std::string& camino) override;

  // The QSO form's export.
  bool ClusterConectado() const override;
  // Connected or connecting: what the remote modes' "reconnect when not
  // connected" must leave alone.
  bool ClusterEnMarcha() const;
  bool EnviarSpotCluster(const std::string& indicativo, const std::string& khz,
                         const std::string& comentario) override;
  bool AnunciarQSO(const std::string& indicativo, const std::string& nombre, const std::string& qth,
                   const std::string& locator) override;

 private:
  // EstacionSpots
  DatosPropios Datos() const override;
  int32_t DialHz() const override;
  std::string TextoDial() const override;
  void EscribirDial(const std::string& khz) override;
  std::string EtiquetaModo() const override;
  bool BeaconON() const override;
  std::string PeriodoBeacon() const override;
  bool TransmisionReciente() const override;
  bool CATActivo() const override;
  const RemoteSide& EnlaceRemoto() const override;
  std::vector<int32_t> FrecuenciasLlamada() const override;
  bool EsperandoDecodificado() const override;
  // AvisosSpots
  void LineaSpot(const std::string& texto) override;
  void LedsServidor(LedServidor estado) override;
  void DatosQSO(const std::string& nombre, const std::string& qth, const std::string& locator) override;
  void ReportarPSKReporter(const InformePSKPropio& r) override;
  void AnswerAboutDecoded(const RespuestaDecodificado& answer) override;
  bool PreguntarDescarga(const std::string& prompt) override;
  void AbrirPagina(const std::string& url) override;

  // VistaFilasMensajes
  bool FilaVisible(int fila) const override;
  std::string FrecuenciaFila(int fila) const override;
  void LlenarFila(int fila, const ContenidoFila& c) override;

  void LeerDirecciones();
  DatosVoacap DatosParaVoacap();
  void AbrirVoacap(const ConsultaVoacap& q);
  MensajesSpots::Vecinos VecinosMensajes();

  MessageBoxes& cajas_;
  EventosSpots* eventos_ = nullptr;
  VistaFilasMensajes* filas_ = nullptr;
  Ui* alarmas_ = nullptr;
  Logbook* autoqso_ = nullptr;
  Fuentes f_;
  StationState remoto_nulo_;  // a local station
  bool direcciones_leidas_ = false;
  RedesSpots redes_;
  MensajesSpots mensajes_;
  VecinosVentanasSpot vecinos_ventanas_;
  std::unique_ptr<frmSpotInterno> spot_interno_;
  std::unique_ptr<frmSpotCluster> spot_cluster_;
  NullSalidaDatagramas sin_salida_;
  ReportadorPSK psk_;
  ModuloPSKReporter modulo_psk_;
  // Owned by its parent window when it has one, else here.
  frmVoacap* voacap_ = nullptr;
  std::unique_ptr<frmVoacap> voacap_propia_;
};

}  // namespace zirko
