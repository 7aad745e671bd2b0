// Two whole programs on loopback, offscreen, each on its own data folder and
// settings file, on one fake clock: the base station (input from a WAV file,
// a CAT rig fake) starts its stored base-station mode; the remote station
// (its own rig control keyed by serial lines) starts its stored client mode,
// logs in, shows the base's dial and waterfall lines, moves the base's dial
// and keys the base's transmitter with its TX button, its own never keyed.
// Killing the client unkeys the base; the client comes back from its
// settings; killing the base makes the client show its own station again
// within the watchdog's 2 s; leaving client mode restores its rig and
// reception.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <filesystem>
#include <fstream>

#include "modem/qt/audio_memory.h"
#include "modem/qt/audio_wav.h"
#include "rig/rig_cat.h"
#include "station/qt/program.h"
#include "tools/zirko-modem/synth.h"
#include "tests/modem/support/synth_wav.h"
#include "tests/rig/support/fake_port.h"
#include "tests/rig/support/fakes.h"
#include "tests/station/gui/app_support.h"
#include "tests/station/gui/remote_support.h"
#include "tests/station/support/program_support.h"
#include "tests/station/support/wav_program.h"

namespace zirko {
namespace {

namespace fs = std::filesystem;

// One program on `dir` with the settings file `ini`; killed by Matar()
// (destroyed without its shutdown, its sockets dropped). Built here rather
// than by ProgramaPrueba: both programs of a test run on one shared clock.
struct Puesto {
  Puesto(RelojFalso& reloj, EntradaAudio& entrada, Rig& rig, const fs::path& dir, const std::string& ini) {
    hora.t = {2027, 3, 5, 5, 9, 7, 0, 0};
    salida.guardar = false;
    Programa::Partes p = prueba::PartesPrueba(reloj, cajas, entrada, cpu, hora);
    p.salida = &salida;
    p.rig = &rig;
    p.archivo_ini = (dir / ini).string();
    p.archivo_clave = (dir / (ini + ".key")).string();
    RutasDatos rutas;
    rutas.entorno = dir.string();
    programa = std::make_unique<Programa>(p, rutas);
    programa->ventana().AlTerminar = [this](int e) { fin = e; };
  }
  MainWindow& Ventana() { return programa->ventana(); }
  frmRemoto& Remoto() { return programa->configuracion_remota().ventana(); }
  void Matar() { programa.reset(); }

  CajasMensajeGrabadas cajas;
  SalidaMemoria salida{cajas};
  prueba::LectorCPUFalso cpu;
  prueba::HoraFalsa hora;
  std::unique_ptr<Programa> programa;
  int fin = -1;
};

class TwoPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string wav = (dir / "zk05.wav").string();
    prueba::OpcionesSintesis o = prueba::TransmisionSeisMetros();
    o.cola_s = 40;  // the base's waterfall runs for the whole test
    prueba::Sintetizador sint(o);
    ASSERT_TRUE(prueba::EscribirWav(sint, wav));
    entrada_base = std::make_unique<EntradaWav>(cajas_wav, wav, RitmoWav::TiempoReal, &reloj);
    puerto = prueba::PuertoLibre();
    std::ofstream(dir / "base.ini") << "[Frecuencia]\r\nUltima Frecuencia=14070.0\r\n"
                                    << "[Operador]\r\nCallsign=EA8XYZ\r\nLocator=IL18qi\r\n"
                                    << "[Remote]\r\nOpcion=2\r\nPuerto Servidor=" << puerto
                                    << "\r\nPassword1 Servidor=pw\r\nPassword2 Servidor=pw\r\n";
    std::ofstream(dir / "cliente.ini") << "[Frecuencia]\r\nUltima Frecuencia=7040.0\r\n"
                                       << "[Operador]\r\nCallsign=EA8QQQ\r\nLocator=IL28fa\r\n"
                                       << "[Remote]\r\nOpcion=3\r\nIP Cliente=127.0.0.1\r\nPuerto Cliente=" << puerto
                                       << "\r\nPassword Cliente=pw\r\n";
    // The remote station's own rig: PTT by the RTS line of a serial port.
    Manipulador& m = rig_cliente.Manipulacion();
    m.SetPuertos(&ptt_cliente, &cw_cliente);
    m.Elecciones().elegido_ptt = m.Elecciones().puerto_ptt = "/dev/ttyPTT";
    m.Elecciones().ptt.elegida = 1;
  }
  void TearDown() override {
    for (Puesto* p : {base.get(), cliente.get()})
      if (p && p->programa) prueba::CerrarPrograma(*p->programa, reloj, p->fin);
    cliente.reset();
    base.reset();
  }
  void ArrancarBase() {
    base = std::make_unique<Puesto>(reloj, *entrada_base, rig_base, dir, "base.ini");
    ASSERT_EQ(base->programa->Main(), 0);
    MainWindow& v = base->Ventana();
    if (v.imgONWaterFallVisible()) v.imgONWaterFall_Click();
    v.imgOFFWaterFall_Click();
    // No lookup host: the port test is skipped and the base listens unconfirmed.
    prueba::AvanzarHasta(reloj, [&] { return base->programa->remoto().canal().Escuchando(); }, 500);
    ASSERT_TRUE(base->programa->remoto().canal().Escuchando());
  }
  void ArrancarCliente() {
    rig_cliente.ElegirMetodo(MetodoPTT::LineasSinCAT);  // as its own settings hold it
    cliente = std::make_unique<Puesto>(reloj, entrada_cliente, rig_cliente, dir, "cliente.ini");
    rig_cliente.Manipulacion().SetEstado(&cliente->programa->estado());
    ASSERT_EQ(cliente->programa->Main(), 0);
    prueba::AvanzarHasta(reloj, [&] { return cliente->programa->remoto().cliente()->Operando(); }, 500);
    ASSERT_TRUE(cliente->programa->remoto().cliente()->Operando());
  }
  // Nothing ever raised a line of the remote station's own PTT port.
  bool PTTPropioIntacto() const {
    for (const auto& c : ptt_cliente.lineas.cambios)
      if (c.activo) return false;
    return true;
  }

  prueba::CarpetaDatosPrueba dir{"zirko-remote-two"};
  uint16_t puerto = 0;
  RelojFalso reloj;
  CajasMensajeGrabadas cajas_wav;
  std::unique_ptr<EntradaWav> entrada_base;
  EntradaMemoria entrada_cliente{cajas_wav};
  prueba::Traza traza;
  prueba::RigCATFalso rig_base{traza};
  prueba::PuertoGrabado cat_cliente, ptt_cliente, cw_cliente;
  prueba::EventosRigGrabados eventos;
  RigCAT rig_cliente{reloj, cat_cliente, Emisoras(), eventos};
  std::unique_ptr<Puesto> base, cliente;
};

TEST_F(TwoPrograms, TheClientOperatesTheBaseAndEachSideSurvivesTheOthersDeath) {
  ArrancarBase();
  ArrancarCliente();
  Programa& b = *base->programa;
  Programa& c = *cliente->programa;

  // Logged in: green at both ends, the base's dial, the rates shown.
  EXPECT_TRUE(b.remoto().RemotoServidor());
  EXPECT_EQ(c.ventana().ColorDe(ControlPrincipal::txtRemote), 0xFF00);
  EXPECT_EQ(cliente->Remoto().LamparaEncendida(), 0xFF00);
  prueba::AvanzarHasta(reloj, [&] { return c.ventana().TextoDial() == "14070.0"; }, 300);
  EXPECT_EQ(c.ventana().TextoDial(), "14070.0");
  EXPECT_EQ(rig_cliente.MetodoActual(), MetodoRemoto::VOX) << "the client's own rig is left to VOX";
  prueba::AvanzarHasta(reloj, [&] { return b.remoto().UsuarioRemoto() == "EA8QQQ"; }, 300);
  EXPECT_EQ(b.remoto().UsuarioRemoto(), "EA8QQQ");
  QLabel* velocidad = cliente->Remoto().lblVelocidad;
  EXPECT_FALSE(velocidad->isHidden());
  EXPECT_FALSE(base->Remoto().lblVelocidad->isHidden());

  // The base's waterfall lines reach the client's waterfall.
  const QImage& img = c.modem().ImagenWaterfall();
  auto fila_pintada = [&] {
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, 0)) > 0) return true;
    return false;
  };
  prueba::AvanzarHasta(reloj, fila_pintada, 800);
  EXPECT_TRUE(fila_pintada());
  EXPECT_GT(b.remoto().BytesEnviados(), 24 * 36);
  // The rates of the last second: the lines arrive at a few KB/s.
  const QRegularExpression recibiendo("^Send: \\d+ KB/s   Recv: [1-9]\\d* KB/s$");
  prueba::AvanzarHasta(reloj, [&] { return recibiendo.match(velocidad->text()).hasMatch(); }, 300);
  EXPECT_TRUE(recibiendo.match(velocidad->text()).hasMatch()) << velocidad->text().toStdString();

  // The client moves the base's dial.
  c.ventana().EscribirDial("14074.0");
  prueba::AvanzarHasta(reloj, [&] { return b.ventana().TextoDial() == "14074.0"; }, 300);
  EXPECT_EQ(b.ventana().TextoDial(), "14074.0");
  EXPECT_EQ(rig_base.frecuencias.back(), 14074000);

  // The base's owner offers the remote switch: the client shows its box, and
  // its click asks the base ("#101$").
  QWidget* caja_switch = cliente->Remoto().Control(ControlRemoto::fraRemoteSwitchCliente);
  EXPECT_TRUE(caja_switch->isHidden());
  base->Remoto().chkRemote->click();
  prueba::AvanzarHasta(reloj, [&] { return !caja_switch->isHidden(); }, 100);
  EXPECT_FALSE(caja_switch->isHidden());
  prueba::AvanzarHasta(reloj, [] { return false; }, 20);  // the box's state, sent as it shows, arrives
  const int64_t antes = b.remoto().BytesRecibidos();
  cliente->Remoto().chkremoteCliente->click();
  // Its 5 bytes, besides the client's 4-byte presence frames ("#02$" every second).
  prueba::AvanzarHasta(reloj, [&] { return (b.remoto().BytesRecibidos() - antes) % 4 == 1; }, 100);
  EXPECT_EQ((b.remoto().BytesRecibidos() - antes) % 4, 1);

  // The client's TX button keys the base's transmitter, never its own.
  static_cast<QPushButton*>(c.ventana().Control(ControlPrincipal::cmdTX_RX))->click();
  prueba::AvanzarHasta(reloj, [&] { return rig_base.ptt; }, 500);
  ASSERT_TRUE(rig_base.ptt) << (base->cajas.cajas.empty() ? "" : base->cajas.cajas.back().texto);
  EXPECT_TRUE(PTTPropioIntacto());
  EXPECT_FALSE(rig_cliente.PTTActivo());

  // Killed while the base transmits: the base is unkeyed at once.
  cliente->Matar();
  prueba::AvanzarHasta(reloj, [&] { return !rig_base.ptt; }, 100);
  EXPECT_FALSE(rig_base.ptt);
  EXPECT_FALSE(b.remoto().RemotoServidor());
  prueba::AvanzarHasta(reloj, [&] { return !b.estacion().modem().Transmitiendo(); }, 1000);

  // Started again, the client finds its mode in its settings and logs in.
  ArrancarCliente();
  Programa& c2 = *cliente->programa;
  EXPECT_EQ(c2.configuracion_remota().Modo(), ModoRemoto::Cliente);
  prueba::AvanzarHasta(reloj, [&] { return !c2.ventana().Control(ControlPrincipal::lblPotencia)->isHidden(); }, 300);
  EXPECT_FALSE(c2.ventana().Control(ControlPrincipal::lblPotencia)->isHidden()) << "the base's power bar is mirrored";
  EXPECT_TRUE(cliente->Remoto().BandasVisibles()) << "the base's operating bands are shown";

  // The base dies: within the watchdog's 2 s the client is red, shows its own
  // controls only, and tries again.
  base->Matar();
  const int64_t muerte = reloj.Ahora();
  prueba::AvanzarHasta(reloj, [&] { return c2.ventana().ColorDe(ControlPrincipal::txtRemote) == 255; }, 300);
  EXPECT_LE(reloj.Ahora() - muerte, ClienteRemoto::kVigilanciaMs + 10);
  EXPECT_EQ(c2.ventana().ColorDe(ControlPrincipal::txtRemote), 255);
  frmRemoto& w = cliente->Remoto();
  EXPECT_EQ(w.LamparaEncendida(), 255);
  EXPECT_FALSE(w.Control(ControlRemoto::cmdConectar)->isHidden());
  EXPECT_TRUE(w.lblVelocidad->isHidden());
  EXPECT_FALSE(w.BandasVisibles());
  using C = ControlPrincipal;
  for (C n : {C::fraTuner, C::txtSquelch, C::lblPWR, C::vsbPotencia, C::cmdTune, C::lblPotencia})
    EXPECT_TRUE(c2.ventana().Control(n)->isHidden()) << NombreControl(n);
  EXPECT_TRUE(c2.remoto().ClienteSinEnlace());
  EXPECT_TRUE(PTTPropioIntacto());

  // Off: the client's own rig and reception come back.
  w.findChild<QAbstractButton*>("optOFF")->click();
  EXPECT_FALSE(c2.remoto().RemotoCliente());
  EXPECT_EQ(rig_cliente.MetodoActual(), MetodoRemoto::Lineas);
  EXPECT_TRUE(entrada_cliente.Abierta());
}

}  // namespace
}  // namespace zirko
