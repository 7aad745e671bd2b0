// The serial layer on pseudo-terminals: every byte value passes both ways, a
// line that cannot be set leaves the port open, and probing a port tells free
// from held without opening it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "rig/port_list.h"
#include "rig/pty_port.h"
#include "tests/support/temp_folder.h"

extern char** environ;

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

// A child process that holds `ruta` open (as its standard input) until stopped.
struct Poseedor {
  pid_t pid = -1;
  explicit Poseedor(const std::string& ruta) {
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 0, ruta.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK, 0);
    char sleep_[] = "sleep", treinta[] = "30";
    char* argv[] = {sleep_, treinta, nullptr};
    posix_spawnp(&pid, "sleep", &acciones, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&acciones);
    // Wait until the child has the device among its descriptors.
    for (int i = 0; i < 200; ++i) {
      std::error_code ec;
      if (fs::read_symlink("/proc/" + std::to_string(pid) + "/fd/0", ec) == fs::path(DispositivoReal(ruta))) break;
      usleep(10'000);
    }
  }
  ~Poseedor() {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
};

pid_t PidMuerto() {
  pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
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
    Poseedor otro(pty.RutaEsclava());
    EXPECT_EQ(SondearPuerto(pty.RutaEsclava(), opciones), EstadoPuerto::Ocupado);
    EXPECT_EQ(SondearPuerto((bloqueos.path() / "enlace").string(), opciones), EstadoPuerto::Ocupado);
  }
  EXPECT_EQ(SondearPuerto(pty.RutaEsclava(), opciones), EstadoPuerto::Libre);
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

  EXPECT_EQ(ListarPuertos({"/dev/ttyS10", "/dev/ttyUSB0", "/dev/ttyS2", a.RutaEsclava()},
                          {enlace.string(), b.RutaEsclava(), "/dev/ttyS2", "/dev/zirko-virtual"}),
            (std::vector<std::string>{a.RutaEsclava(), "/dev/ttyS2", "/dev/ttyS10", "/dev/ttyUSB0",
                                      b.RutaEsclava(), "/dev/zirko-virtual"}));
  EXPECT_EQ(NombreBloqueo("/dev/ttyUSB0"), "LCK..ttyUSB0");
  EXPECT_EQ(NombreBloqueo("/dev/pts/3"), "LCK..pts_3");
}

}  // namespace
}  // namespace zirko
