#include <gtest/gtest.h>

#include <cmath>

#include "tests/station/station_fixture.h"
#include "tests/support/modem_de_prueba.h"

namespace zirko::prueba {
namespace {

TEST(Medidor, Log10AndLevelTable) {
  EXPECT_EQ(Log10(0), 0);
  EXPECT_EQ(Log10(-3), 0);
  EXPECT_FLOAT_EQ(Log10(100), 2);
  struct Caso {
    float pico;
    float db;
    int32_t color;
    float aguja;
  } casos[] = {
      {0, -40, kColorAmarillo, 0},
      {32767, 0, kColorRojo, 100},
      {40000, 0, kColorRojo, 100},  // above full scale: shown as 0 dB
      {1, -90.309f, kColorAmarillo, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pico);
    float db = DecibeliosPico(c.pico);
    EXPECT_NEAR(db, c.db, 0.01);
    EXPECT_EQ(ColorVU(db), c.color);
    EXPECT_NEAR(AgujaVU(db), c.aguja, 1e-4);
  }
  EXPECT_EQ(ColorVU(-35), kColorGris);
  EXPECT_EQ(ColorVU(-35.01f), kColorAmarillo);
  EXPECT_EQ(ColorVU(-5), kColorGris);
  EXPECT_EQ(ColorVU(-4.99f), kColorRojo);
  EXPECT_EQ(ColorCPU(87.5f), kColorRojo);
  EXPECT_EQ(ColorCPU(87.4f), kColorGris);
}

TEST(Medidor, NeedleGeometry) {
  // 147 x 75: hub at (74, 73) (73.5 rounds to even), r = 68, length 68 - 7 = 61.
  Aguja izq = GeometriaAguja(147, 75, 0);
  EXPECT_EQ(izq.cx, 74);
  EXPECT_EQ(izq.cy, 73);
  EXPECT_NEAR(izq.x, 74 - 61, 1e-6);
  EXPECT_NEAR(izq.y, 73, 1e-6);
  Aguja arriba = GeometriaAguja(147, 75, 50);
  EXPECT_NEAR(arriba.x, 74, 1e-6);
  EXPECT_NEAR(arriba.y, 73 - 61, 1e-6);
  Aguja der = GeometriaAguja(147, 75, 100);
  EXPECT_NEAR(der.x, 74 + 61, 1e-6);
}

std::string Stat(std::initializer_list<std::array<uint64_t, 4>> cpus) {
  // user nice system idle per processor; the total line first.
  std::string s = "cpu  1 2 3 4 0 0 0 0 0 0\n";
  int n = 0;
  for (const auto& c : cpus)
    s += "cpu" + std::to_string(n++) + " " + std::to_string(c[0]) + " " + std::to_string(c[1]) + " " +
         std::to_string(c[2]) + " " + std::to_string(c[3]) + " 0 0 0 0 0 0\n";
  return s + "intr 12345\n";
}

TEST(ContadoresCPU, BusiestOfTheFirstFourProcessors) {
  ContadoresCPU c;
  ASSERT_TRUE(c.Abrir(Stat({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}})));
  EXPECT_EQ(c.Procesadores(), 4);
  // Processor 4 is at 100 % but not watched; processor 2 is the busiest watched.
  float carga = c.Carga(Stat({{10, 0, 0, 90}, {20, 0, 5, 75}, {60, 0, 10, 30}, {0, 0, 0, 100}, {100, 0, 0, 0},
                              {100, 0, 0, 0}}));
  EXPECT_FLOAT_EQ(carga, 70);
  // No new data for any processor: 0.
  EXPECT_FLOAT_EQ(c.Carga(Stat({{10, 0, 0, 90}, {20, 0, 5, 75}, {60, 0, 10, 30}, {0, 0, 0, 100}})), 0);
  EXPECT_FALSE(c.Abrir("intr 1\n"));
}

using Medidores_ = EstacionPrueba;

TEST_F(Medidores_, ReceiveMeterFollowsThePeakAndHoldsItsColourAfterADialChange) {
  Instalar();
  Estacion& e = Crear();
  Medidores& m = e.medidores();
  audio.pico = 32767;
  m.RefrescarVumetro();
  EXPECT_EQ(ventana.textos[kMedidorVU], "Volume: 0 dB");
  EXPECT_EQ(ventana.colores[kMedidorVU], kColorRojo);
  EXPECT_NEAR(ventana.agujas[kMedidorVU].x, 74 + 61, 1e-6);
  EXPECT_EQ(audio.pico, 0);  // the peak is reset
  // After a dial change the colour is held for 2 s; text and needle go on.
  e.txtFrecuencia_Change("7039.5");
  audio.pico = 0;
  m.RefrescarVumetro();
  EXPECT_EQ(ventana.textos[kMedidorVU], "Volume: -40 dB");
  EXPECT_EQ(ventana.colores[kMedidorVU], kColorRojo);
  reloj.Avanzar(2000);
  m.RefrescarVumetro();
  EXPECT_EQ(ventana.colores[kMedidorVU], kColorAmarillo);
  // While transmitting nothing changes and the peak is kept.
  ModemDePrueba::Transmitiendo(e.modem(), true);
  audio.pico = 32767;
  m.RefrescarVumetro();
  EXPECT_EQ(ventana.textos[kMedidorVU], "Volume: -40 dB");
  EXPECT_EQ(audio.pico, 32767);
}

TEST_F(Medidores_, ProcessorMeterFromProcStatAndMirroredToARemoteClient) {
  Instalar();
  cpu.lecturas = {Stat({{0, 0, 0, 0}, {0, 0, 0, 0}}), Stat({{50, 0, 0, 50}, {90, 0, 0, 10}})};
  Estacion& e = Crear();
  remoto.servidor = true;
  ASSERT_EQ(e.Main(), 0);
  EXPECT_EQ(e.medidores().bNumeroProcesadores, 2);
  reloj.Avanzar(1000);
  EXPECT_EQ(ventana.textos[kMedidorCPU], "CPU Usage: 90 %");
  EXPECT_EQ(ventana.colores[kMedidorCPU], kColorRojo);
  EXPECT_GE(Posicion(t, "Valor 4 90"), 0);
  EXPECT_GE(Posicion(t, "Texto 4 CPU Usage: 90 %"), 0);
  EXPECT_GE(Posicion(t, "Color 4 3"), 0);
  // The same value again is not sent again.
  t.clear();
  cpu.lecturas = {Stat({{100, 0, 0, 100}, {180, 0, 0, 20}})};
  cpu.i = 0;
  reloj.Avanzar(1000);
  EXPECT_EQ(Posicion(t, "Valor 4 90"), -1);
}

TEST_F(Medidores_, UnavailableProcessorCountersShowTheTextOnYellow) {
  Instalar();
  remoto.servidor = true;
  ASSERT_EQ(Crear().Main(), 0);  // the fake reader has nothing to read
  EXPECT_EQ(estacion->medidores().bCPUDisponible, 0);
  reloj.Avanzar(1000);
  EXPECT_EQ(ventana.textos[kMedidorCPU], "CPU Usage: Not available");
  EXPECT_EQ(ventana.colores[kMedidorCPU], kColorAmarillo);
  EXPECT_GE(Posicion(t, "Valor 4 -1"), 0);
}

}  // namespace
}  // namespace zirko::prueba
