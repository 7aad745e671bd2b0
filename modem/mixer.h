// The sound card's mixer around transmissions: mutes the card's other sources
// while transmitting and puts them back afterwards, and keeps two wave-out
// volumes, lVolumenTX while transmitting and lVolumenRX while receiving,
// exchanging them at the start and end of each transmission. Also the small
// operations of the main window's mute and level controls and the mapping of
// the two levels onto its level bars.
//
// The mixer itself is reached through SistemaMixer: the ALSA simple mixer in
// the program (modem/qt/mixer_alsa.h), MixerMemoria in tests.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "radio/station_state.h"
#include "rig/rig.h"

namespace zirko {

// The mixer lines the station uses: the wave-out source, the microphone,
// line-in, CD and synthesizer sources and the speakers destination.
enum class LineaMixer : uint8_t { WaveOut, Microfono, Linea, CD, Sintetizador, Altavoces };
// Mute (0/1) and volume (0..65535) controls.
enum class ControlMixer : uint8_t { Silencio, Volumen };

// One opened mixer. A missing line or control is "not found".
class MixerAbierto {
 public:
  virtual ~MixerAbierto() = default;
  virtual bool BuscarControl(LineaMixer linea, ControlMixer control) = 0;
  // The control's value (mute 0/1, volume 0..65535); -1 when missing or the read fails.
  virtual int64_t LeerValor(LineaMixer linea, ControlMixer control) = 0;
  virtual bool EscribirValor(LineaMixer linea, ControlMixer control, uint32_t valor) = 0;
};

class SistemaMixer {
 public:
  virtual ~SistemaMixer() = default;
  // The mixer of the output device with this list index; null when it has none.
  // Closed when the returned object is destroyed.
  virtual std::unique_ptr<MixerAbierto> Abrir(int dispositivo) = 0;
};

// A mixer in memory: the controls each device has, with their values.
// Records the writes and whether every opened mixer was closed again.
class MixerMemoria : public SistemaMixer {
 public:
  using Clave = std::pair<LineaMixer, ControlMixer>;
  struct Escritura {
    int dispositivo;
    LineaMixer linea;
    ControlMixer control;
    uint32_t valor;
  };

  std::unique_ptr<MixerAbierto> Abrir(int dispositivo) override;

  // Gives the device a control with this value.
  void Poner(int dispositivo, LineaMixer linea, ControlMixer control, uint32_t valor) {
    controles_[dispositivo][{linea, control}] = valor;
  }
  std::optional<uint32_t> Valor(int dispositivo, LineaMixer linea, ControlMixer control) const;

  std::vector<Escritura> escrituras;
  int aperturas = 0;
  int abiertos = 0;  // mixers opened and not closed yet

 private:
  class Abierto;
  std::map<int, std::map<Clave, uint32_t>> controles_;
};

// The settings store's level keys ("Volumen AF", "Volumen TX" and their SDR
// forms); the settings subsystem implements it.
class AlmacenVolumenes {
 public:
  virtual ~AlmacenVolumenes() = default;
  virtual std::optional<uint32_t> LeerVolumenAF() = 0;  // nullopt when no level is stored
  virtual std::optional<uint32_t> LeerVolumenTX() = 0;
  virtual void GuardarVolumenAF(uint32_t valor) = 0;
  virtual void GuardarVolumenTX(uint32_t valor) = 0;
};

class NullAlmacenVolumenes : public AlmacenVolumenes {
 public:
  std::optional<uint32_t> LeerVolumenAF() override { return std::nullopt; }
  std::optional<uint32_t> LeerVolumenTX() override { return std::nullopt; }
  void GuardarVolumenAF(uint32_t) override {}
  void GuardarVolumenTX(uint32_t) override {}
};

// The main window's level bars (vsbAF, vsbPotencia, both 0..100 with 0 at
// the top). The main window implements it.
class VentanaNiveles {
 public:
  virtual ~VentanaNiveles() = default;
  virtual void RangoBarras(int minimo, int maximo) = 0;  // both bars
  virtual int MinimoBarraPotencia() const = 0;
  virtual int MaximoBarraPotencia() const = 0;
  virtual void FijarBarraAF(int valor) = 0;  // vsbAF.Value
  // vsbPotencia.Value; the bar and its labels lblPotencia and lblPWR are shown.
  virtual void FijarBarraPotencia(int valor) = 0;
  virtual void CambioBarraAF() = 0;  // vsbAF_Change
};

class NullVentanaNiveles : public VentanaNiveles {
 public:
  void RangoBarras(int, int) override {}
  int MinimoBarraPotencia() const override { return 0; }
  int MaximoBarraPotencia() const override { return 100; }
  void FijarBarraAF(int) override {}
  void FijarBarraPotencia(int) override {}
  void CambioBarraAF() override {}
};

// Bar positions of the two levels (0..65535), halves to even.
int ValorBarraAF(uint32_t volumen);  // 100 - round(v x 100 / 65535)
// minimo + maximo - q, q = round(v x 100 / 65535) held inside the bar's range.
int ValorBarraPotencia(uint32_t volumen, int minimo, int maximo);
// p x 65535 / 100, halves to even.
uint32_t VolumenDePorcentaje(int porcentaje);

class MezcladorTarjeta {
 public:
  // Where the mixer finds the chosen output device: its list index
  // (frmTarjetaSonido.cboTarjetaSonidoSalida) and the names of the list.
  struct ListaSalida {
    std::function<int()> indice;
    std::function<std::vector<std::string>()> nombres;
  };

  MezcladorTarjeta(SistemaMixer& sistema, ListaSalida salida);

  void SetAlmacen(AlmacenVolumenes* a) { almacen_ = a ? a : &null_almacen_; }
  void SetVentana(VentanaNiveles* v) { ventana_ = v ? v : &null_ventana_; }
  // The rig's power hold-off, and the station state whose remote client
  // mirrors the transmit bar when this station is a base station.
  void SetVecinos(const Rig* rig, StationState* estado) {
    rig_ = rig ? rig : &null_rig_;
    estado_ = estado ? estado : &estado_nulo_;
  }
  // The list index of the output the alarms sound on (-1 none); device 0
  // until it is set.
  void SetDispositivoAlarma(std::function<int()> f) { alarma_ = std::move(f); }
  // Whether the station transmits (the modem's state).
  void SetTransmitiendo(std::function<bool()> f) { transmitiendo_ = std::move(f); }

  // Selector 1: mixer device 0; any other value: the chosen output device.
  uint8_t LeerSilencioWaveOut(uint8_t selector);
  uint32_t LeerVolumenWaveOut(uint8_t selector);
  void FijarVolumenWaveOut(uint32_t valor, uint8_t selector);
  void QuitarSilencioWaveOut(uint8_t selector);

  // Mode 1: the alarm sound (unmutes the alarm output's wave-out and
  // speakers); any other mode: the start of a transmission.
  void PrepararMixer(uint8_t modo);
  void RestaurarMixer();  // the end of a transmission or tune tone
  bool CargarVolumenes();  // true when a transmit level was stored
  void FijarNivelTX(int porcentaje);
  void FijarNivelRX(int porcentaje);
  void IniciarBarrasVolumen();
  void MostrarNivelRX(uint32_t volumen);
  void MostrarNivelTX(uint32_t volumen);

  uint32_t lVolumenTX = 0;
  uint32_t lVolumenRX = 0;
  // Mute states of microphone, line-in, CD and synthesizer found at the
  // start of the last transmission.
  std::array<uint8_t, 4> SilencioGuardado{};

 private:
  int Dispositivo(uint8_t selector) const;
  bool EsVirtual(int indice) const;

  SistemaMixer& sistema_;
  ListaSalida salida_;
  NullAlmacenVolumenes null_almacen_;
  AlmacenVolumenes* almacen_ = &null_almacen_;
  NullVentanaNiveles null_ventana_;
  VentanaNiveles* ventana_ = &null_ventana_;
  NullRig null_rig_;
  const Rig* rig_ = &null_rig_;
  StationState estado_nulo_;
  StationState* estado_ = &estado_nulo_;
  std::function<bool()> transmitiendo_;
  std::function<int()> alarma_;
};

}  // namespace zirko
