// The serial layer on pseudo-terminals: every byte value passes both ways, a
// line that cannot be set leaves the port open, and probing a port tells free
// from held without opening it.
#include <fcntl.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "rig/serial/port_list.h"
#include "rig/serial/pty_port.h"
#include "tests/rig/support/port_holder.h"
#include "tests/support/temp_folder.h"

namespace zirko {
namespace {

namespace fs = std::filesystem;

Bytes TodosLosBytes() {
  Bytes b;
  for (int i = 0; i < 256; ++i) b.push_back(static_cast<uint8_t>(i));
  return b;
}

// Takes what reaches the port until `n` bytes came or nothing more arrives.
Bytes RecibirEnPuerto(PuertoPseudoTerminal& puerto, size_t n) {
  Bytes recibido;
  puerto.SetAlRecibir([&](const Bytes& trozo) { recibido += trozo; });
  while (recibido.size() < n && puerto.Sondear(1000) > 0) {
  }
  return recibido;
}

TEST(PuertoPseudoTerminal, EveryByteValuePassesBothWaysUnchanged) {
  PseudoTerminal pty;
  PuertoPseudoTerminal puerto;
  ASSERT_TRUE(puerto.Abrir(pty.RutaEsclava(), {.baudios = 4800, .bits_parada = 2}));
  const Bytes todos = TodosLosBytes();

  ASSERT_TRUE(puerto.Escribir(todos));
  EXPECT_EQ(pty.LeerHasta(todos.size(), 1000), todos);

  ASSERT_TRUE(pty.Escribir(todos));
  EXPECT_EQ(RecibirEnPuerto(puerto, todos.size()), todos);
}

TEST(PuertoPseudoTerminal, LinesThatCannotBeSetLeaveThePortOpenAndUsable) {
  PseudoTerminal pty;
  PuertoPseudoTerminal puerto;
  ASSERT_TRUE(puerto.Abrir(pty.RutaEsclava(), {.baudios = 19200, .dtr = true, .rts = true}));
  EXPECT_TRUE(puerto.Abierto());
  EXPECT_FALSE(puerto.UltimoError().empty());  // a pseudo-terminal has no modem lines
  EXPECT_FALSE(puerto.Lineas().PonerRTS(false));
  EXPECT_FALSE(puerto.Lineas().PonerDTR(true));
  EXPECT_TRUE(puerto.Abierto());
  ASSERT_TRUE(puerto.Escribir(BytesHex("FE FE 7A E0 03 FD")));
  EXPECT_EQ(pty.LeerHasta(6, 1000), BytesHex("FE FE 7A E0 03 FD"));
  ASSERT_TRUE(pty.Escribir(BytesHex("FE FE E0 7A FB FD")));
  EXPECT_EQ(RecibirEnPuerto(puerto, 6), BytesHex("FE FE E0 7A FB FD"));
}

TEST(PuertoPseudoTerminal, OpenFailuresAndReopening) {
  PuertoPseudoTerminal puerto;
  EXPECT_FALSE(puerto.Abrir("/dev/zirko-no-such-port", {}));
  EXPECT_FALSE(puerto.Abierto());
  EXPECT_FALSE(puerto.UltimoError().empty());
  EXPECT_FALSE(puerto.Escribir({0x01}));

  PseudoTerminal pty;
  EXPECT_FALSE(puerto.Abrir(pty.RutaEsclava(), {.baudios = 1234}));
  ASSERT_TRUE(puerto.Abrir(pty.RutaEsclava(), {.baudios = 9600}));
  puerto.Cerrar();
  EXPECT_FALSE(puerto.Abierto());
  ASSERT_TRUE(puerto.Abrir(pty.RutaEsclava(), {.baudios = 57600}));
  ASSERT_TRUE(puerto.Escribir({0x00, 0x0D}));
  EXPECT_EQ(pty.LeerHasta(2, 1000), (Bytes{0x00, 0x0D}));
}

pid_t PidMuerto() {
  pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

// The other end going away (a cable pulled): the port closes at once and is
// reported lost once; a quiet live device is not.
TEST(PuertoPseudoTerminal, AHungUpDeviceClosesThePortAndIsReportedOnce) {
  auto pty = std::make_unique<PseudoTerminal>();
  PuertoPseudoTerminal puerto;
  ASSERT_TRUE(puerto.Abrir(pty->RutaEsclava(), {}));
  std::vector<std::string> perdidas;
  puerto.SetAlPerder([&](const std::string& m) { perdidas.push_back(m); });
  EXPECT_EQ(puerto.Sondear(0), 0u);
  EXPECT_TRUE(puerto.Abierto());
  pty.reset();
  puerto.Sondear(100);
  EXPECT_FALSE(puerto.Abierto());
  puerto.Sondear(0);
  EXPECT_EQ(perdidas.size(), 1u);
}

void EscribirBloqueo(const fs::path& carpeta, const std::string& ruta, long pid) {
  std::ofstream(carpeta / NombreBloqueo(DispositivoReal(ruta))) << "     " << pid << "\nzirko\nhost\n";
}

TEST(SondearPuerto, TellsFreeFromHeldByLockFileOrOpenDescriptor) {
  PseudoTerminal pty;
  prueba::CarpetaTemporal bloqueos("zirko-rig");
  OpcionesSondeo opciones;
  opciones.carpetas_bloqueo = {bloqueos.path().string()};

  EXPECT_EQ(SondearPuerto(pty.RutaEsclava(), opciones), EstadoPuerto::Libre);
  EXPECT_EQ(SondearPuerto("/dev/zirko-no-such-port", opciones), EstadoPuerto::NoExiste);
  std::ofstream(bloqueos.path() / "archivo") << "x";
  EXPECT_EQ(SondearPuerto((bloqueos.path() / "archivo").string(), opciones), EstadoPuerto::NoExiste);

  // A lock file of a live process holds it; a stale one or our own does not.
  EscribirBloqueo(bloqueos.path(), pty.RutaEsclava(), getppid());
  EXPECT_EQ(SondearPuerto(pty.RutaEsclava(), opciones), EstadoPuerto::Ocupado);
  EscribirBloqueo(bloqueos.path(), pty.RutaEsclava(), PidMuerto());
  EXPECT_EQ(SondearPuerto(pty.RutaEsclava(), opciones), EstadoPuerto::Libre);
  EscribirBloqueo(bloqueos.path(), pty.RutaEsclava(), getpid());
  EXPECT_EQ(SondearPuerto(pty.RutaEsclava(), opciones), EstadoPuerto::Libre);

  // Another process with the device open holds it, under any name of it.
  fs::create_symlink(pty.RutaEsclava(), bloqueos.path() / "enlace");
  {
    prueba::Poseedor otro(pty.RutaEsclava());
    EXPECT_EQ(SondearPuerto(pty.RutaEsclava(), opciones), EstadoPuerto::Ocupado);
    EXPECT_EQ(SondearPuerto((bloqueos.path() / "enlace").string(), opciones), EstadoPuerto::Ocupado);
    // ... and is named: the hint after a failed scan tells who it is.
    const auto dueno = QuienRetiene((bloqueos.path() / "enlace").string(), opciones);
    ASSERT_TRUE(dueno.has_value());
    EXPECT_EQ(dueno->pid, otro.pid);
    EXPECT_EQ(dueno->nombre, "sleep");
  }
  EXPECT_EQ(SondearPuerto(pty.RutaEsclava(), opciones), EstadoPuerto::Libre);
  EXPECT_FALSE(QuienRetiene(pty.RutaEsclava(), opciones).has_value());
}

TEST(SondearPuerto, NeverOpensTheDevice) {
  PseudoTerminal pty;
  int vigia = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(vigia, 0);
  ASSERT_GE(inotify_add_watch(vigia, pty.RutaEsclava().c_str(), IN_OPEN), 0);
  EXPECT_EQ(SondearPuerto(pty.RutaEsclava()), EstadoPuerto::Libre);
  EXPECT_TRUE(ExistePuerto(pty.RutaEsclava()));
  char eventos[4096];
  EXPECT_LT(read(vigia, eventos, sizeof eventos), 0) << "the probe opened the device";

  // The watch does see an open.
  PuertoPseudoTerminal puerto;
  ASSERT_TRUE(puerto.Abrir(pty.RutaEsclava(), {}));
  EXPECT_GT(read(vigia, eventos, sizeof eventos), 0);
  close(vigia);
}

TEST(Ports, SameDeviceUnderAnyNameSavedByItsStableLink) {
  PseudoTerminal a, b;
  prueba::CarpetaTemporal por_id("zirko-rig");
  const fs::path enlace = por_id.path() / "usb-FTDI_FT232R_A1B2C3-if00-port0";
  fs::create_symlink(a.RutaEsclava(), enlace);

  EXPECT_TRUE(MismoPuerto(enlace.string(), a.RutaEsclava()));
  EXPECT_FALSE(MismoPuerto(enlace.string(), b.RutaEsclava()));
  EXPECT_TRUE(MismoPuerto("/dev/zirko-gone", "/dev/zirko-gone"));
  EXPECT_FALSE(MismoPuerto("/dev/zirko-gone", a.RutaEsclava()));

  EXPECT_EQ(RutaGuardada(a.RutaEsclava(), por_id.path().string()), enlace.string());
  EXPECT_EQ(RutaGuardada(b.RutaEsclava(), por_id.path().string()), b.RutaEsclava());
  EXPECT_EQ(RutaGuardada("/dev/zirko-gone", por_id.path().string()), "/dev/zirko-gone");

  EXPECT_EQ(NombreBloqueo("/dev/ttyUSB0"), "LCK..ttyUSB0");
  EXPECT_EQ(NombreBloqueo("/dev/pts/3"), "LCK..pts_3");
}

// The port list over a made-up /dev and tty class folder: by-id links first
// under their names, then ttyUSB, ttyACM and the ttyS entries with a UART,
// the typed path before all and the settings' paths after, each device once.
// Which device a path leads to. A pseudo-terminal is told by the process
// behind its other end: this process's own stays the same, another
// process's is another device and names that process. A USB adapter is
// told by its vendor, product, serial number and interface, read from the
// tty's sysfs node upwards (a folder laid out as the kernel's, over
// /dev/null's device number).
TEST(Ports, IdentityOfThePseudoTerminalsHolderAndOfTheUSBAdapter) {
  const PseudoTerminal propio;
  const std::string id = IdentidadPuerto(propio.RutaEsclava());
  EXPECT_EQ(id.rfind("pty held by " + std::to_string(getpid()) + "@", 0), 0u) << id;
  EXPECT_EQ(IdentidadPuerto(propio.RutaEsclava()), id);
  EXPECT_FALSE(DuenoDelOtroExtremo(propio.RutaEsclava())) << "this process is nobody else";

  // The master end handed to a child: that child is behind it now.
  const int maestro = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(maestro, 0);
  ASSERT_EQ(grantpt(maestro), 0);
  ASSERT_EQ(unlockpt(maestro), 0);
  const std::string ajeno = ptsname(maestro);
  pid_t hijo = fork();
  if (hijo == 0) {
    dup2(maestro, 0);
    execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(maestro);
  std::string otro;
  for (int i = 0; i < 200 && (otro = IdentidadPuerto(ajeno)).find(std::to_string(hijo) + "@") == std::string::npos; ++i)
    usleep(10'000);
  EXPECT_EQ(otro.rfind("pty held by " + std::to_string(hijo) + "@", 0), 0u) << otro;
  const auto dueno = DuenoDelOtroExtremo(ajeno);
  ASSERT_TRUE(dueno);
  EXPECT_EQ(dueno->pid, hijo);
  EXPECT_EQ(dueno->nombre, "sleep");
  kill(hijo, SIGKILL);
  waitpid(hijo, nullptr, 0);

  prueba::CarpetaTemporal dir("zirko-usb-id");
  const std::filesystem::path usb = dir / "devices" / "usb1" / "1-1";
  const std::filesystem::path nodo = usb / "1-1:1.0" / "ttyUSB0" / "tty" / "ttyUSB0";
  std::filesystem::create_directories(nodo);
  std::filesystem::create_directories(dir / "dev" / "char");
  std::filesystem::create_directory_symlink(nodo, dir / "dev" / "char" / "1:3");
  std::ofstream(usb / "idVendor") << "0403\n";
  std::ofstream(usb / "idProduct") << "6001\n";
  RaizSistema raiz;
  raiz.sys = dir.string();
  EXPECT_EQ(IdentidadPuerto("/dev/null", raiz), "usb 0403:6001 at 1-1 1-1:1.0") << "no serial number: its place";
  std::ofstream(usb / "serial") << "A10K1\n";
  EXPECT_EQ(IdentidadPuerto("/dev/null", raiz), "usb 0403:6001 A10K1 1-1:1.0");
  EXPECT_EQ(IdentidadPuerto("/dev/null"), "char 1:3") << "no USB device above it";
  EXPECT_EQ(IdentidadPuerto((dir / "gone").string()), "");
}

TEST(Ports, ListedFromTheSystemTheTypedPathAndTheSettings) {
  prueba::CarpetaTemporal raiz_("zirko-dev");
  const fs::path dev = raiz_.path() / "dev", sys = raiz_.path() / "sys";
  fs::create_directories(dev / "serial" / "by-id");
  for (const char* n : {"ttyUSB0", "ttyUSB1", "ttyUSB10", "ttyUSB2", "ttyACM0", "ttyS0", "ttyS1", "ttyS2", "ttyS10",
                        "ttyprintk", "tty5", "ttyUSBx"})
    std::ofstream(dev / n) << "";
  fs::create_symlink("../../ttyUSB1", dev / "serial" / "by-id" / "usb-FTDI_FT232R_A1B2-if00-port0");
  fs::create_symlink("../../ttyUSB9", dev / "serial" / "by-id" / "usb-gone-if00-port0");  // nothing behind it
  // ttyS0 and ttyS10 have a UART; ttyS1's type is 0 (none); ttyS2 has no device.
  for (auto [n, tipo] : {std::pair{"ttyS0", "4"}, {"ttyS1", "0"}, {"ttyS10", "4"}}) {
    fs::create_directories(sys / n / "device");
    std::ofstream(sys / n / "type") << tipo << "\n";
  }
  fs::create_directories(sys / "ttyS2");
  const RaizPuertos raiz{dev.string(), sys.string()};
  const std::string d = dev.string() + "/";
  const PuertoListado por_id{d + "serial/by-id/usb-FTDI_FT232R_A1B2-if00-port0",
                             "usb-FTDI_FT232R_A1B2-if00-port0 (ttyUSB1)"};
  auto tal_cual = [](const std::string& r) { return PuertoListado{r, r}; };
  const std::vector<PuertoListado> sistema{por_id, tal_cual(d + "ttyUSB0"), tal_cual(d + "ttyUSB2"),
                                           tal_cual(d + "ttyUSB10"), tal_cual(d + "ttyACM0"), tal_cual(d + "ttyS0"),
                                           tal_cual(d + "ttyS10")};
  auto con = [&](std::vector<PuertoListado> antes, std::vector<PuertoListado> despues) {
    antes.insert(antes.end(), sistema.begin(), sistema.end());
    antes.insert(antes.end(), despues.begin(), despues.end());
    return antes;
  };
  struct Caso {
    const char* nombre;
    std::string escrito;
    std::vector<std::string> de_ajustes;
    std::vector<PuertoListado> esperado;
  };
  const Caso casos[] = {
      {"system only", "", {}, sistema},
      {"typed path first", "/dev/zirko-bridge", {}, con({tal_cual("/dev/zirko-bridge")}, {})},
      {"typed device already listed moves first", d + "ttyUSB1", {},
       [&] {
         std::vector<PuertoListado> l{tal_cual(d + "ttyUSB1")};
         l.insert(l.end(), sistema.begin() + 1, sistema.end());
         return l;
       }()},
      {"settings' paths last, once", "", {d + "ttyUSB1", "/dev/zirko-virtual", "/dev/zirko-virtual"},
       con({}, {tal_cual("/dev/zirko-virtual")})},
  };
  for (const Caso& c : casos) EXPECT_EQ(ListarPuertos(c.escrito, c.de_ajustes, raiz), c.esperado) << c.nombre;
  EXPECT_EQ(RutasDe({por_id}), std::vector<std::string>{por_id.ruta});
  EXPECT_TRUE(ListarPuertos("", {}, {(raiz_.path() / "none").string(), sys.string()}).empty());
}

}  // namespace
}  // namespace zirko
