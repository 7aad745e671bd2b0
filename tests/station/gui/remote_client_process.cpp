// A remote station in a process of its own, for the tests that stop it with
// SIGSTOP: the whole program offscreen on memory sound devices, in client
// mode from the settings file given as its argument, its fake clock kept in
// step with real time. It prints "LOGIN" once the base accepted it, and
// takes lines on standard input: "F12" presses F12 on its main window,
// "FIN" closes it.
#include <QApplication>
#include <QKeyEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "tests/support/program_builder.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  zirko::prueba::ProgramaPrueba cliente("zirko-remote-client-process");
  cliente.p.archivo_ini = argv[1];
  cliente.p.archivo_clave = std::string(argv[1]) + ".key";
  cliente.p.salida = &cliente.salida;
  if (cliente.Arrancar() != 0) return 3;
  zirko::MainWindow& ventana = cliente.programa->ventana();
  ventana.show();
  QApplication::setActiveWindow(&ventana);

  auto pulsar = [&](int tecla) {
    QWidget* destino = ventana.Control(zirko::ControlPrincipal::txtFrecuencia);
    QKeyEvent abajo(QEvent::KeyPress, tecla, Qt::NoModifier);
    QCoreApplication::sendEvent(destino, &abajo);
    QCoreApplication::processEvents();  // the press is handled while the key is down
    QKeyEvent arriba(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QCoreApplication::sendEvent(destino, &arriba);
  };
  std::string linea;
  QSocketNotifier entrada(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&entrada, &QSocketNotifier::activated, [&] {
    char c = 0;
    if (read(STDIN_FILENO, &c, 1) != 1) {
      QCoreApplication::exit(0);  // the test has gone
      return;
    }
    if (c != '\n') {
      linea += c;
      return;
    }
    if (linea == "F12") {
      pulsar(Qt::Key_F12);
    }
    if (linea == "FIN") QCoreApplication::exit(0);
    linea.clear();
  });

  // The fake clock follows real time in the program's own 8 ms steps.
  const auto inicio = std::chrono::steady_clock::now();
  int64_t hecho = 0;
  bool dentro = false;
  QTimer paso;
  QObject::connect(&paso, &QTimer::timeout, [&] {
    const auto ahora = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio);
    const int64_t falta = (ahora.count() - hecho) / 8 * 8;
    if (falta > 0) {
      cliente.Avanzar(static_cast<int>(falta));
      hecho += falta;
    }
    zirko::ClienteRemoto* c = cliente.programa->remoto().cliente();
    if (!dentro && c && c->Operando()) {
      dentro = true;
      std::printf("LOGIN\n");
      std::fflush(stdout);
    }
  });
  paso.start(4);
  const int fin = app.exec();
  cliente.Cerrar();
  return fin;
}
