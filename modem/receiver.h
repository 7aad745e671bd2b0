// The receive step: takes the next recorded block from the input ring, mixes
// it to mono (or I/Q for an SDR), hands it in eight sub-blocks to the
// decimation chain and runs the spectrum analysis and the decoder at the
// rhythm of the sub-mode's rate class. A change of sub-mode requested by the
// dial is applied after the block.
//
// The step (tmrRX) is woken by the input device when a block is ready and
// does at most one block per tick; while blocks are waiting it ticks every
// millisecond, and it sleeps when the ring is empty. A device that hands its
// blocks over from a thread of its own has the first block read in the
// hand-off's own wake-up.
#pragma once

#include <cstdint>
#include <functional>

#include "modem/audio_io.h"
#include "modem/decimation.h"
#include "modem/decoder_output.h"
#include "modem/decoder.h"
#include "modem/fft.h"
#include "modem/spectrum.h"
#include "modem/waterfall.h"
#include "platform/timer.h"

namespace zirko {

class Modem;
class MessageBoxes;

// The receive state: the block and the block counters of the slow classes.
struct EstadoRX {
  BloqueRecepcion BloqueRX{};
  uint8_t bCuenta2 = 0;
  uint8_t bCuenta4 = 0;
  uint8_t bCuenta8 = 0;
  uint8_t bCuenta64 = 0;
};

// What the receive step touches on the main window.
class VentanaRecepcion {
 public:
  virtual ~VentanaRecepcion() = default;
  virtual void IntervaloVumetro(int ms) = 0;  // tmrRefrescoVumetro
  // The step has read the blocks there were and sleeps: the level meter can
  // show them in this same wake-up.
  virtual void VumetroConBloque() = 0;
  virtual void HabilitarBeacon() = 0;         // frmPrincipal.imgOFFBeacon enabled
  virtual bool AFVisible() const = 0;         // frmPrincipal.vsbAF visible
};

// No window: the meter, the beacon and the AF bar are shown nowhere (the
// receive step's window until one is set).
class NullVentanaRecepcion : public VentanaRecepcion {
 public:
  void IntervaloVumetro(int) override {}
  void VumetroConBloque() override {}
  void HabilitarBeacon() override {}
  bool AFVisible() const override { return false; }
};

// Mixes a recorded stereo block into the receive block: mono (L + R) / 2 in
// single precision, limited to +-32767, halves to even; for an SDR I and Q
// (exchanged when bIntercambioLRInput is 2), each limited to +-32767.
void MezclarBloque(const BloqueEstereo& estereo, BloqueRecepcion& bloque, const AjustesSDR& sdr);

class Receptor {
 public:
  Receptor(Modem& modem, TimerDriver& reloj, MessageBoxes& cajas);
  ~Receptor();

  // The input ring; its block-ready notice wakes the receive step.
  void SetEntrada(EntradaAudio* entrada);
  // The output used for the SDR monitor (device index for opening it).
  void SetSalida(SalidaAudio* salida, int dispositivo = 0);
  void SetVentana(VentanaRecepcion* v) { ventana_ = v ? v : &null_ventana_; }
  void SetInforme(InformeDecodificacion* informe);
  void SetAjustesSDR(const AjustesSDR& a) { cadena_.SetAjustesSDR(a); }
  // Called after the message box of an unexpected error in the step.
  void SetFinPrograma(std::function<void()> f) { fin_programa_ = std::move(f); }

  // IniciarRecepcion: the step starts one second later (tmrIniciarRX).
  void IniciarRecepcion();
  // tmrRX on or off (ConfigurarModo switches it around a configuration).
  void ActivarPasoRX(bool on);
  bool PasoRXActivo() const { return rx_activo_; }

  // LeerBloqueEntrada: the next recorded block, mixed; false when none is ready.
  bool LeerBloqueEntrada(BloqueRecepcion& bloque);
  // CicloRX: one block through the chain. Returns true when a block was read.
  bool CicloRX();

  CadenaDecimacion& Cadena() { return cadena_; }
  AnalizadorEspectro& Analizador() { return analizador_; }
  Waterfall& WaterfallLinea() { return waterfall_; }
  const PlanesFFT& FFT() const { return fft_; }
  EstadoRX Estado;

 private:
  void AnalizarYDecodificar(bool analizar, bool decodificar);
  void Paso();
  // One CicloRX; whether the step should tick again (blocks still wait, or
  // a step was already running).
  bool PasoYSeguir();
  // The input's notice of a ready block.
  void BloqueAnunciado();

  Modem& modem_;
  MessageBoxes& cajas_;
  PlanesFFT fft_;
  CadenaDecimacion cadena_;
  AnalizadorEspectro analizador_;
  Decodificador decodificador_;
  Waterfall waterfall_;
  NullVentanaRecepcion null_ventana_;
  VentanaRecepcion* ventana_ = &null_ventana_;
  NullInformeDecodificacion null_informe_;
  InformeDecodificacion* informe_ = &null_informe_;
  EntradaAudio* entrada_ = nullptr;
  SalidaAudio* salida_ = nullptr;
  int dispositivo_salida_ = 0;
  std::function<void()> fin_programa_;
  BloqueEstereo estereo_{};
  std::array<int16_t, kFramesBloque> monitor_{};

  // The step (1 ms while blocks wait) and the one-second start delay.
  static constexpr std::array<FilaTimer, 2> kTimers = {{{"tmrRX", 1, false}, {"tmrIniciarRX", 0, false}}};
  void Tick(size_t timer);
  TablaTimers timers_;
  Timer& tmrRX;
  Timer& tmrIniciarRX;
  bool rx_activo_ = false;
  bool ocupado_ = false;
  bool sin_vumetro_ = false;  // blocks read that the level meter has not been told of
};

}  // namespace zirko
