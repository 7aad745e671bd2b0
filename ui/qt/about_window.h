// frmAbout, the about window (the program, its credits, and the desktop's
// system-information program), and frmShortcuts, the window that lists the
// two keyboard shortcuts. Both are modeless; their captions follow the
// language, their contents do not.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <string>

#include "platform/message_box.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zirko {

inline constexpr const char* kSinInformacionSistema = "System Information Is Unavailable At This Time";
// The system-information programs looked for on PATH, in this order.
inline constexpr const char* kProgramasInformacionSistema[] = {"hardinfo", "kinfocenter"};

class frmAbout : public QDialog {
  Q_OBJECT
 public:
  struct Partes {
    MessageBoxes* cajas = nullptr;
    // The program chosen in the settings; empty when none is.
    std::function<std::string()> programa_ajustes;
    // A program's full path on PATH, empty when absent (QStandardPaths by default).
    std::function<QString(const QString&)> buscar;
    // Starts a program without waiting; false when it cannot start
    // (QProcess::startDetached by default).
    std::function<bool(const QString&)> lanzar;
  };
  explicit frmAbout(Partes p, QWidget* parent = nullptr);

  // The settings' program, else the first one found on PATH; empty when none.
  QString ProgramaInformacionSistema() const;
  // Starts it, or says that there is none.
  void StartSysInfo();

  QLabel* Label1 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdSysInfo = nullptr;

 private:
  void cmdSysInfo_Click();
  Partes p_;
};

// The shortcut lines, CR LF between them: an empty line first, a line break last.
inline constexpr const char* kTextoAtajos = "\r\nESC: Emergency STOP\r\n\r\nF12: PTT ON/OFF\r\n";

class frmShortcuts : public QDialog {
  Q_OBJECT
 public:
  explicit frmShortcuts(QWidget* parent = nullptr);
  QPlainTextEdit* txtShortcuts = nullptr;
};

}  // namespace zirko
