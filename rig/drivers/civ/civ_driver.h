// The CI-V driver on the link: received chunks become frames, and the rig's
// frames become readings for the poll engine, which owns the timers, the
// main window's indicators and the dial.
#pragma once

#include <cstdint>

#include "rig/bytes.h"
#include "rig/drivers/civ/civ_codec.h"
#include "rig/model_table.h"

namespace zirko::civ {

// What the CI-V driver reads of the link state and reports back to it. The
// poll engine implements it.
class EnlaceCIV {
 public:
  virtual ~EnlaceCIV() = default;

  virtual bool EnLinea() const = 0;                 // the link shows green
  virtual bool RetencionFrecuencia() const = 0;     // hold-off after this station set the frequency
  virtual bool RetencionPotencia() const = 0;       // hold-off after this station set the power
  virtual bool PTTActivo() const = 0;               // the transmitter is keyed
  virtual bool SquelchRetenido() const = 0;         // the squelch warning waits after a transmission

  // A frequency, mode, power or meter frame came from the rig: restart the
  // link watchdog and stop the answer time-out.
  virtual void RespuestaRecibida() = 0;
  // A frequency frame while the link is not green: the rig answered.
  virtual void EmisoraEncontrada() = 0;
  // The rig's frequency in Hz (a multiple of 100), to the dial after the
  // transverter translation and the VFO compensation.
  virtual void FrecuenciaLeida(int64_t hz) = 0;
  // The rig's power setting, shown on the power bar.
  virtual void PotenciaLeida(const BarraPotencia& barra) = 0;
  // Show (true) or hide the squelch warning; sent on every squelch answer.
  virtual void AvisoSquelch(bool mostrar) = 0;
  // An SWR answer: the protection option becomes available, and `alta` tells
  // a high reading taken while keyed, which the engine counts while the
  // high-SWR warning is hidden (the second one raises the alarm).
  virtual void LecturaSWR(bool alta) = 0;
};

class NullEnlaceCIV : public EnlaceCIV {
 public:
  bool EnLinea() const override { return false; }
  bool RetencionFrecuencia() const override { return false; }
  bool RetencionPotencia() const override { return false; }
  bool PTTActivo() const override { return false; }
  bool SquelchRetenido() const override { return false; }
  void RespuestaRecibida() override {}
  void EmisoraEncontrada() override {}
  void FrecuenciaLeida(int64_t) override {}
  void PotenciaLeida(const BarraPotencia&) override {}
  void AvisoSquelch(bool) override {}
  void LecturaSWR(bool) override {}
};

class DriverCIV {
 public:
  explicit DriverCIV(EnlaceCIV& enlace) : enlace_(enlace) {}

  // RecibirIcom: one chunk from the CAT port of a rig with row `registro`.
  void RecibirIcom(const RegistroEmisora& registro, const Bytes& trozo);
  // ProcesarTramaIcom: one complete frame from the rig.
  void ProcesarTramaIcom(const RegistroEmisora& registro, const TramaCIV& trama);

  const ReceptorCIV& Receptor() const { return receptor_; }

 private:
  EnlaceCIV& enlace_;
  ReceptorCIV receptor_;
};

}  // namespace zirko::civ
