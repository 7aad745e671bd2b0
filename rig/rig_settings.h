// The rig settings of a profile: the section "RIG" (rig choice, the candidate
// that last brought the rig on line, the PTT method, the options of the rig
// window, the VFO offset and the antenna of each band row), "Tuner" of
// "Conmutadores", and the two calibration keys imported read-only from the
// companion program's settings file when its path is given.
//
// The CAT port is a device path on this system: "Puerto Detectado" keeps the
// path (its stable name) of the port the rig was found on, empty until one
// was; a number from an older file stands for that entry of the port list.
// "Puerto CAT" keeps the path the operator typed or picked, which the scan
// tries first.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "rig/cat_link.h"
#include "rig/keying.h"
#include "settings/profile_section.h"

namespace zirko {

struct AjustesRig {
  std::string tipo_sdr;
  std::string marca = "Icom";
  std::string modelo = "IC-7000";
  std::string puerto;        // "Puerto Detectado": the port the rig was found on, "" none
  std::string puerto_cat;    // "Puerto CAT": the port the operator named, tried first
  int velocidad = 1;         // "IndiceBaudiosDetectado"
  int variante = 1;          // "OrdenDeFlujo"
  MetodoPTT ptt = MetodoPTT::LineasSinCAT;
  // The PTT and CW keying ports ("PuertoCOM", "PuertoCOMCW": device paths)
  // and lines ("PinCOM", "PinCOMCW": 1 RTS, 2 DTR, 3 both).
  std::string puerto_ptt, puerto_cw;
  int lineas_ptt = 3;
  int lineas_cw = 1;
  bool conector_trasero = true;  // "Audio Input" 1
  bool manipulador_cw = false;   // "CW Keyer"
  bool proteccion_swr = true;
  bool bloqueo = false;
  bool monitor = false;
  bool fino_rx = false;
  bool fino_tx = false;
  int potencia_tentec = 30;
  int af_tentec = 128;
  std::optional<int> offset_sdr;  // unchanged when absent
  std::optional<int> offset_cat;  // ppm, -30..30
  bool opcion_calibracion = true;  // "Opcion QEL Offset"
  std::optional<std::string> lo;
  std::optional<int> retardo_tx, retardo_rx;
  std::array<int, 14> antena{};  // 1..4, 0 = none; absent = 1
  bool sintonizador = false;      // "Tuner" of "Conmutadores"
  // Imported from the companion program's file (never written).
  std::optional<float> ppm_calibracion;
  std::optional<float> modelo_calibracion;

  AjustesRig() { antena.fill(1); }
};

// Where the values live while the program runs (the rig window, the engine).
class DestinoAjustesRig {
 public:
  virtual ~DestinoAjustesRig() = default;
  virtual AjustesRig ValoresRig() const = 0;
  virtual void PonerValoresRig(const AjustesRig& a) = 0;
};

// LeerRig / GuardarRig. `archivo_calibracion` returns the path of the
// companion program's settings file; empty (the default) reads nothing.
class RigSettings : public ProfileSection {
 public:
  RigSettings(DestinoAjustesRig& destino, std::function<std::string()> archivo_calibracion = {})
      : destino_(destino), archivo_calibracion_(std::move(archivo_calibracion)) {}
  void Preparar(const SettingsStore& store, const Instantanea& archivo) override;
  void Aplicar() override;
  void Guardar(const SettingsStore& store, Lote& lote) override;

 private:
  DestinoAjustesRig& destino_;
  std::function<std::string()> archivo_calibracion_;
  std::optional<AjustesRig> leido_;
};

// The engine's configuration from the settings: model, saved candidate (the
// port found in the port list), options, offsets, antennas, CAT chosen.
void AplicarAjustesRig(const AjustesRig& a, const TablaEmisoras& tabla, ConfiguracionCAT& cfg);
// The keying choices back into the settings: ports, lines, CW keying.
void TomarManipulacion(const EleccionesManipulacion& e, AjustesRig& a);
// The settings back from the engine: the saved candidate and the model.
void TomarAjustesRig(const ConfiguracionCAT& cfg, const TablaEmisoras& tabla, AjustesRig& a);

}  // namespace zirko
