// PTT and CW keying over the CAT engine: every PTT method against the model's
// keying capacity and the sharing of one port, the line transitions each port
// object sees in order, the refusals with their messages, the line clash
// check, and every way a transmission ends leaving the transmitter unkeyed.
#include "rig/keying.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "rig/serial/pty_port.h"
#include "rig/rig_cat.h"
#include "tests/remote/support/fakes.h"
#include "tests/rig/support/cat_fake_rigs.h"
#include "tests/rig/support/fakes.h"

namespace zirko::keying_test {
namespace {

using prueba::LineasGrabadas;
using prueba::PuertoGrabado;
using prueba_cat::PuertoFalso;
using prueba_cat::RigTextoFalso;
using Cambios = std::vector<LineasGrabadas::Cambio>;

constexpr int kModelo = 87;  // a text-command rig
const std::string kCAT = "/dev/ttyCAT";
const std::string kOtro = "/dev/ttyB";

// The remote neighbour: roles and the notices sent to a client, and the
// band switch that shares keying's lines, its port's lines recorded.
struct RemotoConmutadorFalso : prueba::RemotoFalso, BandSwitch {
  bool ConmutadorEnUso() const override { return en_uso; }
  std::string PuertoConmutador() const override { return puerto; }
  LineasModem* LineasConmutadorAbierto() override { return abierto ? &lineas : nullptr; }
  LineasConmutador EleccionLineasConmutador() const override { return eleccion; }
  void PonerEleccionLineasConmutador(const LineasConmutador& l) override { eleccion = l; }
  void CerrarConmutador() override {}
  void MetodoElegido(bool) override {}
  bool en_uso = false, abierto = false;
  std::string puerto;
  LineasGrabadas lineas;
  LineasConmutador eleccion;
};

struct Banco {
  explicit Banco(uint8_t capacidad = 0) : tabla(Emisoras()), rig(reloj, cat, tabla, eventos) {
    tabla.Fila(kModelo).CapacidadPTT = capacidad;
    ConfiguracionCAT& c = rig.Motor().Configuracion();
    c.modelo = kModelo;
    c.puertos = {kCAT, kOtro};
    rig.Motor().SetDisponible([](const std::string&) { return true; });
    cat.responder = [this](const std::string&, const Bytes& x) { return radio.Procesar(x); };
    Manipulador& m = rig.Manipulacion();
    m.SetPuertos(&ptt, &cw);
    m.SetEstado(&remoto.estado);
    m.SetBandSwitch(&remoto);
    m.SetCajas(&cajas);
    m.SetConmutarSDR([this](bool tx, std::function<void(bool)> hecho) {
      sdr.push_back(tx);
      if (hecho) hecho(true);
    });
    rig.ElegirMetodo(MetodoPTT::CAT);
  }
  EleccionesManipulacion& E() { return rig.Manipulacion().Elecciones(); }
  void Avanzar(int ms) {
    for (int i = 0; i < ms; ++i) {
      reloj.Avanzar(1);
      cat.EntregarPendientes();
    }
  }
  void EnLinea() {
    rig.Motor().BuscarEmisora();
    Avanzar(300);
    ASSERT_EQ(rig.EstadoCAT(), EstadoEnlace::Activo);
    cat.lineas.cambios.clear();
  }
  // Every line of every port object is down.
  bool TodoAbajo() const {
    return !cat.lineas.rts && !cat.lineas.dtr && !ptt.lineas.rts && !ptt.lineas.dtr && !cw.lineas.rts &&
           !cw.lineas.dtr && !remoto.lineas.rts && !remoto.lineas.dtr;
  }

  RelojFalso reloj;
  TablaEmisoras tabla;
  PuertoFalso cat;
  PuertoGrabado ptt, cw;
  RigTextoFalso radio;
  RemotoConmutadorFalso remoto;
  CajasMensajeGrabadas cajas;
  prueba::EventosRigGrabados eventos;
  std::vector<bool> sdr;
  RigCAT rig;
};

bool Con(const std::vector<std::string>& v, const std::string& s) {
  for (const auto& x : v)
    if (x == s) return true;
  return false;
}

// Method x capacity x port sharing: what keys, on which object, in which order.
TEST(Keying, KeysByTheMethodOnTheObjectThatHoldsThePort) {
  struct Caso {
    const char* nombre;
    MetodoPTT metodo;
    uint8_t capacidad;
    bool conector_trasero;
    std::string puerto_ptt;
    int linea;
    bool remoto_abierto;
    // Expected transitions while keyed and after the release.
    Cambios cat, ptt, remoto;
    bool comando_cat;  // "TX;" then "RX;" reach the rig
  };
  const LineasGrabadas::Cambio rts1{"RTS", true}, rts0{"RTS", false}, dtr1{"DTR", true}, dtr0{"DTR", false};
  const std::vector<Caso> casos = {
      {"CAT command", MetodoPTT::CAT, 0, false, kCAT, 1, false, {}, {}, {}, true},
      {"capacity 2 via CAT", MetodoPTT::CAT, 2, false, kOtro, 1, false, {}, {}, {}, true},
      {"capacity 1 on the CAT port", MetodoPTT::CAT, 1, false, kCAT, 1, false, {rts1, rts0}, {}, {}, false},
      {"capacity 2 via COM, both on the CAT port", MetodoPTT::CAT, 2, true, kCAT, 3, false,
       {rts1, dtr1, rts0, dtr0}, {}, {}, false},
      // Opened with the levels asked for, set again at once, dropped at release.
      {"capacity 1 on its own port", MetodoPTT::CAT, 1, false, kOtro, 2, false, {},
       {dtr1, rts0, rts0, dtr1, dtr0}, {}, false},
      {"lines without CAT", MetodoPTT::LineasSinCAT, 0, false, kOtro, 1, false, {},
       {dtr0, rts1, rts1, dtr0, rts0}, {}, false},
      {"lines on the open band-switch port", MetodoPTT::LineasSinCAT, 0, false, kOtro, 2, true, {}, {},
       {dtr1, dtr0}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Banco b(c.capacidad);
    b.rig.Motor().Configuracion().opciones.conector_trasero = c.conector_trasero;
    b.EnLinea();
    b.rig.ElegirMetodo(c.metodo);
    b.E().elegido_ptt = b.E().puerto_ptt = c.puerto_ptt;
    b.E().ptt.elegida = c.linea;
    b.remoto.abierto = c.remoto_abierto;
    b.remoto.puerto = kOtro;
    ASSERT_TRUE(b.rig.ActivarPTT());
    EXPECT_TRUE(b.rig.PTTActivo());
    b.Avanzar(400);
    EXPECT_EQ(b.radio.ptt, c.comando_cat);
    b.rig.DesactivarPTT();
    b.Avanzar(400);
    EXPECT_FALSE(b.rig.PTTActivo());
    EXPECT_FALSE(b.radio.ptt);
    EXPECT_EQ(Con(b.radio.recibidos, "TX;"), c.comando_cat);
    EXPECT_EQ(b.cat.lineas.cambios, c.cat);
    EXPECT_EQ(b.ptt.lineas.cambios, c.ptt);
    EXPECT_EQ(b.remoto.lineas.cambios, c.remoto);
    EXPECT_TRUE(b.TodoAbajo());
    EXPECT_TRUE(b.cajas.cajas.empty());
  }
}

// VOX and the USB board key nothing here; their releases clear the keyed flag.
TEST(Keying, VoxAndUsbBoardReleasesClearTheKeyedFlag) {
  Banco b;
  b.rig.ElegirMetodo(MetodoPTT::VOX);
  EXPECT_TRUE(b.rig.ActivarPTT());
  EXPECT_TRUE(b.rig.PTTActivo());
  b.rig.DesactivarPTT();
  EXPECT_FALSE(b.rig.PTTActivo());

  b.rig.ElegirMetodo(MetodoPTT::SDR);
  b.E().tipo_sdr = 2;
  b.E().usb = IndicadorUSB::Abierto;
  EXPECT_TRUE(b.rig.ActivarPTT());
  b.rig.DesactivarPTT();
  EXPECT_FALSE(b.rig.PTTActivo());
  EXPECT_EQ(b.sdr, (std::vector<bool>{true, false}));
  EXPECT_TRUE(b.cat.escrito.empty());
  EXPECT_TRUE(b.ptt.aperturas.empty());

  // The LF up-converter is keyed by the PTT port's lines, not by USB.
  b.E().tipo_sdr = kSDRConversorLF;
  b.E().usb = IndicadorUSB::Oculto;
  b.E().elegido_ptt = kOtro;
  b.E().ptt.elegida = 1;
  EXPECT_TRUE(b.rig.ActivarPTT());
  EXPECT_TRUE(b.ptt.lineas.rts);
  b.rig.DesactivarPTT();
  EXPECT_FALSE(b.ptt.lineas.rts);
  EXPECT_EQ(b.sdr.size(), 2u);
}

// Under a USB board the keying answers later: kept when the board took the
// request, released with the USB message and a receive request when it
// failed, and told as not keyed when PTT was released meanwhile.
TEST(Keying, UsbBoardKeyingAnswersOnceTheBoardDid) {
  struct Caso {
    const char* nombre;
    bool hecho, soltar_antes, manipulado;
  };
  const Caso casos[] = {
      {"the board took it", true, false, true},
      {"the request failed", false, false, false},
      {"released meanwhile", true, true, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Banco b;
    std::vector<std::function<void(bool)>> respuestas;
    b.rig.Manipulacion().SetConmutarSDR([&](bool tx, std::function<void(bool)> hecho) {
      b.sdr.push_back(tx);
      if (hecho) respuestas.push_back(std::move(hecho));
    });
    b.rig.ElegirMetodo(MetodoPTT::SDR);
    b.E().tipo_sdr = 2;
    b.E().usb = IndicadorUSB::Abierto;
    std::optional<bool> listo;
    ASSERT_EQ(b.rig.ActivarPTTYSeguir([&](bool ok) { listo = ok; }), InicioPTT::Pendiente);
    EXPECT_TRUE(b.rig.PTTActivo());
    if (c.soltar_antes) b.rig.DesactivarPTT();
    ASSERT_EQ(respuestas.size(), 1u);
    EXPECT_FALSE(listo.has_value());
    respuestas[0](c.hecho);
    EXPECT_EQ(listo, c.manipulado);
    EXPECT_EQ(b.rig.PTTActivo(), c.manipulado);
    EXPECT_EQ(b.sdr.back(), c.manipulado);  // a receive request unless keyed
    ASSERT_EQ(b.cajas.cajas.size(), c.hecho ? 0u : 1u);
    if (!c.hecho) {
      EXPECT_EQ(b.cajas.cajas[0].titulo, "SDR Error");
    }
  }
}

TEST(Keying, RefusalsShowTheirMessageAndLeaveNothingKeyed) {
  struct Caso {
    const char* nombre;
    MetodoPTT metodo;
    bool en_linea;
    std::string elegido;
    int linea;
    int tipo_sdr;
    IndicadorUSB usb;
    std::string texto, titulo;
    Icono icono;
    bool puerto;  // a port refusal (the beacon goes off)
  };
  const std::vector<Caso> casos = {
      {"CAT link down", MetodoPTT::CAT, false, "", 0, 0, IndicadorUSB::Oculto, "CAT disconnected", "CAT Error",
       Icono::Exclamacion, false},
      {"USB board closed", MetodoPTT::SDR, false, "", 0, 2, IndicadorUSB::Cerrado, "USB error", "SDR Error",
       Icono::Exclamacion, false},
      {"board without USB", MetodoPTT::SDR, false, "", 0, 1, IndicadorUSB::Oculto, "TX not available", "SDR Error",
       Icono::Exclamacion, false},
      {"no PTT port", MetodoPTT::LineasSinCAT, false, "", 1, 0, IndicadorUSB::Oculto, "Select a COM Port",
       "Port Error", Icono::Critico, true},
      {"no PTT line", MetodoPTT::LineasSinCAT, false, kOtro, 0, 0, IndicadorUSB::Oculto, "Select a PTT Pin",
       "Port Error", Icono::Critico, true},
      {"port held", MetodoPTT::LineasSinCAT, false, "/dev/ttyHeld", 1, 0, IndicadorUSB::Oculto,
       "/dev/ttyHeld not available", "Port Error", Icono::Exclamacion, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto preparar = [&c](Banco& b) {
      if (c.en_linea) b.EnLinea();
      b.rig.ElegirMetodo(c.metodo);
      b.E().elegido_ptt = c.elegido;
      b.E().ptt.elegida = c.linea;
      b.E().tipo_sdr = c.tipo_sdr;
      b.E().usb = c.usb;
      b.ptt.dispositivo_que_falla = "/dev/ttyHeld";
    };
    Banco b;
    preparar(b);
    EXPECT_FALSE(b.rig.ActivarPTT());
    EXPECT_FALSE(b.rig.PTTActivo());
    ASSERT_EQ(b.cajas.cajas.size(), 1u);
    // The message, then the rig window's setting that mends it.
    const std::string& texto = b.cajas.cajas[0].texto;
    EXPECT_EQ(texto.substr(0, texto.find("\n\n")), c.texto);
    EXPECT_NE(texto.find("\n\nRig Setup"), std::string::npos) << texto;
    EXPECT_EQ(b.cajas.cajas[0].titulo, c.titulo);
    EXPECT_EQ(b.cajas.cajas[0].icono, c.icono);
    EXPECT_EQ(b.eventos.rechazos, std::vector<bool>{c.puerto});
    EXPECT_TRUE(b.TodoAbajo());
    EXPECT_TRUE(b.sdr.empty());

    // At a base station operated remotely: the client is told ("1" link,
    // "2" port); link refusals show nothing here.
    Banco s;
    s.remoto.servidor = true;
    preparar(s);
    EXPECT_FALSE(s.rig.ActivarPTT());
    EXPECT_EQ(s.remoto.errores, std::vector<std::string>{c.puerto ? "2" : "1"});
    EXPECT_EQ(s.cajas.cajas.size(), c.puerto ? 1u : 0u);
  }
}

TEST(Keying, RemoteClientOnlyAsksTheBandPermission) {
  Banco b;
  b.remoto.cliente = true;
  b.rig.ElegirMetodo(MetodoPTT::LineasSinCAT);
  EXPECT_TRUE(b.rig.ActivarPTT());
  EXPECT_TRUE(b.ptt.aperturas.empty());
  b.remoto.banda_permitida = false;
  EXPECT_FALSE(b.rig.ActivarPTT());
  ASSERT_EQ(b.cajas.cajas.size(), 1u);
  EXPECT_EQ(b.cajas.cajas[0].texto, "TX is not allowed for this QRG");
  EXPECT_EQ(b.cajas.cajas[0].titulo, "TX not allowed");
}

// The CW key line: on the port object that holds the port, the CW port opened
// once with both lines down; a key-up never undoes the keyed transmitter.
TEST(Keying, CwKeyLineSharesPortsAndNeverClearsTheKeyedTransmitter) {
  Banco b;
  b.rig.ElegirMetodo(MetodoPTT::LineasSinCAT);
  b.E().elegido_ptt = b.E().puerto_ptt = kOtro;
  b.E().ptt.elegida = 1;
  b.E().cw = true;
  b.E().elegido_cw = b.E().puerto_cw = "/dev/ttyCW";
  b.E().cw_lineas.elegida = 2;
  ASSERT_TRUE(b.rig.ActivarPTT());
  ASSERT_TRUE(b.rig.PulsarCW());
  b.rig.SoltarCW();
  ASSERT_TRUE(b.rig.PulsarCW());
  b.rig.SoltarCW();
  EXPECT_TRUE(b.rig.PTTActivo());
  EXPECT_TRUE(b.ptt.lineas.rts);
  EXPECT_EQ(b.cw.aperturas.size(), 1u);
  EXPECT_EQ(b.cw.lineas.cambios,
            (Cambios{{"DTR", false}, {"RTS", false}, {"RTS", false}, {"DTR", false},
                     {"DTR", true}, {"DTR", false}, {"DTR", true}, {"DTR", false}}));
  b.rig.DesactivarPTT();
  EXPECT_FALSE(b.rig.PTTActivo());
  EXPECT_FALSE(b.ptt.lineas.rts);

  // The CW port equal to the open PTT port: keyed on the PTT port's object.
  b.E().elegido_cw = b.E().puerto_cw = kOtro;
  ASSERT_TRUE(b.rig.ActivarPTT());
  b.ptt.lineas.cambios.clear();
  ASSERT_TRUE(b.rig.PulsarCW());
  b.rig.SoltarCW();
  EXPECT_EQ(b.ptt.lineas.cambios, (Cambios{{"DTR", true}, {"DTR", false}}));

  // No CW line left (every choice blocked): refused, never a silent success.
  b.E().cw_lineas.elegida = 0;
  EXPECT_FALSE(b.rig.PulsarCW());
  EXPECT_EQ(b.cajas.cajas.back().texto.rfind("Select a CW Pin\n\nRig Setup, CW Keyer", 0), 0u);
  EXPECT_TRUE(b.rig.PTTActivo());  // the transmitter's own flag is untouched
}

// The regression: CAT PTT with CW keying on; key-ups during the message, then
// STOP while the key is down: the PTT-off reaches the rig on a real
// pseudo-terminal and the key line drops.
TEST(Keying, StopAfterKeyUpsReleasesCatPttOnAPseudoTerminal) {
  PseudoTerminal pty;
  PuertoPseudoTerminal cat;
  RelojFalso reloj;
  prueba::EventosRigGrabados eventos;
  RigTextoFalso radio;
  PuertoGrabado cw;
  RigCAT rig(reloj, cat, Emisoras(), eventos);
  rig.Motor().Configuracion().modelo = kModelo;
  rig.Motor().Configuracion().puertos = {pty.RutaEsclava()};
  rig.Motor().SetDisponible([](const std::string&) { return true; });
  rig.Manipulacion().SetPuertos(nullptr, &cw);
  rig.ElegirMetodo(MetodoPTT::CAT);
  auto avanzar = [&](int ms) {
    for (int i = 0; i < ms; ++i) {
      reloj.Avanzar(1);
      const Bytes recibido = pty.Leer(0);
      if (!recibido.empty()) pty.Escribir(radio.Procesar(recibido));
      cat.Sondear(0);
    }
  };
  rig.Motor().BuscarEmisora();
  avanzar(500);
  ASSERT_EQ(rig.EstadoCAT(), EstadoEnlace::Activo);
  EleccionesManipulacion& e = rig.Manipulacion().Elecciones();
  e.cw = true;
  e.elegido_cw = e.puerto_cw = "/dev/ttyCW";
  e.cw_lineas.elegida = 1;

  ASSERT_TRUE(rig.ActivarPTT());
  avanzar(300);
  ASSERT_TRUE(radio.ptt);
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(rig.PulsarCW());
    avanzar(128);
    rig.SoltarCW();
    avanzar(128);
  }
  ASSERT_TRUE(rig.PulsarCW());
  rig.DesactivarPTT();  // STOP
  avanzar(500);
  EXPECT_FALSE(radio.ptt);
  EXPECT_TRUE(Con(radio.recibidos, "RX;"));
  EXPECT_FALSE(cw.lineas.rts);
  EXPECT_FALSE(rig.PTTActivo());
}

// Every end of a transmission leaves nothing keyed: CAT command or PTT
// lines, with the CW key down at the moment the end comes.
TEST(Keying, EveryEndOfATransmissionLeavesTheTransmitterUnkeyed) {
  enum Fin { Stop, FinMensaje, Error, CierreVentana, Salida, EnlacePerdido };
  for (Fin fin : {Stop, FinMensaje, Error, CierreVentana, Salida, EnlacePerdido}) {
    for (uint8_t capacidad : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "end " << fin << " capacity " << int(capacidad));
      Banco b(capacidad);
      b.EnLinea();
      b.E().elegido_ptt = b.E().puerto_ptt = kOtro;
      b.E().ptt.elegida = 3;
      b.E().cw = true;
      b.E().elegido_cw = b.E().puerto_cw = kCAT;  // the key on the CAT port's DTR
      b.E().cw_lineas.elegida = 2;
      ASSERT_TRUE(b.rig.ActivarPTT());
      ASSERT_TRUE(b.rig.PulsarCW());
      b.rig.SoltarCW();
      ASSERT_TRUE(b.rig.PulsarCW());
      b.Avanzar(300);
      ASSERT_EQ(b.radio.ptt, capacidad == 0);
      switch (fin) {
        case Stop:
          b.rig.DesactivarPTT();
          break;
        case FinMensaje:
          b.rig.SoltarCW();
          b.rig.DesactivarPTT();
          b.rig.ComprobarLineasPuertos();
          b.rig.CerrarPuertosTransmision();
          break;
        case Error:  // a key-down that fails ends the message
          b.E().elegido_cw = "";
          EXPECT_FALSE(b.rig.PulsarCW());
          b.rig.DesactivarPTT();
          b.rig.CerrarPuertosTransmision();
          break;
        case CierreVentana:  // the main window's unload
          b.rig.DesactivarPTT();
          b.rig.SetCerrandoPrograma();
          break;
        case Salida:  // the drain alone
          b.rig.SetCerrandoPrograma();
          break;
        case EnlacePerdido:
          b.rig.Motor().DesconectarEmisora();
          break;
      }
      b.Avanzar(1000);
      EXPECT_FALSE(b.rig.PTTActivo());
      EXPECT_FALSE(b.radio.ptt);
      EXPECT_TRUE(b.TodoAbajo());
    }
  }
}

// The CAT port's device goes away while keyed (by the CAT command, or by the
// PTT port's lines with the CW key on the CAT port): the link ends at once,
// nothing stays keyed, the lines that still exist drop, the station hears
// that its transmission lost its keying, the operator is told once, and
// nothing more is written or polled.
TEST(Keying, APortLostWhileKeyedEndsTheLinkAtOnce) {
  for (uint8_t capacidad : {0, 1}) {
    for (bool servidor : {false, true}) {
      SCOPED_TRACE(testing::Message() << "capacity " << int(capacidad) << (servidor ? " remote base" : ""));
      Banco b(capacidad);
      b.remoto.servidor = servidor;
      b.EnLinea();
      b.E().elegido_ptt = b.E().puerto_ptt = kOtro;
      b.E().ptt.elegida = 1;
      b.E().cw = true;
      b.E().elegido_cw = b.E().puerto_cw = kCAT;
      b.E().cw_lineas.elegida = 2;
      ASSERT_TRUE(b.rig.ActivarPTT());
      ASSERT_TRUE(b.rig.PulsarCW());
      b.Avanzar(300);
      ASSERT_EQ(b.radio.ptt, capacidad == 0);

      b.cat.Desaparecer();
      EXPECT_FALSE(b.rig.PTTActivo());
      EXPECT_FALSE(b.rig.Motor().PTTActivo());
      EXPECT_EQ(b.rig.EstadoCAT(), EstadoEnlace::Perdido);
      EXPECT_FALSE(b.ptt.lineas.rts);
      EXPECT_EQ(b.eventos.perdidas, 1);
      if (servidor) {
        EXPECT_EQ(b.remoto.errores, std::vector<std::string>{"1"});
        EXPECT_TRUE(b.cajas.cajas.empty());
      } else {
        ASSERT_EQ(b.cajas.cajas.size(), 1u);
        EXPECT_EQ(b.cajas.cajas[0].texto.rfind("CAT disconnected\n\nRig Setup", 0), 0u);
        EXPECT_EQ(b.cajas.cajas[0].titulo, "CAT Error");
        EXPECT_EQ(b.eventos.rechazos, std::vector<bool>{false});
      }
      const size_t escritos = b.cat.escrito.size();
      b.Avanzar(20'000);  // past the watchdog: no poll, no second notice
      EXPECT_EQ(b.cat.escrito.size(), escritos);
      EXPECT_FALSE(b.rig.Motor().SondeoActivo());
      EXPECT_EQ(b.cajas.cajas.size() + b.remoto.errores.size(), 1u);
      EXPECT_EQ(b.rig.Motor().PuertoEsperado(), kCAT);
    }
  }
}

// The line clash check, case by case.
TEST(Keying, LineCheckBlocksWhatWouldClash) {
  struct Caso {
    const char* nombre;
    MetodoPTT metodo;
    int variante;  // CAT port settings: 0 none (not on line)
    std::string ptt, cw, remoto;
    int linea_ptt, linea_cw, linea_remoto;
    GrupoLineas esperado_ptt, esperado_cw;
    LineasConmutador esperado_remoto;
  };
  using A = std::array<bool, 3>;
  const A todas{true, true, true};
  const std::vector<Caso> casos = {
      // Text rigs open with DTR held on (variant 2), or DTR and the RTS/CTS
      // handshake (variant 4).
      {"PTT on the CAT port holding DTR", MetodoPTT::CAT, 2, kCAT, "", "", 2, 0, 0,
       {A{true, false, false}, 1}, {todas, 0}, {todas, 0}},
      {"PTT on the CAT port with the handshake", MetodoPTT::CAT, 4, kCAT, "", "", 1, 0, 0,
       {A{false, false, false}, 0}, {todas, 0}, {todas, 0}},
      {"CW sharing the PTT port's RTS", MetodoPTT::LineasSinCAT, 0, "/dev/ttyS4", "/dev/ttyS4", "", 1, 1, 0,
       {todas, 1}, {A{false, true, false}, 2}, {todas, 0}},
      {"remote switch sharing the CW port's DTR", MetodoPTT::VOX, 0, "", "/dev/ttyS5", "/dev/ttyS5", 0, 2, 3,
       {todas, 0}, {todas, 2}, {A{true, false, false}, 1}},
      {"PTT on both lines of the CW port", MetodoPTT::LineasSinCAT, 0, "/dev/ttyS4", "/dev/ttyS4", "", 3, 1, 0,
       {todas, 3}, {A{false, false, false}, 0}, {todas, 0}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Banco b;
    if (c.variante) {
      b.rig.Motor().Configuracion().guardado = {1, 1, c.variante};
      b.rig.Motor().ConectarEmisora();
      b.Avanzar(300);
      ASSERT_EQ(b.rig.EstadoCAT(), EstadoEnlace::Activo);
    }
    b.rig.ElegirMetodo(c.metodo);
    b.E().puerto_ptt = c.ptt;
    b.E().ptt.elegida = c.linea_ptt;
    b.E().cw = !c.cw.empty();
    b.E().puerto_cw = c.cw;
    b.E().cw_lineas.elegida = c.linea_cw;
    b.remoto.en_uso = !c.remoto.empty();
    b.remoto.puerto = c.remoto;
    b.remoto.eleccion.elegida = c.linea_remoto;
    b.rig.ComprobarLineasPuertos();
    EXPECT_EQ(b.E().ptt, c.esperado_ptt);
    if (b.E().cw) {
      EXPECT_EQ(b.E().cw_lineas, c.esperado_cw);
    }
    EXPECT_EQ(b.remoto.eleccion, c.esperado_remoto);
  }
}

}  // namespace
}  // namespace zirko::keying_test
