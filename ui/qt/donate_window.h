// frmDonar, the donation window: its picture button and picture open the
// donation page (a setting) in the browser; OK closes it. Its caption is
// the donation menu item's text.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QToolButton;

namespace zirko {

// The settings key of the donation page, in the section of web addresses.
inline constexpr const char* kClaveDonacion = "Donacion";

class frmDonar : public QDialog {
  Q_OBJECT
 public:
  struct Partes {
    std::function<std::string()> pagina;                   // the donation page's address
    std::function<void(const std::string& url)> abrir;     // the desktop's browser
  };
  explicit frmDonar(Partes p, QWidget* parent = nullptr);

  void Command1_Click();
  void Image64_Click() { Command1_Click(); }

  QToolButton* Command1 = nullptr;
  QLabel* Image64 = nullptr;
  QPushButton* cmdOK = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  Partes p_;
};

}  // namespace zirko
