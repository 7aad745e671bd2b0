// zirko-rig on a pseudo-terminal whose other end is an in-process fake rig:
// it reaches "ON LINE", the set-up commands arrive in order, a command
// changes the fake rig's state, one model of each family follows the rig's
// frequency and the typed frequency and PTT changes, and the shutdown
// releases PTT.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "rig/model_table.h"
#include "rig/serial/pty_port.h"
#include "tests/rig/support/cat_fake_rigs.h"
#include "tests/rig/support/fake_rigs.h"

namespace zirko {
namespace {

using prueba_cat::RigCIVFalso;
using prueba_cat::RigTextoFalso;

// The fake rig answers on the master end of a pseudo-terminal in a thread.
template <class Rig>
class RigEnPty {
 public:
  explicit RigEnPty(Rig& rig) : rig_(rig), hilo_([this] { Bucle(); }) {}
  ~RigEnPty() { Parar(); }
  void Parar() {
    fin_ = true;
    if (hilo_.joinable()) hilo_.join();
  }
  const std::string& Ruta() const { return pty_.RutaEsclava(); }
  template <class F>
  auto Con(F f) {
    std::lock_guard<std::mutex> l(m_);
    return f(rig_);
  }

 private:
  void Bucle() {
    while (!fin_) {
      const Bytes entrada = pty_.Leer(10);
      if (entrada.empty()) continue;
      Bytes salida;
      {
        std::lock_guard<std::mutex> l(m_);
        if constexpr (std::is_base_of_v<prueba::RigFalso, Rig>) {
          salida = rig_.Recibir(entrada);
        } else {
          salida = rig_.Procesar(entrada);
        }
      }
      if (!salida.empty()) pty_.Escribir(salida);
    }
  }
  PseudoTerminal pty_;
  Rig& rig_;
  std::mutex m_;
  std::atomic<bool> fin_{false};
  std::thread hilo_;
};

// zirko-rig as a child process whose output lines are collected.
class Harness {
 public:
  explicit Harness(const std::vector<std::string>& args) {
    int tubo[2], entrada[2];
    EXPECT_EQ(::pipe(tubo), 0);
    EXPECT_EQ(::pipe(entrada), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(tubo[1], 1);
      ::dup2(entrada[0], 0);
      ::close(tubo[0]);
      ::close(entrada[1]);
      std::vector<char*> argv{const_cast<char*>(ZIRKO_RIG_BIN)};
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(ZIRKO_RIG_BIN, argv.data());
      ::_exit(127);
    }
    ::close(tubo[1]);
    ::close(entrada[0]);
    fd_ = tubo[0];
    entrada_ = entrada[1];
  }
  // A line on the harness's standard input.
  void Teclear(const std::string& linea) {
    const std::string l = linea + "\n";
    EXPECT_EQ(::write(entrada_, l.data(), l.size()), static_cast<ssize_t>(l.size()));
  }
  ~Harness() {
    if (pid_ > 0 && codigo_ < 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) ::close(fd_);
    if (entrada_ >= 0) ::close(entrada_);
  }
  // Reads lines until one equals `linea` (true) or `ms` pass.
  bool Esperar(const std::string& linea, int ms) {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < fin) {
      for (const auto& l : lineas) {
        if (l == linea) return true;
      }
      if (!Leer(50)) return false;
    }
    return false;
  }
  // Waits for the exit (reading everything) and returns its code.
  int Salida(int ms) {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < fin && Leer(50)) {
    }
    int estado = 0;
    for (int i = 0; i < ms / 10; ++i) {
      if (::waitpid(pid_, &estado, WNOHANG) == pid_) {
        codigo_ = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128;
        return codigo_;
      }
      ::usleep(10'000);
    }
    return -1;
  }
  void Senal(int s) { ::kill(pid_, s); }
  std::vector<std::string> lineas;

 private:
  // False at the end of the output.
  bool Leer(int ms) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return true;
    char buf[512];
    const ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n <= 0) return false;
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] == '\n') {
        lineas.push_back(parcial_);
        parcial_.clear();
      } else {
        parcial_ += buf[i];
      }
    }
    return true;
  }
  pid_t pid_ = -1;
  int fd_ = -1;
  int entrada_ = -1;
  int codigo_ = -1;
  std::string parcial_;
};

TEST(ZirkoRig, ModelsListsEveryModelWithItsFamily) {
  Harness h({"models"});
  EXPECT_EQ(h.Salida(5000), 0);
  ASSERT_EQ(h.lineas.size(), static_cast<size_t>(kNumeroModelos));
  EXPECT_EQ(h.lineas[86], "87\tKenwood\tTS-2000\ttext");
}

TEST(ZirkoRig, TextRigOnLineSetUpInOrderThenFrequencySet) {
  RigTextoFalso rig;
  RigEnPty<RigTextoFalso> pty(rig);
  Harness h({"--model", "87", "--port", pty.Ruta(), "--baud", "9600", "freq", "14074000"});
  EXPECT_EQ(h.Salida(8000), 0);
  pty.Parar();
  EXPECT_NE(std::find(h.lineas.begin(), h.lineas.end(), "state=scanning"), h.lineas.end());
  EXPECT_NE(std::find_if(h.lineas.begin(), h.lineas.end(), [](const std::string& l) {
              return l.rfind("state=online", 0) == 0;
            }),
            h.lineas.end());
  EXPECT_EQ(rig.frecuencia, 14'074'000);
  ASSERT_GE(rig.recibidos.size(), 4u);
  EXPECT_EQ(rig.recibidos[0], "ID;");
  // After the identification: "AI0;" first of the set-up commands, PTT off next.
  auto ai = std::find(rig.recibidos.begin(), rig.recibidos.end(), "AI0;");
  ASSERT_NE(ai, rig.recibidos.end());
  EXPECT_EQ(*(ai + 1), "RX;");
  EXPECT_FALSE(rig.ptt);
}

TEST(ZirkoRig, TextRotationOnTheWireAndNoBusyRequestWhileKeyed) {
  {
    RigTextoFalso rig;
    RigEnPty<RigTextoFalso> pty(rig);
    Harness h({"--model", "87", "--port", pty.Ruta(), "--baud", "9600", "connect"});
    EXPECT_TRUE(h.Esperar("freq=14070000", 8000));
    // Until the rotation has gone round twice (a loaded or sanitized machine
    // polls less often than every 100 ms).
    for (int i = 0; i < 800; ++i) {
      const bool dos_vueltas = pty.Con([](RigTextoFalso& r) {
        const auto& w = r.recibidos;
        return std::distance(std::find(std::find(w.begin(), w.end(), "AI0;"), w.end(), "FA;"), w.end()) > 12;
      });
      if (dos_vueltas) break;
      ::usleep(10'000);
    }
    h.Senal(SIGINT);
    EXPECT_EQ(h.Salida(8000), 0);
    pty.Parar();
    const auto& w = rig.recibidos;
    auto inicio = std::find(std::find(w.begin(), w.end(), "AI0;"), w.end(), "FA;");
    ASSERT_GE(std::distance(inicio, w.end()), 12);
    // Every second request is the frequency; meter, power and busy in turn.
    EXPECT_EQ(std::vector<std::string>(inicio, inicio + 12),
              (std::vector<std::string>{"FA;", "RM;", "FA;", "PC;", "FA;", "BY;", "FA;", "RM;", "FA;", "PC;", "FA;",
                                        "BY;"}));
  }
  RigTextoFalso rig;
  RigEnPty<RigTextoFalso> pty(rig);
  Harness h({"--model", "87", "--port", pty.Ruta(), "--baud", "9600", "ptt", "on"});
  EXPECT_EQ(h.Salida(8000), 0);
  pty.Parar();
  const auto& w = rig.recibidos;
  auto tx = std::find(w.begin(), w.end(), "TX;");
  ASSERT_NE(tx, w.end());
  // Keyed: the polls go on without a busy request until the release.
  auto rx = std::find(tx, w.end(), "RX;");
  ASSERT_NE(rx, w.end());
  EXPECT_GE(std::count(tx, rx, std::string("FA;")), 2);
  EXPECT_EQ(std::find(tx, rx, "BY;"), rx);
  EXPECT_FALSE(rig.ptt);
}

TEST(ZirkoRig, CivRigReadingsUntilKilledThenPttReleased) {
  RigCIVFalso rig(0x66);
  rig.frecuencia = 7'074'000;
  RigEnPty<RigCIVFalso> pty(rig);
  const std::string baud = Emisoras()[16].Velocidad[0];
  Harness h({"--model", "16", "--port", pty.Ruta(), "--baud", baud, "connect"});
  EXPECT_TRUE(h.Esperar("freq=7074000", 8000));
  EXPECT_TRUE(h.Esperar("power=50", 3000));
  h.Senal(SIGTERM);
  EXPECT_EQ(h.Salida(8000), 0);
  pty.Parar();
  const Bytes ptt_off = BytesHex("FE FE 66 E0 1C 00 00 FD");
  EXPECT_NE(std::find(rig.tramas.begin(), rig.tramas.end(), ptt_off), rig.tramas.end());
}

TEST(ZirkoRig, BinaryYaesuAndTenTecRigsComeOnLine) {
  Bytes tentec(12, 0x00);
  tentec[10] = 0x33;
  tentec[11] = 0x38;
  for (const auto& [modelo, identificacion] : {std::pair{48, Bytes(5, 0x00)}, std::pair{95, tentec}}) {
    const RegistroEmisora& r = Emisoras()[modelo];
    prueba_cat::RigBinarioFalso rig;
    rig.respuestas.push_back({r.PeticionIdentificacion, identificacion});
    if (!r.PeticionEstado.empty()) rig.respuestas.push_back({r.PeticionEstado, Bytes(r.LongitudRespuestaEstado, 0)});
    if (!r.PeticionMemoria1.empty()) rig.respuestas.push_back({r.PeticionMemoria1, Bytes(r.LongitudMemoria1, 0)});
    RigEnPty<prueba_cat::RigBinarioFalso> pty(rig);
    Harness h({"--model", std::to_string(modelo), "--port", pty.Ruta(), "--baud", r.Velocidad[0], "connect"});
    EXPECT_TRUE(h.Esperar("state=online port=" + pty.Ruta() + ", " + r.Velocidad[0] + " bps", 8000)) << modelo;
    ::usleep(2'000'000);
    h.Senal(SIGTERM);
    EXPECT_EQ(h.Salida(8000), 0);
    pty.Parar();
    const Bytes estado = r.PeticionEstado.empty() ? r.PeticionIdentificacion : r.PeticionEstado;
    EXPECT_GE(std::count(rig.recibidos.begin(), rig.recibidos.end(), estado), 3) << modelo;
  }
}

// Polls the fake rig's state until `cumple` holds or `ms` pass.
template <class Rig, class F>
bool EsperarRig(RigEnPty<Rig>& pty, F cumple, int ms) {
  for (int i = 0; i < ms / 20; ++i) {
    if (pty.Con(cumple)) return true;
    ::usleep(20'000);
  }
  return false;
}

// One model of a family connected end to end: the rig's own frequency
// change reaches the harness's output, the typed frequency and PTT changes
// reach the rig, and the shutdown leaves it released.
template <class Rig, class Hz, class Ptt>
void SigueFrecuenciaYPTT(int modelo, Rig& rig, Hz hz, Ptt ptt) {
  SCOPED_TRACE(Emisoras()[modelo].Nombre);
  rig.*hz = 7'074'000;
  RigEnPty<Rig> pty(rig);
  const std::string baud = Emisoras()[modelo].Velocidad[0];
  Harness h({"--model", std::to_string(modelo), "--port", pty.Ruta(), "--baud", baud, "connect"});
  ASSERT_TRUE(h.Esperar("state=online port=" + pty.Ruta() + ", " + baud + " bps", 8000));
  EXPECT_TRUE(h.Esperar("freq=7074000", 5000));
  pty.Con([&](Rig& r) { r.*hz = 10'136'000; });
  EXPECT_TRUE(h.Esperar("freq=10136000", 5000));

  h.Teclear("freq 14074000");
  EXPECT_TRUE(h.Esperar("sent=freq 14074000", 3000));
  EXPECT_TRUE(EsperarRig(pty, [&](Rig& r) { return r.*hz == 14'074'000; }, 3000));
  h.Teclear("ptt on");
  EXPECT_TRUE(EsperarRig(pty, [&](Rig& r) { return r.*ptt; }, 3000));
  h.Teclear("ptt off");
  EXPECT_TRUE(EsperarRig(pty, [&](Rig& r) { return !(r.*ptt); }, 3000));
  h.Teclear("ptt sideways");
  EXPECT_TRUE(h.Esperar("refused=ptt sideways", 3000));
  // The rig moved again after the typed change: followed as well.
  pty.Con([&](Rig& r) { r.*hz = 14'076'000; });
  EXPECT_TRUE(h.Esperar("freq=14076000", 5000));

  h.Teclear("ptt on");
  EXPECT_TRUE(EsperarRig(pty, [&](Rig& r) { return r.*ptt; }, 3000));
  h.Senal(SIGTERM);
  EXPECT_EQ(h.Salida(8000), 0);
  // Released by the shutdown (the last bytes may still be on their way).
  EXPECT_TRUE(EsperarRig(pty, [&](Rig& r) { return !(r.*ptt); }, 3000));
  pty.Parar();
}

TEST(ZirkoRig, OneModelOfEachFamilyFollowsFrequencyAndPtt) {
  {
    RigCIVFalso civ(0x66);  // IC-746Pro
    SigueFrecuenciaYPTT(16, civ, &RigCIVFalso::frecuencia, &RigCIVFalso::ptt);
  }
  {
    prueba::RigYaesuFalso yaesu;  // FT-817
    SigueFrecuenciaYPTT(48, yaesu, &prueba::RigFalso::hz, &prueba::RigFalso::ptt);
  }
  {
    RigTextoFalso texto;  // TS-2000
    SigueFrecuenciaYPTT(87, texto, &RigTextoFalso::frecuencia, &RigTextoFalso::ptt);
  }
  {
    prueba::RigTenTecFalso tentec;  // Argonaut, keyed by CAT
    tentec.version = "VER 10000-16";
    SigueFrecuenciaYPTT(96, tentec, &prueba::RigFalso::hz, &prueba::RigFalso::ptt);
  }
}

TEST(ZirkoRig, SilentPortIsNotFound) {
  RigTextoFalso rig;
  rig.mudo = true;
  RigEnPty<RigTextoFalso> pty(rig);
  Harness h({"--model", "87", "--port", pty.Ruta(), "--baud", "9600", "ptt", "off"});
  EXPECT_EQ(h.Salida(8000), 1);
  EXPECT_EQ(h.lineas.back(), "state=notfound");
}

}  // namespace
}  // namespace zirko
