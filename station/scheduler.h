// frmTemporizadores: the timers that run the station's periodic and
// delayed work, with their tick handlers. The window is never shown; it is
// plain data here, driven by a TimerDriver (Qt in the program, RelojFalso in
// tests).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/timer.h"
#include "radio/station_state.h"

namespace zirko {

class Modem;
class MessageBoxes;
class Rig;
class ServiciosModem;
class Logbook;
class Spots;
class Remoto;
class Ajustes;

// The main window's controls that the ticks read and write.
class VistaTemporizadores {
 public:
  virtual ~VistaTemporizadores() = default;
  virtual bool Minimizada() const = 0;
  virtual bool BotonTXEsStop() const = 0;     // cmdTX_RX caption "STOP"
  virtual bool BotonTXHabilitado() const = 0;
  virtual void cmdTX_RX_Click() = 0;
  // The key was held down and pressed since the previous query (0x8001).
  virtual bool TeclaPulsada(int tecla) = 0;
  virtual bool TuneON() const = 0;            // imgTuneON visible
  virtual void MostrarCuentaAtras(const std::string& texto) = 0;  // lblCuentaAtras
  virtual void MostrarVU(bool visible) = 0;   // txtVU
  virtual void MostrarMute(bool visible) = 0;  // txtMute
  virtual bool PotenciaVisible() const = 0;   // vsbPotencia visible
  // The mouse over pctWaterfall as its last event told: x, y inside the
  // picture (outside it once the mouse left), its width and height minus 1.
  // False when the window cannot tell.
  virtual bool CursorWaterfall(int& x, int& y, int& w, int& h) const = 0;
  virtual void TextoPosicionCursor(const std::string& texto) = 0;
  virtual std::string Destination() const = 0;  // txtDestination
};

inline constexpr int kTeclaEsc = 27;
inline constexpr int kTeclaF12 = 123;
// The contact address of the "Bug detected" boxes.
inline constexpr const char* kDireccionContacto = "zirko-bugs@zirko.invalid";

// The readout of the cursor frequency: empty outside the picture, else
// "Freq: <Hz> Hz" across 3000 Hz from 4 Hz (8004 Hz at analysis rates below 100).
std::string TextoPosicionCursor(int x, int y, int w, int h, float frecuencia_muestreo);

// lblCuentaAtras of the countdown: minutes and seconds, "00" each.
std::string TextoCuentaAtras(int minutos, int segundos);

class Temporizadores {
 public:
  enum Id {
    tmrMargenDecodificacion, tmrSquelch, tmrCuentaAtras, tmrSWR, tmrBuscarQSOenLogExterno,
    MargenColoresVolumen, tmrCerrarElPrograma, tmrSWL, tmrRetardoBotonTXAmarillo,
    tmrRetardoBotonTXRojo, tmrProcesarFinal, tmrADIFCallsignChange, tmrBeacon,
    tmrResetTarjetaSonido, tmrTeclas, tmrVolumenSlider, tmrUTC, tmrPosicionCursor,
    tmrRefrescoCPU, tmrRefrescoVumetro,
    kNumTemporizadores
  };

  // Design state of a timer: enabled and interval before any code runs.
  struct Diseno {
    Id id;
    const char* nombre;
    bool activo;
    int intervalo;
  };
  static const std::array<Diseno, kNumTemporizadores>& TablaDiseno();

  struct Vecinos {
    Modem* modem = nullptr;
    MessageBoxes* cajas = nullptr;
    Rig* rig = nullptr;
    ServiciosModem* audio = nullptr;
    Logbook* log = nullptr;
    Spots* spots = nullptr;
    StationState* estado = nullptr;
    Ajustes* ajustes = nullptr;
    VistaTemporizadores* vista = nullptr;
  };

  // Every timer takes its design state; the handlers run from then on.
  Temporizadores(TimerDriver& driver, Vecinos v);

  Timer& operator[](Id id) { return t_[id]; }
  const Timer& operator[](Id id) const { return t_[id]; }

  // Ticks owned elsewhere: the meters, the clock.
  std::function<void()> RefrescarVumetro;
  std::function<void()> RefrescarCPU;
  std::function<void()> ActualizarRelojUTC;
  // The decode report's answer wait is over (tmrProcesarFinal switched itself off).
  std::function<void()> FinProcesarFinal;

  // IniciarRecepcion: the level meter refresh at 128 ms; the receive chain
  // starts its own step a second later.
  void IniciarRecepcion();
  // The interval of tmrRefrescoVumetro.
  void IntervaloVumetro(int ms);
  // The receive step has read the blocks there were: the level meter shows
  // them in this wake-up, and its timer waits two intervals, so that it only
  // ticks (again at its own interval) when the blocks stop coming.
  void VumetroConBloque();

  // The tick handlers (public so tests and callers can run one by name).
  void Tick(Id id);

  int16_t iCuentaBeacon = 0;
  int iCuentaAtrasMin = 0;
  int iCuentaAtrasSeg = 0;
  int iContadorSWL = 0;
  int32_t lUltimoVolumenWaveOut = 0;

  // Esc (emergency stop) and F12 (the transmit button): the main window calls
  // it after a key press of its own.
  void Teclas();

  // The cursor frequency readout follows the mouse over the waterfall while
  // tmrPosicionCursor is enabled. The timer never ticks: the readout is
  // worked out when the mouse enters, moves over or leaves the picture
  // (CursorMovido), and once when the timer is enabled (SeguirCursor).
  void SeguirCursor(bool on);
  void CursorMovido();

 private:
  void Beacon();
  void CuentaAtras();
  void SWR();
  void PosicionCursor();
  void BuscarQSOenLogExterno();
  void ADIFCallsignChange();
  void VolumenSlider();

  Vecinos v_;
  TablaTimers t_;
  int intervalo_vumetro_ = 0;
};

}  // namespace zirko
