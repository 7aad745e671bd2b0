// modem/qt holds the modem's devices and Qt adapters (PortAudio, the ALSA
// mixer, WAV files, the audio ring and wake-ups, the waterfall picture) and
// the modem as the program runs it, here.
//
// The modem as the station runs it: the receive chain (Receptor) on a sound
// input, its level peak for the meter, and the waterfall picture it draws.
#pragma once

#include <functional>

#include <memory>

#include "modem/mixer.h"
#include "modem/qt/waterfall_image.h"
#include "modem/receiver.h"
#include "modem/sound_output.h"
#include "modem/transmitter.h"
#include "modem/modem_api.h"
#include "rig/rig.h"

namespace zirko {

class ModemDelPrograma : public ServiciosModem, public VentanaRecepcion {
 public:
  ModemDelPrograma(Modem& modem, TimerDriver& reloj, MessageBoxes& cajas, EntradaAudio& entrada,
                   SalidaAudio* salida = nullptr);
  ~ModemDelPrograma() override;

  void SetInforme(InformeDecodificacion* informe) { receptor_.SetInforme(informe); }
  void SetDispositivoEntrada(int d) { dispositivo_ = d; }
  // The list index the input is open on (after a fall-back, device 0), -1 while closed.
  int DispositivoEntradaAbierto() const { return entrada_.Abierta() ? abierto_ : -1; }
  void SetDispositivoSalida(int d) { dispositivo_salida_ = d; }
  // The window's side of the receive step.
  std::function<void(int)> IntervaloVumetroVentana;
  std::function<void()> VumetroConBloqueVentana;
  std::function<void()> HabilitarBeaconVentana;
  std::function<bool()> AFVisibleVentana;
  std::function<void()> AlDibujarWaterfall;  // a line was drawn
  std::function<void()> FinPrograma;

  Receptor& receptor() { return receptor_; }
  // The transmitter with its own step timers, and the mixer of the output
  // device; both need the sound output.
  struct PartesTX {
    TimerDriver* reloj = nullptr;
    Rig* rig = nullptr;
    EventosModem* eventos = nullptr;
    SistemaMixer* mixer = nullptr;
    std::function<AjustesSalida()> ajustes_salida;  // read for every block
  };
  void CrearTransmisor(const PartesTX& p);
  Transmisor* transmisor() { return tx_.get(); }
  MezcladorTarjeta* mezclador() { return mezclador_.get(); }
  void BorrarWaterfall() { imagen_ = WaterfallImage(1001, 161); }
  const QImage& ImagenWaterfall() const { return imagen_.Imagen(); }

  // ServiciosModem
  void AbrirEntradaAudio() override { abierto_ = entrada_.Abrir(dispositivo_); }
  void CerrarEntradaAudio() override { entrada_.Cerrar(); }
  void CerrarSalidaAudio() override {
    if (salida_) salida_->Cerrar();
  }
  float NivelPico() const override;
  void BorrarNivelPico() override;
  bool SilencioWaveOut() override { return mezclador_ && mezclador_->LeerSilencioWaveOut(0) == 1; }
  int32_t VolumenWaveOut() override {
    return mezclador_ ? static_cast<int32_t>(mezclador_->LeerVolumenWaveOut(0)) : 0;
  }
  void MostrarNivelTX(int32_t v) override {
    if (mezclador_) mezclador_->MostrarNivelTX(static_cast<uint32_t>(v));
  }
  int32_t VolumenTX() const override { return mezclador_ ? static_cast<int32_t>(mezclador_->lVolumenTX) : 0; }
  int32_t VolumenRX() const override { return mezclador_ ? static_cast<int32_t>(mezclador_->lVolumenRX) : 0; }
  void PedirParada(uint8_t motivo) override {
    if (tx_) tx_->bMotivoParadaTX = motivo;
  }
  uint8_t ModoTune() const override { return tx_ ? tx_->bModoTune : 0; }
  void SetModoTune(uint8_t m) override {
    if (tx_) tx_->bModoTune = m;
  }
  bool IniciarTransmision() override { return tx_ && tx_->IniciarTransmision(); }
  bool IniciarTonoTest() override { return tx_ && tx_->IniciarTonoTest(); }
  void CancelarTransmision() override {
    if (tx_) tx_->Cancelar();
  }
  void PrepararMixer() override {
    if (mezclador_) mezclador_->PrepararMixer(0);
  }
  void RestaurarMixer() override {
    if (mezclador_) mezclador_->RestaurarMixer();
  }
  void FijarNivelRX(int nivel) override {
    if (mezclador_) mezclador_->FijarNivelRX(nivel);
  }
  void QuitarSilencioWaveOut() override {
    if (mezclador_) mezclador_->QuitarSilencioWaveOut(0);
  }
  void IniciarRecepcion() override { receptor_.IniciarRecepcion(); }
  void ActivarPasoRX(bool on) override { receptor_.ActivarPasoRX(on); }

  // The waterfall picture, for lines that come from elsewhere (a base station).
  LienzoWaterfall& LienzoImagen() { return lienzo_; }

  // VentanaRecepcion
  void IntervaloVumetro(int ms) override;
  void VumetroConBloque() override;
  void HabilitarBeacon() override;
  bool AFVisible() const override;

 private:
  // Draws into the picture and tells the window.
  class Lienzo : public LienzoWaterfall {
   public:
    Lienzo(WaterfallImage& imagen, ModemDelPrograma& dueno) : imagen_(imagen), dueno_(dueno) {}
    void DesplazarFila() override { imagen_.DesplazarFila(); }
    void DibujarLinea(const std::array<uint32_t, kColumnasWaterfall + 1>& c) override;

   private:
    WaterfallImage& imagen_;
    ModemDelPrograma& dueno_;
  };

  Modem& modem_;
  Receptor receptor_;
  EntradaAudio& entrada_;
  SalidaAudio* salida_;
  WaterfallImage imagen_;
  Lienzo lienzo_;
  int dispositivo_ = 0;
  int abierto_ = -1;
  int dispositivo_salida_ = 0;
  PreparadorSalida preparador_;
  std::unique_ptr<MezcladorTarjeta> mezclador_;
  std::unique_ptr<Transmisor> tx_;
};

}  // namespace zirko
