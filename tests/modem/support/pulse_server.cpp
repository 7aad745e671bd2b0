/*
 * Runs a PulseAudio daemon as a child process and steers this process's PulseAudio clients to it
 * through environment variables. Iniciar builds a temporary directory, sets the environment,
 * forks, then polls pactl until the null sink's monitor shows up as the default source. Detener
 * ends the child and deletes the directory. A positive pid_ marks a running daemon, and both
 * methods depend on it.
 */
#include "tests/modem/support/pulse_server.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

namespace zirko::test {

namespace fs = std::filesystem;

namespace {

std::string Leer(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The daemon's script, from the source tree.
fs::path Script() {
  return fs::path(ZIRKO_SOURCE_DIR) / "tests" / "pulse" / "null-sink.pa";
}

}  // namespace

bool ServidorPulse::Iniciar() {
  if (Activo()) return true;
  char plantilla[] = "/tmp/zirko-pulse.XXXXXX";
  if (!mkdtemp(plantilla)) {
    error_ = "cannot create a temporary directory for PulseAudio";
    return false;
  }
  dir_ = plantilla;
  const fs::path d(dir_);
  const fs::path script = Script();
  if (!fs::exists(script)) {
    error_ = "PulseAudio script not found: " + script.string() + "";
    return false;
  }
  fs::create_directories(d / "run" / "pulse");
  fs::create_directories(d / "home");
  fs::create_directories(d / "state");
  // create_directories follows the umask, so the modes are set here to keep the runtime
  // directories to this user alone.
  chmod((d / "run").c_str(), 0700);
  chmod((d / "run" / "pulse").c_str(), 0700);
  std::ofstream(d / "client.conf") << "autospawn = no\n";

  // Every PulseAudio client of this process (the ALSA plugin, pactl) goes to this daemon.
  setenv("XDG_RUNTIME_DIR", (d / "run").c_str(), 1);
  setenv("PULSE_RUNTIME_PATH", (d / "run" / "pulse").c_str(), 1);
  setenv("PULSE_STATE_PATH", (d / "state").c_str(), 1);
  setenv("HOME", (d / "home").c_str(), 1);
  setenv("PULSE_CLIENTCONFIG", (d / "client.conf").c_str(), 1);
  setenv("PULSE_SERVER", ("unix:" + (d / "run" / "pulse" / "native").string()).c_str(), 1);

  const std::string registro = (d / "pulse.log").string();
  // The fork comes after the setenv calls because the child inherits them: the daemon then uses
  // the same runtime directory that PULSE_SERVER names.
  pid_t pid = fork();
  if (pid < 0) {
    error_ = "fork failed";
    return false;
  }
  if (pid == 0) {
    FILE* f = std::fopen(registro.c_str(), "w");
    if (f) {
      dup2(fileno(f), 1);
      dup2(fileno(f), 2);
    }
    execlp("pulseaudio", "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
           "--log-level=notice", "-F", script.c_str(), static_cast<char*>(nullptr));
    // Reached only when execlp fails. stderr normally points at pulse.log by now, so the parent
    // finds this text through Registro.
    std::fprintf(stderr, "cannot run pulseaudio\n");
    _exit(127);
  }
  pid_ = pid;

  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < limite) {
    int estado = 0;
    if (waitpid(pid_, &estado, WNOHANG) == pid_) {
      // waitpid has reaped the child, so its pid must be forgotten before Detener could signal it.
      pid_ = -1;
      error_ = "pulseaudio exited at start:\n" + Registro();
      return false;
    }
    if (Pactl("get-default-source").find("zirko_null.monitor") != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // The log is read before Detener, which deletes it with the directory.
  error_ = "pulseaudio did not answer within 15 s:\n" + Registro();
  Detener();
  return false;
}

void ServidorPulse::Detener() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int estado = 0;
    for (int i = 0; i < 50 && waitpid(pid_, &estado, WNOHANG) == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // SIGTERM gets about 2.5 s (50 waits of 50 ms). If the loop already reaped the child, this
    // waitpid returns -1, not 0, and no SIGKILL is sent to a stale pid.
    if (waitpid(pid_, &estado, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &estado, 0);
    }
    pid_ = -1;
  }
  if (!dir_.empty()) {
    // The error_code overload keeps a failed deletion from throwing, since the destructor also
    // runs this.
    std::error_code ec;
    fs::remove_all(dir_, ec);
    dir_.clear();
  }
}

std::string ServidorPulse::Registro() const { return Leer(fs::path(dir_) / "pulse.log"); }

std::string ServidorPulse::Pactl(const std::string& argumentos) const {
  std::string salida;
  std::unique_ptr<FILE, int (*)(FILE*)> p(popen(("pactl " + argumentos + " 2>/dev/null").c_str(), "r"), pclose);
  if (!p) return salida;
  char buf[512];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p.get())) > 0) salida.append(buf, n);
  return salida;
}

long ServidorPulse::VolumenSumidero() const {
  // "Volume: front-left: 45001 /  69% / -9.70 dB,   front-right: ..."
  std::string s = Pactl("get-sink-volume zirko_null");
  size_t i = s.find("front-left:");
  if (i == std::string::npos) return -1;
  // 11 is the length of "front-left:". strtol skips the blanks and stops at the next one, so the
  // sample line gives 45001.
  return std::strtol(s.c_str() + i + 11, nullptr, 10);
}

int DispositivoPulse(const std::vector<DispositivoAudio>& lista) {
  for (const auto& d : lista) {
    if (d.nombre == "pulse") return d.indice;
  }
  return -1;
}

std::string NombresDispositivos(const std::vector<DispositivoAudio>& lista) {
  std::string s;
  for (const auto& d : lista) s += "[" + d.nombre + "] ";
  return s;
}

ServidorPulse& PulsePrivado() {
  // The static's destructor stops the daemon at program exit. A failed start is tried again on the
  // next call, so callers check Activo().
  static ServidorPulse servidor;
  if (!servidor.Activo()) servidor.Iniciar();
  return servidor;
}

}  // namespace zirko::test
