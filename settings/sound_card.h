// frmTarjetaSonido's logic: telling a real change of the input device from a
// repeated choice, reopening the sound input on it, the output list's effect
// on the alarm, and the OK sequence. The window owns the lists and reaches
// them through SoundCardWindow.
#pragma once

#include <functional>

#include "settings/setting_targets.h"

namespace zirko {

class Configuracion;

// The sound input as the window drives it (AbrirEntradaAudio opens the
// device chosen in the input list).
class EntradaSonido {
 public:
  virtual ~EntradaSonido() = default;
  virtual bool bEntradaAbierta() const = 0;
  // The list index of the device the input is open on; -1 closed or unknown.
  virtual int DispositivoAbierto() const = 0;
  virtual void AbrirEntradaAudio() = 0;
  virtual void CerrarEntradaAudio() = 0;
};

class TarjetaSonido {
 public:
  struct Partes {
    SoundCardWindow* ventana = nullptr;
    Configuracion* config = nullptr;
    EntradaSonido* entrada = nullptr;
    MixerLevels* mezclador = nullptr;          // CargarVolumenes
    std::function<bool()> bRemotoCliente;      // no local audio at a remote client
    std::function<bool()> optArchivoSonido;    // frmAlarma: the alarm plays a file
    std::function<void()> imgONAlarm_Click;    // the alarm switched off
    std::function<void(bool)> ActivarPasoRX;   // frmTemporizadores.tmrRX
  };
  explicit TarjetaSonido(Partes p) : p_(std::move(p)) {}

  // Form_Load once the lists are filled: the section's keys, bEntradaAplicada,
  // the levels. bEntradaAplicada starts at the device the input is open on,
  // so that reading back the stored choice reopens nothing.
  void Form_Load();
  void cboTarjetaSonidoentrada_Click();
  void cboTarjetaSonidoSalida_Click();
  // Saves the three keys and, unless at a remote client, restarts the sound
  // input on the chosen device.
  void cmdOK_Click();

  int bEntradaAplicada() const { return aplicada_; }

 private:
  bool RemotoCliente() const { return p_.bRemotoCliente && p_.bRemotoCliente(); }

  Partes p_;
  int aplicada_ = 0;
};

}  // namespace zirko
