// frmTarjetaSonido, the sound-card window: the input and output device lists
// (from the audio layer, list position = device number), the transmit
// attenuator, and two pictures that open the desktop's mixer program on the
// recording or playback devices. It loads at its first reference; every
// close unloads it, and the next reference fills the lists afresh. The
// devices are looked for again whenever the window opens, so that a card
// plugged in while the program runs can be chosen; the window stays live
// while the search runs.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

#include "modem/audio_io.h"
#include "platform/load_on_use.h"
#include "settings/settings_controls.h"
#include "settings/sound_card.h"
#include "ui/qt/window_controls.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace zirko {

// The desktop's mixer program, when one is installed: pavucontrol, found on
// PATH; empty when there is none.
QString ProgramaMezcladorEscritorio();

class frmTarjetaSonido : public QDialog, public SoundCardWindow, public ControlMap {
  Q_OBJECT

 public:
  using ListaDispositivos = std::function<std::vector<DispositivoAudio>()>;
  using Lanzador = std::function<bool(const QString& programa, const QStringList& argumentos)>;
  struct Partes {
    TarjetaSonido::Partes logica;  // its ventana is this window
    ListaDispositivos entradas, salidas;
    // Looks for the devices there are now: true when the lists are fresh
    // already; otherwise the search goes on and calls its argument (on the
    // UI thread) once it ended, with the lists its answer or as they were.
    std::function<bool(std::function<void()> done)> buscar;
    QString mezclador;  // the mixer program; ProgramaMezcladorEscritorio() in the program
    Lanzador lanzar;    // QProcess::startDetached when empty
  };
  explicit frmTarjetaSonido(Partes p, QWidget* parent = nullptr);

  void Referencia() const;
  void Form_Load();
  bool Cargada() const { return carga_.Cargada(); }
  TarjetaSonido& logica() { return logica_; }

  // SoundCardWindow
  bool chkATT10() const override;
  void PonerATT10(bool marcada) override;
  // Shown or hidden as the rig's PTT method and SDR type decide.
  void MostrarATT10(bool ver);
  int EntradasEnLista() const override;
  int IndiceEntrada() const override;
  void PonerIndiceEntrada(int indice) override;
  void cboTarjetaSonidoentrada_Click() override { logica_.cboTarjetaSonidoentrada_Click(); }
  int SalidasEnLista() const override;
  int IndiceSalida() const override;
  void PonerIndiceSalida(int indice) override;
  std::string TextoEntrada(int indice) const override;
  std::string TextoSalida(int indice) const override;

  void imgEntrada_Click();
  void imgSalida_Click();

  QComboBox* cboTarjetaSonidoEntrada = nullptr;
  QComboBox* cboTarjetaSonidoSalida = nullptr;
  QCheckBox* chkATT10Caja = nullptr;
  QToolButton* imgEntrada = nullptr;
  QToolButton* imgSalida = nullptr;
  QPushButton* cmdOK = nullptr;

 protected:
  void showEvent(QShowEvent* evento) override;
  void done(int resultado) override;

 private:
  // The load's work: fresh device lists and the stored choices. While a
  // search runs, the lists it had are shown, greyed, under a busy cursor,
  // and filled again with the stored choices when its answer comes.
  void CargarControles();
  void FillLists();
  void SearchEnded(int load);
  void ShowSearching(bool on);
  void Lanzar(const QStringList& argumentos);

  Partes p_;
  TarjetaSonido logica_;
  CargaAlUsar carga_;
  int loads_ = 0;  // the loads so far; a search's answer fills the latest only
};

}  // namespace zirko
