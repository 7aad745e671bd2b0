// zirko-rig: the CAT engine from the command line, over QSerialPort.
//
//   zirko-rig models
//   zirko-rig --model N --port PATH [--baud B] [--variant V] connect
//   zirko-rig --model N --port PATH [...] freq HZ | ptt on|off | power PERCENT
//                                         | tuner on|off | antenna N
//
// connect prints every link-state change as "state=..." and, once on line,
// every reading ("freq=HZ", "power=PERCENT", "swr=high|ok") until killed;
// meanwhile each line on standard input ("freq HZ", "ptt on|off", "power
// PERCENT", "tuner on|off") is sent to the rig and echoed as "sent=LINE"
// ("refused=LINE" while the rig is not on line or the line is not one). A
// command is sent once the rig is on line and its set-up commands have gone;
// what the rig answers is printed as "answer=..." and the program exits 0
// (1 with a message when the rig is not found). Without --baud the port is
// scanned over the model's baud rates and line variants. SIGINT and SIGTERM
// end it through the normal shutdown (PTT off first).
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "platform/numbers.h"
#include "platform/qt/timer_driver.h"
#include "rig/cat_link.h"
#include "rig/model_table.h"
#include "rig/serial/port_list.h"
#include "rig/serial/qt/serial_port_qt.h"

namespace {

using namespace zirko;

int g_senal[2] = {-1, -1};

void AlSenal(int) {
  const char c = 1;
  [[maybe_unused]] auto r = ::write(g_senal[1], &c, 1);
}

void Linea(const std::string& s) {
  std::fputs(s.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

int Fallo(const std::string& s, int codigo = 2) {
  std::fprintf(stderr, "zirko-rig: %s\n", s.c_str());
  return codigo;
}

const char* NombreFamilia(FamiliaProtocolo f) {
  switch (f) {
    case FamiliaProtocolo::CIV:
      return "civ";
    case FamiliaProtocolo::Yaesu:
      return "yaesu";
    case FamiliaProtocolo::Texto:
      return "text";
    case FamiliaProtocolo::TenTec:
      return "tentec";
    default:
      return "none";
  }
}

std::string Mostrable(const Bytes& b) {
  bool texto = true;
  for (uint8_t c : b) texto = texto && (c >= 0x20 && c < 0x7F);
  return texto ? std::string(b.begin(), b.end()) : HexDeBytes(b);
}

// The CAT port seen by the engine, with taps on what the rig sends and on
// what the engine writes.
class PuertoEspia : public PuertoSerie {
 public:
  explicit PuertoEspia(PuertoSerie& real) : real_(real) {}
  bool Abrir(const std::string& d, const AjustesPuerto& a) override { return real_.Abrir(d, a); }
  void Cerrar() override { real_.Cerrar(); }
  bool Abierto() const override { return real_.Abierto(); }
  const std::string& Dispositivo() const override { return real_.Dispositivo(); }
  bool Escribir(const Bytes& b) override {
    const bool hecho = real_.Escribir(b);
    if (al_escribir) al_escribir(b);
    return hecho;
  }
  void SetAlRecibir(AlRecibir f) override {
    if (!f) return real_.SetAlRecibir({});
    real_.SetAlRecibir([this, f = std::move(f)](const Bytes& b) {
      if (espia) espia(b);
      f(b);
    });
  }
  const std::string& UltimoError() const override { return real_.UltimoError(); }
  LineasModem& Lineas() override { return real_.Lineas(); }
  std::function<void(const Bytes&)> espia;
  std::function<void(const Bytes&)> al_escribir;

 private:
  PuertoSerie& real_;
};

struct Orden {
  std::string nombre;  // connect, freq, ptt, power, tuner, antenna
  std::string valor;
};

class Sesion : public NullEventosCAT {
 public:
  Sesion(int modelo, const std::string& ruta, std::optional<int> velocidad, int variante, Orden orden)
      : espia_(real_), motor_(reloj_, espia_, Emisoras(), *this), orden_(std::move(orden)) {
    ConfiguracionCAT& c = motor_.Configuracion();
    c.modelo = modelo;
    c.puertos = {ruta};
    c.guardado = {1, velocidad.value_or(0), variante};
    // The port was named on the command line: opening it decides.
    motor_.SetDisponible([](const std::string& p) { return ExistePuerto(p); });
    espia_.espia = [this](const Bytes& b) {
      if (enviada_) Linea("answer=" + Mostrable(b));
    };
    // The last set-up command written: the command goes next.
    espia_.al_escribir = [this](const Bytes&) {
      if (esperando_ajustes_ && RanurasVacias()) QTimer::singleShot(0, [this] { EsperarAjustes(); });
    };
    directo_ = velocidad.has_value();
  }

  void Empezar() {
    if (directo_) {
      // The saved candidate at once (no window to wait for); a rig that
      // does not answer there ends as "RIG NOT FOUND".
      motor_.PedirParada();
      motor_.ConectarEmisora();
    } else {
      motor_.BotonReScan(false);
    }
  }

  void Terminar(int codigo) {
    if (terminando_) return;
    terminando_ = true;
    motor_.Apagar([codigo] { QCoreApplication::exit(codigo); });
  }

  void EstadoCambiado(EstadoCAT e, const std::string& detalle) override {
    Linea(std::string("state=") + NombreEstadoCAT(e) + (detalle.empty() ? "" : " port=" + detalle));
    if (e == EstadoCAT::NoEncontrada) {
      std::fprintf(stderr, "zirko-rig: rig not found on %s\n", motor_.Configuracion().puertos[0].c_str());
      Terminar(1);
    } else if (e == EstadoCAT::EnLinea && orden_.nombre != "connect") {
      esperando_ajustes_ = true;
      QTimer::singleShot(0, [this] { EsperarAjustes(); });
    }
  }
  void DialLeido(int64_t hz) override { Linea("freq=" + std::to_string(hz)); }
  void PotenciaLeida(const civ::BarraPotencia& b) override {
    Linea("power=" + std::to_string(b.Max + b.Min - b.Valor));
  }
  void SWRLeido(bool alta) override { Linea(std::string("swr=") + (alta ? "high" : "ok")); }
  void PuertoNoExiste(const std::string& p) override { std::fprintf(stderr, "zirko-rig: %s does not exist\n", p.c_str()); }

 private:
  bool RanurasVacias() const {
    for (int i = 0; i < kNumeroRanuras; ++i) {
      if (!motor_.Ranura(i).empty()) return false;
    }
    return true;
  }
  // The command goes once the set-up commands have reached the rig.
  void EsperarAjustes() {
    if (terminando_ || !esperando_ajustes_ || !RanurasVacias()) return;
    esperando_ajustes_ = false;
    if (!Ejecutar(orden_)) return Terminar(1);
    enviada_ = true;
    // Answers are printed for a while after the command has gone.
    QTimer::singleShot(700, [this] { Terminar(0); });
  }

 public:
  // A line typed while connected.
  void Teclear(const std::string& texto) {
    Orden o;
    const size_t blanco = texto.find(' ');
    o.nombre = texto.substr(0, blanco);
    if (blanco != std::string::npos) o.valor = texto.substr(blanco + 1);
    const bool conocida = ((o.nombre == "freq" || o.nombre == "power") && !o.valor.empty()) ||
                          ((o.nombre == "ptt" || o.nombre == "tuner") && (o.valor == "on" || o.valor == "off"));
    if (!conocida || terminando_ || !motor_.EnLinea() || !Ejecutar(o)) {
      Linea("refused=" + texto);
      return;
    }
    Linea("sent=" + texto);
  }

 private:
  // Puts one command in its slot; false when the model lacks it.
  bool Ejecutar(const Orden& orden) {
    const std::string& v = orden.valor;
    if (orden.nombre == "freq") {
      motor_.SetDial(static_cast<int64_t>(Val(v)));
      motor_.EstablecerFrecuencia(static_cast<int64_t>(Val(v)));
    } else if (orden.nombre == "ptt") {
      v == "on" ? motor_.ActivarPTT() : motor_.DesactivarPTT();
    } else if (orden.nombre == "power") {
      motor_.EstablecerPotencia(static_cast<int>(Val(v)));
    } else if (orden.nombre == "tuner") {
      v == "on" ? motor_.SintonizadorOn() : motor_.SintonizadorOff();
    } else if (orden.nombre == "antenna") {
      auto familia = CrearFamilia(motor_.Registro().Protocolo);
      if (auto c = familia->ComandoAntena(motor_.Registro(), static_cast<int>(Val(v)))) {
        motor_.PonerComando(c->ranura, c->bytes);
      } else {
        std::fprintf(stderr, "zirko-rig: the model has no antenna %s\n", v.c_str());
        return false;
      }
    }
    return true;
  }

  QtTimerDriver reloj_;
  PuertoQt real_;
  PuertoEspia espia_;
  MotorCAT motor_;
  Orden orden_;
  bool directo_ = false;
  bool esperando_ajustes_ = false;
  bool enviada_ = false;
  bool terminando_ = false;
};

int Uso() {
  return Fallo(
      "usage: zirko-rig models\n"
      "       zirko-rig --model N --port PATH [--baud B] [--variant V] connect|freq HZ|ptt on|off|"
      "power PERCENT|tuner on|off|antenna N");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  if (a.size() == 1 && a[0] == "models") {
    const TablaEmisoras& t = Emisoras();
    for (int m = 1; m <= kNumeroModelos; ++m) {
      if (t[m].Vacio()) continue;
      auto marca = t.MarcaDeModelo(m);
      Linea(std::to_string(m) + "\t" + (marca ? std::string(t.Marca(*marca)) : std::string()) + "\t" + t[m].Nombre +
            "\t" + NombreFamilia(t[m].Protocolo));
    }
    return 0;
  }
  int modelo = 0, variante = 1;
  std::string ruta, baudios;
  Orden orden;
  for (size_t i = 0; i < a.size(); ++i) {
    auto valor = [&](const char* que) -> std::optional<std::string> {
      if (i + 1 >= a.size()) return std::nullopt;
      (void)que;
      return a[++i];
    };
    const std::string& x = a[i];
    if (x == "--model" || x == "--port" || x == "--baud" || x == "--variant") {
      auto v = valor(x.c_str());
      if (!v) return Fallo(x + " needs a value");
      if (x == "--model") modelo = std::atoi(v->c_str());
      if (x == "--port") ruta = *v;
      if (x == "--baud") baudios = *v;
      if (x == "--variant") variante = std::atoi(v->c_str());
    } else if (x == "connect") {
      orden = {x, {}};
    } else if (x == "freq" || x == "ptt" || x == "power" || x == "tuner" || x == "antenna") {
      auto v = valor(x.c_str());
      if (!v) return Fallo(x + " needs a value");
      orden = {x, *v};
    } else {
      return Uso();
    }
  }
  const TablaEmisoras& t = Emisoras();
  if (modelo < 1 || modelo > kNumeroModelos || t[modelo].Vacio()) return Fallo("--model: no such model (see 'zirko-rig models')");
  if (ruta.empty() || orden.nombre.empty()) return Uso();
  if ((orden.nombre == "ptt" || orden.nombre == "tuner") && orden.valor != "on" && orden.valor != "off") {
    return Fallo(orden.nombre + " takes on or off");
  }
  if (variante < 1 || variante > t.NumeroVariantes(t[modelo].Protocolo)) return Fallo("--variant: out of range");
  std::optional<int> velocidad;
  if (!baudios.empty()) {
    for (int i = 0; i < t[modelo].NumeroVelocidades; ++i) {
      if (t[modelo].Velocidad[i] == baudios) velocidad = i + 1;
    }
    if (!velocidad) return Fallo("--baud: the model does not use " + baudios);
  }

  QCoreApplication app(argc, argv);
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_senal) != 0) return Fallo("no signal pipe");
  Sesion sesion(modelo, ruta, velocidad, variante, orden);
  QSocketNotifier notificador(g_senal[0], QSocketNotifier::Read);
  QObject::connect(&notificador, &QSocketNotifier::activated, [&] {
    char c;
    [[maybe_unused]] auto r = ::read(g_senal[0], &c, 1);
    sesion.Terminar(0);
  });
  // connect: commands typed on standard input, one a line.
  std::unique_ptr<QSocketNotifier> entrada;
  std::string tecleado;
  if (orden.nombre == "connect" && ::fcntl(0, F_GETFD) != -1) {
    entrada = std::make_unique<QSocketNotifier>(0, QSocketNotifier::Read);
    QObject::connect(entrada.get(), &QSocketNotifier::activated, [&] {
      char buf[256];
      const ssize_t n = ::read(0, buf, sizeof buf);
      if (n <= 0) {
        entrada->setEnabled(false);  // end of input: the session goes on
        return;
      }
      tecleado.append(buf, static_cast<size_t>(n));
      for (size_t fin; (fin = tecleado.find('\n')) != std::string::npos;) {
        std::string linea = tecleado.substr(0, fin);
        tecleado.erase(0, fin + 1);
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (!linea.empty()) sesion.Teclear(linea);
      }
      if (tecleado.size() > 4096) tecleado.clear();
    });
  }
  struct sigaction sa {};
  sa.sa_handler = AlSenal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  QTimer::singleShot(0, [&] { sesion.Empezar(); });
  return app.exec();
}
