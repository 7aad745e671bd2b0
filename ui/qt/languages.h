// The languages and small dialogs in the program: the language passes over
// every window that exists, and the about, shortcut, callsign-code and
// donation windows, created once and hidden.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "platform/message_box.h"
#include "ui/alarm.h"
#include "ui/language.h"
#include "ui/qt/about_window.h"
#include "ui/qt/code_window.h"
#include "ui/qt/donate_window.h"
#include "ui/qt/language_targets.h"

namespace zirko {

// Settings key of the system-information program, in the section of web
// addresses and outside programs.
inline constexpr const char* kClaveInformacionSistema = "Informacion Sistema";

// The program's languages behind the ui façade; the alarm half goes to the
// alarms given with SetAlarmas (the Null answers until then).
class VentanasIdioma : public Ui {
 public:
  struct Partes {
    QWidget* principal = nullptr;  // frmPrincipal; parent of the windows
    // Every other window by id (null when it does not exist).
    std::function<QWidget*(VentanaPrograma)> buscar;
    MessageBoxes* cajas = nullptr;
    // A value of the section of addresses (section "Direcciones"), empty when unset.
    std::function<std::string(const std::string& clave)> direccion;
    std::function<void(const std::string& url)> abrir_url;
    std::function<void()> mostrar_datos_estacion;
  };
  explicit VentanasIdioma(Partes p);
  ~VentanasIdioma() override;

  // The language menu's choice: stores the index and runs a pass.
  void ElegirIdioma(int indice);

  // Ui: the languages.
  // bIdiomaActual, 0 (none chosen) for an index outside the menu's items.
  void SetIdiomaActual(int indice);
  void AplicarIdioma() override;
  std::string Texto(TextoIdioma t) const override { return idioma_.Mensaje(t); }
  // Ui: the alarms.
  void SetAlarmas(Alarmas* a) { alarmas_ = a; }
  bool chkClusterSpot() const override { return alarmas_ && alarmas_->chkClusterSpot(); }
  bool chkCallsign() const override { return alarmas_ && alarmas_->chkCallsign(); }
  bool chkDXCC() const override { return alarmas_ && alarmas_->chkDXCC(); }
  void AlarmaClusterSpot() override {
    if (alarmas_) alarmas_->AlarmaClusterSpot();
  }
  void AlarmaCallsign() override {
    if (alarmas_) alarmas_->AlarmaCallsign();
  }
  void AlarmaDXCC() override {
    if (alarmas_) alarmas_->AlarmaDXCC();
  }
  void ActivarAlarma() override {
    if (alarmas_) alarmas_->ActivarAlarma();
  }
  void AlarmaHiSWR() override {
    if (alarmas_) alarmas_->AlarmaHiSWR();
  }

  // After every pass: the message texts to the windows that read them.
  std::function<void(const Idioma&)> AlAplicar;

  Idioma& idioma() { return idioma_; }
  DestinosQt& destinos() { return destinos_; }
  frmAbout& about() { return *about_; }
  frmShortcuts& atajos() { return *atajos_; }
  frmCodigoPIC& codigo() { return *codigo_; }
  frmDonar& donar() { return *donar_; }
  // The main window, one of these four, else the window `buscar` finds.
  QWidget* Ventana(VentanaPrograma v) const;

 private:
  Partes p_;
  Idioma idioma_;
  DestinosQt destinos_;
  std::unique_ptr<frmAbout> about_;
  std::unique_ptr<frmShortcuts> atajos_;
  std::unique_ptr<frmCodigoPIC> codigo_;
  std::unique_ptr<frmDonar> donar_;
  Alarmas* alarmas_ = nullptr;
};

}  // namespace zirko
