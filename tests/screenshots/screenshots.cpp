// zirko-screenshots FOLDER: retakes the pictures of docs/screenshots/ from
// today's program. It runs on an X server with a window manager (see
// scripts/screenshots), starts the whole program as the tests do (a fresh
// settings file with an example callsign, a fake clock at 09:07 UTC, sound
// from memory), reaches each window as a user does, through its menu item or
// button, and saves the window with the frame the window manager put around
// it, as the screen shows it.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "logbook/qt/qso_window.h"
#include "modem/qt/audio_wav.h"
#include "remote/qt/remote_window.h"
#include "rig/qt/rig_window.h"
#include "rig/serial/pty_port.h"
#include "station/qt/rig_host.h"
#include "tests/rig/support/cat_fake_rigs.h"
#include "tools/zirko-modem/synth.h"
#include "tests/modem/support/synth_wav.h"
#include "tests/station/gui/remote_support.h"
#include "tests/station/support/menu_windows.h"
#include "tests/station/support/program_support.h"
#include "tests/station/support/wav_program.h"
#include "tests/support/temp_folder.h"

namespace zirko::capturas {
namespace {

namespace fs = std::filesystem;

QString g_carpeta;
int g_fallos = 0;

// The station's data on a fresh install, with an example callsign.
constexpr const char* kAjustes = "[Operador]\r\nCallsign=EA4ABC\r\nLocator=IN80dg\r\n";

// Readings of /proc/stat for a processor about one tenth busy.
std::vector<std::string> LecturasCPU() {
  std::vector<std::string> v;
  for (int i = 0; i < 2000; ++i) {
    const std::string linea = std::to_string(1000 + 10 * i) + " 0 " + std::to_string(500 + 5 * i) + " " +
                              std::to_string(9000 + 135 * i) + " 0 0 0 0 0 0\n";
    v.push_back("cpu  " + linea + "cpu0 " + linea);
  }
  return v;
}

// Real time for the window manager to frame, place and paint.
void Esperar(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
}

// The window with its frame, as the screen shows it.
void Foto(QWidget& w, const char* nombre) {
  w.raise();
  w.activateWindow();
  Esperar(1200);
  // Until the window manager has told the frame it put around the window;
  // shown once more when it has not.
  for (int i = 0; i < 30 && w.frameGeometry() == w.geometry(); ++i) Esperar(100);
  if (w.frameGeometry() == w.geometry()) {
    w.hide();
    Esperar(300);
    w.show();
    w.raise();
    for (int i = 0; i < 30 && w.frameGeometry() == w.geometry(); ++i) Esperar(100);
  }
  // A window still being laid out has no size yet: once more a moment later.
  if (w.frameGeometry().width() < 50) Esperar(1500);
  const QRect marco = w.frameGeometry();
  const QPixmap foto = QGuiApplication::primaryScreen()->grabWindow(0, marco.x(), marco.y(), marco.width(), marco.height());
  const QString archivo = QDir(g_carpeta).filePath(QString::fromLatin1(nombre) + ".png");
  if (foto.isNull() || foto.width() < 50 || !foto.save(archivo)) {
    std::fprintf(stderr, "zirko-screenshots: %s could not be taken\n", nombre);
    ++g_fallos;
    return;
  }
  std::printf("%s (%dx%d)\n", archivo.toLocal8Bit().constData(), foto.width(), foto.height());
}

void Fallo(const char* que) {
  std::fprintf(stderr, "zirko-screenshots: %s\n", que);
  ++g_fallos;
}

// The whole program as main() builds it on a fresh settings file.
struct Programa : prueba::ProgramaCompleto {
  explicit Programa(const std::string& nombre, const std::string& ajustes = kAjustes)
      : ProgramaCompleto(nombre) {
    std::ofstream(p.archivo_ini) << ajustes;
    cpu.lecturas = LecturasCPU();
  }
  bool Empezar() {
    if (Arrancar() != 0) {
      Fallo("the program did not start");
      return false;
    }
    // A fresh install has no rig on line to enable the transverter menu.
    programa->ventana().HabilitarMenuTV(false);
    Avanzar(1500);
    programa->ventana().move(0, 0);
    Esperar(500);
    return true;
  }
  MainWindow& w() { return programa->ventana(); }
  QWidget* Abrir(const char* menu) {
    QAction* a = w().Menu(menu);
    if (!a || !a->isEnabled()) return nullptr;
    a->trigger();
    QCoreApplication::processEvents();
    return QApplication::activeWindow();
  }
};

// The main window in each language, chosen from the language menu.
void VentanaPrincipal() {
  Programa pp("zirko-fotos-principal");
  if (!pp.Empezar()) return;
  for (auto [idioma, nombre] : {std::pair{2, "main-window-spanish"},
                                {7, "main-window-german"},
                                {9, "main-window-czech"},
                                {11, "main-window-russian"},
                                {1, "main-window-english"}}) {
    pp.w().Menu("mnuTipoIdioma(" + std::to_string(idioma) + ")")->trigger();
    pp.Avanzar(1500);  // the meters' next texts in the language
    Foto(pp.w(), nombre);
  }
}

// The windows of the station's data, each from its menu item.
void VentanasDeDatos() {
  Programa pp("zirko-fotos-datos");
  // The devices a machine with PulseAudio offers through ALSA.
  EntradaMemoria entrada(pp.cajas, {"pulse", "default"});
  SalidaMemoria salida(pp.cajas, {"pulse", "default"});
  pp.p.entrada = &entrada;
  pp.p.salida = &salida;
  const auto cierre = qScopeGuard([&] { pp.Cerrar([&] { pp.rig.Desconectar(); }); });
  if (!pp.Empezar()) return;
  MainWindow& w = pp.w();
  for (auto [ventana, menu, nombre] :
       {std::tuple{VentanaPrograma::frmDatosEstacion, "mnuOperator", "frmDatosEstacion"},
        {VentanaPrograma::frmTarjetaSonido, "mnuTarjetaSonido", "frmTarjetaSonido"},
        {VentanaPrograma::frmTemporizadorBeacon, "mnuBeacon", "frmTemporizadorBeacon"}}) {
    QWidget* v = w.ventanas()[ventana];
    if (!v || !prueba::AbrirVentana(w, {ventana, menu})) {
      Fallo(nombre);
      continue;
    }
    Foto(*v, nombre);
    v->close();
  }
  // The QSO window from the QSO button, with a contact typed in.
  static_cast<QPushButton*>(w.Control(ControlPrincipal::cmdADIF))->click();
  auto* qso = dynamic_cast<frmQSO*>(w.ventanas()[VentanaPrograma::frmQSO]);
  if (!qso) return Fallo("frmQSO");
  for (auto [campo, texto] : {std::pair{CampoQSO::txtCallsign, "G4ABC"}, {CampoQSO::txtNombre, "John"},
                              {CampoQSO::txtQTH, "York"}, {CampoQSO::txtLocator, "IO93fw"}}) {
    QLineEdit* caja = qso->Caja(campo);
    caja->clear();
    QTest::keyClicks(caja, texto);
  }
  Foto(*qso, "frmQSO");
}

// The rig window: CAT chosen with no rig to find, and a USB SDR board.
void VentanaRig() {
  Programa pp("zirko-fotos-rig");
  if (!pp.Empezar()) return;
  MainWindow& w = pp.w();
  auto* rig = dynamic_cast<VentanaRigQt*>(w.ventanas()[VentanaPrograma::frmRig]);
  if (!rig || !prueba::AbrirVentana(w, {VentanaPrograma::frmRig, "mnuRig"})) return Fallo("frmRig");
  rig->findChild<QRadioButton*>("optCAT")->click();
  pp.Avanzar(3000);
  Foto(*rig, "frmRig-cat");
  rig->findChild<QRadioButton*>("optSDR")->click();
  pp.Avanzar(2000);
  Foto(*rig, "frmRig");
}

// The rig window with a Kenwood TS-2000 found on the port typed into its
// CAT Port box: an emulator on a pseudo-terminal behind <dir>/rig, what a
// virtual serial port or a rig bridge gives.
void RigEnPuerto() {
  prueba::ProgramaPrueba pp("zirko-fotos-rig-puerto");
  std::ofstream(pp.ArchivoAjustes()) << kAjustes;
  pp.cpu.lecturas = LecturasCPU();
  std::filesystem::create_directories(pp.dir / "dev");
  // A short path, as the box shows it whole.
  const std::string ruta = (fs::path(QDir::tempPath().toStdString()) / ("ttyTS2000-" + std::to_string(getpid()))).string();
  std::optional<PseudoTerminal> pty;
  try {
    pty.emplace();
  } catch (const std::exception&) {
    return Fallo("no pseudo-terminal for the rig");
  }
  fs::remove(ruta);
  fs::create_symlink(pty->RutaEsclava(), ruta);
  const auto quitar = qScopeGuard([&] { fs::remove(ruta); });
  prueba_cat::RigTextoFalso radio;
  RigDelPrograma rig(pp.reloj, std::make_unique<prueba::PlacaUSBFalsa>());
  rig.PuertosDesde({(pp.dir / "dev").string(), (pp.dir / "sys").string()});
  pp.p.rig = &rig.rig();
  if (pp.Arrancar([&](zirko::Programa& programa) { ConectarRig(rig, programa, &pp.cajas); }) != 0)
    return Fallo("the program did not start with its rig");
  const auto cierre = qScopeGuard([&] { pp.Cerrar([&] { rig.Desconectar(); }); });
  // The emulator answers what reached it; each step gives the bytes a real
  // millisecond to cross the pseudo-terminal.
  auto avanzar = [&](int ms) {
    for (int t = 0; t < ms; t += 10) {
      pp.reloj.Avanzar(10);
      QCoreApplication::processEvents();
      const Bytes b = pty->Leer(1);
      if (!b.empty()) pty->Escribir(radio.Procesar(b));
    }
  };
  MainWindow& w = pp.programa->ventana();
  w.move(0, 0);
  avanzar(500);
  w.Menu("mnuRig")->trigger();
  auto* v = dynamic_cast<VentanaRigQt*>(w.ventanas()[VentanaPrograma::frmRig]);
  if (!v) return Fallo("frmRig");
  v->Metodo(MetodoPTT::CAT)->click();
  auto elegir = [](QComboBox* c, const char* texto) {
    const int i = c->findText(QString::fromLatin1(texto));
    c->setCurrentIndex(i);
    emit c->activated(i);
  };
  elegir(v->Marcas(), "Kenwood");
  elegir(v->Modelos(v->Marcas()->currentIndex()), "TS-2000");
  avanzar(3000);
  v->PuertoCAT()->lineEdit()->setText(QString::fromStdString(ruta));
  emit v->PuertoCAT()->lineEdit()->editingFinished();
  for (int i = 0; i < 50 && rig.rig().EstadoCAT() != EstadoEnlace::Activo; ++i) avanzar(100);
  if (rig.rig().EstadoCAT() != EstadoEnlace::Activo) Fallo("the rig on the typed port was not found");
  avanzar(1000);
  Foto(*v, "frmRig-cat-port");
}

// The remote-operation window off, as a portable station, and as a base
// station with a portable station logged in.
void VentanaRemota() {
  Programa pp("zirko-fotos-remoto");
  if (!pp.Empezar()) return;
  MainWindow& w = pp.w();
  auto* remoto = dynamic_cast<frmRemoto*>(w.ventanas()[VentanaPrograma::frmRemoto]);
  if (!remoto || !prueba::AbrirVentana(w, {VentanaPrograma::frmRemoto, "mnuRemote"})) return Fallo("frmRemoto");
  Foto(*remoto, "frmRemoto-off");

  remoto->findChild<QRadioButton*>("optLocal")->click();
  pp.Avanzar(500);
  QLineEdit* ip = remoto->Campo(ControlRemoto::txtIPCliente);
  ip->clear();
  QTest::keyClicks(ip, "base.example.org");
  QTest::keyClicks(remoto->Campo(ControlRemoto::txtPasswordCliente), "secret");
  Foto(*remoto, "frmRemoto-remote");

  const int puerto = prueba::PuertoLibre();
  remoto->findChild<QRadioButton*>("optRemote")->click();
  QLineEdit* campo_puerto = remoto->Campo(ControlRemoto::txtPuertoServidor);
  campo_puerto->selectAll();
  QTest::keyClicks(campo_puerto, QString::number(puerto));
  QTest::keyClicks(remoto->Campo(ControlRemoto::txtPasswordServidor1), "secret");
  QTest::keyClicks(remoto->Campo(ControlRemoto::txtPasswordServidor2), "secret");
  qobject_cast<QAbstractButton*>(remoto->Control(ControlRemoto::cmdConectar))->click();
  Programa& prog = pp;
  prueba::AvanzarHasta(prog.reloj, [&] { return prog.programa->remoto().canal().Escuchando(); }, 400);
  QTcpSocket cliente;
  cliente.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(puerto));
  prueba::AvanzarHasta(prog.reloj, [&] { return cliente.state() == QAbstractSocket::ConnectedState; }, 300);
  cliente.write("#08secret$");
  prueba::AvanzarHasta(prog.reloj, [&] { return prog.programa->remoto().RemotoServidor(); }, 300);
  pp.Avanzar(1000);  // the first rate report
  Foto(*remoto, "frmRemoto-base");
  cliente.abort();
  pp.Avanzar(500);
}

// The station G4XYZ hearing EA4ABC on 50.7 MHz: the decode in the pane, the
// waterfall, and the other station's country and flag.
void Escucha() {
  const prueba::CarpetaTemporal dir("zirko-fotos-wav");
  const std::string wav = (dir / "ea4abc.wav").string();
  prueba::OpcionesSintesis o = prueba::TransmisionSeisMetros();
  o.snr_db = -8;
  prueba::Sintetizador sint(o);
  if (!sint.Valido() || !prueba::EscribirWav(sint, wav)) return Fallo("the transmission could not be written");
  prueba::ProgramaPrueba pp("zirko-fotos-escucha");
  EntradaWav entrada(pp.cajas, wav);
  pp.p.entrada = &entrada;
  pp.cpu.lecturas = LecturasCPU();
  std::ofstream(pp.ArchivoAjustes()) << "[Operador]\r\nCallsign=G4XYZ\r\nQTH=London\r\nLocator=IO91wm\r\n"
                                        "[Frecuencia]\r\nUltima Frecuencia=50700.0\r\n"
                                        "[Conmutadores]\r\nWaterFall=1\r\n";
  constexpr auto sobre = fs::copy_options::overwrite_existing | fs::copy_options::recursive;
  std::error_code error;
  fs::copy("/usr/share/hamradio-files/cty.dat", pp.dir / "cty.dat", sobre, error);
  fs::copy(fs::path(ZIRKO_SOURCE_DIR) / "data" / "Flags", pp.dir / "Flags", sobre, error);
  if (pp.Arrancar() != 0) return Fallo("the program did not start on the WAV file");
  const auto cierre = qScopeGuard([&] { pp.Cerrar(); });
  MainWindow& w = pp.programa->ventana();
  w.move(0, 0);
  const QString antes = w.spots().rtfRecibidosSpots->toPlainText();
  for (int i = 0; i < 6000 && w.spots().rtfRecibidosSpots->toPlainText() == antes; ++i) pp.Avanzar(16);
  pp.Avanzar(3000);
  if (w.spots().rtfRecibidosSpots->toPlainText() == antes) Fallo("nothing was decoded");
  auto* destino = static_cast<QLineEdit*>(w.Control(ControlPrincipal::txtDestination));
  QTest::keyClicks(destino, "ea4abc");
  pp.Avanzar(200);
  Foto(w, "hearing");
}

// EA4ABC transmitting on 50.7 MHz, a third of the way through.
void Transmision() {
  // VOX keying, as a station without a rig under control chooses.
  Programa pp("zirko-fotos-tx", std::string(kAjustes) + "[Frecuencia]\r\nUltima Frecuencia=50700.0\r\n"
                                                        "[Conmutadores]\r\nWaterFall=1\r\n[RIG]\r\nPTT=3\r\n");
  pp.salida.guardar = false;
  pp.p.salida = &pp.salida;
  if (!pp.Empezar()) return;
  MainWindow& w = pp.w();
  static_cast<QPushButton*>(w.Control(ControlPrincipal::cmdTX_RX))->click();
  pp.Avanzar(12000);
  for (const auto& c : pp.cajas.cajas) std::fprintf(stderr, "zirko-screenshots: box %s: %s\n", c.titulo.c_str(), c.texto.c_str());
  if (!pp.programa->estacion().modem().Transmitiendo()) Fallo("the station does not transmit");
  Foto(w, "transmitting");
  static_cast<QPushButton*>(w.Control(ControlPrincipal::cmdTX_RX))->click();
  pp.Avanzar(3000);
}

}  // namespace
}  // namespace zirko::capturas

int main(int argc, char** argv) {
  using namespace zirko::capturas;
  if (argc != 2) {
    std::fprintf(stderr, "usage: zirko-screenshots FOLDER (on an X server with a window manager)\n");
    return 2;
  }
  QApplication app(argc, argv);
  if (QGuiApplication::platformName() != "xcb") {
    std::fprintf(stderr, "zirko-screenshots: needs an X server (the platform is %s)\n",
                 QGuiApplication::platformName().toLocal8Bit().constData());
    return 2;
  }
  g_carpeta = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(g_carpeta);
  VentanaPrincipal();
  VentanasDeDatos();
  VentanaRig();
  RigEnPuerto();
  VentanaRemota();
  Escucha();
  Transmision();
  return g_fallos == 0 ? 0 : 1;
}
