// A remote station frozen while it keys the base: the base station is the
// whole program here, its CAT rig a fake on a pseudo-terminal, listening on
// loopback only; the remote station is the whole program in a process of its
// own (remote_client_process.cpp). It keys the base with F12, and once it is
// stopped with SIGSTOP (its socket stays connected, as a hung machine's
// does) the rig gets PTT off within 4.5 s. While it runs, the base stays
// keyed. Attacked by 16 connections from many loopback addresses that send
// wrong passwords and come back at once, the base still lets the remote
// station in from the address it logged in from before, within 30 s.
#include <gtest/gtest.h>
#include <signal.h>

#include <QProcess>
#include <chrono>
#include <fstream>

#include "rig/model_table.h"
#include "rig/serial/pty_port.h"
#include "rig/qt/rig_program.h"
#include "station/qt/rig_host.h"
#include "tests/rig/support/cat_fake_rigs.h"
#include "tests/remote/support/attackers.h"
#include "tests/station/gui/remote_support.h"
#include "tests/support/program_builder.h"

namespace zirko {
namespace {

// A text-command rig that takes PTT either way; "Audio Input=2" chooses
// "Via CAT", so "TX;" and "RX;" key it.
constexpr int kModelo = 87;

// The fake rig on the master end of the pseudo-terminal: it answers what
// reached it when the test lets it, between two steps of the base's clock.
class RigEnPty {
 public:
  const std::string& Ruta() const { return pty_.RutaEsclava(); }
  bool PTT() const { return radio_.ptt; }
  // Answers what the program wrote, after waiting up to `ms` for its first
  // byte.
  void Atender(int ms) {
    const Bytes entrada = pty_.Leer(ms);
    if (!entrada.empty()) pty_.Escribir(radio_.Procesar(entrada));
  }

 private:
  PseudoTerminal pty_;
  prueba_cat::RigTextoFalso radio_;
};

class FrozenClient : public ::testing::Test {
 protected:
  void TearDown() override {
    if (cliente.state() != QProcess::NotRunning) {
      ::kill(static_cast<pid_t>(cliente.processId()), SIGCONT);
      cliente.write("FIN\n");
      if (!cliente.waitForFinished(5000)) cliente.kill();
    }
    // The program closes with its rig control still attached, which lets go
    // of it before the program goes.
    base.Cerrar([this] { rig.Desconectar(); });
  }
  // The base's clock follows real time until `hecho` holds or `ms` passed;
  // the real milliseconds it took. It runs in its own 8 ms steps, and after
  // each the program reads what arrived and the rig answers what reached
  // it, as while a real clock ticks. A loaded computer that held this
  // process a while leaves the clock behind, and it catches up a few steps
  // at a time: one jump would run out the rig's answer time-outs (and the
  // retry's) before the program read the answer waiting for it.
  int64_t Correr(const std::function<bool()>& hecho, int ms) {
    constexpr int kPaso = 8, kPasosSeguidos = 4;
    const auto inicio = std::chrono::steady_clock::now();
    auto transcurrido = [&] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio).count();
    };
    int64_t avanzado = 0;
    while (!hecho() && transcurrido() < ms) {
      for (int i = 0; i < kPasosSeguidos && avanzado + kPaso <= transcurrido(); ++i) {
        base.Avanzar(kPaso);
        avanzado += kPaso;
        rig_pty.Atender(0);
      }
      QCoreApplication::processEvents();
      rig_pty.Atender(2);
    }
    return transcurrido();
  }

  // The base's settings (base-station mode on `puerto`, loopback only) and
  // the remote station's; the base runs with its rig control on the
  // pseudo-terminal, listening, its CAT link up.
  void ArrancarBase() {
    const RegistroEmisora& modelo = Emisoras()[kModelo];
    std::ofstream(base.ArchivoAjustes())
        << "[Frecuencia]\r\nUltima Frecuencia=14070.0\r\n"
        << "[Operador]\r\nCallsign=EA8XYZ\r\nLocator=IL18qi\r\n"
        << "[RIG]\r\nMarca=" << Emisoras().Marca(*Emisoras().MarcaDeModelo(kModelo)) << "\r\nModelo=" << modelo.Nombre
        << "\r\nPuerto Detectado=" << rig_pty.Ruta() << "\r\nIndiceBaudiosDetectado=1\r\nOrdenDeFlujo=1\r\nPTT=1\r\nAudio Input=2\r\n"
        << "[Remote]\r\nOpcion=2\r\nIP Servidor=127.0.0.1\r\nPuerto Servidor=" << puerto
        << "\r\nPassword1 Servidor=pw\r\nPassword2 Servidor=pw\r\n";
    ini_cliente = (base.dir / "cliente.ini").string();
    std::ofstream(ini_cliente) << "[Frecuencia]\r\nUltima Frecuencia=14070.0\r\n"
                               << "[Operador]\r\nCallsign=EA8QQQ\r\nLocator=IL28fa\r\n"
                               << "[Remote]\r\nOpcion=3\r\nIP Cliente=127.0.0.1\r\nPuerto Cliente=" << puerto
                               << "\r\nPassword Cliente=pw\r\n";
    base.p.rig = &rig.rig();
    base.p.salida = &base.salida;
    ASSERT_EQ(base.Arrancar([this](Programa& programa) { ConectarRig(rig, programa, &base.cajas); }), 0);
    Programa& b = *base.programa;
    Correr([&] { return b.remoto().canal().Escuchando() && rig.rig().EstadoCAT() == EstadoEnlace::Activo; }, 6000);
    ASSERT_TRUE(b.remoto().canal().Escuchando());
    ASSERT_EQ(rig.rig().EstadoCAT(), EstadoEnlace::Activo);
    EXPECT_EQ(b.remoto().canal().Direccion(), QHostAddress("127.0.0.1")) << "the listen address of the settings";
    QObject::connect(&cliente, &QProcess::readyReadStandardOutput,
                     [this] { salida_cliente += cliente.readAllStandardOutput().toStdString(); });
    cliente.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  }
  // The remote station, in its own process, until the base let it in: the
  // real milliseconds it took, or -1.
  int64_t ArrancarCliente(int ms) {
    salida_cliente.clear();
    cliente.start(QString::fromLatin1(ZIRKO_REMOTE_CLIENT_PROCESS), {QString::fromStdString(ini_cliente)});
    if (!cliente.waitForStarted(5000)) return -1;
    const int64_t t = Correr([&] { return salida_cliente.find("LOGIN") != std::string::npos; }, ms);
    return salida_cliente.find("LOGIN") != std::string::npos ? t : -1;
  }
  void CerrarCliente() {
    cliente.write("FIN\n");
    if (!cliente.waitForFinished(5000)) cliente.kill();
  }

  RigEnPty rig_pty;
  prueba::ProgramaPrueba base{"zirko-remote-frozen"};
  RigDelPrograma rig{base.reloj};  // the base's; outlives the program's close in TearDown
  QProcess cliente;
  std::string salida_cliente, ini_cliente;
  const uint16_t puerto = prueba::PuertoLibre();
};

TEST_F(FrozenClient, AClientStoppedWhileKeyedLeavesTheRigUnkeyedWithin4500ms) {
  ASSERT_NO_FATAL_FAILURE(ArrancarBase());
  Programa& b = *base.programa;
  ASSERT_GE(ArrancarCliente(15000), 0);
  ASSERT_TRUE(b.remoto().RemotoServidor());

  // F12 at the remote station keys the base's rig.
  cliente.write("F12\n");
  Correr([&] { return rig_pty.PTT(); }, 5000);
  ASSERT_TRUE(rig_pty.PTT()) << "base tx " << b.estacion().modem().Transmitiendo() << " cajas "
                             << (base.cajas.cajas.empty() ? "" : base.cajas.cajas.back().texto);
  // A live client keeps it keyed.
  Correr([] { return false; }, 5000);
  EXPECT_TRUE(rig_pty.PTT());

  // Frozen: its kernel still answers TCP, but it says nothing more.
  ASSERT_EQ(::kill(static_cast<pid_t>(cliente.processId()), SIGSTOP), 0);
  const int64_t ms = Correr([&] { return !rig_pty.PTT(); }, 10000);
  EXPECT_FALSE(rig_pty.PTT());
  EXPECT_LE(ms, 4500);
  EXPECT_TRUE(b.remoto().RemotoServidor()) << "the client stays logged in; only the transmitter is released";
}

// The remote station logged in once from 127.0.0.1 and went; 16
// attackers from fresh loopback addresses keep sending wrong passwords and
// come back at once; the remote station starts again and gets in within
// 30 s, while the attackers get 20 answers a minute at most.
TEST_F(FrozenClient, SixteenAttackersNeverKeepTheRemoteStationOut) {
  ASSERT_NO_FATAL_FAILURE(ArrancarBase());
  Programa& b = *base.programa;
  ASSERT_GE(ArrancarCliente(15000), 0);
  CerrarCliente();
  Correr([&] { return !b.remoto().RemotoServidor(); }, 5000);
  ASSERT_FALSE(b.remoto().RemotoServidor());

  prueba::Atacantes atacantes(puerto, 16, true, prueba::Atacantes::Desde::Frescas);
  const int64_t ataque = Correr([] { return false; }, 8000);
  EXPECT_GT(atacantes.intentos, 16);
  const int64_t ms = ArrancarCliente(30000);
  EXPECT_GE(ms, 0) << "the remote station never got in";
  EXPECT_LE(ms, 30000);
  EXPECT_TRUE(b.remoto().RemotoServidor());
  EXPECT_LE(atacantes.respuestas, (ataque + ms) / ServidorRemoto::kIntervaloFallosMs + 1);
}

}  // namespace
}  // namespace zirko
