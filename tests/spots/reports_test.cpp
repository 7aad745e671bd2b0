// Report, chat and public-spot texts and their timing, on fake links and a
// fake clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/message_box.h"
#include "spots/cluster_client.h"
#include "spots/reports.h"
#include "spots/server_client.h"
#include "spots/spot_texts.h"
#include "tests/spots/support/fakes.h"

namespace zirko {
namespace {

using prueba::AvisosGrabados;
using prueba::EnlaceFalso;
using prueba::EstacionFalsa;
using V = std::vector<std::string>;

TEST(SpotTexts, TheReportsText) {
  struct Caso {
    bool swl;
    const char *km, *pot, *ant, *esperado;
  } casos[] = {
      {false, "1200 km", "100", "Yagi", "Zk8 1200 km +3 dB in Madrid with 100w + Yagi"},
      {false, "1200 km", "", "Yagi", "Zk8 1200 km +3 dB in Madrid"},
      {false, "1200 km", "100", "", "Zk8 1200 km +3 dB in Madrid"},
      {false, "", "", "", "Zk8  +3 dB in Madrid"},
      {true, "", "5", "Wire", "SWL-Zk8  +3 dB in Madrid with 5w + Wire"},
  };
  for (auto& c : casos)
    EXPECT_EQ(TextoReporte(c.swl, "Zk8", c.km, "+3 dB", "Madrid", c.pot, c.ant), c.esperado);
  EXPECT_EQ(TextoBeacon(false, "Zk8", "", "Madrid", "100", ""), "Beacon Zk8 in Madrid");
  EXPECT_EQ(TextoBeacon(true, "Zk8", "10:00", "Madrid", "100", "HF dipole"),
            "Beacon Zk8 every 10:00 in Madrid 100w + HF dipole");
}

TEST(SpotTexts, DelayBetweenOneAndFourSeconds) {
  EXPECT_EQ(RetardoDeSorteo(0.0f), 4000);
  EXPECT_EQ(RetardoDeSorteo(0.5f), 2500);
  EXPECT_EQ(RetardoDeSorteo(0.99999994f), 1000);
  EXPECT_EQ(RetardoDeSorteo(0.5001667f), 2500);  // 2499.5: half to even
  for (int i = 0; i <= 1000; ++i) {
    const int16_t r = RetardoDeSorteo(static_cast<float>(i) / 1000.5f);
    EXPECT_GE(r, 1000);
    EXPECT_LE(r, 4000);
  }
}

TEST(SpotTexts, OnlyOnTheExactCallingFrequency) {
  const std::vector<int32_t> f = {7038000, 14065000};
  EXPECT_EQ(FrecuenciaEnBanda(7038000, f), 1);
  EXPECT_EQ(FrecuenciaEnBanda(14065000, f), 1);
  EXPECT_EQ(FrecuenciaEnBanda(7039000, f), 0);
  EXPECT_EQ(FrecuenciaEnBanda(7038100, f), 0);
}

class SpotModule : public ::testing::Test, public prueba::Puesto<EnlaceFalso> {
 protected:
  SpotModule() {
    servidor.SetDireccion({"spots.test", 8001});
    cluster.SetDireccion({"node.test", 8000});
    m.SetSorteo([this] { return sorteo; });
  }
  void ServidorArriba() {
    servidor.SendStationData();
    enlace_s.Aceptar();
    enlace_s.enviados.clear();
  }
  void ClusterArriba() {
    cluster.ConectarCluster();
    enlace_c.Aceptar();
  }

  ModuloSpots& m = spots;
  float sorteo = 0.5f;  // 2500 ms
};

TEST_F(SpotModule, AfterTheDelayOnlyTheLastReport) {
  ServidorArriba();
  m.EnviarReporteAutomatico("Zk8", "G4ABC", "1200 km", "+3 dB", "5", "Wire");
  reloj.Avanzar(1000);
  sorteo = 0.0f;  // 4000 ms
  m.EnviarReporteAutomatico("Zk8", "DL1XYZ", "", "-12 dB", "", "");
  reloj.Avanzar(3999);
  EXPECT_TRUE(enlace_s.enviados.empty());
  reloj.Avanzar(1);
  EXPECT_EQ(enlace_s.enviados, V{"016##ZIRKO de EA1ABC/P: 7038.0#DL1XYZ##Zk8  -12 dB in Madrid"});
  // This station's own report shows in its panes too.
  EXPECT_EQ(avisos.lineas, V{"ZIRKO de EA1ABC/P: 7038.0#DL1XYZ##Zk8  -12 dB in Madrid\r\n"});
  reloj.Avanzar(60000);
  EXPECT_EQ(std::count_if(enlace_s.enviados.begin(), enlace_s.enviados.end(),
                          [](const std::string& m) { return m.starts_with("016"); }),
            1);
}

TEST_F(SpotModule, AReportWithoutTheServerGoesToTheClusterAsChat) {
  ClusterArriba();
  reloj.Avanzar(Cluster::kLoginMs);
  enlace_c.enviados.clear();
  estacion.reciente = false;
  m.EnviarReporteAutomatico("Zk8", "G4ABC", "1200 km", "+3 dB", "", "");
  reloj.Avanzar(2500);
  EXPECT_EQ(enlace_c.enviados, V{"CHAT ZIRKO 7038.0#G4ABC##SWL-Zk8 1200 km +3 dB in Madrid\r\n"});
}

TEST_F(SpotModule, OffTheCallingFrequencyNothingGoesOut) {
  ServidorArriba();
  estacion.dial = "7039.0";
  m.EnviarReporteAutomatico("Zk8", "G4ABC", "1200 km", "+3 dB", "", "");
  m.EnviarSpotPublico();
  m.InformarPSKReporter();
  reloj.Avanzar(10000);
  EXPECT_TRUE(enlace_s.enviados.empty());
  EXPECT_TRUE(avisos.psk.empty());
}

TEST_F(SpotModule, APublicSpotAndItsReportToPSKReporter) {
  ServidorArriba();
  estacion.datos.antenas[2] = "";
  m.EnviarSpotPublico();
  EXPECT_EQ(enlace_s.enviados, V{"016##ZIRKO de EA1ABC: 7038.0#ALL#Beacon Zk8 in Madrid"});
  ASSERT_EQ(avisos.psk.size(), 1u);
  EXPECT_EQ(avisos.psk[0].antena, "Beacon Zk8");
  EXPECT_EQ(avisos.psk[0].indicativo, "EA1ABC");
  EXPECT_EQ(avisos.psk[0].locator, "IN80DK");
  EXPECT_EQ(avisos.psk[0].frecuencia_hz, "7038000");
  EXPECT_EQ(avisos.psk[0].version, "v1.4.7");
  // Beacon on, CAT up, the link to the server down and the cluster up.
  estacion.datos.antenas[2] = "HF dipole";
  estacion.beacon = true;
  estacion.cat = true;
  enlace_s.Fallar();
  ClusterArriba();
  m.EnviarSpotPublico();
  EXPECT_EQ(enlace_c.enviados.back(), "CHAT ZIRKO 7038.0#ALL#Beacon Zk8 every 10:00 in Madrid 100w + HF dipole\r\n");
  EXPECT_EQ(avisos.psk.back().antena, "Beacon Zk8 every 10:00");
  EXPECT_EQ(avisos.psk.back().version, "v1.4.7+CAT");
  // Neither link up: no spot, and no report to PSK Reporter after it.
  enlace_c.Fallar();
  m.EnviarSpotPublico();
  EXPECT_EQ(avisos.psk.size(), 2u);
}

TEST_F(SpotModule, ChatThroughTheServerTheClusterOrTheLoginQueue) {
  ServidorArriba();
  m.EnviarChat("7038.0", "hola", "ALL");
  EXPECT_EQ(enlace_s.enviados, V{"016##ZIRKO de EA1ABC: 7038.0#ALL#hola"});
  EXPECT_EQ(avisos.lineas, V{"ZIRKO de EA1ABC: 7038.0#ALL#hola\r\n"});
  enlace_s.Fallar();
  ClusterArriba();
  m.EnviarChat("7038.0", "qsy?", "G4ABC");
  EXPECT_EQ(enlace_c.enviados, V{"CHAT ZIRKO 7038.0#G4ABC#qsy?\r\n"});
  // Neither up: the chat waits for the spot server's next login.
  enlace_c.Fallar();
  enlace_s.enviados.clear();
  m.EnviarChat("7038.0", "later", "ALL");
  reloj.Avanzar(ServidorIndicativos::kEsperaMinimaMs);
  enlace_s.Aceptar();
  EXPECT_EQ(enlace_s.enviados, (V{"001##EA1ABC##Luis##Madrid##IN80dk##100##HF dipole##",
                                  "016##ZIRKO de EA1ABC: 7038.0#ALL#later"}));
}

TEST_F(SpotModule, AFalseSpotCorrectsTheDialOnlyWithoutCATAndWithinTenSeconds) {
  estacion.cat = true;
  m.ArmarFalsoSpot("EA1ABC/P");
  m.CorregirFalsoSpot("EA1ABC", "7039");
  EXPECT_EQ(estacion.dial, "7038.0");

  estacion.cat = false;
  m.ArmarFalsoSpot("EA1ABC/P");
  reloj.Avanzar(5000);
  m.CorregirFalsoSpot("G4ABC", "7039");  // another station
  m.CorregirFalsoSpot("ea1abc", "7038");  // the dial's own frequency
  EXPECT_EQ(estacion.dial, "7038.0");
  m.CorregirFalsoSpot("ea1abc", "7039");
  EXPECT_EQ(estacion.dial, "7039.0");

  m.ArmarFalsoSpot("EA1ABC/P");
  reloj.Avanzar(11000);
  m.CorregirFalsoSpot("EA1ABC", "7040");
  EXPECT_EQ(estacion.dial, "7039.0");
}

TEST_F(SpotModule, FiveMinutesWithoutReportsGiveAnOwnReport) {
  reloj.Avanzar(5 * ModuloSpots::kMinutoMs - 1);
  EXPECT_TRUE(avisos.psk.empty());
  reloj.Avanzar(1);
  ASSERT_EQ(avisos.psk.size(), 1u);
  EXPECT_EQ(avisos.psk[0].antena, "RX Zk8");
  EXPECT_EQ(avisos.psk[0].snr, 128);
  // A report to PSK Reporter in between starts the count again.
  reloj.Avanzar(3 * ModuloSpots::kMinutoMs);
  m.ReiniciarContadorPSK();
  reloj.Avanzar(4 * ModuloSpots::kMinutoMs);
  EXPECT_EQ(avisos.psk.size(), 1u);
  reloj.Avanzar(ModuloSpots::kMinutoMs);
  EXPECT_EQ(avisos.psk.size(), 2u);
}

}  // namespace
}  // namespace zirko
