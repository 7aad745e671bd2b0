#include <QApplication>

#include "station/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  zirko::MainWindow w;
  w.show();
  return app.exec();
}
