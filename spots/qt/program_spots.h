// The spot networks as the running program attaches them: the station's
// `Spots` commands go to the spot server client, the cluster client and the
// report sending; what they need of the station comes from the functions the
// program fills in, and what they raise goes back through `EventosSpots` and
// those functions. The station's own socket controls stay idle: the links
// are the clients' own.
//
// Until the incoming chat lines are taken apart into message rows, a received
// chat, report or public-spot text ("ZIRKO de ...") is shown as it is in the
// internet-spots pane; other lines are not shown.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "logbook/qso_targets.h"
#include "spots/qt/spot_networks.h"
#include "spots/spots.h"

namespace zirko {

class SpotsDelPrograma : public Spots, public SpotsQSO, private EstacionSpots, private AvisosSpots {
 public:
  struct Fuentes {
    std::function<DatosPropios()> datos;
    std::function<std::string()> dial;
    std::function<void(const std::string&)> escribir_dial;
    std::function<std::string()> etiqueta_modo;
    std::function<bool()> beacon_on;
    std::function<std::string()> periodo_beacon;
    std::function<bool()> transmision_reciente;  // tmrSWL runs
    std::function<bool()> cat_activo;
    std::function<bool()> remoto_servidor;
    std::function<std::string()> usuario_remoto;
    std::function<std::vector<int32_t>()> frecuencias_llamada;
    std::function<bool()> esperando_decodificado;  // tmrProcesarFinal runs
    // The new-version box; true when the operator chose to download.
    std::function<bool(const std::string&)> preguntar_descarga;
    std::function<void(const std::string&)> abrir_pagina;
    std::function<void(LedServidor)> leds;
    std::function<void(const std::string&, const std::string&, const std::string&)> datos_qso;
    // A key of section "Direcciones"; read at the first connection.
    std::function<std::string(const std::string&)> direccion;
  };

  SpotsDelPrograma(TimerDriver& reloj, MessageBoxes& cajas, Fuentes f);

  // What is raised back; nothing until it is set.
  void SetEventos(EventosSpots* e) { eventos_ = e; }
  RedesSpots& redes() { return redes_; }

  // Spots
  void EnviarAlServidor(uint8_t tipo, const std::string& t1, const std::string& t2, const std::string& t3,
                        const std::string& t4) override;
  RespuestaDecodificado& Decodificado() override;
  int EstadoServidor() const override;
  void SetEstadoServidor(int e) override;
  bool ServidorConectado() const override;
  void ActualizarLedsServidor() override;
  void ProcesarMensajeServidor(const std::string& texto) override;
  void DespacharMensajeServidor() override;
  void EnviarSpotPublico() override;
  void ArmarFalsoSpot(const std::string& indicativo) override;
  void EnviarReporteAutomatico(const TipoModo& modo, const std::string& indicativo, const std::string& km,
                               const std::string& snr, const std::string& potencia,
                               const std::string& antena) override;
  void ProcesarLineaSpot(const std::string& texto) override;
  void ConectarCluster() override;
  void LoginCluster() override;
  void CerrarCluster() override;
  void EnviarLineaPendienteCluster() override;
  void CerrarSockets() override;
  void IniciarPSKReporter() override {}
  void RefrescarPSKReporter() override {}
  void InformarPSKReporter() override;
  void ReportarPSKReporter(const std::string&, const std::string&, const std::string&, const std::string&,
                           const std::string&, const std::string&, const std::string&, float) override {}
  void FrecuenciaVentanasSpot(const std::string&) override {}
  void MostrarFormularioSpot(bool, const std::string&, int32_t, const std::string&) override {}
  void CallsignSpotInterno(const std::string&) override {}
  void VoacapArea(const std::string&, int) override {}
  void VoacapPuntoAPunto(const std::string&) override {}

  // SpotsQSO: the QSO form's export.
  bool ClusterConectado() const override;
  bool EnviarSpotCluster(const std::string& indicativo, const std::string& khz,
                         const std::string& comentario) override;
  bool AnunciarQSO(const std::string& indicativo, const std::string& nombre, const std::string& qth,
                   const std::string& locator) override;

 private:
  // EstacionSpots
  DatosPropios Datos() const override;
  std::string TextoDial() const override;
  void EscribirDial(const std::string& khz) override;
  std::string EtiquetaModo() const override;
  bool BeaconON() const override;
  std::string PeriodoBeacon() const override;
  bool TransmisionReciente() const override;
  bool CATActivo() const override;
  bool RemotoServidor() const override;
  std::string UsuarioRemoto() const override;
  std::vector<int32_t> FrecuenciasLlamada() const override;
  bool EsperandoDecodificado() const override;
  // AvisosSpots
  void LineaSpot(const std::string& texto) override;
  void LedsServidor(LedServidor estado) override;
  void DatosQSO(const std::string& nombre, const std::string& qth, const std::string& locator) override;
  void ReportarPSKReporter(const InformePSKPropio&) override {}
  bool PreguntarDescarga(const std::string& prompt) override;
  void AbrirPagina(const std::string& url) override;

  void LeerDirecciones();

  EventosSpots* eventos_ = nullptr;
  Fuentes f_;
  bool direcciones_leidas_ = false;
  RedesSpots redes_;
};

}  // namespace zirko
