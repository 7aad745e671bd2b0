// The modem as the station runs it: the receive chain (Receptor) on a sound
// input, its level peak for the meter, and the waterfall picture it draws.
#pragma once

#include <functional>

#include "modem/qt/waterfall_image.h"
#include "modem/receiver.h"
#include "station/services.h"

namespace zirko {

class ModemDelPrograma : public ServiciosModem, public VentanaRecepcion {
 public:
  ModemDelPrograma(Modem& modem, TimerDriver& reloj, MessageBoxes& cajas, EntradaAudio& entrada,
                   SalidaAudio* salida = nullptr);
  ~ModemDelPrograma() override;

  void SetInforme(InformeDecodificacion* informe) { receptor_.SetInforme(informe); }
  void SetDispositivoEntrada(int d) { dispositivo_ = d; }
  // The window's side of the receive step.
  std::function<void(int)> IntervaloVumetroVentana;
  std::function<void()> HabilitarBeaconVentana;
  std::function<bool()> AFVisibleVentana;
  std::function<void()> AlDibujarWaterfall;  // a line was drawn
  std::function<void()> FinPrograma;

  Receptor& receptor() { return receptor_; }
  const QImage& ImagenWaterfall() const { return imagen_.Imagen(); }

  // ServiciosModem
  void LlenarTablasFiltros() override {}
  void IniciarTablasCodigo() override {}
  void CicloRX() override { receptor_.CicloRX(); }
  void AbrirEntradaAudio() override { entrada_.Abrir(dispositivo_); }
  void CerrarEntradaAudio() override { entrada_.Cerrar(); }
  void CerrarSalidaAudio() override {
    if (salida_) salida_->Cerrar();
  }
  float NivelPico() const override;
  void BorrarNivelPico() override;
  void TickTonoPiloto() override {}
  void TickTX() override {}
  void TickTonoTest() override {}
  bool SilencioWaveOut() override { return false; }
  int32_t VolumenWaveOut() override { return 0; }
  void MostrarNivelTX(int32_t) override {}
  int32_t VolumenTX() const override { return 0; }
  int32_t VolumenRX() const override { return 0; }
  void PedirParada(uint8_t) override {}
  bool IniciarRecepcion() override;
  bool ActivarPasoRX(bool on) override;

  // VentanaRecepcion
  void IntervaloVumetro(int ms) override;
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

  Receptor receptor_;
  EntradaAudio& entrada_;
  SalidaAudio* salida_;
  WaterfallImage imagen_;
  Lienzo lienzo_;
  int dispositivo_ = 0;
};

}  // namespace zirko
