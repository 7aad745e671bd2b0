// The alarm window's logic (frmAlarma) and the alarm file player
// (modSonidoAlarma): the settings of both alarm families held by the
// window's controls, the operations that sound them, the choice of the
// alarm's output and its file, and the stop of a playing file.
//
// Every operation returns at once: sounds are queued on the player, and a
// message about the alarm is shown after the caller has returned (the
// decode report never waits for a box), once for each load of the settings.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/timer.h"
#include "ui/alarm_controls.h"
#include "ui/alarm_player.h"
#include "ui/ui.h"

namespace zirko {

// The speaker option's caption, also the alarm output's name with it chosen.
inline constexpr const char* kPCSpeaker = "PC Speaker";
// txtArchivoSonido's text when the window loads: no file until one is chosen.
inline constexpr const char* kArchivoAlarmaInicial = "";

// The window's controls. Setting a value never runs a handler.
class VistaAlarma {
 public:
  virtual ~VistaAlarma() = default;
  // A check box ticked or an option chosen.
  virtual bool Valor(ControlAlarma c) const = 0;
  virtual void PonerValor(ControlAlarma c, bool v) = 0;
  virtual std::string Texto(ControlAlarma c) const = 0;
  virtual void PonerTexto(ControlAlarma c, const std::string& t) = 0;
  virtual bool Visible(ControlAlarma c) const = 0;
  virtual void PonerVisible(ControlAlarma c, bool v) = 0;
  // The window shown (not modal), or hidden.
  virtual void MostrarVentana() = 0;
  virtual void OcultarVentana() = 0;
  // The open-file dialog for "*.wav;*.mp3", owned by the window; nullopt on Cancel.
  virtual std::optional<std::string> ElegirArchivo(const std::string& titulo) = 0;
  // The note on the alarms' output; empty: no note shown.
  virtual void PonerNota(const std::string& texto) = 0;
};

// The controls in memory, as a freshly loaded window holds them.
class VistaAlarmaMemoria : public VistaAlarma {
 public:
  bool Valor(ControlAlarma c) const override;
  void PonerValor(ControlAlarma c, bool v) override;
  std::string Texto(ControlAlarma c) const override;
  void PonerTexto(ControlAlarma c, const std::string& t) override;
  bool Visible(ControlAlarma c) const override;
  void PonerVisible(ControlAlarma c, bool v) override;
  void MostrarVentana() override { mostrada = true; }
  void OcultarVentana() override { mostrada = false; }
  std::optional<std::string> ElegirArchivo(const std::string& titulo) override;
  void PonerNota(const std::string& texto) override { nota = texto; }

  bool mostrada = false;
  std::string nota;
  // Answers of the file dialog in turn; Cancel when none is left.
  std::vector<std::optional<std::string>> elecciones;
  std::vector<std::string> titulos_dialogo;

 private:
  std::set<ControlAlarma> valores_, ocultos_;
  std::string archivo_ = kArchivoAlarmaInicial, salida_;
};

// An alarm whose sound belongs to a settings key, read into the window.
class Alarmas {
 public:
  struct Partes {
    TimerDriver* reloj = nullptr;
    MessageBoxes* cajas = nullptr;
    VistaAlarma* vista = nullptr;
    ReproductorAlarma* reproductor = nullptr;
  };
  explicit Alarmas(Partes p);
  ~Alarmas();
  Alarmas(const Alarmas&) = delete;
  Alarmas& operator=(const Alarmas&) = delete;

  // The station's side; each may stay empty.
  std::function<void()> LeerAlarma;     // the "Alarma" settings into the window
  std::function<void()> GuardarAlarma;  // and back
  std::function<void()> PrepararMixer;  // PrepararMixer(1)
  std::function<std::string()> DispositivoModem;  // the modem's output device (frmTarjetaSonido)
  std::function<void()> imgONAlarm_Click;          // the main window's alarm switched off
  std::function<std::string()> TituloDialogo;     // TxtAbrirArchivoSonido
  EventosUi* eventos = nullptr;  // the stop picture

  // Form_Load, when the window is not loaded; every reference below loads it.
  void Cargar();
  bool Cargada() const { return cargada_; }
  // mnuAlarma: the window shown, not modal.
  void Mostrar();
  // The last answer on where the alarms sound: asked of the player when
  // the window is shown or a test button pressed, and told by the player
  // whenever it kept a sound silent. No alarm sounds where the modem's
  // output reaches, since it would be transmitted, nor where that cannot
  // be told; the player asks again at every sound.
  const DestinoAlarma& Destino() const { return destino_; }
  bool TonosSilenciados() const { return !destino_.Suena(); }
  // Asks the player where the alarms sound now and shows the answer: the
  // window's note says why they are muted, and where the test buttons
  // sound meanwhile; no note while they sound.
  void ActualizarNota();
  // The player kept a sound silent: told in the program's log and the note
  // (and, for the sound file, the box of the modem's output device).
  void Callada(const DestinoAlarma& d);

  bool chkClusterSpot();
  bool chkCallsign();
  bool chkDXCC();
  bool optArchivoSonido();
  std::string txtDeviceOutput();  // the alarm output's name

  void ActivarAlarma();
  void AlarmaClusterSpot();
  void AlarmaCallsign();
  void AlarmaDXCC();
  void AlarmaHiSWR();

  // modSonidoAlarma
  void ReproducirArchivoAlarma();
  void DetenerArchivoAlarma();
  // pctDetenerAlarma visible: a file alarm was started and not stopped since.
  bool ArchivoSonando() const { return sonando_; }

  // The window's handlers.
  void optSpeaker_Click();
  void optArchivoSonido_Click();
  void cmdPathAlarma_Click();
  void cmdOK_Click();
  void Form_Unload();  // also closing the window without OK
  // The test buttons: the sound on the alarm output, or while that is
  // muted on the test output.
  void imgAltavozAlarma_Click();
  void imgAltavozCluster_Click() { Probar(SonidoAlarma::ClusterSpot); }
  void imgAltavozCallsign_Click() { Probar(SonidoAlarma::Callsign); }
  void imgAltavozDXCC_Click() { Probar(SonidoAlarma::DXCC); }
  // The player lost its output while a file played.
  void MMControl_Done() { DetenerArchivoAlarma(); }

  Timer& tmrAvisoAlarma() { return tmrAvisoAlarma_; }

 private:
  struct Aviso {
    std::string texto, titulo;
    bool mostrar_ventana = false;
  };
  void Avisar(Aviso a);
  void MostrarNota();
  std::string TextoNota(ControlAlarma c, const std::string& nombre) const;
  void MostrarAvisos();
  // The tones on the alarm output; the player sounds them only where the
  // modem's output does not reach.
  void Sonar(SonidoAlarma s);
  void Probar(SonidoAlarma s);
  void ElegirOpcion(bool speaker);

  Partes p_;
  bool cargada_ = false;
  bool sonando_ = false;
  DestinoAlarma destino_;
  std::vector<Aviso> avisos_;
  std::set<std::string> avisados_;  // shown since the settings were read
  static constexpr std::array<FilaTimer, 1> kTimers = {{{"tmrAvisoAlarma", 0, false}}};
  TablaTimers timers_;
  Timer& tmrAvisoAlarma_;  // the waiting notices are shown on the next turn
};

}  // namespace zirko
