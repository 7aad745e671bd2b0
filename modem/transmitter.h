// The transmission: the composed chips sent as one keyed audio tone (leading
// silent block, CW identification, pilot tone, chips, silent tail) and the
// tune tone. When the output has played out the transmitter closes it and
// reports the end once, with its reason (`EventosModem::SalidaTerminada`);
// the station then returns to receive.
//
// Three step timers carry the audio, one 0.128 s block per free output
// buffer and at most one block per tick: tmrTXTonoPiloto (identification and
// pilot), tmrTX (chips) and tmrTonoTest (tune tone). Their enabled state is
// the one the station sees; while enabled, a step runs every millisecond only
// as long as the output ring has room, then sleeps (interval 0) until the
// output device reports a played buffer. The 1.7 s wait at the end of a
// message is a one-shot timer: the window stays live while the ring plays
// out, and the modem stays transmitting until the end has been reported.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "modem/audio_io.h"
#include "modem/modem.h"
#include "modem/modem_api.h"
#include "platform/timer.h"
#include "rig/rig.h"

namespace zirko {

inline constexpr float kPasoTono = 7.8125f;  // 48000 / 6144: whole cycles per block
inline constexpr int kEsperaFinTX = 1700;    // ms the ring plays on before PTT is released

// bMotivoParadaTX
inline constexpr uint8_t kTXEnCurso = 0;
inline constexpr uint8_t kTXCompleta = 1;
inline constexpr uint8_t kTXParadaPedida = 2;
inline constexpr uint8_t kTXParadaSWR = 3;

// The multiple k x 7.8125 Hz, k = 128..256, nearest to x; the lower of two
// equally near ones.
float MultiploTonoMasCercano(float x);

// The transmit tone for a draw r in [0, 1): a bin of the sub-mode's central
// part, its audio frequency, then the nearest tone multiple (no 8000 Hz shift).
float FrecuenciaTXDesdeAzar(const TipoModo& modo, float r);

// A block of the tone f: sample k = 1..6144 is (32767 sin(2 pi f k / 48000),
// 32767 cos(2 pi f k / 48000)), rounded halves to even, first and second
// interleaved.
BloqueEstereo BloqueTono(float f);

// The 8000 Hz shift of the lowest dials (analysis rate below 100 Hz).
float DesplazamientoTono(const TipoModo& modo);

class Transmisor {
 public:
  // Its timers, on `reloj`: the three steps and the end wait.
  enum TimerTX : size_t { kTimerPiloto, kTimerChips, kTimerTonoTest, kTimerEsperaFin };
  static constexpr std::array<FilaTimer, 4> kTimers = {{
      {"tmrTXTonoPiloto", 0, false},
      {"tmrTX", 0, false},
      {"tmrTonoTest", 0, false},
      {"tmrEsperaFinTX", 0, false},
  }};

  Transmisor(Modem& modem, SalidaAudio& salida, TimerDriver& reloj);
  ~Transmisor();
  Transmisor(const Transmisor&) = delete;
  Transmisor& operator=(const Transmisor&) = delete;

  // The CW key line follows the audio through the rig.
  void SetRig(Rig* r) { rig_ = r ? r : &null_rig_; }
  // The station: its window during the transmission, the operator's data and
  // the end of the output.
  void SetEventos(EventosModem* e) { ventana_ = e ? e : &null_ventana_; }
  // PrepararBloqueSalida: sample block -> the block the device plays. Until
  // set, the samples are played as they are.
  using Preparador = std::function<void(const BloqueEstereo& muestras, BloqueEstereo& salida)>;
  void SetPreparador(Preparador p);
  // frmTarjetaSonido.cboTarjetaSonidoSalida's list index.
  void SetDispositivoSalida(std::function<int()> f) { dispositivo_ = std::move(f); }
  // The draw r in [0, 1) of the random tone; by default a generator seeded
  // from the clock at each draw.
  void SetAzar(std::function<float()> f) { azar_ = std::move(f); }

  // A message transmission. The transmit button has keyed PTT; false when
  // the transmission could not start: nothing is left running, the output
  // is closed, no end is reported and the station returns to receive.
  bool IniciarTransmision();
  void TickTonoPiloto();
  void TickTX();
  // Starts the end: the ring plays on for 1.7 s, then the output closes and
  // the end is reported. A second call while the end waits does nothing.
  void FinTransmision();

  // The tune tone, until bMotivoParadaTX becomes non-zero; its end is
  // reported at once (the tone needs no playing out).
  bool IniciarTonoTest();
  void TickTonoTest();

  // Stops every step and the end wait and closes the output without
  // reporting an end: the station's own return to receive follows.
  void Cancelar();

  float FrecuenciaTXAleatoria();
  void ComponerIdentificacionCW();

  // The end of a message is waiting for the ring to play out.
  bool Finalizando() const { return tmrEsperaFinTX_.Enabled(); }

  Timer& tmrTXTonoPiloto() { return *piloto_; }
  Timer& tmrTX() { return *tx_; }
  Timer& tmrTonoTest() { return *tono_test_; }

  uint8_t bMotivoParadaTX = kTXEnCurso;
  uint8_t bModoTune = 0;
  float sngFrecuenciaTX = 0;       // the tone of the running transmission, Hz
  std::string sIdentificacionCW;   // "1" tone, "0" silence, one block each
  std::array<uint8_t, 21> bHistorialClave{};  // entries 1..20, 1 the oldest
  int bBloquesPiloto = 0;
  int bPosicionCW = 0;  // wide: identifications of any length are sent whole
  int16_t iPosicionChip = 0;
  uint8_t bChipActual = 0;
  int16_t iBloquesChip = 0;
  int16_t iChipsCola = 0;

 private:
  void Tick(size_t timer);
  void Encender(Timer& t);
  bool Ofrecer(Timer& paso);
  void Preparar(const BloqueEstereo& muestras);
  bool SeguirClave(uint8_t estado, Timer& paso);
  void Despertar();
  bool Rechazar();
  void SalidaVaciada(uint8_t motivo, bool tune);
  int DispositivoSalida() const { return dispositivo_ ? dispositivo_() : 0; }

  Modem& modem_;
  SalidaAudio& salida_;
  TablaTimers timers_;
  Timer* piloto_;
  Timer* tx_;
  Timer* tono_test_;
  Timer& tmrEsperaFinTX_;
  uint8_t motivo_fin_ = kTXEnCurso;  // bMotivoParadaTX when the end began

  BloqueEstereo tono_{};       // sngTablaTono's tone pairs, rounded
  BloqueEstereo silencio_{};
  BloqueEstereo preparado_{};  // iBloqueSalida
  Preparador preparador_;
  std::function<int()> dispositivo_;
  std::function<float()> azar_;

  NullRig null_rig_;
  NullEventosModem null_ventana_;
  Rig* rig_ = &null_rig_;
  EventosModem* ventana_ = &null_ventana_;
};

}  // namespace zirko
