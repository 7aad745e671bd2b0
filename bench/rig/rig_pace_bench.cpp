// How fast a frequency reaches a rig: for an emulated IC-7300, FT-817 and
// TS-2000, each a fake rig of the rig tests (with the few reads rigctl opens
// them with) on the master end of a pseudo-terminal. The IC-7300 answers at
// address 7A: zirko-rig drives it as its IC-7600 (its table has no IC-7300),
// rigctl as an IC-7300 told that address.
//  - cold connect + set: from the start of the process that connects and
//    sets one frequency to the moment the set-frequency command reaches the
//    fake rig (zirko-rig ... freq HZ, rigctl ... F HZ);
//  - dial change: with the rig on line, from a frequency typed on the
//    program's standard input to the moment its command reaches the rig.
// Figures are the median, best and worst of --runs runs (--changes dial
// changes), in milliseconds, after the machine's load average. rigctl is
// looked for on the PATH; without it only Zirko's figures print.
// RIG_PACE_TRACE=1 prints every write that reaches a fake rig, with its time.
//
//   rig_pace_bench [--runs N] [--changes N] [--zirko-rig PATH] [--rigctl PATH]
//   rig_pace_bench --emulate civ|yaesu|text SECONDS   (one fake rig; prints its path)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "rig/bytes.h"
#include "rig/protocol_family.h"
#include "rig/serial/pty_port.h"
#include "tests/rig/support/fake_rigs.h"

namespace {

using namespace zirko;
using Reloj = std::chrono::steady_clock;

double Ms(Reloj::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Banco {
  const char* nombre;
  FamiliaProtocolo familia;
  int modelo_zirko;
  int modelo_hamlib;
  const char* baudios;
  std::vector<std::string> extra_hamlib;  // rigctl options of the emulated rig
};

uint8_t BCD(int64_t v) { return static_cast<uint8_t>((v / 10) << 4 | (v % 10)); }

// A frequency in the eleven digits of the text commands.
std::string Digitos(int64_t hz) {
  const std::string d = std::to_string(hz);
  return std::string(11 - d.size(), '0') + d;
}

// The bytes of a frequency set as they reach the rig, whatever the program.
Bytes MarcaFrecuencia(FamiliaProtocolo f, int64_t hz) {
  switch (f) {
    case FamiliaProtocolo::CIV: {
      Bytes b;
      for (int i = 0; i < 5; ++i, hz /= 100) b.push_back(BCD(hz % 100));
      b.push_back(0xFD);
      return b;
    }
    case FamiliaProtocolo::Yaesu: {
      const int64_t d = hz / 10;
      return {BCD(d / 1'000'000), BCD(d / 10'000 % 100), BCD(d / 100 % 100), BCD(d % 100), 0x01};
    }
    case FamiliaProtocolo::Texto:
      return BytesDeTexto("FA" + Digitos(hz) + ";");
    default:
      return {};
  }
}

// A fake rig of the rig tests with the answers an emulated model adds:
// `atender` gets each whole command (`entero` says when one is) and answers
// it, itself or through the fake rig.
class RigEmulado : public prueba::RigFalso {
 public:
  using Entero = std::function<bool(const Bytes&)>;
  using Atender = std::function<Bytes(prueba::RigFalso& base, const Bytes& comando)>;
  RigEmulado(std::unique_ptr<prueba::RigFalso> base, Entero entero, Atender atender)
      : base_(std::move(base)), entero_(std::move(entero)), atender_(std::move(atender)) {}
  Bytes Recibir(const Bytes& bytes) override {
    Bytes salida;
    for (uint8_t b : bytes) {
      comando_.push_back(b);
      if (!entero_(comando_)) continue;
      salida += atender_(*base_, comando_);
      comando_.clear();
    }
    return salida;
  }

 private:
  std::unique_ptr<prueba::RigFalso> base_;
  Entero entero_;
  Atender atender_;
  Bytes comando_;
};

// An IC-7300: command 25, the frequency of the selected (00) or the other
// (01) VFO, read and set, which rigctl uses.
std::unique_ptr<prueba::RigFalso> IC7300(uint8_t direccion) {
  return std::make_unique<RigEmulado>(
      std::make_unique<prueba::RigCIVFalso>(direccion), [](const Bytes& c) { return c.back() == 0xFD; },
      [direccion](prueba::RigFalso& rig, const Bytes& t) {
        if (t.size() < 7 || t[4] != 0x25 || t[2] != direccion) return rig.Recibir(t);
        Bytes r{0xFE, 0xFE, 0xE0, direccion};
        if (t.size() == 7) {  // FE FE to from 25 vfo FD: a read
          r.insert(r.end(), {0x25, t[5]});
          int64_t v = rig.hz;
          for (int i = 0; i < 5; ++i, v /= 100) r.push_back(BCD(v % 100));
        } else {
          int64_t v = 0;
          for (size_t i = t.size() - 2; i >= 6; --i) v = v * 100 + (t[i] >> 4) * 10 + (t[i] & 0x0F);
          if (t[5] == 0x00) rig.hz = v;
          r.push_back(0xFB);
        }
        r.push_back(0xFD);
        return r;
      });
}

// An FT-817: the EEPROM read (command BB, two bytes back) that rigctl uses to
// learn the VFO (every address reads 00: VFO A), and the 00 byte with which
// the rig acknowledges a command that reads nothing.
std::unique_ptr<prueba::RigFalso> FT817() {
  return std::make_unique<RigEmulado>(
      std::make_unique<prueba::RigYaesuFalso>(), [](const Bytes& c) { return c.size() == 5; },
      [](prueba::RigFalso& rig, const Bytes& c) {
        if (c[4] == 0xBB) return Bytes{0x00, 0x00};
        const Bytes r = rig.Recibir(c);
        return r.empty() ? Bytes{0x00} : r;
      });
}

// A TS-2000: the status reads rigctl opens it with (power "PS;",
// auto-information "AI;", the IF block, VFOs and mode) and the meter ("RM;")
// that Zirko polls.
std::unique_ptr<prueba::RigFalso> TS2000() {
  return std::make_unique<RigEmulado>(
      std::make_unique<prueba::RigTextoFalso>(), [](const Bytes& c) { return c.back() == ';'; },
      [](prueba::RigFalso& rig, const Bytes& comando) {
        const std::string c(comando.begin(), comando.end());
        std::string r;
        if (c == "PS;") r = "PS1;";
        if (c == "AI;") r = "AI0;";
        if (c == "FR;") r = "FR0;";
        if (c == "FT;") r = "FT0;";
        if (c == "MD;") r = "MD2;";
        if (c == "RM;") r = "RM10000;";
        if (c == "FB;") r = "FB" + Digitos(rig.hz) + ";";
        if (c == "IF;") r = "IF" + Digitos(rig.hz) + "0000+00000000" + "00" + (rig.ptt ? "1" : "0") + "2" + "0000000;";
        return r.empty() ? rig.Recibir(comando) : BytesDeTexto(r);
      });
}

// A fake rig on a pseudo-terminal, answering in a thread of its own and
// noting when the awaited frequency command arrives.
class Emulador {
 public:
  explicit Emulador(FamiliaProtocolo f) : familia_(f) {
    switch (f) {
      case FamiliaProtocolo::CIV: rig_ = IC7300(0x7A); break;
      case FamiliaProtocolo::Yaesu: rig_ = FT817(); break;
      default: rig_ = TS2000(); break;
    }
    hilo_ = std::thread([this] { Bucle(); });
  }
  ~Emulador() {
    fin_ = true;
    hilo_.join();
  }
  const std::string& Ruta() const { return pty_.RutaEsclava(); }

  // The next frequency to wait for; its arrival time is cleared.
  void Esperar(int64_t hz) {
    std::lock_guard<std::mutex> l(m_);
    marca_ = MarcaFrecuencia(familia_, hz);
    llegada_.reset();
    visto_.clear();
  }
  std::optional<Reloj::time_point> Llegada() {
    std::lock_guard<std::mutex> l(m_);
    return llegada_;
  }

 private:
  void Bucle() {
    while (!fin_) {
      const Bytes entrada = pty_.Leer(5);
      if (entrada.empty()) continue;
      const auto ahora = Reloj::now();
      if (traza_) std::fprintf(stderr, "%8.1f ms  %s\n", Ms(ahora - inicio_), HexDeBytes(entrada).c_str());
      Bytes salida;
      {
        std::lock_guard<std::mutex> l(m_);
        visto_ += entrada;
        if (!llegada_ && !marca_.empty() &&
            std::search(visto_.begin(), visto_.end(), marca_.begin(), marca_.end()) != visto_.end()) {
          llegada_ = ahora;
        }
        if (visto_.size() > 256) visto_.erase(visto_.begin(), visto_.end() - 64);
        salida = rig_->Recibir(entrada);
      }
      if (!salida.empty()) pty_.Escribir(salida);
    }
  }

  FamiliaProtocolo familia_;
  PseudoTerminal pty_;
  std::unique_ptr<prueba::RigFalso> rig_;
  std::mutex m_;
  Bytes marca_, visto_;
  std::optional<Reloj::time_point> llegada_;
  std::atomic<bool> fin_{false};
  const bool traza_ = std::getenv("RIG_PACE_TRACE") != nullptr;
  const Reloj::time_point inicio_ = Reloj::now();
  std::thread hilo_;
};

// A child process with its standard input on a pipe and its standard output
// read line by line (or thrown away).
class Hijo {
 public:
  Hijo(const std::vector<std::string>& args, bool leer_salida) {
    int entrada[2], salida[2];
    if (::pipe(entrada) != 0 || ::pipe(salida) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(entrada[0], 0);
      const int nulo = ::open("/dev/null", O_WRONLY);
      ::dup2(leer_salida ? salida[1] : nulo, 1);
      ::dup2(nulo, 2);
      ::close(entrada[1]);
      ::close(salida[0]);
      std::vector<char*> v;
      for (const auto& a : args) v.push_back(const_cast<char*>(a.c_str()));
      v.push_back(nullptr);
      ::execv(v[0], v.data());
      ::_exit(127);
    }
    ::close(entrada[0]);
    ::close(salida[1]);
    entrada_ = entrada[1];
    salida_ = salida[0];
  }
  ~Hijo() {
    ::close(entrada_);
    Terminar();
    ::close(salida_);
  }
  void Escribir(const std::string& s) { [[maybe_unused]] auto r = ::write(entrada_, s.data(), s.size()); }
  // Waits up to `ms` for a line that starts with `prefijo`.
  bool EsperarLinea(const std::string& prefijo, int ms) {
    const auto limite = Reloj::now() + std::chrono::milliseconds(ms);
    while (Reloj::now() < limite) {
      for (size_t fin; (fin = leido_.find('\n')) != std::string::npos;) {
        const std::string linea = leido_.substr(0, fin);
        leido_.erase(0, fin + 1);
        if (linea.rfind(prefijo, 0) == 0) return true;
      }
      pollfd p{salida_, POLLIN, 0};
      if (::poll(&p, 1, 20) > 0) {
        char buf[512];
        const ssize_t n = ::read(salida_, buf, sizeof buf);
        if (n <= 0) return false;
        leido_.append(buf, static_cast<size_t>(n));
      }
    }
    return false;
  }
  void Terminar() {
    if (pid_ <= 0) return;
    for (int i = 0; i < 100; ++i) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return void(pid_ = 0);
      if (i == 40) ::kill(pid_, SIGTERM);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = -1;
  int entrada_ = -1, salida_ = -1;
  std::string leido_;
};

std::optional<Reloj::time_point> EsperarLlegada(Emulador& e, int ms) {
  const auto limite = Reloj::now() + std::chrono::milliseconds(ms);
  while (Reloj::now() < limite) {
    if (auto t = e.Llegada()) return t;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return std::nullopt;
}

struct Cifras {
  std::vector<double> ms;
  int fallos = 0;
  std::string Texto() const {
    if (ms.empty()) return "failed";
    std::vector<double> v = ms;
    std::sort(v.begin(), v.end());
    char b[96];
    std::snprintf(b, sizeof b, "median %6.0f  best %6.0f  worst %6.0f", v[v.size() / 2], v.front(), v.back());
    return std::string(b) + (fallos ? "  (" + std::to_string(fallos) + " failed)" : "");
  }
};

std::vector<std::string> OrdenZirko(const std::string& zirko, const Banco& b, const Emulador& e) {
  return {zirko, "--model", std::to_string(b.modelo_zirko), "--port", e.Ruta(), "--baud", b.baudios};
}

std::vector<std::string> OrdenRigctl(const std::string& rigctl, const Banco& b, const Emulador& e) {
  std::vector<std::string> v{rigctl, "-m", std::to_string(b.modelo_hamlib), "-r", e.Ruta(), "-s", b.baudios};
  v.insert(v.end(), b.extra_hamlib.begin(), b.extra_hamlib.end());
  return v;
}

// Cold connect + set: a fresh emulator and process per run.
Cifras Frio(const Banco& b, int runs, const std::function<std::vector<std::string>(const Emulador&, int64_t)>& orden) {
  Cifras c;
  for (int i = 0; i < runs; ++i) {
    Emulador e(b.familia);
    const int64_t hz = 14'074'000 + 1000 * (i + 1);
    e.Esperar(hz);
    const auto t0 = Reloj::now();
    Hijo h(orden(e, hz), false);
    if (auto t = EsperarLlegada(e, 10000)) {
      c.ms.push_back(Ms(*t - t0));
    } else {
      ++c.fallos;
    }
  }
  return c;
}

// Dial changes on a rig on line: `changes` frequencies typed one after
// another at random moments of the poll.
Cifras Dial(Emulador& e, int changes, const std::vector<std::string>& orden,
            const std::function<std::string(int64_t)>& linea, const char* en_linea) {
  Cifras c;
  Hijo h(orden, en_linea != nullptr);
  if (en_linea && !h.EsperarLinea(en_linea, 10000)) {
    c.fallos = changes;
    return c;
  }
  // The set-up commands go first.
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  std::mt19937 azar(41);
  for (int i = 0; i < changes; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150 + azar() % 400));
    const int64_t hz = 7'074'000 + 500 * (i + 1);
    e.Esperar(hz);
    const auto t0 = Reloj::now();
    h.Escribir(linea(hz));
    if (auto t = EsperarLlegada(e, 3000)) {
      c.ms.push_back(Ms(*t - t0));
    } else {
      ++c.fallos;
    }
  }
  return c;
}

std::string Buscar(const std::string& nombre) {
  const char* path = std::getenv("PATH");
  std::string p = path ? path : "/usr/bin:/bin";
  size_t i = 0;
  while (i <= p.size()) {
    const size_t j = p.find(':', i);
    const std::string d = p.substr(i, j == std::string::npos ? std::string::npos : j - i);
    const std::string ruta = (d.empty() ? "." : d) + "/" + nombre;
    if (::access(ruta.c_str(), X_OK) == 0) return ruta;
    if (j == std::string::npos) break;
    i = j + 1;
  }
  return {};
}

std::string Junto(const char* argv0, const std::string& nombre) {
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string yo = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string(argv0);
  return yo.substr(0, yo.rfind('/') + 1) + nombre;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--emulate") {
    const std::string f = argv[2];
    Emulador e(f == "civ" ? FamiliaProtocolo::CIV : f == "yaesu" ? FamiliaProtocolo::Yaesu : FamiliaProtocolo::Texto);
    std::printf("%s\n", e.Ruta().c_str());
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(std::atoi(argv[3])));
    return 0;
  }
  int runs = 5, changes = 20;
  std::string zirko, rigctl = Buscar("rigctl");
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 < argc && a == "--runs") runs = std::max(1, std::atoi(argv[++i]));
    else if (i + 1 < argc && a == "--changes") changes = std::max(1, std::atoi(argv[++i]));
    else if (i + 1 < argc && a == "--zirko-rig") zirko = argv[++i];
    else if (i + 1 < argc && a == "--rigctl") rigctl = argv[++i];
    else {
      std::fprintf(stderr, "usage: rig_pace_bench [--runs N] [--changes N] [--zirko-rig PATH] [--rigctl PATH]\n");
      return 2;
    }
  }
  if (zirko.empty()) zirko = Junto(argv[0], "zirko-rig");
  if (::access(zirko.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "rig_pace_bench: %s not found\n", zirko.c_str());
    return 2;
  }
  ::signal(SIGPIPE, SIG_IGN);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (rigctl.empty()) std::printf("rigctl not found: Zirko's figures only\n");

  const std::vector<Banco> bancos = {
      {"IC-7300 (CI-V 7A)", FamiliaProtocolo::CIV, 32, 3073, "19200", {"-c", "0x7a"}},
      {"FT-817", FamiliaProtocolo::Yaesu, 48, 1020, "38400", {}},
      {"TS-2000", FamiliaProtocolo::Texto, 87, 2014, "9600", {}},
  };
  double carga[3] = {0, 0, 0};
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf %lf %lf", &carga[0], &carga[1], &carga[2]) != 3) carga[0] = carga[1] = carga[2] = 0;
    std::fclose(f);
  }
  std::printf("load average %.1f %.1f %.1f; runs %d, dial changes %d; milliseconds\n", carga[0], carga[1], carga[2],
              runs, changes);
  for (const Banco& b : bancos) {
    std::printf("%s\n", b.nombre);
    const Cifras z = Frio(b, runs, [&](const Emulador& e, int64_t hz) {
      auto v = OrdenZirko(zirko, b, e);
      v.insert(v.end(), {"freq", std::to_string(hz)});
      return v;
    });
    std::printf("  cold connect + set   zirko-rig  %s\n", z.Texto().c_str());
    std::optional<Cifras> r;
    if (!rigctl.empty()) {
      r = Frio(b, runs, [&](const Emulador& e, int64_t hz) {
        auto v = OrdenRigctl(rigctl, b, e);
        v.insert(v.end(), {"F", std::to_string(hz)});
        return v;
      });
      std::printf("  cold connect + set   rigctl     %s\n", r->Texto().c_str());
      if (!z.ms.empty() && !r->ms.empty()) {
        auto med = [](std::vector<double> v) {
          std::sort(v.begin(), v.end());
          return v[v.size() / 2];
        };
        std::printf("  ratio zirko-rig / rigctl (medians) %.2f (target 1.5)\n", med(z.ms) / med(r->ms));
      }
    }
    {
      Emulador e(b.familia);
      auto v = OrdenZirko(zirko, b, e);
      v.push_back("connect");
      const Cifras d = Dial(e, changes, v, [](int64_t hz) { return "freq " + std::to_string(hz) + "\n"; },
                            "state=online");
      std::printf("  dial change          zirko-rig  %s (target 150)\n", d.Texto().c_str());
    }
    if (!rigctl.empty()) {
      Emulador e(b.familia);
      const Cifras d = Dial(e, changes, OrdenRigctl(rigctl, b, e),
                            [](int64_t hz) { return "F " + std::to_string(hz) + "\n"; }, nullptr);
      std::printf("  dial change          rigctl     %s\n", d.Texto().c_str());
    }
    std::fflush(stdout);
  }
  return 0;
}
