/*
 * Sets the station window's title and fixes its size at 1022 by 766.
 */
#include "station/main_window.h"

#include "platform/message_box.h"

namespace zirko {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QString::fromLatin1(kVersionPrograma));
  setFixedSize(1022, 766);
}

}  // namespace zirko
