// frmPerfiles, the profile names window: eight name boxes and OK. Its load
// gives every box its default name and then the stored one; a refused
// character turns the name into "Rename" at once; OK fills empty names,
// renames the profile menu and stores the names.
#pragma once

#include <QDialog>
#include <array>

#include "settings/configuration.h"
#include "settings/settings_controls.h"
#include "ui/qt/window_controls.h"

class QLineEdit;
class QPushButton;
class QLabel;

namespace zirko {

class frmPerfiles : public QDialog, public ProfileNameBoxes, public ControlMap {
  Q_OBJECT

 public:
  frmPerfiles(Configuracion& config, ProfileMenu& menu, MessageBoxes& avisos, QWidget* parent = nullptr);

  // Default names, then the stored ones.
  void Form_Load();

  std::string txtProfiles(int i) const override;
  void PonerNombre(int i, const std::string& nombre) override;

  QLineEdit* Caja(int i) const { return cajas_.at(static_cast<size_t>(i - 1)); }
  QPushButton* cmdOK = nullptr;
  QLabel* lblUsuario = nullptr;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void done(int resultado) override;

 private:
  void txtProfiles_Change(int i);
  void txtProfiles_Click(int i);
  void cmdOK_Click();

  Configuracion& config_;
  ProfileMenu& menu_;
  MessageBoxes& avisos_;
  std::array<QLineEdit*, kPerfiles> cajas_{};
  bool descargada_ = false;
};

}  // namespace zirko
