// Rig control as the station sees it, over the CAT engine: the façade `Rig`
// for a rig driven by CAT (or keyed by VOX when CAT is not chosen), raising
// `EventosRig` for the dial and the CAT box and a callback for the power bar.
#pragma once

#include <functional>

#include "radio/station_state.h"
#include "rig/cat_link.h"
#include "rig/keying.h"
#include "rig/rig.h"

namespace zirko {

// A power-setting reading told to the remote client that operates this
// station: the bar's maximum, minimum and value (message 10, one byte each,
// held to 0..255), then the measure "11". Nothing for a local station.
void AvisarBarraPotencia(StationState& estado, const civ::BarraPotencia& b);

// A USB SDR as the rig (frmRig.optSDR): whether it is chosen, its board's
// link, and its tuning.
class EnlaceSDRRig {
 public:
  virtual ~EnlaceSDRRig() = default;
  virtual bool Seleccionado() const = 0;
  virtual bool EnLinea() const = 0;      // lblStatusSDR green
  virtual bool Transmite() const = 0;    // the chosen type's code is 2
  virtual void FrecuenciaSDR(int32_t hz, uint8_t recibir) = 0;
};

class RigCAT : public Rig, private EventosCAT {
 public:
  RigCAT(TimerDriver& reloj, PuertoSerie& puerto, const TablaEmisoras& tabla, EventosRig& eventos);

  MotorCAT& Motor() { return motor_; }
  void SetSDR(EnlaceSDRRig* sdr) { sdr_ = sdr; }
  const MotorCAT& Motor() const { return motor_; }
  // PTT and CW keying; its ports (comPTT, comCW), the remote neighbour and
  // the message boxes are given once the program has them.
  Manipulador& Manipulacion() { return manipulador_; }
  const Manipulador& Manipulacion() const { return manipulador_; }
  // The PTT method chosen (the keying and the engine's frequency commands).
  void ElegirMetodo(MetodoPTT m);

  // The sound card's transmit level in percent (FijarNivelTX).
  std::function<void(int)> fijar_nivel_tx;
  // The power bar after a power-setting answer (range and upside-down value).
  std::function<void(const civ::BarraPotencia&)> al_leer_potencia;
  // A rig has come on line: the AF gain bar and the power bar of its set-up.
  std::function<void(const ControlesEmisora&)> al_encontrar;
  // The setup window's SWR protection option shown or hidden by the readings.
  std::function<void(bool)> al_opcion_swr;
  // The setup window's status label and detected-port caption.
  std::function<void(zirko::EstadoCAT, const std::string&)> al_cambiar_estado;
  // sTextoPuertoNoExiste, of the interface language: the saved CAT port's
  // box reads its path followed by this text.
  std::string texto_puerto_no_existe = " does not exist or already used by another program";

  // ManipulacionRig
  bool ActivarPTT() override { return manipulador_.ActivarPTT(); }
  InicioPTT ActivarPTTYSeguir(std::function<void(bool)> listo) override {
    return manipulador_.ActivarPTT(std::move(listo));
  }
  void DesactivarPTT() override { manipulador_.DesactivarPTT(); }
  bool PTTActivo() const override { return manipulador_.PTTActivo(); }
  bool PulsarCW() override { return manipulador_.PulsarCW(); }
  void SoltarCW() override { manipulador_.SoltarCW(); }
  bool CWPorLinea() const override { return manipulador_.Elecciones().cw; }
  void BloquearControles(bool mensaje) override;
  void DesbloquearControles() override;
  void ComprobarLineasPuertos() override { manipulador_.ComprobarLineasPuertos(); }
  void CerrarPuertosTransmision() override { manipulador_.CerrarPuertosTransmision(); }
  void BorrarContadorSWRAlto() override { contador_swr_ = 0; }
  bool ProteccionSWR() const override { return motor_.Configuracion().opciones.proteccion_swr; }

  // EnlaceCAT
  EstadoEnlace EstadoCAT() const override;
  bool CATSeleccionado() const override { return motor_.Configuracion().cat_seleccionado; }
  // The SDR method of the rig window, or the USB board's own choice.
  bool SDRSeleccionado() const override {
    return manipulador_.Elecciones().metodo == MetodoPTT::SDR || (sdr_ && sdr_->Seleccionado());
  }
  bool EnlaceActivo() const override {
    return (CATSeleccionado() && motor_.EnLinea()) || (SDRSeleccionado() && sdr_ && sdr_->EnLinea());
  }
  void FrecuenciaSDR(int32_t hz, uint8_t recibir) override {
    if (SDRSeleccionado() && sdr_) sdr_->FrecuenciaSDR(hz, recibir);
  }
  int32_t FrecuenciaHaciaTransverter(int32_t hz) const override;
  void DialCambiado(int32_t hz) override { motor_.SetDial(hz); }
  void SeleccionarAntena(const std::string& banda) override { motor_.SeleccionarAntena(banda); }
  void EstablecerFrecuencia(int32_t hz) override;
  void SintonizadorOn() override { motor_.SintonizadorOn(); }
  void SintonizadorOff() override { motor_.SintonizadorOff(); }
  void Sintonizar() override;
  void GananciaAF(int valor_barra) override;
  // The model's power command; under the SDR method with a transmitting
  // board, the sound card's transmit level (fijar_nivel_tx) instead.
  void EstablecerPotencia(int valor) override;
  bool PotenciaRetenida() const override { return motor_.RetencionPotencia(); }
  // Shutdown: the model's exit command into its slot; SetCerrandoPrograma
  // then drains the slots (PTT off first, the exit command, at most 3 s).
  void PonerComandoSalida() override;
  void DesactivarPTTCAT() override { motor_.DesactivarPTT(); }
  void SetCerrandoPrograma() override;
  bool SondeosActivos() const override { return drenando_; }
  void DetenerTemporizadores() override { motor_.DesconectarEmisora(); }

  CapacidadesRig Capacidades() const override;
  void MostrarVentana() override {
    if (al_mostrar_ventana) al_mostrar_ventana();
  }
  // The rig window shown (the CAT box, the Rig menu) and its controls locked
  // while a transmission runs.
  std::function<void()> al_mostrar_ventana;
  std::function<void(bool bloquear, bool mensaje)> al_bloquear_controles;
  MetodoRemoto MetodoActual() const override;
  // The rig window's option click for a method; without a window, the method alone.
  void ElegirMetodoPTT(MetodoRemoto m) override;
  std::function<void(MetodoPTT)> al_elegir_metodo;
  // The transverter window's oscillators; with the link up the rig is tuned
  // again to the dial it holds, through the new translation.
  void CambiarOsciladores(const Osciladores& o);

 private:
  // EventosCAT
  void EstadoCambiado(zirko::EstadoCAT e, const std::string& detalle) override;
  void DialLeido(int64_t hz) override;
  void PotenciaLeida(const civ::BarraPotencia& b) override;
  void ControlesEncontrada(const ControlesEmisora& c) override;
  void OpcionSWR(bool mostrar) override;
  void SWRLeido(bool alta) override;
  void Squelch(bool mostrar) override { eventos_.SquelchLeido({mostrar}); }
  // The saved port is missing or held: its box, with who holds it when we
  // can see that; the link shows "RIG NOT FOUND" and no scan starts.
  void PuertoNoExiste(const std::string& ruta) override;
  void PuertoAjeno(const std::string& ruta, bool otro_dispositivo) override;

  EventosRig& eventos_;
  MotorCAT motor_;
  EnlaceSDRRig* sdr_ = nullptr;
  Manipulador manipulador_;
  bool en_linea_ = false;
  bool drenando_ = false;
  int contador_swr_ = 0;
};

}  // namespace zirko
