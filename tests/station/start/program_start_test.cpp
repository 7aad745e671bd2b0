// The program as a terminal user starts it: without a display it says why on
// the terminal and in its log and ends with status 1 (no abort, no silence);
// --help and --version answer without a display; a start that fails on a
// missing file ends the same way. The program runs as its own process with
// a private home, its log and the display variables chosen by each case.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace zirko {
namespace {

struct Salida {
  int estado = -1;      // the exit status, -1 when it did not exit
  int senal = 0;        // the signal that ended it
  std::string out, err;
};

// Runs the program with exactly `entorno` and `argumentos`, stdin closed;
// killed after 60 s.
Salida Ejecutar(const std::vector<std::string>& argumentos, const std::vector<std::string>& entorno) {
  int out[2], err[2];
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return {};
  std::vector<char*> argv{const_cast<char*>(ZIRKO_PROGRAM)};
  for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : entorno) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int nulo = ::open("/dev/null", O_RDONLY);
    ::dup2(nulo, 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  Salida s;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int abiertos = 2;
  while (abiertos > 0 && std::chrono::steady_clock::now() < limite) {
    if (::poll(fds, 2, 200) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buf[4096];
      const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        (i == 0 ? s.out : s.err).append(buf, static_cast<size_t>(n));
      } else {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --abiertos;
      }
    }
  }
  if (abiertos > 0) ::kill(pid, SIGKILL);
  for (pollfd& f : fds)
    if (f.fd >= 0) ::close(f.fd);
  int st = 0;
  ::waitpid(pid, &st, 0);
  if (WIFEXITED(st)) s.estado = WEXITSTATUS(st);
  if (WIFSIGNALED(st)) s.senal = WTERMSIG(st);
  return s;
}

// An X display number with no server behind it.
std::string PantallaSinServidor() {
  struct stat st {};
  int n = 90 + static_cast<int>(::getpid() % 400);
  while (::stat(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), &st) == 0 ||
         ::stat(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), &st) == 0)
    ++n;
  return ":" + std::to_string(n);
}

struct Caso {
  const char* nombre;
  std::vector<std::string> argumentos;
  std::vector<std::string> pantalla;  // the display variables of the run
  bool sin_pais;                      // ZIRKO_DATA_DIR names a folder without cty.dat
  int estado;
  std::vector<std::string> en_stdout;  // what the terminal shows
  const char* en_stderr;
  const char* en_log;     // what the log holds ("" no log asked)
  const char* no_creada = nullptr;  // a path under the home the run must not make
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class ArranqueDelPrograma : public ::testing::TestWithParam<Caso> {};

TEST_P(ArranqueDelPrograma, SaysWhyOnTheTerminalAndInTheLog) {
  const Caso& c = GetParam();
  prueba::CarpetaTemporal dir("zirko-arranque");
  const std::string log = (dir / "state/zirko/zirko.log").string();
  std::vector<std::string> entorno = {"HOME=" + dir.string(),
                                      "XDG_CONFIG_HOME=" + (dir / "config").string(),
                                      "XDG_DATA_HOME=" + (dir / "data").string(),
                                      "XDG_STATE_HOME=" + (dir / "state").string(),
                                      "XDG_RUNTIME_DIR=" + dir.string(),
                                      "PATH=/usr/bin:/bin",
                                      "PULSE_SERVER=unix:" + (dir / "no-pulse").string()};
  for (std::string v : c.pantalla) {
    if (v == "DISPLAY=<none>") v = "DISPLAY=" + PantallaSinServidor();
    entorno.push_back(v);
  }
  if (c.sin_pais) {
    std::filesystem::create_directories(dir / "datos");
    entorno.push_back("ZIRKO_DATA_DIR=" + (dir / "datos").string());
  }
  std::vector<std::string> argumentos = c.argumentos;
  for (std::string& a : argumentos)
    if (a.rfind("<home>", 0) == 0) a = dir.string() + a.substr(6);
  const Salida s = Ejecutar(argumentos, entorno);
  EXPECT_EQ(s.senal, 0) << "ended by signal " << s.senal << "; stderr: " << s.err;
  EXPECT_EQ(s.estado, c.estado) << s.err;
  for (const std::string& t : c.en_stdout) EXPECT_NE(s.out.find(t), std::string::npos) << s.out;
  EXPECT_NE(s.err.find(c.en_stderr), std::string::npos) << s.err;
  const std::string registrado = prueba::LeerBytes(log);
  EXPECT_NE(registrado.find(c.en_log), std::string::npos) << registrado;
  if (c.no_creada) {
    EXPECT_FALSE(std::filesystem::exists(dir / c.no_creada)) << c.no_creada;
  }
  if (c.estado == 2) {
    EXPECT_NE(s.err.find("Usage: zirko [--config FILE]"), std::string::npos) << s.err;
    EXPECT_EQ(s.out, "");
  }
}

std::string Nombre(const ::testing::TestParamInfo<Caso>& i) { return i.param.nombre; }

INSTANTIATE_TEST_SUITE_P(
    Casos, ArranqueDelPrograma,
    ::testing::Values(
        Caso{"NoDisplaySet", {}, {}, false, 1, {}, "zirko: cannot open a window: neither DISPLAY nor WAYLAND_DISPLAY is set",
             "start: cannot open a window: neither DISPLAY nor WAYLAND_DISPLAY is set"},
        Caso{"DisplayWithNoServer", {}, {"DISPLAY=<none>"}, false, 1, {},
             "(DISPLAY) could not be opened: no server answers there", "(DISPLAY) could not be opened"},
        Caso{"HelpWithoutADisplay",
             {"--help"},
             {},
             false,
             0,
             {"Usage: zirko", "--config FILE", "--no-gui-errors", "--help", "--version", "ZIRKO_LOG"},
             "",
             ""},
        Caso{"VersionWithoutADisplay", {"--version"}, {}, false, 0, {"Zirko v1.4.7\n"}, "", ""},
        // The box goes to the terminal with --no-gui-errors; the log keeps it too.
        Caso{"MissingCountryFile", {"--no-gui-errors"}, {"QT_QPA_PLATFORM=offscreen"}, true, 1, {},
             "cty.dat not found", "start: File not found: File"},
        // A command line the program does not take ends it before anything starts.
        Caso{"UnknownOption", {"--no-gui-errors", "--confg", "x.ini"}, {}, false, 2, {},
             "zirko: unknown option --confg\n", ""},
        Caso{"StrayArgument", {"Zirko.ini"}, {}, false, 2, {},
             "zirko: unexpected argument Zirko.ini\n", ""},
        Caso{"ConfigWithoutAFile", {"--config"}, {}, false, 2, {},
             "zirko: --config needs the settings file after it\n", ""},
        Caso{"ConfigFollowedByAnOption", {"--config", "--no-gui-errors"}, {}, false, 2,
             {}, "zirko: --config needs the settings file after it\n", ""},
        Caso{"ConfigIntoAMissingFolder", {"--config", "<home>/typo/Zirko/Zirko.ini"}, {"QT_QPA_PLATFORM=offscreen"},
             true, 2, {}, "/typo/Zirko does not exist\n", "", "typo"},
        // Qt's own options still reach Qt: the start goes on to the missing country file.
        Caso{"QtOptionsGoToQt", {"--no-gui-errors", "-platform", "offscreen", "--config", "<home>/Zirko.ini"}, {},
             true, 1, {}, "cty.dat not found", "start: File not found: File"}),
    Nombre);

}  // namespace
}  // namespace zirko
