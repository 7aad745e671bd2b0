// frmPrincipal: the station's main window.
#pragma once

#include <QMainWindow>

namespace zirko {

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace zirko
