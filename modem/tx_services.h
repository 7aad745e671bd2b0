// What a transmission asks of the rest of the station: the main window's
// controls and timers, the operator's station data, the spot networks, remote
// operation and the alarms. Each subsystem implements its interface; the Null
// classes stand in until it is attached (a local station, nothing shown,
// nothing sent).
#pragma once

#include <cstdint>
#include <string>

namespace zirko {

inline constexpr int32_t kColorRojo = 255;          // &HFF
inline constexpr int32_t kColorBlanco = 0xFFFFFF;   // &HFFFFFF

// The main window (frmPrincipal) during a transmission and at its end, plus
// the sound-card window's OK button.
class VentanaTX {
 public:
  virtual ~VentanaTX() = default;
  virtual void MostrarNivel(int32_t db) = 0;            // the level display
  // Back colour of txtTransmitting: red while the key is down, white while up.
  virtual int32_t ColorIndicadorTX() const = 0;
  virtual void SetColorIndicadorTX(int32_t color) = 0;
  virtual void OcultarIndicadorTX() = 0;                 // txtTransmitting hidden
  virtual bool BeaconActivo() const = 0;                 // imgONBeacon visible
  virtual bool TuneActivo() const = 0;                   // imgTuneON visible
  virtual bool WaterfallActivo() const = 0;              // imgONWaterFall visible
  virtual void ApagarBeacon() = 0;                       // imgONBeacon_Click
  virtual void MostrarTuneApagado() = 0;                 // imgTuneON hidden, imgTuneOFF shown
  virtual void ReiniciarSWL() = 0;                       // iContadorSWL = 0; tmrSWL off, on
  virtual void ActivarPosicionCursor() = 0;              // tmrPosicionCursor on
  virtual void BotonTXEnReposo() = 0;                    // cmdTX_RX enabled, caption "TX", back colour red
  virtual void HabilitarTarjetaSonidoOK() = 0;           // frmTarjetaSonido.cmdOK enabled
  virtual void HabilitarInterruptoresModo() = 0;         // imgTuneOFF, imgOFFMode, imgONMode enabled
  virtual void HabilitarMenuFrecuencias() = 0;           // every mnuFrequenciesList item enabled
  virtual void HabilitarMenuUsuarios() = 0;              // every mnuListaUsuarios item enabled
  virtual void HabilitarMenuTransverter() = 0;           // mnuTV enabled
  virtual void OcultarSWR() = 0;                         // txtSWR hidden
  virtual void ReiniciarMargenColoresVolumen() = 0;      // MargenColoresVolumen: 2000 ms, off, on
  virtual void ReiniciarSquelch() = 0;                   // tmrSquelch: off, 2000 ms, on
  // iCuentaAtrasMin/Seg loaded, lblCuentaAtras shows them "00:00"-style and
  // becomes visible, tmrCuentaAtras on.
  virtual void IniciarCuentaAtras(int16_t minutos, int16_t segundos) = 0;
  virtual void TerminarCuentaAtras() = 0;                // tmrCuentaAtras off, lblCuentaAtras hidden
  virtual void ValorProgreso(double valor) = 0;          // ProgressBar value
  virtual void OcultarProgreso() = 0;                    // ProgressBar hidden, value 0.001
  virtual void RecargarCuentaBeacon() = 0;               // iCuentaBeacon = frmTemporizadorBeacon.TiempoBeacon
  virtual std::string TextoFrecuencia() const = 0;       // txtFrecuencia, kHz
};

class NullVentanaTX : public VentanaTX {
 public:
  void MostrarNivel(int32_t) override {}
  int32_t ColorIndicadorTX() const override { return color_; }
  void SetColorIndicadorTX(int32_t c) override { color_ = c; }
  void OcultarIndicadorTX() override {}
  bool BeaconActivo() const override { return false; }
  bool TuneActivo() const override { return false; }
  bool WaterfallActivo() const override { return false; }
  void ApagarBeacon() override {}
  void MostrarTuneApagado() override {}
  void ReiniciarSWL() override {}
  void ActivarPosicionCursor() override {}
  void BotonTXEnReposo() override {}
  void HabilitarTarjetaSonidoOK() override {}
  void HabilitarInterruptoresModo() override {}
  void HabilitarMenuFrecuencias() override {}
  void HabilitarMenuUsuarios() override {}
  void HabilitarMenuTransverter() override {}
  void OcultarSWR() override {}
  void ReiniciarMargenColoresVolumen() override {}
  void ReiniciarSquelch() override {}
  void IniciarCuentaAtras(int16_t, int16_t) override {}
  void TerminarCuentaAtras() override {}
  void ValorProgreso(double) override {}
  void OcultarProgreso() override {}
  void RecargarCuentaBeacon() override {}
  std::string TextoFrecuencia() const override { return "0"; }

 private:
  int32_t color_ = kColorRojo;
};

// The operator's station data (frmDatosEstacion).
class DatosEstacionTX {
 public:
  virtual ~DatosEstacionTX() = default;
  virtual std::string Indicativo() const = 0;  // txtCallsign
  virtual std::string Locator() const = 0;     // txtLocator
  virtual bool CWID() const = 0;               // chkCWID = 1
  virtual bool CWLocator() const = 0;          // chkCWLocator = 1
};

// Plain values; the encode harness and tests fill them.
class DatosEstacionFijos : public DatosEstacionTX {
 public:
  std::string Indicativo() const override { return indicativo; }
  std::string Locator() const override { return locator; }
  bool CWID() const override { return cw_id; }
  bool CWLocator() const override { return cw_locator; }
  std::string indicativo, locator;
  bool cw_id = false, cw_locator = false;
};

// The spot server and the cluster.
class SpotsTX {
 public:
  virtual ~SpotsTX() = default;
  // EnviarAlServidor(type, four texts): type 7 tells the server that this
  // station transmits (the transmit button).
  virtual void EnviarAlServidor(uint8_t tipo, const std::string& t1, const std::string& t2,
                                const std::string& t3, const std::string& t4) = 0;
  // The own public spot, 1.5 s after a message starts (tmrEnviarCQSpot).
  virtual void EnviarSpotPublico() = 0;
  // Opens the window in which a spot of this callsign counts as false.
  virtual void ArmarFalsoSpot(const std::string& indicativo) = 0;
};

class NullSpotsTX : public SpotsTX {
 public:
  void EnviarAlServidor(uint8_t, const std::string&, const std::string&, const std::string&,
                        const std::string&) override {}
  void EnviarSpotPublico() override {}
  void ArmarFalsoSpot(const std::string&) override {}
};

// Remote operation.
class RemotoTX {
 public:
  virtual ~RemotoTX() = default;
  virtual bool RemotoServidor() const = 0;  // bRemotoServidor: a remote client operates this station
  virtual bool RemotoCliente() const = 0;   // bRemotoCliente: this station operates a base station
  // Frame "#09" + text + "$" to the client: "20" transmit begins, "30" ends.
  virtual void EnviarMedidasAlCliente(const std::string& texto) = 0;
};

class NullRemotoTX : public RemotoTX {
 public:
  bool RemotoServidor() const override { return false; }
  bool RemotoCliente() const override { return false; }
  void EnviarMedidasAlCliente(const std::string&) override {}
};

// The alarms (frmAlarma).
class AlarmasTX {
 public:
  virtual ~AlarmasTX() = default;
  virtual void AlarmaHiSWR() = 0;
};

class NullAlarmasTX : public AlarmasTX {
 public:
  void AlarmaHiSWR() override {}
};

}  // namespace zirko
