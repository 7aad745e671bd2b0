// Every window of the program opens whole on a 1024x768 screen under a window
// manager: an X server (Xvfb) and openbox started here, the program as main()
// builds it, the main window and then each other window opened as the user
// opens it, and each frame, as the X server and the window manager report it
// (the client's place and _NET_FRAME_EXTENTS), inside the screen, the tool
// windows that are not dialogs on the main window's centre, and no resize
// handle under a window whose content has a fixed size. With the QSO
// window (which stays on top) open, every window the program opens for the
// user comes in front of it and is the active one, as the window manager
// stacks them: the operator window after "Your Callsign wrong" on a fresh
// install, each window of the menus, the program's own box after the QSO
// window's file dialog (a damaged log's "ADIF Error") and the new-version
// box. Skipped, saying why, when Xvfb,
// openbox, xprop or xwininfo is missing.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "logbook/qt/qso_window.h"
#include "remote/qt/remote_window.h"
#include "platform/qt/message_boxes.h"
#include "spots/qt/program_spots.h"
#include "tests/station/support/menu_windows.h"

extern char** environ;

namespace zirko {
namespace {

const QRect kPantalla(0, 0, 1024, 768);

// The X server and the window manager of this run.
struct ServidorX {
  std::string pantalla;  // ":N"
  std::string motivo;    // why there is none
  pid_t xvfb = -1, wm = -1;

  bool Listo() const { return motivo.empty(); }
  void Arrancar();
  void Parar();
};
ServidorX g_x;

pid_t Lanzar(const std::vector<std::string>& args) {
  std::vector<char*> v;
  for (const std::string& a : args) v.push_back(const_cast<char*>(a.c_str()));
  v.push_back(nullptr);
  pid_t pid = -1;
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
  const int r = posix_spawnp(&pid, v[0], &acciones, nullptr, v.data(), environ);
  posix_spawn_file_actions_destroy(&acciones);
  return r == 0 ? pid : -1;
}

std::string Salida(const std::string& orden) {
  std::string texto;
  if (FILE* f = popen((orden + " 2>/dev/null").c_str(), "r")) {
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, f)) texto.append(buf, n);
    pclose(f);
  }
  return texto;
}

// Waits up to 10 s, in real time (an X server and a window manager start).
template <typename F>
bool Esperar(F hecho) {
  for (int i = 0; i < 500; ++i) {
    if (hecho()) return true;
    usleep(20000);
  }
  return hecho();
}

void ServidorX::Arrancar() {
  for (const char* programa : {"Xvfb", "openbox", "xprop", "xwininfo"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty()) {
      motivo = std::string(programa) + " is not installed";
      return;
    }
  struct stat st {};
  int n = 60 + static_cast<int>(getpid() % 200);
  while (stat(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), &st) == 0 ||
         stat(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), &st) == 0)
    ++n;
  pantalla = ":" + std::to_string(n);
  xvfb = Lanzar({"Xvfb", pantalla, "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"});
  const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
  if (xvfb < 0 || !Esperar([&] { return stat(socket.c_str(), &st) == 0; })) {
    motivo = "Xvfb did not start on " + pantalla;
    return;
  }
  setenv("DISPLAY", pantalla.c_str(), 1);
  wm = Lanzar({"openbox", "--sm-disable"});
  if (wm < 0 || !Esperar([] { return Salida("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos; })) {
    motivo = "openbox did not start on " + pantalla;
    return;
  }
}

void ServidorX::Parar() {
  for (pid_t* p : {&wm, &xvfb})
    if (*p > 0) {
      kill(*p, SIGTERM);
      waitpid(*p, nullptr, 0);
      *p = -1;
    }
}

// The window manager's frame around the window (left, top, right, bottom);
// none while the frame is not there yet.
std::optional<QMargins> Bordes(QWidget& w) {
  const std::string id = std::to_string(static_cast<unsigned long>(w.winId()));
  const std::string bordes = Salida("xprop -id " + id + " _NET_FRAME_EXTENTS");
  std::smatch m;
  if (!std::regex_search(bordes, m, std::regex(R"(= (\d+), (\d+), (\d+), (\d+))"))) return std::nullopt;
  return QMargins(std::stoi(m[1]), std::stoi(m[3]), std::stoi(m[2]), std::stoi(m[4]));
}

// The window's frame as the X server places the client and the window
// manager reports its frame; none while the frame is not there yet.
std::optional<QRect> MarcoX(QWidget& w) {
  const std::optional<QMargins> b = Bordes(w);
  if (!b) return std::nullopt;
  const int izq = b->left(), der = b->right(), arriba = b->top(), abajo = b->bottom();
  const std::string id = std::to_string(static_cast<unsigned long>(w.winId()));
  const std::string info = Salida("xwininfo -id " + id);
  auto valor = [&](const char* clave) {
    std::smatch v;
    return std::regex_search(info, v, std::regex(std::string(clave) + R"(:\s+(-?\d+))")) ? std::stoi(v[1]) : -99999;
  };
  const int x = valor("Absolute upper-left X"), y = valor("Absolute upper-left Y");
  const int ancho = valor("Width"), alto = valor("Height");
  if (x == -99999 || ancho <= 0) return std::nullopt;
  return QRect(x - izq, y - arriba, ancho + izq + der, alto + arriba + abajo);
}

// Runs the events until the window's frame lies inside the screen (up to 5 s
// of real time: the window manager answers when it will); its last frame.
std::optional<QRect> MarcoFinal(QWidget& w) {
  QElapsedTimer t;
  t.start();
  std::optional<QRect> marco;
  while (t.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    marco = MarcoX(w);
    if (marco && kPantalla.contains(*marco)) {
      // Once more after a pause: a window still settling shows it.
      QThread::msleep(100);
      QCoreApplication::processEvents();
      return MarcoX(w);
    }
    QThread::msleep(20);
  }
  return marco;
}

std::string Texto(const std::optional<QRect>& r) {
  if (!r) return "no frame";
  return std::to_string(r->width()) + "x" + std::to_string(r->height()) + " at " + std::to_string(r->x()) + "," +
         std::to_string(r->y());
}

// The program's windows as the window manager stacks them, bottom first.
std::vector<unsigned long> Pila() {
  std::vector<unsigned long> ids;
  const std::string texto = Salida("xprop -root _NET_CLIENT_LIST_STACKING");
  const std::regex id(R"(0x[0-9a-f]+)");
  for (std::sregex_iterator i(texto.begin(), texto.end(), id), fin; i != fin; ++i)
    ids.push_back(std::stoul(i->str(), nullptr, 16));
  return ids;
}

unsigned long Activa() {
  std::smatch m;
  const std::string texto = Salida("xprop -root _NET_ACTIVE_WINDOW");
  return std::regex_search(texto, m, std::regex(R"(0x[0-9a-f]+)")) ? std::stoul(m.str(), nullptr, 16) : 0;
}

// Whether `w` lies above `debajo` in the window manager's stack and is the
// active window, waiting up to 5 s of real time for the window manager.
bool EnFrente(QWidget& w, QWidget& debajo, std::string& visto) {
  const unsigned long id = w.winId(), otro = debajo.winId();
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const std::vector<unsigned long> pila = Pila();
    const auto a = std::find(pila.begin(), pila.end(), id), b = std::find(pila.begin(), pila.end(), otro);
    const bool encima = a != pila.end() && b != pila.end() && a > b;
    visto = std::string(encima ? "above" : "below") + " the other, active window " +
            (Activa() == id ? "this one" : "another");
    if (encima && Activa() == id) return true;
    QThread::msleep(20);
  }
  return false;
}

// Runs `hacer` on the modal window of class T once it is shown, from the
// event loop that waits on it (up to 10 s of real time).
template <class T>
void AlAbrirse(std::function<void(T&)> hacer) {
  auto* t = new QTimer;
  auto intentos = std::make_shared<int>(0);
  QObject::connect(t, &QTimer::timeout, [t, intentos, hacer] {
    T* w = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!w || !w->isVisible()) {
      if (++*intentos > 200) t->deleteLater();
      return;
    }
    t->stop();
    t->deleteLater();
    hacer(*w);
  });
  t->start(50);
}

// The boxes the test reads, until the program is let show its own.
struct CajasConmutables : MessageBoxes {
  Respuesta Mostrar(const std::string& texto, const std::string& titulo, Botones b, Icono i) override {
    return destino->Mostrar(texto, titulo, b, i);
  }
  MessageBoxes* destino = nullptr;
};

TEST(WindowsOnTheScreen, AWindowOpenedForTheUserComesInFrontOfTheQSOWindow) {
  if (!g_x.Listo()) GTEST_SKIP() << g_x.motivo;
  // A fresh install: no callsign yet.
  prueba::ProgramaCompleto pp("zirko-frente");
  CajasConmutables cajas;
  cajas.destino = &pp.cajas;
  pp.p.cajas = &cajas;
  ASSERT_EQ(pp.Arrancar(), 0);
  MainWindow& w = pp.programa->ventana();
  ASSERT_TRUE(MarcoFinal(w));
  ASSERT_TRUE(prueba::AbrirVentana(w, {VentanaPrograma::frmQSO, nullptr}));
  QWidget* qso = w.ventanas()[VentanaPrograma::frmQSO];
  ASSERT_TRUE(qso && qso->isVisible());
  ASSERT_TRUE(MarcoFinal(*qso));
  std::string visto;

  // EXPORT QSO: "Your Callsign wrong", and the operator window to type it in.
  static_cast<frmQSO*>(qso)->cmdGenerarADIF->click();
  ASSERT_FALSE(pp.cajas.cajas.empty());
  EXPECT_EQ(pp.cajas.cajas.back().texto, "Your Callsign wrong");
  QWidget* operador = w.ventanas()[VentanaPrograma::frmDatosEstacion];
  ASSERT_TRUE(operador && operador->isVisible());
  EXPECT_TRUE(EnFrente(*operador, *qso, visto)) << "operator window: " << visto;
  operador->close();

  // Each window of the menus, the QSO window still open.
  for (const prueba::AperturaVentana& a : prueba::kAperturas) {
    if (a.ventana == VentanaPrograma::frmQSO) continue;
    const std::string nombre = NombreVentana(a.ventana);
    SCOPED_TRACE(nombre);
    QWidget* ventana = w.ventanas()[a.ventana];
    ASSERT_NE(ventana, nullptr);
    if (!prueba::AbrirVentana(w, a)) continue;  // a menu item this install leaves disabled
    EXPECT_TRUE(EnFrente(*ventana, *qso, visto)) << nombre << ": " << visto;
    ventana->close();
    QCoreApplication::processEvents();
  }

  // The program's own boxes from here on. A damaged log chosen in the QSO
  // window's file dialog: its note comes once the dialog has gone.
  QtMessageBoxes reales;
  cajas.destino = &reales;
  ASSERT_TRUE(prueba::AbrirVentana(w, {VentanaPrograma::frmQSO, nullptr}));
  const std::string adi = (pp.dir / "damaged.adi").string();
  std::ofstream(adi, std::ios::binary) << "<CALL:5>G4ABC<EOR>\r\n<CALL:99999999999>\x93\xff<EOR>\r\n";
  std::string titulo_adif = "no box";
  std::string visto_adif = "no box";
  AlAbrirse<QFileDialog>([&](QFileDialog& d) {
    AlAbrirse<QMessageBox>([&](QMessageBox& box) {
      titulo_adif = box.windowTitle().toStdString();
      EnFrente(box, *qso, visto_adif);
      box.accept();
    });
    d.selectFile(QString::fromStdString(adi));
    static_cast<QDialog&>(d).accept();  // the Save button
  });
  static_cast<frmQSO*>(qso)->cmdPathADIF->click();
  EXPECT_EQ(titulo_adif, "ADIF Error");
  EXPECT_EQ(visto_adif, "above the other, active window this one") << "the ADIF Error box";

  // The spot server names a newer version: the box with its Download button.
  std::string visto_version = "no box";
  AlAbrirse<QMessageBox>([&](QMessageBox& box) {
    EnFrente(box, *qso, visto_version);
    box.reject();
  });
  pp.programa->spots().redes().servidor().ProcesarMensajeServidor("1##99.0.0");
  EXPECT_EQ(visto_version, "above the other, active window this one") << "the new-version box";
}

QRect BarraMenus(MainWindow& w) {
  const QWidget* barra = w.menuWidget();
  return QRect(barra->mapToGlobal(QPoint(0, 0)), barra->size());
}

// Cluster Spot and Zirko Chat, framed by the window manager: on a fresh
// install and after each restart each opens clear of the main window's menu
// bar, and every open puts it where it was closed, to the pixel: the
// position stored is the one the window is put back at.
TEST(WindowsOnTheScreen, SpotWindowsOpenClearOfTheMenuBarAndWhereTheyWereClosed) {
  if (!g_x.Listo()) GTEST_SKIP() << g_x.motivo;
  prueba::ProgramaPrueba pp("zirko-sitio-spots");
  std::ofstream(pp.ArchivoAjustes()) << prueba::kAjustesVentanas;
  std::optional<QRect> primero;
  for (int arranque = 1; arranque <= 3; ++arranque) {
    ASSERT_EQ(pp.Arrancar(), 0);
    MainWindow& w = pp.programa->ventana();
    ASSERT_TRUE(MarcoFinal(w));
    for (auto [ventana, menu] : {std::pair{VentanaPrograma::frmSpotCluster, "mnuSkedsOpcion(2)"},
                                 {VentanaPrograma::frmSpotInterno, "mnuSkedsOpcion(3)"},
                                 {VentanaPrograma::frmSpotCluster, "mnuSkedsOpcion(2)"}}) {
      const std::string donde = "start " + std::to_string(arranque) + ", " + NombreVentana(ventana);
      w.Menu(menu)->trigger();
      QWidget* v = w.ventanas()[ventana];
      ASSERT_TRUE(v && v->isVisible()) << donde;
      const std::optional<QRect> marco = MarcoFinal(*v);
      ASSERT_TRUE(marco) << donde;
      EXPECT_FALSE(marco->intersects(BarraMenus(w)))
          << donde << ": " << Texto(marco) << " over the menu bar at y " << BarraMenus(w).y() << ".."
          << BarraMenus(w).bottom();
      if (!primero) primero = marco;
      EXPECT_EQ(marco->topLeft(), primero->topLeft()) << donde << ": " << Texto(marco) << ", first " << Texto(primero);
      v->close();
      QCoreApplication::processEvents();
    }
  }
}

// The remote setup's "Password Error" box with the QSO window (which stays
// on top) open: the box belongs to the remote window, and once it is
// answered the remote window is still in front, the active one.
TEST(WindowsOnTheScreen, ABoxBelongsToTheWindowItSpeaksFor) {
  if (!g_x.Listo()) GTEST_SKIP() << g_x.motivo;
  prueba::ProgramaCompleto pp("zirko-caja-propia");
  std::ofstream(pp.p.archivo_ini) << "[Operador]\r\nCallsign=ea4abc\r\nLocator=IN80dg\r\n";
  QtMessageBoxes reales;
  pp.p.cajas = &reales;
  ASSERT_EQ(pp.Arrancar(), 0);
  MainWindow& w = pp.programa->ventana();
  ASSERT_TRUE(MarcoFinal(w));
  ASSERT_TRUE(prueba::AbrirVentana(w, {VentanaPrograma::frmQSO, nullptr}));
  QWidget* qso = w.ventanas()[VentanaPrograma::frmQSO];
  ASSERT_TRUE(qso && MarcoFinal(*qso));
  ASSERT_TRUE(prueba::AbrirVentana(w, {VentanaPrograma::frmRemoto, "mnuRemote"}));
  auto* remoto = static_cast<frmRemoto*>(w.ventanas()[VentanaPrograma::frmRemoto]);
  ASSERT_TRUE(remoto && MarcoFinal(*remoto));
  std::string visto;
  ASSERT_TRUE(EnFrente(*remoto, *qso, visto)) << visto;

  remoto->findChild<QAbstractButton*>("optRemote")->click();
  QTest::keyClicks(remoto->Campo(ControlRemoto::txtPasswordServidor1), "pw");
  QTest::keyClicks(remoto->Campo(ControlRemoto::txtPasswordServidor2), "px");
  std::string titulo = "no box", duenna = "no box", visto_caja = "no box";
  AlAbrirse<QMessageBox>([&](QMessageBox& box) {
    titulo = box.windowTitle().toStdString();
    const QWindow* padre = box.windowHandle() ? box.windowHandle()->transientParent() : nullptr;
    duenna = padre == remoto->windowHandle() ? "the remote window" : padre == qso->windowHandle() ? "the QSO window" : "another";
    EnFrente(box, *qso, visto_caja);
    box.accept();
  });
  qobject_cast<QAbstractButton*>(remoto->Control(ControlRemoto::cmdConectar))->click();
  EXPECT_EQ(titulo, "Password Error");
  EXPECT_EQ(duenna, "the remote window");
  EXPECT_EQ(visto_caja, "above the other, active window this one");
  EXPECT_TRUE(EnFrente(*remoto, *qso, visto)) << "after the box: " << visto;
}

TEST(WindowsOnTheScreen, EveryWindowOpensWholeOn1024x768UnderAWindowManager) {
  if (!g_x.Listo()) GTEST_SKIP() << g_x.motivo;
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  prueba::ProgramaCompleto pp("zirko-pantalla");
  std::ofstream(pp.p.archivo_ini) << prueba::kAjustesVentanas;
  ASSERT_EQ(pp.Arrancar(), 0);
  MainWindow& w = pp.programa->ventana();
  {
    const std::optional<QRect> marco = MarcoFinal(w);
    ASSERT_TRUE(marco) << "the main window has no frame";
    EXPECT_TRUE(kPantalla.contains(*marco)) << "main window: " << Texto(marco);
    EXPECT_GT(marco->height(), w.height()) << "the frame is the window manager's";
  }
  for (const prueba::AperturaVentana& a : prueba::kAperturas) {
    const std::string nombre = NombreVentana(a.ventana);
    SCOPED_TRACE(nombre);
    QWidget* ventana = w.ventanas()[a.ventana];
    ASSERT_NE(ventana, nullptr);
    ASSERT_TRUE(prueba::AbrirVentana(w, a));
    const std::optional<QRect> marco = MarcoFinal(*ventana);
    EXPECT_TRUE(marco && kPantalla.contains(*marco)) << nombre << ": " << Texto(marco);
    // A window of fixed content is not resizable: the window manager draws
    // no resize handle, an empty strip, under it. The automatic QSO's log
    // grows with its window.
    const std::optional<QMargins> b = Bordes(*ventana);
    if (b && a.ventana != VentanaPrograma::frmAutoQSO) {
      EXPECT_LE(b->bottom(), b->left()) << nombre << ": a resize handle under the window";
    }
    // The windows that are not dialogs open where the dialogs do: on the
    // main window's centre.
    const bool no_dialogo = a.ventana == VentanaPrograma::frmRemoto || a.ventana == VentanaPrograma::frmAlarma ||
                            a.ventana == VentanaPrograma::frmVoacap;
    if (no_dialogo && marco) {
      const std::optional<QRect> principal = MarcoX(w);
      ASSERT_TRUE(principal);
      EXPECT_LE((marco->center() - principal->center()).manhattanLength(), 30)
          << nombre << ": " << Texto(marco) << " over the main window's " << Texto(principal);
    }
    ventana->close();
    QCoreApplication::processEvents();
  }
}

}  // namespace
}  // namespace zirko

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  bool listar = false;
  for (int i = 1; i < argc; ++i) listar = listar || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
  if (listar) {
    zirko::g_x.motivo = "listing only";
  } else {
    zirko::g_x.Arrancar();
  }
  qputenv("QT_QPA_PLATFORM", zirko::g_x.Listo() ? "xcb" : "offscreen");
  static int argc_qt = 1;
  static char* argv_qt[] = {argv[0], nullptr};
  int r = 0;
  {
    QApplication app(argc_qt, argv_qt);
    r = RUN_ALL_TESTS();
  }
  zirko::g_x.Parar();
  return r;
}
