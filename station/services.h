// What the station window asks of the subsystems around it: the settings
// store, the receive and transmit chains, the logbook, the spot networks and
// remote operation. Each owner implements its interface; the Null classes
// stand in until that owner is attached.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zirko {

// What the display settings reader writes into the main window.
class PantallaPrincipal {
 public:
  virtual ~PantallaPrincipal() = default;
  // Puts a text on the dial; the dial hook runs when the text changes.
  virtual void EscribirDial(const std::string& khz) = 0;
  virtual std::string TextoDial() const = 0;
  virtual void mnuResolucion_Click(int indice) = 0;
};

// Settings readers and writers (settings store).
class ServiciosAjustes {
 public:
  virtual ~ServiciosAjustes() = default;
  // Settings path, folder and active profile; false when the program must
  // end here (another running copy owns the settings file).
  virtual bool IniciarConfiguracion() = 0;
  virtual int NumeroUsuario() const = 0;    // 1..8 (0 or missing reads as 1)
  virtual std::string NombrePerfil(int i) const = 0;  // frmPerfiles.txtProfiles(i)
  virtual void LeerPuertosCOM() = 0;
  virtual void LeerTransverter() = 0;
  virtual void LeerRig() = 0;
  virtual void LeerPantalla() = 0;
  virtual std::string UltimaFrecuencia() const = 0;  // sUltimaFrecuencia
  virtual void LeerTipoWaterfall() = 0;
  virtual void GuardarLog() = 0;
  virtual void LeerRemoto() = 0;
  virtual void GuardarRig() = 0;
  virtual void GuardarRemoto() = 0;
  virtual void GuardarPantalla() = 0;
  virtual void GuardarNumeroUsuario() = 0;
  virtual void GuardarTipoWaterfall() = 0;
  virtual void GuardarVolumenTX() = 0;
  virtual void GuardarVolumenAF() = 0;
  virtual void GuardarPuertosCOM() = 0;
  virtual void GuardarBeacon() = 0;
  // A web address kept in the settings ("" when none is stored).
  virtual std::string Direccion(const std::string& /*clave*/) const { return {}; }
  // The profile menu's switch up to CambiarUsuario: check mark, menu caption,
  // sections saved and loaded; false when refused.
  virtual bool CambiarUsuario(int /*perfil*/) { return true; }
};

// An empty settings file: every default, nothing stored.
class NullAjustes : public ServiciosAjustes {
 public:
  void SetPantalla(PantallaPrincipal* p) { pantalla_ = p; }
  bool IniciarConfiguracion() override { return true; }
  int NumeroUsuario() const override { return 1; }
  std::string NombrePerfil(int) const override { return "Vacio"; }
  void LeerPuertosCOM() override {}
  void LeerTransverter() override {}
  void LeerRig() override {}
  void LeerPantalla() override {
    if (!pantalla_) return;
    pantalla_->EscribirDial("136.0");
    pantalla_->mnuResolucion_Click(1);
  }
  std::string UltimaFrecuencia() const override { return "136.0"; }
  void LeerTipoWaterfall() override {}
  void GuardarLog() override {}
  void LeerRemoto() override {}
  void GuardarRig() override {}
  void GuardarRemoto() override {}
  void GuardarPantalla() override {}
  void GuardarNumeroUsuario() override {}
  void GuardarTipoWaterfall() override {}
  void GuardarVolumenTX() override {}
  void GuardarVolumenAF() override {}
  void GuardarPuertosCOM() override {}
  void GuardarBeacon() override {}

 private:
  PantallaPrincipal* pantalla_ = nullptr;
};

// The modem's steps that the station's timers and start run.
class ServiciosModem {
 public:
  virtual ~ServiciosModem() = default;
  virtual void LlenarTablasFiltros() = 0;  // the decimation chain's coefficient tables
  virtual void IniciarTablasCodigo() = 0;
  virtual void CicloRX() = 0;              // one receive step
  virtual void AbrirEntradaAudio() = 0;
  virtual void CerrarEntradaAudio() = 0;
  virtual void CerrarSalidaAudio() = 0;
  virtual float NivelPico() const = 0;     // sngNivelPico
  virtual void BorrarNivelPico() = 0;
  virtual void TickTonoPiloto() = 0;
  virtual void TickTX() = 0;
  virtual void TickTonoTest() = 0;
  virtual bool SilencioWaveOut() = 0;      // LeerSilencioWaveOut(0)
  virtual int32_t VolumenWaveOut() = 0;    // LeerVolumenWaveOut(0)
  virtual void MostrarNivelTX(int32_t v) = 0;
  virtual int32_t VolumenTX() const = 0;   // lVolumenTX
  virtual int32_t VolumenRX() const = 0;   // lVolumenRX
  // bMotivoParadaTX := motivo (2 stop requested, 3 SWR protection).
  virtual void PedirParada(uint8_t motivo) = 0;
  // When the receive chain runs its step on timers of its own, starting
  // reception and switching tmrRX go there and these return true; otherwise
  // the scheduler's tmrRX runs CicloRX.
  virtual bool IniciarRecepcion() { return false; }
  virtual bool ActivarPasoRX(bool) { return false; }
  // The transmitter: bModoTune, the start of a message or of the tune tone
  // (false when it could not start), the normal end, and the mixer.
  virtual uint8_t ModoTune() const { return 0; }
  virtual void SetModoTune(uint8_t) {}
  virtual bool IniciarTransmision() { return false; }
  virtual bool IniciarTonoTest() { return false; }
  virtual void FinTransmision() {}
  virtual void PrepararMixer() {}             // PrepararMixer(0)
  virtual void FijarNivelRX(int /*nivel*/) {}
  virtual void QuitarSilencioWaveOut() {}
};

class NullModemServicios : public ServiciosModem {
 public:
  void LlenarTablasFiltros() override {}
  void IniciarTablasCodigo() override {}
  void CicloRX() override {}
  void AbrirEntradaAudio() override {}
  void CerrarEntradaAudio() override {}
  void CerrarSalidaAudio() override {}
  float NivelPico() const override { return 0; }
  void BorrarNivelPico() override {}
  void TickTonoPiloto() override {}
  void TickTX() override {}
  void TickTonoTest() override {}
  bool SilencioWaveOut() override { return false; }
  int32_t VolumenWaveOut() override { return 0; }
  void MostrarNivelTX(int32_t) override {}
  int32_t VolumenTX() const override { return 0; }
  int32_t VolumenRX() const override { return 0; }
  void PedirParada(uint8_t) override {}
};

// Logbook: country table, ADIF log, QSO window, outside loggers.
class ServiciosLog {
 public:
  virtual ~ServiciosLog() = default;
  virtual void CargarCtyDat(const std::string& ruta) = 0;
  virtual void CargarLogADIF() = 0;
  virtual void VaciarCamposQSO(bool con_callsign) = 0;  // frmQSO entry fields := ""
  virtual void EscribirFechaQSO(const std::string& fecha) = 0;  // frmQSO.txtFecha
  virtual void EscribirFrecuenciaQSO(const std::string& khz) = 0;  // frmQSO.txtFrecuencia
  virtual std::string CallsignQSO() const = 0;         // frmQSO.txtCallsign
  virtual bool IniciarDXKeeper() = 0;                  // Iniciar_DXKeeper(0) = 1
  virtual bool ChkDXKeeper() const = 0;
  virtual bool ChkTolvar() const = 0;
  virtual void ComandoDXKeeper(const std::string& comando) = 0;
  virtual void Portapapeles(const std::string& texto) = 0;
  virtual bool TrabajadoEnBanda(const std::string& /*indicativo*/, double /*mhz*/) const { return false; }
  virtual void LeerLog() {}
  virtual void ActualizarCamposADIF() {}
  virtual void MostrarQSO() {}                     // frmQSO shown
  virtual std::string DirectorioADIF() const { return {}; }  // frmQSO.lblDirectorioADIF
  virtual void ComprobarArchivoADIF() {}           // ModificarArchivoADIF with an empty record
  virtual void PotenciaQSO(const std::string& /*texto*/) {}  // frmQSO.txtPower
};

class NullLog : public ServiciosLog {
 public:
  void CargarCtyDat(const std::string&) override {}
  void CargarLogADIF() override {}
  void VaciarCamposQSO(bool) override {}
  void EscribirFechaQSO(const std::string&) override {}
  void EscribirFrecuenciaQSO(const std::string&) override {}
  std::string CallsignQSO() const override { return {}; }
  bool IniciarDXKeeper() override { return false; }
  bool ChkDXKeeper() const override { return false; }
  bool ChkTolvar() const override { return false; }
  void ComandoDXKeeper(const std::string&) override {}
  void Portapapeles(const std::string&) override {}
};

// Spot server, DX cluster and PSK Reporter.
class ServiciosSpots {
 public:
  virtual ~ServiciosSpots() = default;
  virtual void EnviarAlServidor(int tipo, const std::string& a = {}) = 0;
  virtual void EnviarSpotPublico() = 0;
  virtual void IniciarPSKReporter() = 0;   // may throw; the tick only stops
  virtual void RefrescarPSKReporter() = 0;
  virtual void InformarPSKReporter() = 0;
  virtual void ConectarCluster() = 0;
  virtual void LoginCluster() = 0;
  virtual void ActualizarLedsServidor() = 0;
  virtual int EstadoServidor() const = 0;  // bEstadoServidor
  virtual void SetEstadoServidor(int e) = 0;
  virtual bool ServidorConectado() const = 0;  // WinsockIndicativos state 7
  virtual void EnviarLineaPendienteCluster() = 0;  // sLineaReportePendiente on the cluster socket
  virtual void CerrarSockets() = 0;  // WinsockIndicativos, then WinsockCluster
  // The dial text in the internal-spot and cluster-spot windows.
  virtual void FrecuenciaVentanasSpot(const std::string& /*khz*/) {}
  // frmSpotCluster (cluster true) or frmSpotInterno shown with the dial and the callsign.
  virtual void MostrarFormularioSpot(bool /*cluster*/, const std::string& /*khz*/, int32_t /*color*/,
                                     const std::string& /*indicativo*/) {}
  virtual void VoacapArea(const std::string& /*camino*/, int /*banda*/) {}
  virtual void VoacapPuntoAPunto(const std::string& /*camino*/) {}
  virtual void CerrarCluster() {}  // WinsockCluster closed
};

class NullSpots : public ServiciosSpots {
 public:
  void EnviarAlServidor(int, const std::string&) override {}
  void EnviarSpotPublico() override {}
  void IniciarPSKReporter() override {}
  void RefrescarPSKReporter() override {}
  void InformarPSKReporter() override {}
  void ConectarCluster() override {}
  void LoginCluster() override {}
  void ActualizarLedsServidor() override {}
  int EstadoServidor() const override { return estado; }
  void SetEstadoServidor(int e) override { estado = e; }
  bool ServidorConectado() const override { return false; }
  void EnviarLineaPendienteCluster() override {}
  void CerrarSockets() override {}
  int estado = 0;
};

// Remote operation.
class ServiciosRemoto {
 public:
  virtual ~ServiciosRemoto() = default;
  virtual bool RemotoCliente() const = 0;   // bRemotoCliente
  virtual bool RemotoServidor() const = 0;  // bRemotoServidor
  virtual void EnviarPTTAlServidor(const std::string& t) = 0;
  virtual void EnviarTXRXAlServidor() = 0;
  virtual void EnviarMedidasAlCliente(const std::string& t) = 0;
  virtual void EnviarValorIndicadorAlCliente(int k, float v) = 0;
  virtual void EnviarTextoIndicadorAlCliente(int k, const std::string& t) = 0;
  virtual void EnviarColorIndicadorAlCliente(int k, int codigo) = 0;
  virtual void DetenerVigilancia() = 0;  // tmrControlarConexionCliente/Servidor off
  virtual void CerrarSockets() = 0;      // server, client, address lookup, two port tests
  // optLocal selected and the link LED imgLedVerde hidden.
  virtual bool ClienteSinEnlace() const { return false; }
  virtual void EnviarFrecuenciaAlServidor(const std::string& /*khz*/) {}
  virtual void ReiniciarEnvioFrecuenciaAlCliente() {}  // tmrMargenEnvioFrecuenciaAlCliente: 600 ms, restarted
  virtual void EnviarPulsacionAlServidor(const std::string& /*codigo*/, const std::string& /*s*/) {}
  virtual void EnviarPulsacionAlCliente(const std::string& /*codigo*/, const std::string& /*s*/) {}
  virtual bool BandaPermitidaRemoteSwitch() const { return true; }
  virtual void EnviarPotenciaAlServidor(int /*valor*/) {}
  // Message 10: the power bar's maximum ("1"), minimum ("2") and value ("3").
  virtual void EnviarMensaje10AlCliente(const std::string& /*texto*/, uint8_t /*valor*/) {}
  virtual int UnidadPotenciaRemota() const { return 0; }  // bUnidadPotenciaRemota
  virtual void EnviarTuneAlServidor() {}
  virtual void EnviarConmutadorBandasAlCliente(const std::string& /*parte*/) {}
  virtual std::string UsuarioRemoto() const { return {}; }  // sUsuarioRemoto
  virtual void ReenviarUsuarioAlServidor() {}  // tmrEnviarUsuarioAlServidor: 500 ms, enabled
};

class NullRemoto : public ServiciosRemoto {
 public:
  bool RemotoCliente() const override { return cliente; }
  bool RemotoServidor() const override { return servidor; }
  void EnviarPTTAlServidor(const std::string&) override {}
  void EnviarTXRXAlServidor() override {}
  void EnviarMedidasAlCliente(const std::string&) override {}
  void EnviarValorIndicadorAlCliente(int, float) override {}
  void EnviarTextoIndicadorAlCliente(int, const std::string&) override {}
  void EnviarColorIndicadorAlCliente(int, int) override {}
  void DetenerVigilancia() override {}
  void CerrarSockets() override {}
  bool cliente = false, servidor = false;
};

// The beacon timer window.
class ServiciosBeacon {
 public:
  virtual ~ServiciosBeacon() = default;
  virtual int TiempoBeacon() const = 0;
  virtual void MostrarTiempoBeacon(int segundos) = 0;
  virtual void CalcularTiempoBeacon() = 0;
};

class NullBeacon : public ServiciosBeacon {
 public:
  int TiempoBeacon() const override { return 600; }
  void MostrarTiempoBeacon(int) override {}
  void CalcularTiempoBeacon() override {}
};

}  // namespace zirko
