// The whole station with the program's own rig control, started on a
// settings file that names a TS-2000 on a saved port (CAT, PTT by CAT). A
// TS-2000 emulator on a pseudo-terminal answers there: its busy answers
// drive the main window's squelch warning and reach a remote client logged
// in over loopback, and a scan or a dropped link takes the rig's readings
// down. A rig with a tuner shows its switch until its link is dropped. A
// rig still starting when its port comes back is found by the scan
// that follows its saved candidate. The companion program's calibration
// file shifts the frequency the rig is sent. A saved port that is missing,
// or that another process holds, shows its box and "RIG NOT FOUND", and no
// scan starts. A rig lost while a remote station keys it is told in the
// base's log; another program's pseudo-terminal that takes its name is never
// opened (its box says so and who plays it), and the rig back under its name
// and free is taken again. A TenTec rig found by the scan shows its AF gain bar at the
// saved position and puts its power bar at the saved one in its range;
// both bars command the rig, a client is shown the power bar, and both
// positions are saved on quitting.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QTcpSocket>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <optional>

#include "remote/frame.h"
#include "platform/program_log.h"
#include "rig/qt/rig_program.h"
#include "rig/qt/rig_window.h"
#include "rig/serial/pty_port.h"
#include "settings/ini_document.h"
#include "station/qt/program.h"
#include "station/qt/rig_host.h"
#include "tests/rig/support/cat_fake_rigs.h"
#include "tests/rig/support/fake_rigs.h"
#include "tests/rig/support/fake_usb.h"
#include "tests/rig/support/port_holder.h"
#include "tests/station/gui/pty_rig_program.h"
#include "tests/remote/support/loopback_client.h"
#include "tests/station/gui/remote_support.h"
#include "tests/support/case_name.h"
#include "tests/support/program_builder.h"

namespace zirko::rig_saved_port_test {
namespace {

using prueba::ClienteRemotoFalso;

class RigGuardado : public ::testing::Test, protected prueba::ProgramaConRigPty {
 protected:
  RigGuardado() : ProgramaConRigPty("zirko-rig-saved") {}
  void SetUp() override {
    std::filesystem::create_directories(dir / "dev");
    ruta = (dir / "rig").string();
    datos.indicativo = "EA4ABC";
    salida.guardar = false;
    p.datos = &datos;
    p.salida = &salida;
  }
  void TearDown() override {
    Cerrar([this] {
      if (rig) rig->Desconectar();
    });
    rig.reset();
  }
  // The settings file: CAT with a TS-2000 found last on `guardado`, PTT by CAT.
  // `antes`: sections written before the rig's.
  void Ajustes(const std::string& guardado, const std::string& antes = "") {
    std::ofstream(ArchivoAjustes()) << antes << "[RIG]\r\nPTT=1\r\nMarca=Kenwood\r\nModelo=TS-2000\r\nPuerto Detectado="
                                    << guardado << "\r\nIndiceBaudiosDetectado=1\r\nOrdenDeFlujo=1\r\nAudio Input=2\r\n";
  }
  void Empezar() {
    rig = std::make_unique<RigDelPrograma>(reloj, std::make_unique<prueba::PlacaUSBFalsa>());
    rig->PuertosDesde({(dir / "dev").string(), (dir / "sys").string()});
    p.rig = &rig->rig();
    ASSERT_EQ(Arrancar([this](Programa& programa) { ConectarRig(*rig, programa, &cajas); }), 0);
  }
  // Once the rig is on line: this station a base server on a free port, and
  // a client logged in to it.
  std::unique_ptr<ClienteRemotoFalso> EntrarCliente() {
    const uint16_t puerto = prueba::PuertoLibre();
    if (!programa->remoto().IniciarServidor(std::to_string(puerto), "pw")) return nullptr;
    auto cliente = std::make_unique<ClienteRemotoFalso>(puerto);
    if (!AvanzarHasta([&] { return cliente->socket.state() == QAbstractSocket::ConnectedState; }, 2000)) return nullptr;
    cliente->socket.write("#08pw$");
    if (!AvanzarHasta([&] { return cliente->Hay("111"); }, 2000)) return nullptr;
    return cliente;
  }
  EstadoEnlace Enlace() { return rig->rig().EstadoCAT(); }
  bool Squelch() { return !programa->ventana().Control(ControlPrincipal::txtSquelch)->isHidden(); }
  bool Transmitiendo() { return programa->estacion().modem().Transmitiendo(); }
  size_t Pedidos(const std::string& orden, size_t desde = 0) {
    return static_cast<size_t>(std::count(radio.recibidos.begin() + static_cast<long>(desde), radio.recibidos.end(), orden));
  }

  DatosOperador datos;
  std::string ruta;
  std::unique_ptr<RigDelPrograma> rig;
};

TEST_F(RigGuardado, BusyAnswersDriveTheSquelchWarningAndItsFramesSaveWhileAndJustAfterTransmitting) {
  Ajustes(ruta);
  Enchufar(ruta);
  radio.ocupado = true;  // the squelch open: no warning
  Empezar();
  ASSERT_TRUE(AvanzarHasta([&] { return Enlace() == EstadoEnlace::Activo; }, 3000));
  const std::unique_ptr<ClienteRemotoFalso> entrado = EntrarCliente();
  ASSERT_TRUE(entrado);
  ClienteRemotoFalso& cliente = *entrado;
  Avanzar(1500);
  EXPECT_TRUE(Pedidos("BY;") > 0);
  EXPECT_FALSE(Squelch());
  EXPECT_TRUE(cliente.Hay("0920"));
  EXPECT_FALSE(cliente.Hay("0921"));

  // The squelch closes: the warning shows, here and at the client.
  radio.ocupado = false;
  EXPECT_TRUE(AvanzarHasta([&] { return Squelch(); }, 2000));
  EXPECT_TRUE(AvanzarHasta([&] { return cliente.Hay("0921"); }, 2000));
  // It opens again: both hide it.
  radio.ocupado = true;
  cliente.tramas.clear();
  EXPECT_TRUE(AvanzarHasta([&] { return !Squelch(); }, 2000));
  EXPECT_TRUE(AvanzarHasta([&] { return cliente.Hay("0920"); }, 2000));

  // Closed squelch while the transmitter is keyed: no busy request goes
  // out, and the warning stays down.
  radio.ocupado = false;
  ASSERT_TRUE(AvanzarHasta([&] { return Squelch(); }, 2000));
  programa->ventana().Control(ControlPrincipal::cmdTX_RX)->setFocus();
  static_cast<QAbstractButton*>(programa->ventana().Control(ControlPrincipal::cmdTX_RX))->click();
  ASSERT_TRUE(AvanzarHasta([&] { return radio.ptt; }, 2000));
  EXPECT_FALSE(Squelch());
  const size_t al_manipular = radio.recibidos.size();
  cliente.tramas.clear();
  Avanzar(2000);
  EXPECT_EQ(Pedidos("BY;", al_manipular), 0u);
  EXPECT_FALSE(Squelch());
  EXPECT_FALSE(cliente.Hay("0921"));

  // Just after the transmission the rig's closed squelch is not shown for
  // two seconds; then it is.
  cajas.respuestas = {Respuesta::Si};
  static_cast<QAbstractButton*>(programa->ventana().Control(ControlPrincipal::cmdTX_RX))->click();  // STOP
  for (int i = 0; i < 1000 && (Transmitiendo() || radio.ptt); ++i) Avanzar(10);
  ASSERT_FALSE(Transmitiendo());
  ASSERT_FALSE(radio.ptt);
  const size_t al_soltar = radio.recibidos.size();
  Avanzar(1500);
  EXPECT_GT(Pedidos("BY;", al_soltar), 0u) << "busy requests go on once released";
  EXPECT_FALSE(Squelch());
  EXPECT_FALSE(cliente.Hay("0921"));
  EXPECT_TRUE(AvanzarHasta([&] { return Squelch(); }, 1500));
  EXPECT_TRUE(AvanzarHasta([&] { return cliente.Hay("0921"); }, 1000));

  // Leaving CAT drops the link and the warning.
  VentanaRigQt& ventana = rig->ventana_rig();
  cliente.tramas.clear();
  ventana.Metodo(MetodoPTT::VOX)->click();
  Avanzar(300);
  EXPECT_FALSE(Squelch());
  EXPECT_TRUE(cliente.Hay("0920"));
}

// A scan that starts and a link that is dropped take the rig's readings
// down, here and at the client: the power bar, then the squelch and SWR
// warnings ("10", "20", "30"). Under VOX the power bar comes back, for the
// power the operator logs, and the client is shown it too.
TEST_F(RigGuardado, AScanOrADroppedLinkTakesTheRigsReadingsDownHereAndAtTheClient) {
  Ajustes(ruta);
  Enchufar(ruta);
  Empezar();
  ASSERT_TRUE(AvanzarHasta([&] { return Enlace() == EstadoEnlace::Activo; }, 3000));
  const std::unique_ptr<ClienteRemotoFalso> entrado = EntrarCliente();
  ASSERT_TRUE(entrado);
  ClienteRemotoFalso& cliente = *entrado;
  auto barra = [&] { return !programa->ventana().Control(ControlPrincipal::vsbPotencia)->isHidden(); };
  ASSERT_TRUE(AvanzarHasta(barra, 2000)) << "the rig's power reading";
  // The three notices, in this order, among what the client read.
  auto retiradas = [&] {
    auto i = std::find(cliente.tramas.begin(), cliente.tramas.end(), "0910");
    auto j = std::find(i, cliente.tramas.end(), "0920");
    return j != cliente.tramas.end() && std::find(j, cliente.tramas.end(), "0930") != cliente.tramas.end();
  };

  VentanaRigQt& ventana = rig->ventana_rig();
  ASSERT_EQ(ventana.BotonReScan()->text(), "Re-Scan");
  cliente.tramas.clear();
  ventana.BotonReScan()->click();
  EXPECT_EQ(Enlace(), EstadoEnlace::Buscando);
  EXPECT_FALSE(barra());
  EXPECT_FALSE(Squelch());
  EXPECT_TRUE(AvanzarHasta(retiradas, 2000));
  // The scan finds the rig again, and its reading shows the bar again.
  ASSERT_TRUE(AvanzarHasta([&] { return Enlace() == EstadoEnlace::Activo; }, 10000));
  EXPECT_TRUE(AvanzarHasta(barra, 2000));
  EXPECT_TRUE(AvanzarHasta([&] { return cliente.Hay("0911"); }, 2000));

  cliente.tramas.clear();
  ventana.Metodo(MetodoPTT::VOX)->click();
  EXPECT_EQ(Enlace(), EstadoEnlace::NoUsado);
  EXPECT_TRUE(AvanzarHasta(retiradas, 2000));
  EXPECT_TRUE(barra());
  EXPECT_TRUE(AvanzarHasta([&] {
    const auto i = std::find(cliente.tramas.begin(), cliente.tramas.end(), "0930");
    return std::find(i, cliente.tramas.end(), "0911") != cliente.tramas.end();
  }, 2000)) << "the bar shown again after the notices";
}

// A rig with a tuner (the TS-2000) on line shows the tuner switch, and the
// tune button only while the switch is on; a client is told "#15" "1". A
// scan leaves them; a dropped link takes both away and tells the client "0".
TEST_F(RigGuardado, ARigWithATunerShowsItsSwitchUntilItsLinkIsDropped) {
  Ajustes(ruta);
  Enchufar(ruta);
  Empezar();
  ASSERT_TRUE(AvanzarHasta([&] { return Enlace() == EstadoEnlace::Activo; }, 3000));
  auto visible = [&](ControlPrincipal c) { return !programa->ventana().Control(c)->isHidden(); };
  EXPECT_TRUE(visible(ControlPrincipal::fraTuner));
  EXPECT_FALSE(visible(ControlPrincipal::cmdTune));
  const std::unique_ptr<ClienteRemotoFalso> entrado = EntrarCliente();
  ASSERT_TRUE(entrado);
  ClienteRemotoFalso& cliente = *entrado;

  VentanaRigQt& ventana = rig->ventana_rig();
  cliente.tramas.clear();
  ventana.BotonReScan()->click();
  EXPECT_TRUE(visible(ControlPrincipal::fraTuner));
  ASSERT_TRUE(AvanzarHasta([&] { return Enlace() == EstadoEnlace::Activo; }, 10000));
  EXPECT_TRUE(AvanzarHasta([&] { return cliente.Hay("151"); }, 2000));
  programa->estacion().operacion().imgOFFTuner_Click();
  EXPECT_TRUE(visible(ControlPrincipal::cmdTune));

  cliente.tramas.clear();
  ventana.Metodo(MetodoPTT::VOX)->click();
  EXPECT_EQ(Enlace(), EstadoEnlace::NoUsado);
  EXPECT_FALSE(visible(ControlPrincipal::fraTuner));
  EXPECT_FALSE(visible(ControlPrincipal::cmdTune));
  EXPECT_TRUE(AvanzarHasta([&] { return cliente.Hay("150"); }, 2000));
}

// The rig's port goes and comes back while the rig is still starting: its
// saved candidate goes unanswered, and the scan that follows, as after the
// "Connect" button, finds the rig once it answers.
TEST_F(RigGuardado, ARigStillStartingWhenItsPortComesBackIsFoundByTheScanThatFollows) {
  Ajustes(ruta);
  Enchufar(ruta);
  Empezar();
  ASSERT_TRUE(AvanzarHasta([&] { return Enlace() == EstadoEnlace::Activo; }, 3000));
  Desenchufar(ruta);
  ASSERT_TRUE(AvanzarHasta([&] { return Enlace() == EstadoEnlace::Perdido; }, 2000));
  Avanzar(1500);
  radio.mudo = true;
  Enchufar(ruta);
  const size_t antes = radio.recibidos.size();
  Avanzar(3000);
  ASSERT_GT(radio.recibidos.size(), antes) << "the port that came back was tried";
  EXPECT_NE(Enlace(), EstadoEnlace::Activo);
  radio.mudo = false;
  EXPECT_TRUE(AvanzarHasta([&] { return Enlace() == EstadoEnlace::Activo; }, 15'000));
  EXPECT_EQ(rig->ventana_rig().Estado()->text(), "ON LINE");
}

TEST_F(RigGuardado, TheCompanionCalibrationShowsInItsCaptionAndShiftsTheRigsFrequency) {
  const std::filesystem::path xdg = dir / "xdg";
  std::filesystem::create_directories(xdg / "QEL");
  std::ofstream(xdg / "QEL" / "QEL.ini") << "[RIG]\r\nQEL Offset=1.3\r\nEmisora Offset=87\r\n";
  const char* antes = std::getenv("XDG_CONFIG_HOME");
  const std::optional<std::string> guardado = antes ? std::optional<std::string>(antes) : std::nullopt;
  setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
  Ajustes(ruta);
  Enchufar(ruta);
  Empezar();
  if (guardado) {
    setenv("XDG_CONFIG_HOME", guardado->c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  ASSERT_TRUE(AvanzarHasta([&] { return Enlace() == EstadoEnlace::Activo; }, 3000));
  // 7.038 MHz from the Frequencies menu: below 10 MHz the rig is sent every hertz.
  programa->ventana().Menu("mnuFrequenciesList(8)")->trigger();
  Avanzar(1000);
  QCheckBox* qel = rig->ventana_rig().CompensacionQEL();
  EXPECT_TRUE(qel->isChecked());
  EXPECT_EQ(qel->text().toStdString(), "QEL VFO Compensation (+1.3 ppm)");
  // The dial stays where it was (the rig's reading is compensated back);
  // the rig is tuned 1.3 ppm above it.
  const int64_t dial = std::llround(std::stod(programa->ventana().TextoDial()) * 1000.0);
  ASSERT_GT(dial, 7'000'000);
  EXPECT_EQ(radio.frecuencia - dial, std::llround(static_cast<double>(dial) * 1.3e-6));
  EXPECT_GT(radio.frecuencia, dial);
  // Read, never written.
  std::ifstream f(xdg / "QEL" / "QEL.ini");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "[RIG]\r\nQEL Offset=1.3\r\nEmisora Offset=87\r\n");
}

TEST_F(RigGuardado, ASavedPortThatIsMissingOrHeldShowsItsBoxAndStartsNoScan) {
  // A rig on another port that a scan would find at once.
  Enchufar((dir / "dev" / "ttyUSB0").string());
  const std::string falta = (dir / "gone").string();
  Ajustes(falta);
  Empezar();
  Avanzar(3000);
  EXPECT_EQ(Enlace(), EstadoEnlace::Perdido);
  EXPECT_EQ(rig->ventana_rig().Estado()->text(), "RIG NOT FOUND");
  EXPECT_TRUE(radio.recibidos.empty()) << "no scan";
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].texto, falta + " does not exist or already used by another program");
  EXPECT_EQ(cajas.cajas[0].titulo, falta + " Error");
  EXPECT_EQ(cajas.cajas[0].icono, Icono::Exclamacion);
  Cerrar([this] { rig->Desconectar(); });
  rig.reset();

  // The saved port is there, but another program holds it: the box says who.
  cajas.cajas.clear();
  const PseudoTerminal tomado;
  std::filesystem::create_symlink(tomado.RutaEsclava(), ruta);
  const prueba::Poseedor otro(ruta);
  Ajustes(ruta);
  Empezar();
  Avanzar(3000);
  EXPECT_EQ(Enlace(), EstadoEnlace::Perdido);
  EXPECT_TRUE(radio.recibidos.empty()) << "no scan";
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].texto, ruta + " does not exist or already used by another program\n\n" + ruta +
                                      ": sleep (" + std::to_string(otro.pid) + ")");
  EXPECT_EQ(cajas.cajas[0].titulo, ruta + " Error");
}

// Another program's pseudo-terminal: a child process (cat) holds its master
// end and writes whatever reaches the terminal into a file; the test holds
// the slave end open meanwhile, as a program using the terminal would, so
// the child never reads the end of it.
struct TerminalAjeno {
  pid_t pid = -1;
  int esclavo = -1;
  std::string ruta, recibido;
  explicit TerminalAjeno(const std::string& archivo) : recibido(archivo) {
    const int maestro = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (maestro < 0 || grantpt(maestro) != 0 || unlockpt(maestro) != 0) return;
    ruta = ptsname(maestro);
    esclavo = open(ruta.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, maestro, 0);
    posix_spawn_file_actions_addopen(&acciones, 1, archivo.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    char cat[] = "cat";
    char* argv[] = {cat, nullptr};
    posix_spawnp(&pid, "cat", &acciones, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&acciones);
    close(maestro);
  }
  ~TerminalAjeno() { Parar(); }
  void Parar() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      pid = -1;
    }
    if (esclavo >= 0) close(esclavo);
    esclavo = -1;
  }
  std::string Recibido() const {
    std::ifstream f(recibido, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
};

// The rig goes while a remote station keys it: the transmission ends, the
// client is told, and the base's log says "CAT disconnected". Another
// program's pseudo-terminal then stands under the rig's name: the base never
// opens it, and its box names the path, the program behind it and that it is
// another device. The rig back under its name and free is taken again.
TEST_F(RigGuardado, ARigLostWhileKeyedIsTakenBackOnlyFromItsOwnTerminal) {
  const std::string registro = (dir / "zirko.log").string();
  PonerArchivoRegistro(registro);
  Ajustes(ruta, "[Frecuencia]\r\nUltima Frecuencia=14070.0\r\n");
  Enchufar(ruta);
  Empezar();
  ASSERT_TRUE(AvanzarHasta([&] { return Enlace() == EstadoEnlace::Activo; }, 3000));
  const std::unique_ptr<ClienteRemotoFalso> entrado = EntrarCliente();
  ASSERT_TRUE(entrado);
  ClienteRemotoFalso& cliente = *entrado;
  cliente.Enviar("#01021$");  // Tune at the remote station
  ASSERT_TRUE(AvanzarHasta([&] { return radio.ptt; }, 3000)) << "the client's Tune keyed the rig";

  Desenchufar(ruta);
  ASSERT_TRUE(AvanzarHasta([&] { return Enlace() == EstadoEnlace::Perdido; }, 2000));
  EXPECT_TRUE(AvanzarHasta([&] { return !Transmitiendo(); }, 2000));
  EXPECT_TRUE(AvanzarHasta([&] { return cliente.Hay("131"); }, 2000)) << "the client told";
  EXPECT_TRUE(cajas.cajas.empty()) << "no box waits at an unattended base";
  {
    std::ifstream f(registro);
    const std::string log((std::istreambuf_iterator<char>(f)), {});
    EXPECT_NE(log.find("CAT disconnected while the remote station transmitted"), std::string::npos) << log;
  }

  TerminalAjeno otro((dir / "otro.txt").string());
  ASSERT_GT(otro.pid, 0);
  std::filesystem::create_symlink(otro.ruta, ruta);
  Avanzar(4000);
  EXPECT_EQ(otro.Recibido(), "") << "the base wrote to another program's terminal";
  EXPECT_NE(Enlace(), EstadoEnlace::Activo);
  ASSERT_EQ(cajas.cajas.size(), 1u) << "told once while it stands there";
  EXPECT_EQ(cajas.cajas[0].titulo, ruta + " Error");
  EXPECT_NE(cajas.cajas[0].texto.find(ruta + ": cat (" + std::to_string(otro.pid) + ")"), std::string::npos)
      << cajas.cajas[0].texto;
  EXPECT_NE(cajas.cajas[0].texto.find("another device than the rig's"), std::string::npos) << cajas.cajas[0].texto;
  cliente.Enviar("#01021$");  // Tune again: refused, nothing keyed
  Avanzar(1500);
  EXPECT_EQ(otro.Recibido(), "");

  // That program goes, and the rig comes back under its name: taken again.
  otro.Parar();
  std::filesystem::remove(ruta);
  Avanzar(1500);
  Enchufar(ruta);
  EXPECT_TRUE(AvanzarHasta([&] { return Enlace() == EstadoEnlace::Activo; }, 5000));
  EXPECT_EQ(cajas.cajas.size(), 1u);
  PonerArchivoRegistro("");
}

// A TenTec model as its rows of the model table describe it, emulated on
// the pseudo-terminal, with the settings' saved power and AF positions.
struct CasoTenTec {
  std::string modelo;
  std::string identificacion;  // the answer to "?V": the identity bytes at the row's position
  size_t largo_estado = 12;
  bool estado_decimal = false;
  int potencia_guardada = 30, af_guardada = 55;
  std::optional<std::array<int, 3>> barra;  // min, max, value once found; none: the bar stays hidden
  std::string ganancia_af;                  // the AF gain command for the saved position; "": no AF bar
  std::string arrastre_af;                  // the same when the bar is dragged to 200
  std::string potencia_al_conectar;         // the power command sent as the rig comes on line
  std::string potencia_arrastre;            // the power command for the bar dragged to 40 (65 W)
  bool opcion_swr = false;                  // power readings show the SWR protection option
};

class TenTecGuardada : public RigGuardado, public ::testing::WithParamInterface<CasoTenTec> {
 protected:
  void SetUp() override {
    RigGuardado::SetUp();
    const CasoTenTec& c = GetParam();
    tentec.version = c.identificacion;
    tentec.largo_estado = c.largo_estado;
    tentec.estado_decimal = c.estado_decimal;
    emulador = [this](const Bytes& b) { return tentec.Recibir(b); };
    // The rig named by its port, never found on it: the start scans.
    std::ofstream(ArchivoAjustes()) << "[RIG]\r\nPTT=1\r\nMarca=TenTec\r\nModelo=" << c.modelo << "\r\nPuerto CAT=" << ruta
                                    << "\r\nPower TenTec=" << c.potencia_guardada << "\r\nAF TenTec=" << c.af_guardada
                                    << "\r\n";
  }
  QScrollBar* Barra(ControlPrincipal c) { return qobject_cast<QScrollBar*>(programa->ventana().Control(c)); }
  bool Visible(ControlPrincipal c) { return !programa->ventana().Control(c)->isHidden(); }
  // The thumb dragged to `valor`, as the mouse does it.
  static void Arrastrar(QScrollBar* b, int valor) {
    b->setSliderDown(true);
    b->setSliderPosition(valor);
    b->setSliderDown(false);
  }
  std::string Ultimo(const std::string& prefijo) const {
    const Bytes b = tentec.Ultimo(prefijo);
    return std::string(b.begin(), b.end());
  }
  size_t Veces(const std::string& comando) const {
    return static_cast<size_t>(std::count(tentec.recibidos.begin(), tentec.recibidos.end(), BytesDeTexto(comando)));
  }

  prueba::RigTenTecFalso tentec;
};

TEST_P(TenTecGuardada, FoundByTheScanItsBarsTakeTheSavedPositionsCommandTheRigAndAreSaved) {
  const CasoTenTec& c = GetParam();
  Enchufar(ruta);
  Empezar();
  // Nothing found yet: no saved candidate to connect to.
  ASSERT_TRUE(AvanzarHasta([&] { return Enlace() == EstadoEnlace::Perdido; }, 3000));
  QScrollBar* af = Barra(ControlPrincipal::vsbAFTenTec);
  QScrollBar* potencia = Barra(ControlPrincipal::vsbPotencia);
  EXPECT_EQ(af->value(), c.af_guardada);
  EXPECT_FALSE(Visible(ControlPrincipal::vsbAFTenTec));

  // A client logged in; the operator's Re-Scan finds the rig.
  const std::unique_ptr<ClienteRemotoFalso> entrado = EntrarCliente();
  ASSERT_TRUE(entrado);
  ClienteRemotoFalso& cliente = *entrado;
  cliente.tramas.clear();
  rig->ventana_rig().BotonReScan()->click();
  ASSERT_TRUE(AvanzarHasta([&] { return Enlace() == EstadoEnlace::Activo; }, 10'000));
  Avanzar(500);

  // The AF gain bar: shown at the saved position, whose gain the set-up sent.
  EXPECT_EQ(af->value(), c.af_guardada);
  EXPECT_EQ(Visible(ControlPrincipal::vsbAFTenTec), !c.ganancia_af.empty());
  EXPECT_EQ(Visible(ControlPrincipal::lblAF), !c.ganancia_af.empty());
  // The set-up goes out one command a poll tick.
  if (!c.ganancia_af.empty()) {
    EXPECT_TRUE(AvanzarHasta([&] { return Veces(c.ganancia_af) == 1; }, 3000));
  }
  // The power bar: the model's range, the saved position held into it; the
  // client is told the bar goes as the scan starts, then its maximum,
  // minimum and value, and that it shows.
  EXPECT_EQ(Visible(ControlPrincipal::vsbPotencia), c.barra.has_value());
  EXPECT_TRUE(AvanzarHasta([&] { return cliente.Hay("0910"); }, 2000));
  if (c.barra) {
    EXPECT_EQ(potencia->minimum(), (*c.barra)[0]);
    EXPECT_EQ(potencia->maximum(), (*c.barra)[1]);
    EXPECT_EQ(potencia->value(), (*c.barra)[2]);
    EXPECT_TRUE(Visible(ControlPrincipal::lblPWR));
    ASSERT_TRUE(AvanzarHasta([&] { return cliente.Hay("0911"); }, 2000));
    auto i = std::find(cliente.tramas.begin(), cliente.tramas.end(), "0910");
    for (const std::string& t : {"101" + std::to_string((*c.barra)[1]), "102" + std::to_string((*c.barra)[0]),
                                 "103" + std::to_string((*c.barra)[2]), std::string("0911")}) {
      i = std::find(i, cliente.tramas.end(), t);
      EXPECT_NE(i, cliente.tramas.end()) << t;
    }
  } else {
    EXPECT_FALSE(cliente.Hay("0911"));
  }
  // The rig's power readings, where it has them, offer SWR protection.
  QCheckBox* swr = rig->ventana_rig().findChild<QCheckBox*>("chkSWRProtection");
  if (c.opcion_swr) {
    EXPECT_TRUE(AvanzarHasta([&] { return !swr->isHidden(); }, 3000));
  } else {
    EXPECT_TRUE(swr->isHidden());
  }
  if (!c.potencia_al_conectar.empty()) {
    EXPECT_TRUE(AvanzarHasta([&] { return Veces(c.potencia_al_conectar) == 1; }, 3000));
    EXPECT_EQ(programa->ventana().CaptionDe(ControlPrincipal::lblPotencia), "75 W");
  }

  // A click on the AF bar's arrow sends nothing; a drag sends its gain.
  const int af_al_salir = c.ganancia_af.empty() ? c.af_guardada : 200;
  if (!c.ganancia_af.empty()) {
    const std::string letra = c.ganancia_af.substr(0, c.ganancia_af.size() - 2);
    Avanzar(500);
    tentec.recibidos.clear();
    af->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    Avanzar(300);
    EXPECT_EQ(Ultimo(letra), "");
    Arrastrar(af, 200);
    Avanzar(300);
    EXPECT_EQ(Ultimo(letra), c.arrastre_af);
  }
  // The power bar dragged: its power goes to the rig.
  if (c.barra) {
    Arrastrar(potencia, 40);
    Avanzar(300);
    EXPECT_EQ(programa->ventana().CaptionDe(ControlPrincipal::lblPotencia), "65 W");
    EXPECT_EQ(Veces(c.potencia_arrastre), 1u);
  }

  // Quitting saves both positions from the bars.
  const int potencia_al_salir = potencia->value();
  Cerrar([this] { rig->Desconectar(); });
  std::ifstream f(p.archivo_ini, std::ios::binary);
  const std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const IniDocument ini = IniDocument::Desde(texto);
  EXPECT_EQ(ini.Leer("RIG", "AF TenTec", 10), std::to_string(af_al_salir));
  EXPECT_EQ(ini.Leer("RIG", "Power TenTec", 10), std::to_string(potencia_al_salir));
  if (c.barra) {
    EXPECT_EQ(potencia_al_salir, 40);
  }
}

std::string B(uint8_t b) { return std::string(1, static_cast<char>(b)); }

INSTANTIATE_TEST_SUITE_P(
    Modelos, TenTecGuardada,
    ::testing::Values(
        // Identity "Z!" at byte 1, frequency in eight digits; no AF gain.
        // The saved 150 is held to the model's 100.
        CasoTenTec{"Orion", "Z!137", 12, true, 150, 55, std::array<int, 3>{5, 100, 100}, "", "", "", "*TP65\r"},
        // Identity "88" at byte 1; the AF gain byte halved: (255 - 55) / 2.
        CasoTenTec{"Omni-VII", "88VER 1.045", 12, false, 30, 55, std::nullopt, "*U" + B(100) + "\r",
                   "*U" + B(27) + "\r", "", ""},
        // Identity "ER" at byte 2, no status request; AF gain "V"; the
        // saved power (value 30: 75 W) goes to the rig as it comes on line.
        CasoTenTec{"Pegasus", "VER1.2345", 0, false, 30, 55, std::array<int, 3>{5, 100, 30}, "V" + B(200) + "\r",
                   "V" + B(55) + "\r", "P" + B(206) + "\r", "P" + B(179) + "\r", true}),
    [](const auto& i) { return prueba::NombreCaso({i.param.modelo}); });

}  // namespace
}  // namespace zirko::rig_saved_port_test
