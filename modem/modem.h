// The modem's state: the active sub-mode, the code variant, the composed
// chips and the analysis tables. The receive and transmit chains read it;
// only ConfigurarModo changes the sub-mode.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "modem/analysis_tables.h"
#include "modem/code.h"
#include "modem/submodes.h"
#include "radio/station_state.h"

namespace zirko {

class MessageBoxes;

// What ConfigurarModo and the code composition do to the station's windows.
// The main window implements it; tests record it.
class ModemWindow {
 public:
  virtual ~ModemWindow() = default;
  virtual bool ModoCortoVisible() const = 0;  // frmPrincipal.imgONMode visible
  virtual void ActivarPasoRX(bool on) = 0;    // tmrRX
  virtual void ActivarCuentaAtras(bool on) = 0;  // tmrCuentaAtras
  // cmdTX_RX caption "TX", back colour red; lblCuentaAtras hidden.
  virtual void BotonTXEnReposo() = 0;
  virtual void EtiquetasModo(const std::string& beacon, const std::string& qso) = 0;
  virtual void HabilitarBotonTX() = 0;
  virtual void AjustarResolucion() = 0;
  virtual void CalcularTiempoBeacon() = 0;  // frmTemporizadorBeacon
  // frmCodigoPIC.txtCodigo and lblCodigo
  virtual void MostrarCodigo(const std::string& texto, const std::string& etiqueta) = 0;
};

// Stand-in until a window is attached: the Long sub-mode, nothing shown.
class NullModemWindow : public ModemWindow {
 public:
  bool ModoCortoVisible() const override { return corto; }
  void ActivarPasoRX(bool) override {}
  void ActivarCuentaAtras(bool) override {}
  void BotonTXEnReposo() override {}
  void EtiquetasModo(const std::string&, const std::string&) override {}
  void HabilitarBotonTX() override {}
  void AjustarResolucion() override {}
  void CalcularTiempoBeacon() override {}
  void MostrarCodigo(const std::string&, const std::string&) override {}
  bool corto = false;
};

class Modem {
 public:
  Modem();

  void SetWindow(ModemWindow* w) { window_ = w ? w : &null_window_; }
  // frmDatosEstacion.txtCallsign
  void SetFuenteIndicativo(std::function<std::string()> f) { indicativo_ = std::move(f); }
  // The station state the modem publishes into (whether it transmits).
  void SetEstado(StationState* e) { estado_ = e; }

  // Selects and sets up the sub-mode for a dial frequency in Hz.
  void ConfigurarModo(int32_t f);
  // A station decoded in `bin` has been reported: the chip differences around
  // it are cleared, so the same transmission is not decoded again.
  void ForgetDecoded(const TipoModo& modo, int16_t bin);
  // Composes the code of the own callsign into bChips; false when refused.
  bool ComponerCodigo();

  bool Configurado() const { return ModoActual.bClaseRitmo != 0; }
  // The station transmits: the receive chain is fed zeros and nothing is
  // decoded. The transmitter is its one writer: set when a start begins,
  // cleared when the start is refused or after the end has been reported.
  bool Transmitiendo() const { return bTransmitiendo_; }
  // The decode margin back to the sub-mode's transmit length (the end of a
  // transmission); the scheduler's second tick counts it down.
  void ReiniciarMargenDecodificacion() { ModoActual.iMargenDecodificacion = ModoActual.iSegundosTX; }
  void DescontarMargenDecodificacion() {
    if (ModoActual.iMargenDecodificacion > 0) --ModoActual.iMargenDecodificacion;
  }

  // The dial moved to f (Hz): its sub-mode waits for the receive step.
  void RequestSubmode(int32_t f) { lModoPendiente = f; }
  int32_t PendingSubmode() const { return lModoPendiente; }
  // The receive step: the waiting sub-mode is set up unless the station
  // transmits (then it waits for the first block after the transmission).
  void ApplyPendingSubmode();
  // Sets up the sub-mode of dial f now; nothing waits any more.
  void SetUpSubmode(int32_t f) {
    ConfigurarModo(f);
    lModoPendiente = 0;
  }

  TipoModo ModoActual;
  VarianteCodigo Variante;
  std::array<int16_t, 3> iMarcasBanda{};
  int32_t lFrecuenciaModo = 0;  // dial of the last configuration, Hz
  std::array<uint8_t, kCeldasChips + 1> bChips{};
  int iChipsCodigo = 0;  // 239 or 267 after a successful composition
  TablasAnalisis Tablas;
  FrecuenciasLlamada lFrecuenciasLlamada{};

 private:
  int32_t lModoPendiente = 0;  // 0: no change waits
  friend class Transmisor;
  friend struct ModemDePrueba;  // tests that stand in for the transmitter
  void PonerTransmitiendo(bool on) {
    bTransmitiendo_ = on;
    if (estado_) estado_->Publish(&StationPicture::transmitting, on);
  }
  bool bTransmitiendo_ = false;
  StationState* estado_ = nullptr;
  NullModemWindow null_window_;
  ModemWindow* window_;
  std::function<std::string()> indicativo_;
};

}  // namespace zirko
