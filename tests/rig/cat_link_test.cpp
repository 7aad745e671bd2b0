// The CAT engine on a scripted port and a fake clock: the detection scan and
// its judges, the connection with the saved candidate, the watchdog, the rig
// on line with its slots and poll rotation, the hold-offs and the shutdown.
#include "rig/cat_link.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "platform/timer.h"
#include "rig/drivers/civ/civ_codec.h"
#include "tests/rig/support/cat_fake_rigs.h"
#include "tests/support/temp_folder.h"

namespace zirko {
namespace {

using prueba_cat::PuertoFalso;
using prueba_cat::RigCIVFalso;
using prueba_cat::RigTextoFalso;

constexpr int kTS2000 = 87;    // text family, identifies as "ID019;"
constexpr int kTS60 = 68;      // text family, identifies by its frequency
constexpr int kIC746Pro = 16;  // CI-V at 66
constexpr int kFT736 = 47;     // binary Yaesu

int ModeloLlamado(const TablaEmisoras& t, const std::string& nombre) {
  for (int m = 1; m <= kNumeroModelos; ++m) {
    if (t[m].Nombre == nombre) return m;
  }
  return 0;
}

struct EventosCATGrabados : NullEventosCAT {
  std::vector<std::string> estados;
  std::vector<int64_t> diales;
  std::vector<civ::BarraPotencia> barras;
  std::vector<std::string> sin_puerto;
  std::string detalle;
  void EstadoCambiado(EstadoCAT e, const std::string& d) override {
    estados.push_back(NombreEstadoCAT(e));
    detalle = d;
  }
  void DialLeido(int64_t hz) override { diales.push_back(hz); }
  void PotenciaLeida(const civ::BarraPotencia& b) override { barras.push_back(b); }
  void PuertoNoExiste(const std::string& p) override { sin_puerto.push_back(p); }
  void PuertoAjeno(const std::string& p, bool otro) override { ajenos.push_back(p + (otro ? " other" : " held")); }
  std::vector<std::string> ajenos;
  void OpcionSWR(bool mostrar) override { opcion_swr.push_back(mostrar); }
  std::vector<bool> opcion_swr;  // the SWR option shown or hidden, in order
};

class Banco {
 public:
  explicit Banco(int modelo, std::vector<std::string> puertos = {"/dev/ttyA", "/dev/ttyB"},
                 TablaEmisoras tabla = CargarTablasEmisoras())
      : tabla_(std::move(tabla)) {
    motor = std::make_unique<MotorCAT>(reloj, puerto, tabla_, eventos);
    motor->Configuracion().modelo = modelo;
    motor->Configuracion().puertos = std::move(puertos);
    motor->SetDisponible([this](const std::string& p) { return p != ocupado; });
    motor->SetDial(14'074'000);
  }
  // Time passes in 1 ms steps; answers arrive one step after their request.
  void Avanzar(int ms) {
    for (int i = 0; i < ms; ++i) {
      reloj.Avanzar(1);
      puerto.EntregarPendientes();
      while (cuando.size() < puerto.escrito.size()) cuando.push_back(reloj.Ahora());
    }
  }
  // The rig answers only on `dispositivo` (and only at the baud rate `baudios`, when given).
  template <class Rig>
  void RigEn(Rig& rig, const std::string& dispositivo, int baudios = 0) {
    puerto.responder = [this, &rig, dispositivo, baudios](const std::string& d, const Bytes& b) {
      if (d != dispositivo || (baudios && puerto.aperturas.back().second.baudios != baudios)) return Bytes{};
      return rig.Procesar(b);
    };
  }
  const TablaEmisoras& Tabla() const { return tabla_; }

  RelojFalso reloj;
  PuertoFalso puerto;
  EventosCATGrabados eventos;
  std::string ocupado;
  std::unique_ptr<MotorCAT> motor;
  std::vector<int64_t> cuando;  // the test clock's time of each write

 private:
  TablaEmisoras tabla_;
};

TEST(CatLinkScan, WalksVariantsPortsAndBaudsThenClosesTheLastPort) {
  Banco b(kTS2000);
  b.ocupado = "/dev/ttyB";  // held by another program: skipped with all its rates
  b.motor->BuscarEmisora();
  b.Avanzar(60'000);
  const RegistroEmisora& r = b.Tabla()[kTS2000];
  const int variantes = b.Tabla().NumeroVariantes(FamiliaProtocolo::Texto);
  std::vector<std::string> esperado, visto;
  for (int v = 1; v <= variantes; ++v) {
    for (int i = 0; i < r.NumeroVelocidades; ++i) {
      const auto dtr = b.Tabla().Variante(FamiliaProtocolo::Texto, v).DTR;
      for (int intento = 0; intento < 2; ++intento)  // every text candidate is opened twice
        esperado.push_back("/dev/ttyA " + r.Velocidad[i] + (dtr ? " dtr" : ""));
    }
  }
  for (const auto& [d, a] : b.puerto.aperturas)
    visto.push_back(d + " " + std::to_string(a.baudios) + (a.dtr ? " dtr" : ""));
  EXPECT_EQ(visto, esperado);
  EXPECT_EQ(b.eventos.estados, (std::vector<std::string>{"scanning", "notfound"}));
  EXPECT_FALSE(b.puerto.Abierto());
  ASSERT_GE(b.puerto.lineas.cambios.size(), 2u);
  EXPECT_FALSE(b.puerto.lineas.rts);
  EXPECT_FALSE(b.puerto.lineas.dtr);
  EXPECT_FALSE(b.motor->SondeoActivo());
}

TEST(CatLinkScan, SilentCivPortLeftAfterHalfASecond) {
  Banco b(kIC746Pro);
  RigCIVFalso rig(0x66);
  b.RigEn(rig, "/dev/ttyB");
  b.motor->BuscarEmisora();
  b.Avanzar(400);
  ASSERT_EQ(b.puerto.aperturas.size(), 1u);
  b.Avanzar(200);  // 500 ms of silence: on to the next port, not the next rate
  ASSERT_GE(b.puerto.aperturas.size(), 2u);
  EXPECT_EQ(b.puerto.aperturas[1].first, "/dev/ttyB");
  EXPECT_EQ(b.puerto.aperturas[1].second.baudios, static_cast<int>(Val(b.Tabla()[kIC746Pro].Velocidad[0])));
  b.Avanzar(200);
  EXPECT_EQ(b.motor->Estado(), EstadoCAT::EnLinea);
  EXPECT_EQ(b.motor->Configuracion().guardado, (CandidatoCAT{2, 1, 1}));
  EXPECT_EQ(b.eventos.detalle, "/dev/ttyB, " + b.Tabla()[kIC746Pro].Velocidad[0] + " bps");
}

TEST(CatLinkScan, TextRigFoundOnSecondAttemptAndAtAnyFrequency) {
  struct Caso {
    int modelo;
    int64_t frecuencia;
  };
  // A rig identifying by its frequency is found above 20 MHz too.
  for (const Caso& c : {Caso{kTS2000, 14'074'000}, Caso{kTS60, 28'074'000}, Caso{kTS60, 3'573'000}}) {
    Banco b(c.modelo);
    RigTextoFalso rig;
    rig.frecuencia = c.frecuencia;
    int peticiones = 0;
    // Deaf to the first opening's requests, answers the second.
    b.puerto.responder = [&](const std::string& d, const Bytes& x) {
      if (d != "/dev/ttyA" || b.puerto.aperturas.size() < 2) return Bytes{};
      ++peticiones;
      return rig.Procesar(x);
    };
    b.motor->BuscarEmisora();
    b.Avanzar(600);
    EXPECT_EQ(b.motor->Estado(), EstadoCAT::EnLinea) << c.modelo << " " << c.frecuencia;
    EXPECT_EQ(b.puerto.aperturas.size(), 2u);
    EXPECT_GT(peticiones, 0);
  }
}

TEST(CatLinkScan, BinaryYaesuJudgesLengthIdentityAndEcho) {
  struct Caso {
    const char* respuesta;
    int posicion_id;
    const char* id;
    int posicion_eco;
    bool encontrada;
  };
  const Caso casos[] = {
      {"01 02 03 04 E7", 5, "E7", 0, true},
      {"01 02 03 04 E8", 5, "E7", 0, false},     // another identity
      {"01 02 03 04 E7 00", 5, "E7", 0, false},  // one byte too many
      {"01 02 03 E7", 4, "E7", 0, false},        // one byte short
      {"00 00 00 00 FA", 0, "", 5, false},       // the request echoed back
      {"00 00 00 00 11", 0, "", 5, true},
      {"", 0, "", 0, false},                     // nothing at all
  };
  for (const Caso& c : casos) {
    TablaEmisoras t = CargarTablasEmisoras();
    RegistroEmisora& r = t.Fila(kFT736);
    r.PeticionIdentificacion = BytesHex("00 00 00 00 FA");
    r.LongitudRespuestaIdentificacion = 5;
    r.PosicionIdentificacion = static_cast<uint8_t>(c.posicion_id);
    r.Identificacion = c.id;
    r.PosicionEco = static_cast<uint8_t>(c.posicion_eco);
    r.ByteEco = "FA";
    Banco b(kFT736, {"/dev/ttyA"}, t);
    const Bytes respuesta = BytesHex(c.respuesta);
    b.puerto.responder = [&](const std::string&, const Bytes& x) {
      return x == BytesHex("00 00 00 00 FA") ? respuesta : Bytes{};
    };
    b.motor->BuscarEmisora();
    b.Avanzar(700);
    EXPECT_EQ(b.motor->Estado() == EstadoCAT::EnLinea, c.encontrada) << c.respuesta;
  }
}

// A silent candidate is left when its answer time-out expires: the family's,
// or the row's own for the slow binary Yaesu rigs. The scan step that opens
// the next candidate comes at most 50 ms later.
TEST(CatLinkScan, SilentCandidateLeftAfterItsAnswerTimeOut) {
  const TablaEmisoras t = CargarTablasEmisoras();
  const struct {
    int modelo;
    int ms;
  } casos[] = {
      {kFT736, 600},
      {ModeloLlamado(t, "FT-747"), 1390},
      {ModeloLlamado(t, "FT-757GXII"), 772},
      {kTS2000, 200},  // a text candidate is opened again at once
  };
  for (const auto& c : casos) {
    Banco b(c.modelo, {"/dev/ttyA"});
    b.motor->BuscarEmisora();
    int abierto = -1, reabierto = -1;
    for (int ms = 1; ms <= 2000 && reabierto < 0; ++ms) {
      b.Avanzar(1);
      if (abierto < 0 && b.puerto.aperturas.size() == 1) abierto = ms;
      if (b.puerto.aperturas.size() == 2) reabierto = ms;
    }
    ASSERT_GT(abierto, 0) << c.modelo;
    EXPECT_GE(reabierto - abierto, c.ms) << c.modelo;
    EXPECT_LE(reabierto - abierto, c.ms + 50) << c.modelo;
  }
}

TEST(CatLinkConnect, SavedCandidateFirstMissingPortReportedWithoutScan) {
  {
    Banco b(kTS2000);
    RigTextoFalso rig;
    b.RigEn(rig, "/dev/ttyB", 4800);
    b.motor->Configuracion().guardado = {2, 2, 1};  // ttyB at the second rate (4800)
    b.motor->IniciarCAT();
    b.Avanzar(500);
    EXPECT_EQ(b.motor->Estado(), EstadoCAT::EnLinea);
    EXPECT_EQ(b.puerto.aperturas.size(), 1u);
  }
  {
    Banco b(kTS2000);
    b.ocupado = "/dev/ttyB";
    b.motor->Configuracion().guardado = {2, 1, 1};
    b.motor->IniciarCAT();
    b.Avanzar(5000);
    EXPECT_EQ(b.eventos.sin_puerto, std::vector<std::string>{"/dev/ttyB"});
    EXPECT_EQ(b.motor->Estado(), EstadoCAT::NoEncontrada);
    EXPECT_TRUE(b.puerto.aperturas.empty());
  }
  {
    // A saved candidate that does not answer: "RIG NOT FOUND" from the
    // start-up connection, the full scan from the "Connect" button.
    Banco b(kTS2000);
    b.motor->Configuracion().guardado = {1, 1, 1};
    b.motor->IniciarCAT();
    b.Avanzar(2000);
    EXPECT_EQ(b.motor->Estado(), EstadoCAT::NoEncontrada);
    EXPECT_EQ(b.puerto.aperturas.size(), 2u);
    b.motor->BotonReScan(true);
    b.Avanzar(2000);
    EXPECT_EQ(b.motor->Estado(), EstadoCAT::Buscando);
    EXPECT_GT(b.puerto.aperturas.size(), 4u);
  }
}

// The rig's port goes away on line and while its saved candidate is tried
// again (the rig silent for a moment): each time, the path is watched and
// the rig connected again once it is back. The path is a link to a
// character device that the test removes and makes again.
TEST(CatLinkConnect, ALostPortIsConnectedAgainWheneverItComesBack) {
  prueba::CarpetaTemporal dir("zirko-cat-vuelta");
  const std::string ruta = (dir / "rig").string();
  Banco b(kTS2000, {ruta});
  auto enchufar = [&] {
    std::filesystem::create_symlink("/dev/null", ruta);
    b.puerto.dispositivo_que_falla.clear();
  };
  auto quitar = [&] {
    std::filesystem::remove(ruta);
    b.puerto.dispositivo_que_falla = ruta;
    b.puerto.Desaparecer();
  };
  enchufar();
  RigTextoFalso rig;
  b.RigEn(rig, ruta);
  b.motor->Configuracion().guardado = {1, 1, 1};
  b.motor->IniciarCAT();
  b.Avanzar(500);
  ASSERT_EQ(b.motor->Estado(), EstadoCAT::EnLinea);
  for (int vez = 1; vez <= 4; ++vez) {
    SCOPED_TRACE(testing::Message() << "time " << vez);
    quitar();
    EXPECT_EQ(b.motor->Estado(), EstadoCAT::NoEncontrada);
    EXPECT_EQ(b.motor->PuertoEsperado(), ruta);
    b.Avanzar(3000);
    EXPECT_EQ(b.motor->Estado(), EstadoCAT::NoEncontrada);
    // Back with the rig silent: tried again, and gone while it is tried.
    rig.mudo = true;
    enchufar();
    b.Avanzar(1100);
    ASSERT_EQ(b.motor->Estado(), EstadoCAT::Buscando);
    ASSERT_TRUE(b.puerto.Abierto());
    quitar();
    EXPECT_EQ(b.motor->Estado(), EstadoCAT::NoEncontrada);
    EXPECT_EQ(b.motor->PuertoEsperado(), ruta);
    b.Avanzar(3000);
    rig.mudo = false;
    enchufar();
    b.Avanzar(1500);
    EXPECT_EQ(b.motor->Estado(), EstadoCAT::EnLinea);
  }
}

// The lost port's path comes back held by another program, then as another
// device: neither is opened, each is told once while it stands there, and
// the watch goes on until the rig's own device is back and free.
TEST(CatLinkConnect, ALostPortIsTakenBackOnlyFreeAndAsTheSameDevice) {
  prueba::CarpetaTemporal dir("zirko-cat-ajeno");
  const std::string ruta = (dir / "rig").string();
  Banco b(kTS2000, {ruta});
  std::string dispositivo = "usb 0403:6001 A10K1 1-1:1.0";
  b.motor->SetIdentidad([&](const std::string&) { return dispositivo; });
  std::filesystem::create_symlink("/dev/null", ruta);
  RigTextoFalso rig;
  b.RigEn(rig, ruta);
  b.motor->Configuracion().guardado = {1, 1, 1};
  b.motor->IniciarCAT();
  b.Avanzar(500);
  ASSERT_EQ(b.motor->Estado(), EstadoCAT::EnLinea);
  ASSERT_EQ(b.puerto.aperturas.size(), 1u);
  auto quitar = [&] {
    std::filesystem::remove(ruta);
    b.puerto.Desaparecer();
  };
  quitar();
  ASSERT_EQ(b.motor->Estado(), EstadoCAT::NoEncontrada);
  b.Avanzar(1500);
  // The rig's own adapter, held by another program.
  std::filesystem::create_symlink("/dev/null", ruta);
  b.ocupado = ruta;
  b.Avanzar(3000);
  // Let go, but another adapter stands there now.
  b.ocupado.clear();
  dispositivo = "usb 0403:6001 B77Q2 1-2:1.0";
  b.Avanzar(3000);
  EXPECT_EQ(b.puerto.aperturas.size(), 1u) << "neither was opened";
  EXPECT_EQ(b.eventos.ajenos, (std::vector<std::string>{ruta + " held", ruta + " other"}));
  EXPECT_EQ(b.motor->PuertoEsperado(), ruta);
  // It goes, and the rig's adapter comes back free: taken.
  std::filesystem::remove(ruta);
  b.Avanzar(1500);
  std::filesystem::create_symlink("/dev/null", ruta);
  dispositivo = "usb 0403:6001 A10K1 1-1:1.0";
  b.Avanzar(1500);
  EXPECT_EQ(b.motor->Estado(), EstadoCAT::EnLinea);
  EXPECT_EQ(b.eventos.ajenos.size(), 2u);
}

// A text rig brought on line at the first candidate.
struct EnLineaTexto : Banco {
  RigTextoFalso rig;
  EnLineaTexto() : Banco(kTS2000) {
    RigEn(rig, "/dev/ttyA");
    motor->BuscarEmisora();
    Avanzar(300);
  }
};

TEST(CatLinkOnLine, WatchdogLosesASilentRigUnlessKeyed) {
  EnLineaTexto b;
  ASSERT_EQ(b.motor->Estado(), EstadoCAT::EnLinea);
  b.Avanzar(2000);
  b.rig.mudo = true;
  b.motor->ActivarPTT();
  b.Avanzar(16'000);
  EXPECT_EQ(b.motor->Estado(), EstadoCAT::EnLinea);  // green kept while keyed
  b.rig.mudo = false;
  b.motor->DesactivarPTT();
  b.Avanzar(1000);
  b.rig.mudo = true;
  b.Avanzar(14'000);
  EXPECT_EQ(b.motor->Estado(), EstadoCAT::EnLinea);
  b.Avanzar(1'500);
  EXPECT_EQ(b.motor->Estado(), EstadoCAT::NoEncontrada);
  EXPECT_FALSE(b.motor->SondeoActivo());
  EXPECT_TRUE(b.puerto.Abierto());  // a lost rig keeps its port
}

// On line, the watchdog hears every chunk of a framed family that does not
// begin with a NUL, whether its answers can be read or not: a text rig whose
// answers come cut short or malformed stays on line; one whose pieces each
// begin with a NUL (line noise) is lost after 15 s, as a silent one is.
TEST(CatLinkOnLine, WatchdogHearsEveryChunkNotLedByANul) {
  struct Caso {
    const char* nombre;
    std::string trozo;  // what the rig sends for each request from then on
    bool sigue;
  };
  const Caso casos[] = {
      {"answers cut short", "FA0001", true},
      {"malformed answers", "FA12;", true},
      {"NUL-led answers cut short", std::string("\0FA0001", 7), false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EnLineaTexto b;
    ASSERT_EQ(b.motor->Estado(), EstadoCAT::EnLinea);
    const Bytes trozo(c.trozo.begin(), c.trozo.end());
    b.puerto.responder = [&](const std::string&, const Bytes&) { return trozo; };
    b.Avanzar(20'000);
    EXPECT_EQ(b.motor->Estado(), c.sigue ? EstadoCAT::EnLinea : EstadoCAT::NoEncontrada);
  }
}

TEST(CatLinkOnLine, TextSetUpOrderThenRotationWithoutBusyWhileKeyed) {
  EnLineaTexto b;
  ASSERT_EQ(b.motor->Estado(), EstadoCAT::EnLinea);
  b.Avanzar(6000);
  // After the opening's two identification requests.
  ASSERT_GE(b.rig.recibidos.size(), 2u);
  EXPECT_EQ(b.rig.recibidos[0], "ID;");
  EXPECT_EQ(b.rig.recibidos[1], "ID;");
  std::vector<std::string> enviados(b.rig.recibidos.begin() + 2, b.rig.recibidos.end());
  const std::vector<std::string> ajustes = {"AI0;", "RX;", "SA0000000;", "NT0;", "BC0;", "SL03;", "SH08;",
                                            "FR0;", "FT0;", "NR0;", "FA00014074000;", "VX0;", "MD2;", "NB0;"};
  ASSERT_GE(enviados.size(), ajustes.size() + 12);
  EXPECT_EQ(std::vector<std::string>(enviados.begin(), enviados.begin() + ajustes.size()), ajustes);
  std::vector<std::string> rotacion(enviados.begin() + ajustes.size(), enviados.begin() + ajustes.size() + 12);
  EXPECT_EQ(rotacion, (std::vector<std::string>{"FA;", "RM;", "FA;", "PC;", "FA;", "BY;", "FA;", "RM;", "FA;",
                                                "PC;", "FA;", "BY;"}));
  b.motor->ActivarPTT();
  const size_t desde = b.rig.recibidos.size();
  b.Avanzar(3000);
  for (size_t i = desde; i < b.rig.recibidos.size(); ++i) EXPECT_NE(b.rig.recibidos[i], "BY;");
  EXPECT_TRUE(b.rig.ptt);
}

// Every SWR reading of a text rig shows the SWR protection option, which
// goes 4 s after the last one.
TEST(CatLinkOnLine, ATextRigsSwrReadingsShowTheProtectionOptionForFourSeconds) {
  EnLineaTexto b;
  ASSERT_EQ(b.motor->Estado(), EstadoCAT::EnLinea);
  b.rig.medidor = "RM10005;";
  b.Avanzar(3000);
  ASSERT_FALSE(b.eventos.opcion_swr.empty());
  EXPECT_TRUE(std::all_of(b.eventos.opcion_swr.begin(), b.eventos.opcion_swr.end(), [](bool m) { return m; }));
  // The meter stops answering right after a reading.
  const size_t lecturas = b.eventos.opcion_swr.size();
  for (int i = 0; i < 1000 && b.eventos.opcion_swr.size() == lecturas; ++i) b.Avanzar(1);
  b.rig.medidor.clear();
  b.eventos.opcion_swr.clear();
  b.Avanzar(3990);
  EXPECT_TRUE(b.eventos.opcion_swr.empty());
  b.Avanzar(20);
  EXPECT_EQ(b.eventos.opcion_swr, std::vector<bool>{false});
}

// The FT-9000MP comes on line in upper-sideband data mode for the operator
// the settings name, and keeps it for every later frequency command and
// connection until the program ends, whoever operates then; anyone else, and
// any other model, get the row's own data mode.
TEST(CatLinkOnLine, DataModeOfTheOperatorTheSettingsName) {
  const int kFT9000MP = ModeloLlamado(Emisoras(), "FT-9000MP");
  const struct Caso {
    const char* nombre;
    int modelo;
    bool operador;
    const char* modo;
  } casos[] = {{"FT9000MPForTheNamedOperator", kFT9000MP, true, "MD0U;"},
               {"FT9000MPForAnyoneElse", kFT9000MP, false, "MD0C;"},
               {"TS2000ForTheNamedOperator", kTS2000, true, "MD2;"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Banco b(c.modelo);
    RigTextoFalso rig;
    const RegistroEmisora& r = b.Tabla()[c.modelo];
    rig.id = std::string(r.RespuestaIdentificacion.begin(), r.RespuestaIdentificacion.end());
    rig.digitos = r.DigitosFrecuencia;
    b.RigEn(rig, "/dev/ttyA");
    bool operador = c.operador;
    b.motor->SetIndicativoModoDatos([&] { return operador; });
    auto modos = [&] {
      std::vector<std::string> m;
      for (const std::string& x : rig.recibidos)
        if (x.rfind("MD", 0) == 0) m.push_back(x);
      return m;
    };
    b.motor->BuscarEmisora();
    b.Avanzar(3000);
    ASSERT_EQ(b.motor->Estado(), EstadoCAT::EnLinea);
    EXPECT_EQ(modos(), std::vector<std::string>{c.modo});  // the set-up's and the dial's share their slot
    // Another operator now; the rig is connected again and retuned.
    operador = false;
    rig.recibidos.clear();
    b.motor->DesconectarEmisora();
    b.motor->BuscarEmisora();
    b.Avanzar(3000);
    ASSERT_EQ(b.motor->Estado(), EstadoCAT::EnLinea);
    b.motor->EstablecerFrecuencia(7'074'000);
    b.Avanzar(1000);
    EXPECT_EQ(modos(), std::vector<std::string>(2, c.modo));  // on line again, then retuned
  }
}

TEST(CatLinkOnLine, EveryCompleteTextAnswerInAChunkIsDecoded) {
  EnLineaTexto b;
  b.Avanzar(3000);
  b.eventos.diales.clear();
  b.eventos.barras.clear();
  b.puerto.Entregar(BytesDeTexto("FA00007074000;PC040;FA000070"));
  EXPECT_EQ(b.eventos.diales, std::vector<int64_t>{7'074'000});
  ASSERT_EQ(b.eventos.barras.size(), 1u);
  EXPECT_EQ(b.eventos.barras[0].Valor, 100 + 5 - 40);
  b.puerto.Entregar(BytesDeTexto("76000;"));  // the split answer is joined
  EXPECT_EQ(b.eventos.diales.back(), 7'076'000);
}

TEST(CatLinkOnLine, ReceiveBufferIsCapped) {
  Banco b(kTS60, {"/dev/ttyA"});
  b.motor->BuscarEmisora();
  b.Avanzar(60);
  b.puerto.Entregar(Bytes(5000, 'x'));
  b.puerto.Entregar(BytesDeTexto("FA00014074000;"));
  EXPECT_LE(b.motor->BufferCAT().size(), MotorCAT::kMaxBufferCAT);
  b.Avanzar(500);
  EXPECT_EQ(b.motor->Estado(), EstadoCAT::EnLinea);
}

// A CI-V rig brought on line at the first candidate.
struct EnLineaCIV : Banco {
  RigCIVFalso rig{0x66};
  EnLineaCIV() : Banco(kIC746Pro, {"/dev/ttyA"}) {
    RigEn(rig, "/dev/ttyA");
    motor->BuscarEmisora();
    Avanzar(300);
  }
};

TEST(CatLinkOnLine, CivQuietGapHoldsThePollWhileTheRigTalks) {
  EnLineaCIV b;
  ASSERT_EQ(b.motor->Estado(), EstadoCAT::EnLinea);
  b.Avanzar(2000);
  const size_t antes = b.puerto.escrito.size();
  const Bytes charla = BytesHex("FE FE E0 66 00 00 40 07 07 00 FD");  // transceive frames
  for (int i = 0; i < 20; ++i) {
    b.puerto.Entregar(charla);
    b.Avanzar(30);
  }
  EXPECT_EQ(b.puerto.escrito.size(), antes);
  b.Avanzar(200);
  EXPECT_GT(b.puerto.escrito.size(), antes);
}

TEST(CatLinkCommands, FrequencyThroughCompensationTransverterAndLimit) {
  EnLineaTexto b;
  b.Avanzar(3000);
  b.motor->DeslizadorCompensacion(2);
  b.motor->OpcionCompensacion(false);
  b.motor->EstablecerFrecuencia(14'076'000);
  EXPECT_EQ(b.motor->Ranura(kRanuraFrecuencia), BytesDeTexto("FA00014076030;"));
  b.motor->DeslizadorCompensacion(0);
  b.motor->Configuracion().osciladores[kTv2m] = 116'000'000;
  b.motor->EstablecerFrecuencia(144'050'000);
  EXPECT_EQ(b.motor->Ranura(kRanuraFrecuencia), BytesDeTexto("FA00028050000;"));
  b.Avanzar(1000);
  EXPECT_EQ(b.rig.frecuencia, 28'050'000);
  // Its reading goes back to the band frequency on the dial.
  b.motor->SetDial(144'050'000);
  b.rig.frecuencia = 28'051'000;
  b.Avanzar(1000);
  EXPECT_EQ(b.motor->Dial(), 144'051'000);

  // A TenTec rig's 30 MHz limit is tested on the rig's own frequency.
  Banco t(ModeloLlamado(CargarTablasEmisoras(), "Jupiter"));
  t.motor->EstablecerFrecuencia(50'313'000);
  EXPECT_FALSE(t.motor->RetencionFrecuencia());
  t.motor->Configuracion().osciladores[kTv2m] = 116'000'000;
  t.motor->EstablecerFrecuencia(144'100'000);
  EXPECT_TRUE(t.motor->RetencionFrecuencia());
}

TEST(CatLinkCommands, HoldOffsFrequencyKeepsItsTimePowerRestarts) {
  EnLineaTexto b;
  b.Avanzar(3000);
  b.motor->EstablecerFrecuencia(14'074'000);
  b.Avanzar(300);
  b.motor->EstablecerFrecuencia(14'075'000);  // does not extend
  b.Avanzar(101);
  EXPECT_FALSE(b.motor->RetencionFrecuencia());
  b.motor->EstablecerPotencia(50);
  b.Avanzar(300);
  b.motor->EstablecerPotencia(60);  // restarts
  b.Avanzar(300);
  EXPECT_TRUE(b.motor->RetencionPotencia());
  b.Avanzar(101);
  EXPECT_FALSE(b.motor->RetencionPotencia());
  EXPECT_EQ(b.rig.potencia, 60);
}

TEST(CatLinkCommands, TunerAndAntennaSlots) {
  EnLineaTexto b;
  b.motor->Configuracion().antenas[2] = 2;  // 160m: antenna 2
  b.motor->SeleccionarAntena("160M");
  EXPECT_EQ(b.motor->Ranura(kRanuraAntena), BytesDeTexto("AN2;"));
  b.motor->PonerComando(kRanuraAntena, {});
  b.motor->SeleccionarAntena("2M");
  EXPECT_TRUE(b.motor->Ranura(kRanuraAntena).empty());
  b.motor->SintonizadorOn();
  EXPECT_EQ(b.motor->Ranura(kRanuraSintonizadorOn), b.Tabla()[kTS2000].ComandoSintonizadorOn);
}


// The tune command in its family's form: CI-V builds it for the rig's
// address, the text and binary families copy the model's row.
TEST(CatLinkCommands, TuneCommandInItsFamilysForm) {
  struct {
    int modelo;
    Bytes esperado;
  } const casos[] = {
      {kIC746Pro, BytesHex("FE FE 66 E0 1C 01 02 FD")},
      {91, BytesDeTexto("SWT19;")},
      {54, BytesHex("00 00 00 00 82")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modelo);
    Banco b(c.modelo);
    b.motor->Sintonizar();
    EXPECT_EQ(b.motor->Ranura(kRanuraSintonizar), c.esperado);
  }
}

TEST(CatLinkCommands, BinaryYaesuTunesWithItsTransmitOpcodeWhileKeyed) {
  // The one model of the table with a transmit opcode of its own.
  int modelo = 0;
  const TablaEmisoras t = CargarTablasEmisoras();
  for (int m = 1; m <= kNumeroModelos; ++m) {
    if (!t[m].OpcodeFrecuenciaTX.empty()) modelo = m;
  }
  ASSERT_NE(modelo, 0);
  Banco b(modelo);
  const uint8_t normal = t[modelo].OpcodeFrecuencia.at(0), tx = t[modelo].OpcodeFrecuenciaTX.at(0);
  ASSERT_NE(normal, tx);
  b.motor->EstablecerFrecuencia(14'250'000);
  EXPECT_EQ(b.motor->Ranura(kRanuraFrecuencia).back(), normal);
  b.motor->ActivarPTT();
  b.motor->EstablecerFrecuencia(14'251'000);
  EXPECT_EQ(b.motor->Ranura(kRanuraFrecuencia).back(), tx);
  b.motor->DesactivarPTT();
  b.motor->EstablecerFrecuencia(14'252'000);
  EXPECT_EQ(b.motor->Ranura(kRanuraFrecuencia).back(), normal);
}
TEST(CatLinkShutdown, PttOffFirstThenExitWithinTheBound) {
  EnLineaTexto b;
  b.Avanzar(3000);
  b.motor->ActivarPTT();  // still waiting in its slot
  b.motor->PonerComando(kRanuraInicio, BytesDeTexto("AI0;"));
  bool hecho = false;
  const size_t antes = b.rig.recibidos.size();
  b.motor->Apagar([&] { hecho = true; });
  b.Avanzar(1000);
  EXPECT_TRUE(hecho);
  std::vector<std::string> enviados(b.rig.recibidos.begin() + antes, b.rig.recibidos.end());
  ASSERT_GE(enviados.size(), 2u);
  EXPECT_EQ(enviados[0], "RX;");
  EXPECT_EQ(enviados[1], "AI0;");
  for (const auto& e : enviados) EXPECT_NE(e, "TX;");
  EXPECT_FALSE(b.motor->SondeoActivo());

  // A CI-V rig that never stops talking: the drain ends at the bound.
  EnLineaCIV c;
  ASSERT_EQ(c.motor->Estado(), EstadoCAT::EnLinea);
  c.Avanzar(1000);
  bool fin = false;
  c.motor->Apagar([&] { fin = true; });
  for (int i = 0; i < 100 && !fin; ++i) {
    c.puerto.Entregar(BytesHex("FE FE E0 66 00 00 40 07 07 00 FD"));
    c.Avanzar(30);
  }
  EXPECT_TRUE(fin);
  EXPECT_GE(c.reloj.Ahora(), 1300 + 3000 - 30);
}

// ---- Pace: a command goes when the line is free, the poll keeps its interval ----

// The index of the first write equal to `b` at or after `desde`.
size_t Indice(const Banco& b, const Bytes& x, size_t desde = 0) {
  for (size_t i = desde; i < b.puerto.escrito.size(); ++i) {
    if (b.puerto.escrito[i] == x) return i;
  }
  ADD_FAILURE() << "never written: " << HexDeBytes(x);
  return b.puerto.escrito.size();
}

TEST(CatLinkPace, TextSetUpFollowsTheAnswerThePollKeepsItsInterval) {
  EnLineaTexto b;
  b.Avanzar(3000);
  const size_t id = Indice(b, BytesDeTexto("ID;"));
  const size_t ai = Indice(b, BytesDeTexto("AI0;"));
  const size_t nb = Indice(b, BytesDeTexto("NB0;"), ai);  // the last set-up command
  // Recognised at the answer, not when the 200 ms answer time-out ends, and
  // the fourteen set-up commands one after another.
  EXPECT_LE(b.cuando[ai] - b.cuando[id], 5);
  EXPECT_EQ(nb - ai, 13u);
  EXPECT_LE(b.cuando[nb] - b.cuando[ai], 20);
  // Then the polls, one interval apart: their answers do not hurry them.
  ASSERT_GT(b.cuando.size(), nb + 6);
  for (size_t i = nb + 1; i < nb + 6; ++i) EXPECT_GE(b.cuando[i] - b.cuando[i - 1], 100) << i;

  // A dial change goes at once on a free line...
  const size_t n = b.puerto.escrito.size();
  b.motor->EstablecerFrecuencia(7'074'000);
  b.Avanzar(2);
  ASSERT_GT(b.puerto.escrito.size(), n);
  EXPECT_EQ(b.puerto.escrito[n], BytesDeTexto("FA00007074000;"));
  // ...and on a line where an answer is awaited, once it is in, or, from a
  // rig that stays silent, when the answer time-out ends as before.
  b.rig.mudo = true;
  for (bool contesta : {true, false}) {
    b.Avanzar(250);
    const size_t peticion = b.puerto.escrito.size();
    while (b.puerto.escrito.size() == peticion) b.Avanzar(1);
    b.motor->EstablecerFrecuencia(contesta ? 7'075'000 : 7'076'000);
    b.Avanzar(50);
    if (contesta) b.puerto.Entregar(BytesDeTexto("PC050;"));
    b.Avanzar(300);
    const size_t f = Indice(b, BytesDeTexto(contesta ? "FA00007075000;" : "FA00007076000;"), peticion);
    EXPECT_EQ(f, peticion + 1) << contesta;
    EXPECT_EQ(b.cuando[f] - b.cuando[peticion], contesta ? 51 : 201) << contesta;
  }
}

TEST(CatLinkPace, CivCommandsWaitForTheQuietGapAfterEachReply) {
  EnLineaCIV b;
  b.Avanzar(3000);
  // Every write after the opening's two requests comes 50 ms after the
  // rig's last byte or later: the set-up commands at the end of each gap,
  // the polls a poll interval after it.
  const size_t primera = Indice(b, civ::PedirSWRIcom(civ::ParametrosCIV::DeRegistro(b.Tabla()[kIC746Pro])));
  ASSERT_GT(primera, 3u);
  ASSERT_GT(b.cuando.size(), primera + 3);
  for (size_t i = 2; i < primera; ++i) {
    EXPECT_GE(b.cuando[i] - b.cuando[i - 1], 51) << i;
    EXPECT_LE(b.cuando[i] - b.cuando[i - 1], 52) << i;
  }
  for (size_t i = primera + 1; i < primera + 3; ++i) EXPECT_GE(b.cuando[i] - b.cuando[i - 1], 150) << i;

  // A rig that keeps talking holds a dial change until it has been quiet for 50 ms.
  const size_t n = b.puerto.escrito.size();
  b.motor->EstablecerFrecuencia(7'074'000);
  int64_t ultimo = 0;
  for (int i = 0; i < 10; ++i) {
    b.puerto.Entregar(BytesHex("FE FE E0 66 00 00 40 07 07 00 FD"));
    ultimo = b.reloj.Ahora();
    b.Avanzar(30);
  }
  EXPECT_EQ(b.puerto.escrito.size(), n);
  b.Avanzar(30);
  ASSERT_GT(b.puerto.escrito.size(), n);
  EXPECT_EQ(b.rig.tramas.back()[4], 0x05);
  EXPECT_EQ(b.cuando[n], ultimo + 51);
}

TEST(CatLinkPace, BinaryCommandsFollowTheRigsReplyElseThePollInterval) {
  constexpr int kFT817 = 48;
  const TablaEmisoras t = CargarTablasEmisoras();
  const RegistroEmisora& r = t[kFT817];
  for (bool confirma : {true, false}) {
    Banco b(kFT817, {"/dev/ttyA"});
    prueba_cat::RigBinarioFalso rig;
    rig.respuestas = {{r.PeticionIdentificacion, BytesHex("01 40 74 00 01")}};
    if (confirma) {
      for (const Bytes& c : {r.ComandoPTTOff, BytesHex("00 00 00 00 82"), BytesHex("0A 00 00 00 07")})
        rig.respuestas.push_back({c, {0x00}});
    }
    b.RigEn(rig, "/dev/ttyA");
    b.motor->BuscarEmisora();
    b.Avanzar(1500);
    ASSERT_EQ(b.motor->Estado(), EstadoCAT::EnLinea) << confirma;
    const size_t id = Indice(b, r.PeticionIdentificacion);
    const size_t ptt = Indice(b, r.ComandoPTTOff);
    const size_t split = Indice(b, BytesHex("00 00 00 00 82"));
    // On line 50 ms after the last byte of an answer of the right length
    // (answers arrive in the step of their request).
    EXPECT_EQ(b.cuando[ptt] - b.cuando[id], 50 + 1) << confirma;
    EXPECT_EQ(split, ptt + 1);
    EXPECT_EQ(b.cuando[split] - b.cuando[ptt], confirma ? 1 : 200) << confirma;
  }
}

TEST(CatLinkPace, ALengthFramedAnswerThatGrowsWithinTheSettleGapIsRejected) {
  TablaEmisoras t = CargarTablasEmisoras();
  RegistroEmisora& r = t.Fila(kFT736);
  r.PeticionIdentificacion = BytesHex("00 00 00 00 FA");
  r.LongitudRespuestaIdentificacion = 5;
  r.PosicionIdentificacion = 5;
  r.Identificacion = "E7";
  for (int tarde : {30, 80}) {
    Banco b(kFT736, {"/dev/ttyA"}, t);
    bool una = true;  // the rig answers the first opening only
    b.puerto.responder = [&una](const std::string&, const Bytes& x) {
      if (!una || x != BytesHex("00 00 00 00 FA")) return Bytes{};
      una = false;
      return BytesHex("01 02 03 04 E7");
    };
    b.motor->BuscarEmisora();
    b.Avanzar(50 + tarde);  // the answer came at 50 ms
    b.puerto.Entregar({0x00});  // one byte more, late
    b.Avanzar(700);
    EXPECT_EQ(b.motor->Estado() == EstadoCAT::EnLinea, tarde > 50) << tarde;
  }
}

}  // namespace
}  // namespace zirko
