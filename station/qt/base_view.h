// The remote station's window on the base station it operates: each report
// of the base's frames shown where the station's own would be (the dial,
// meters, switches, power bar, tuner, waterfall), the link's lamps, bands and
// connect button in the remote setup window.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "modem/waterfall.h"
#include "remote/client.h"
#include "modem/modem_api.h"

namespace zirko {

class ConfiguracionRemota;
class Estacion;
class MainWindow;
class ModemDelPrograma;
class frmDatosEstacion;

class VistaBaseDelPrograma : public BaseView {
 public:
  struct Partes {
    MainWindow* ventana = nullptr;
    Estacion* estacion = nullptr;
    ModemDelPrograma* audio = nullptr;
    frmDatosEstacion* datos = nullptr;              // the station data window, if the program has one
    std::function<DatosOperador()> operador;         // the operator's data without that window
  };
  explicit VistaBaseDelPrograma(Partes p) : p_(std::move(p)) {}
  // The remote setup window, once it stands (null: gone).
  void SetConfiguracion(ConfiguracionRemota* c) { configuracion_ = c; }

  std::string Dial() const override;
  int32_t DialHz() const override;
  void TuneDial(const std::string& khz) override;
  std::string Callsign() const override;
  void SetCallsign(const std::string& c) override;
  bool Tuning() const override;
  bool SwitchTaken() const override;
  void Needle(Meter m, float value) override;
  void CpuUnavailable() override;
  void MeterText(Meter m, const std::string& text) override;
  void MeterColour(Meter m, int32_t colour) override;
  void SwitchShown(StationSwitch s, bool on) override;
  void ControlShown(ShownControl c, bool shown) override;
  void TunerOnLine(bool on) override;
  void PowerBarSet(PowerBarPart p, int value) override;
  void PowerUnit(bool percent) override;
  void Bands(const std::string& flags) override;
  void BandsOff() override;
  void SwitchOffered(bool offered) override;
  void WaterfallScrolled() override;
  void WaterfallSegment(int x0, std::string_view pixels) override;
  void LinkColour(int32_t colour) override;
  void ConnectShown(bool shown) override;
  void NoAnswer(const std::string& where) override;
  void Linked(bool up) override;
  void BaseControlsHidden() override;

 private:
  Partes p_;
  ConfiguracionRemota* configuracion_ = nullptr;
  // The waterfall line the base's segments build, one column before the first.
  std::array<uint32_t, kColumnasWaterfall + 1> linea_{};
};

}  // namespace zirko
