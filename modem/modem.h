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

  // Selects and sets up the sub-mode for a dial frequency in Hz.
  void ConfigurarModo(int32_t f);
  // Composes the code of the own callsign into bChips; false when refused.
  bool ComponerCodigo();

  bool Configurado() const { return ModoActual.bClaseRitmo != 0; }

  TipoModo ModoActual;
  VarianteCodigo Variante;
  std::array<int16_t, 3> iMarcasBanda{};
  int32_t lModoPendiente = 0;
  uint8_t bTransmitiendo = 0;  // the station transmits: the chain is fed zeros, nothing is decoded
  int32_t lFrecuenciaModo = 0;  // dial of the last configuration, Hz
  std::array<uint8_t, kCeldasChips + 1> bChips{};
  int iChipsCodigo = 0;  // 239 or 267 after a successful composition
  TablasAnalisis Tablas;
  FrecuenciasLlamada lFrecuenciasLlamada{};

 private:
  NullModemWindow null_window_;
  ModemWindow* window_;
  std::function<std::string()> indicativo_;
};

}  // namespace zirko
