// The logbook's small windows: the three web logbook accounts (frmEQSL,
// frmHRDLog, frmHAMLog) and the list of automatically logged contacts
// (frmAutoQSO). All open not modal; closing hides them.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "logbook/logbook_controls.h"
#include "ui/qt/window_controls.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zirko {

// One account window: its boxes, OK (writes the settings and closes), the
// service's picture (its home page) and the "Here" link (its sign-up page).
class VentanaCuentaWeb : public QDialog, public ControlMap {
  Q_OBJECT
 public:
  enum class Tipo { EQSL, HRDLog, HAMLog };
  struct Partes {
    std::function<void()> cargar;                  // the window's settings read (its load)
    std::function<void()> guardar;                 // the window's settings written
    std::function<void(bool alta)> abrir_pagina;   // home page, or sign-up page
  };
  VentanaCuentaWeb(Tipo tipo, Partes p, QWidget* parent = nullptr);

  void cmdOK_Click();
  void Imagen_Click() { if (p_.abrir_pagina) p_.abrir_pagina(false); }
  void Label2_Click() { if (p_.abrir_pagina) p_.abrir_pagina(true); }

  // frmEQSL: txtUsuarioEQSL, txtPasswordEQSL; frmHRDLog: txtUploadCode;
  // frmHAMLog: txtPassword and chkOpenQSO.
  QLineEdit* usuario = nullptr;
  QLineEdit* secreto = nullptr;
  QCheckBox* chkOpenQSO = nullptr;
  QPushButton* cmdOK = nullptr;
  QLabel* imagen = nullptr;
  QLabel* Label2 = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  // Each opening loads the window afresh from the settings: values typed
  // and closed without OK are dropped.
  void showEvent(QShowEvent* e) override;

 private:
  Partes p_;
};

// frmAutoQSO: the detected contacts, newest first. "Delete Spots" empties
// the list; OK and closing hide the window, keeping the list.
class frmAutoQSO : public QDialog, public ControlMap {
  Q_OBJECT
 public:
  explicit frmAutoQSO(QWidget* parent = nullptr);

  void AnadirLinea(const std::string& linea);  // in front of the list
  std::string Texto() const;
  void Command1_Click();
  void cmdOK_Click() { hide(); }

  QPlainTextEdit* txtQSO = nullptr;
  QLabel* lblQSO = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* cmdOK = nullptr;
};

}  // namespace zirko
