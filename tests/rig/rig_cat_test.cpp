// Rig control's façade over the CAT engine, and the binary families brought
// on line: keying by CAT, the readings raised to the station, the shutdown
// drain, and binary Yaesu and TenTec rigs found and polled on their status.
#include "rig/rig_cat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rig/family_binary.h"
#include "tests/remote/support/fakes.h"
#include "tests/rig/support/cat_fake_rigs.h"
#include "tests/rig/support/fakes.h"

namespace zirko::rig_cat_test {
namespace {

using prueba_cat::PuertoFalso;
using prueba_cat::RigTextoFalso;

struct Banco {
  explicit Banco(int modelo, const TablaEmisoras& tabla = Emisoras()) : rig(reloj, puerto, tabla, eventos) {
    ConfiguracionCAT& c = rig.Motor().Configuracion();
    c.modelo = modelo;
    c.puertos = {"/dev/ttyA"};
    rig.Motor().SetDisponible([](const std::string&) { return true; });
  }
  void Avanzar(int ms) {
    for (int i = 0; i < ms; ++i) {
      reloj.Avanzar(1);
      puerto.EntregarPendientes();
    }
  }
  RelojFalso reloj;
  PuertoFalso puerto;
  prueba::EventosRigGrabados eventos;
  RigCAT rig;
};

TEST(RigCAT, KeysByCatRaisesReadingsAndDrainsAtShutdown) {
  Banco b(87);
  RigTextoFalso radio;
  radio.frecuencia = 7'074'000;
  b.puerto.responder = [&](const std::string&, const Bytes& x) { return radio.Procesar(x); };
  EXPECT_FALSE(b.rig.ActivarPTT());  // CAT chosen, the link not up yet
  b.rig.Motor().BuscarEmisora();
  b.Avanzar(300);
  ASSERT_EQ(b.rig.EstadoCAT(), EstadoEnlace::Activo);
  EXPECT_EQ(b.eventos.enlaces, (std::vector<EstadoEnlace>{EstadoEnlace::Buscando, EstadoEnlace::Activo}));
  const CapacidadesRig c = b.rig.Capacidades();
  EXPECT_EQ(c.familia, FamiliaProtocolo::Texto);
  EXPECT_TRUE(c.antenas);
  b.Avanzar(2000);
  ASSERT_FALSE(b.eventos.diales.empty());
  EXPECT_EQ(b.eventos.diales.back(), 7'074'000);
  EXPECT_TRUE(b.rig.ActivarPTT());
  b.Avanzar(500);
  EXPECT_TRUE(radio.ptt);
  b.rig.SetCerrandoPrograma();
  EXPECT_TRUE(b.rig.SondeosActivos());
  b.Avanzar(1000);
  EXPECT_FALSE(b.rig.SondeosActivos());
  EXPECT_FALSE(radio.ptt);  // released on the way out
}

// At shutdown the model's exit command goes into its slot, before the drain
// sends it; a model without one leaves the slot empty.
TEST(RigCAT, ExitCommandIntoItsSlotAtShutdown) {
  TablaEmisoras tabla = CargarTablasEmisoras();
  tabla.Fila(87).ComandoSalida = BytesDeTexto("PS0;");
  const std::pair<const TablaEmisoras*, Bytes> casos[] = {{&tabla, BytesDeTexto("PS0;")}, {&Emisoras(), {}}};
  for (const auto& [t, esperado] : casos) {
    Banco b(87, *t);
    b.rig.PonerComandoSalida();
    EXPECT_EQ(b.rig.Motor().Ranura(kRanuraSalida), esperado);
  }
}

// The AF gain command halves its byte when the model's row says so, and
// the model number plays no part: rows changed both ways change the bytes.
TEST(RigCAT, AfGainByteIsHalvedByTheRowAlone) {
  TablaEmisoras cambiada = CargarTablasEmisoras();
  cambiada.Fila(95).GananciaAFMitad = true;   // Jupiter
  cambiada.Fila(98).GananciaAFMitad = false;  // Omni VII
  const Bytes entero = BytesDeTexto("*U") + BytesHex("C8 0D"), mitad = BytesDeTexto("*U") + BytesHex("64 0D");
  struct Caso {
    const TablaEmisoras* tabla;
    int modelo;
    Bytes esperado;
  };
  const Caso casos[] = {{&Emisoras(), 95, entero}, {&Emisoras(), 98, mitad}, {&cambiada, 95, mitad},
                        {&cambiada, 98, entero}, {&Emisoras(), 93, {}}};  // Eagle: no AF command
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modelo);
    Banco b(c.modelo, *c.tabla);
    b.rig.GananciaAF(55);
    EXPECT_EQ(b.rig.Motor().Ranura(kRanuraGananciaAF), c.esperado);
  }
}

TEST(RigCAT, PowerBarNoticesHoldTheirByteForARemoteClientOnly) {
  struct RemotoGrabado {
    std::vector<std::string> avisos;
    prueba::RemotoFalso enlace{avisos};
    bool& servidor = enlace.servidor;
  } remoto;
  // A 400 W rig's bar: maximum and value beyond one byte go as 255, not wrapped.
  const civ::BarraPotencia barra{400, 10, 300};
  AvisarBarraPotencia(remoto.enlace.estado, barra);
  EXPECT_TRUE(remoto.avisos.empty());
  remoto.servidor = true;
  AvisarBarraPotencia(remoto.enlace.estado, barra);
  EXPECT_EQ(remoto.avisos, (std::vector<std::string>{"#101255", "#10210", "#103255", "#0911"}));
}

TEST(RigCAT, UnderTheSdrMethodFrequenciesTuneTheBoardAndNothingGoesOverCat) {
  struct SDRGrabado : EnlaceSDRRig {
    bool elegido = true, en_linea = false, transmite = true;
    std::vector<std::pair<int32_t, int>> sintonias;
    bool Seleccionado() const override { return elegido; }
    bool EnLinea() const override { return en_linea; }
    bool Transmite() const override { return transmite; }
    void FrecuenciaSDR(int32_t hz, uint8_t recibir) override { sintonias.emplace_back(hz, recibir); }
  } sdr;
  Banco b(87);
  b.rig.SetSDR(&sdr);
  EXPECT_TRUE(b.rig.SDRSeleccionado());
  EXPECT_FALSE(b.rig.EnlaceActivo());  // the board not on line yet
  sdr.en_linea = true;
  EXPECT_TRUE(b.rig.EnlaceActivo());
  b.rig.EstablecerFrecuencia(7'040'000);
  b.rig.FrecuenciaSDR(7'040'000, 0);
  EXPECT_EQ(sdr.sintonias, (std::vector<std::pair<int32_t, int>>{{7'040'000, 1}, {7'040'000, 0}}));
  EXPECT_TRUE(b.rig.Motor().Ranura(kRanuraFrecuencia).empty());
  EXPECT_TRUE(b.rig.Capacidades().sdr_de_transmision);
  // A transmitting board's power is the sound card's level, held off as a
  // rig's; a board that only receives leaves it to the rig's command.
  std::vector<int> niveles;
  b.rig.fijar_nivel_tx = [&](int n) { niveles.push_back(n); };
  b.rig.EstablecerPotencia(70);
  EXPECT_EQ(niveles, std::vector<int>{70});
  EXPECT_TRUE(b.rig.PotenciaRetenida());
  EXPECT_TRUE(b.rig.Motor().Ranura(kRanuraPotencia).empty());
  sdr.transmite = false;
  b.rig.EstablecerPotencia(60);
  EXPECT_EQ(niveles.size(), 1u);
  EXPECT_FALSE(b.rig.Motor().Ranura(kRanuraPotencia).empty());
  sdr.elegido = false;
  b.rig.FrecuenciaSDR(7'040'000, 1);
  b.rig.EstablecerFrecuencia(7'041'000);
  EXPECT_EQ(sdr.sintonias.size(), 2u);
  EXPECT_FALSE(b.rig.Motor().Ranura(kRanuraFrecuencia).empty());
  EXPECT_FALSE(b.rig.Capacidades().sdr_de_transmision);
}

TEST(RigCAT, BinaryFamiliesFoundAndPolledOnTheirStatus) {
  struct Caso {
    int modelo;
    Bytes identificacion;  // what the rig answers to its identification request
  };
  Bytes tentec(12, 0x00);
  tentec[10] = 0x33;
  tentec[11] = 0x38;
  for (const Caso& caso : {Caso{48, Bytes(5, 0x00)}, Caso{95, tentec}}) {
    Banco b(caso.modelo);
    const RegistroEmisora& r = Emisoras()[caso.modelo];
    b.puerto.responder = [&](const std::string&, const Bytes& x) {
      if (x == r.PeticionIdentificacion) return caso.identificacion;
      if (!r.PeticionEstado.empty() && x == r.PeticionEstado) return Bytes(r.LongitudRespuestaEstado, 0x00);
      return Bytes{};
    };
    b.rig.Motor().BuscarEmisora();
    b.Avanzar(1500);
    ASSERT_EQ(b.rig.EstadoCAT(), EstadoEnlace::Activo) << caso.modelo;
    b.Avanzar(3000);
    const Bytes estado = r.PeticionEstado.empty() ? r.PeticionIdentificacion : r.PeticionEstado;
    int sondeos = 0;
    for (const auto& w : b.puerto.escrito) sondeos += w == estado;
    EXPECT_GE(sondeos, 3) << caso.modelo;
    EXPECT_EQ(b.rig.EstadoCAT(), EstadoEnlace::Activo);
  }
}

}  // namespace
}  // namespace zirko::rig_cat_test
