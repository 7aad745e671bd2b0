#include <gtest/gtest.h>

#include <stdexcept>

#include <cmath>

#include "modem/receiver.h"
#include "tools/zirko-modem/synth.h"
#include "tests/support/modem_de_prueba.h"

namespace zirko {
namespace {

using prueba::RecepcionPrueba;

TEST(Receiver, MonoMixRoundsHalvesToEvenAndLimits) {
  struct Caso {
    int16_t l, r, mono;
  } casos[] = {{-32768, -32768, -32767}, {32767, 32767, 32767}, {1, 2, 2},   {2, 3, 2},
               {-1, -2, -2},             {-2, -3, -2},          {-32768, 0, -16384}, {100, -100, 0}};
  BloqueEstereo e{};
  for (size_t k = 0; k < std::size(casos); ++k) {
    e[2 * k] = casos[k].l;
    e[2 * k + 1] = casos[k].r;
  }
  BloqueRecepcion b{};
  MezclarBloque(e, b, AjustesSDR{});
  for (size_t k = 0; k < std::size(casos); ++k) EXPECT_EQ(b[k].primero, casos[k].mono) << casos[k].l << "," << casos[k].r;
}

TEST(Receiver, SDRInputTakesIAndQSwappedOnRequest) {
  BloqueEstereo e{};
  e[0] = 100;     // L
  e[1] = -32768;  // R
  BloqueRecepcion b{};
  AjustesSDR sdr;
  sdr.bSDRRXActivo = 1;
  MezclarBloque(e, b, sdr);
  EXPECT_EQ(b[0].primero, 100);
  EXPECT_EQ(b[0].segundo, -32767);
  sdr.bIntercambioLRInput = 2;
  MezclarBloque(e, b, sdr);
  EXPECT_EQ(b[0].primero, -32767);  // I in the right channel
  EXPECT_EQ(b[0].segundo, 100);
}

TEST(Receiver, RateClassesSetTheRhythmOfTheSpectra) {
  struct Caso {
    int32_t dial;
    bool largo;
    int bloques;
    int espectros;
  } casos[] = {
      {144180000, false, 3, 24},  // Zk05: every sub-block
      {144180000, true, 3, 12},   // Zk1: every 2nd
      {14065000, false, 3, 6},    // Zk2: every 4th
      {14065000, true, 3, 3},     // Zk4: every block
      {1836000, true, 3, 1},      // Zk8: every 2nd block
      {1836000, true, 4, 2},
      {136000, true, 3, 0},       // Zk32: 4th of every 8 blocks
      {136000, true, 4, 1},
      {136000, true, 12, 2},
      {8000, false, 31, 0},       // Zk4H: 32nd of every 64 blocks
      {8000, false, 32, 1},
      {8000, false, 64, 1},
  };
  BloqueEstereo silencio{};
  for (const Caso& c : casos) {
    RecepcionPrueba rx(c.dial, c.largo);
    for (int k = 0; k < c.bloques; ++k) rx.Bloque(silencio);
    EXPECT_EQ(rx.rx.Analizador().iPasoAnalisis[1], c.espectros)
        << rx.modem.ModoActual.sNombreCorto << " after " << c.bloques << " blocks";
  }
}

TEST(Receiver, PendingModeChangeWaitsForTheBlockAndForTheEndOfTransmission) {
  RecepcionPrueba rx(144180000, false);
  BloqueEstereo silencio{};
  rx.modem.RequestSubmode(14065000);
  ModemDePrueba::Transmitiendo(rx.modem, true);
  rx.Bloque(silencio);
  EXPECT_EQ(rx.modem.ModoActual.sNombreCorto, "Zk05") << "reconfigured while transmitting";
  EXPECT_EQ(rx.modem.PendingSubmode(), 14065000);
  ModemDePrueba::Transmitiendo(rx.modem, false);
  rx.Bloque(silencio);
  EXPECT_EQ(rx.modem.ModoActual.sNombreCorto, "Zk2");
  EXPECT_EQ(rx.modem.PendingSubmode(), 0);
}

// A report that waits (the spot server's answer) holds the next step back,
// and a step never starts inside another.
TEST(Receiver, NoSecondStepWhileOneRunsOrAReportWaits) {
  struct InformeFalso : InformeDecodificacion {
    void InformarDecodificacion(int16_t, const TipoModo&, const Decodificacion&) override {}
    bool InformePendiente() const override { return pendiente; }
    bool pendiente = true;
  } espera;
  Modem modem;
  RelojFalso reloj;
  CajasMensajeGrabadas cajas;
  Receptor rx(modem, reloj, cajas);
  int lecturas = 0;
  bool anidado = true;
  prueba::EntradaSintetica entrada([&](BloqueEstereo& b) {
    ++lecturas;
    b.fill(0);
    anidado = rx.CicloRX();  // from inside the step
    return true;
  });
  rx.SetEntrada(&entrada);
  rx.SetInforme(&espera);
  EXPECT_FALSE(rx.CicloRX());
  EXPECT_EQ(lecturas, 0);
  espera.pendiente = false;
  EXPECT_TRUE(rx.CicloRX());
  EXPECT_EQ(lecturas, 1);
  EXPECT_FALSE(anidado);
  rx.SetEntrada(nullptr);
}

// A device with `listos` silent blocks ready, counting the ones read.
struct BloquesListos {
  int listos = 0, leidos = 0;
  prueba::EntradaSintetica entrada{[this](BloqueEstereo& b) {
    if (listos == 0) return false;
    --listos;
    ++leidos;
    b.fill(0);
    return true;
  }};
};

TEST(Receiver, StartsOneSecondAfterIniciarAndIsWokenByTheDevice) {
  struct VentanaRecepcionFalsa : NullVentanaRecepcion {
    void IntervaloVumetro(int ms) override { vumetro = ms; }
    void HabilitarBeacon() override { beacon = true; }
    bool AFVisible() const override { return false; }
    int vumetro = 0;
    bool beacon = false;
  } ventana;
  Modem modem;
  RelojFalso reloj;
  CajasMensajeGrabadas cajas;
  Receptor rx(modem, reloj, cajas);
  BloquesListos dispositivo;
  int& listos = dispositivo.listos;
  const int& leidos = dispositivo.leidos;
  prueba::EntradaSintetica& entrada = dispositivo.entrada;
  rx.SetEntrada(&entrada);
  rx.SetVentana(&ventana);
  rx.IniciarRecepcion();
  EXPECT_EQ(ventana.vumetro, 128);
  EXPECT_TRUE(ventana.beacon);
  listos = 3;
  reloj.Avanzar(999);
  EXPECT_EQ(leidos, 0);
  EXPECT_FALSE(rx.PasoRXActivo());
  reloj.Avanzar(1);
  EXPECT_TRUE(rx.PasoRXActivo());
  reloj.Avanzar(1);
  EXPECT_EQ(leidos, 1) << "one block per tick";
  reloj.Avanzar(10);
  EXPECT_EQ(leidos, 3);
  // Idle: the step sleeps until the device announces a block.
  reloj.Avanzar(100);
  listos = 1;
  reloj.Avanzar(100);
  EXPECT_EQ(leidos, 3);
  entrada.Avisar();
  reloj.Avanzar(1);
  EXPECT_EQ(leidos, 4);
  rx.SetEntrada(nullptr);
}

// A device that hands its blocks over from a thread of its own has the
// block read in the hand-off's own wake-up, not on a tick a millisecond
// later; a backlog goes on at one block per tick, and the level meter is
// told once the step sleeps again, once per burst.
TEST(Receiver, AHandOffOfItsOwnReadsTheBlockAtOnce) {
  struct VentanaRecepcionFalsa : NullVentanaRecepcion {
    void VumetroConBloque() override { ++vumetro; }
    int vumetro = 0;
  } ventana;
  Modem modem;
  RelojFalso reloj;
  CajasMensajeGrabadas cajas;
  Receptor rx(modem, reloj, cajas);
  BloquesListos dispositivo;
  int& listos = dispositivo.listos;
  const int& leidos = dispositivo.leidos;
  prueba::EntradaSintetica& entrada = dispositivo.entrada;
  entrada.aviso_propio = true;
  entrada.esperando = [&] { return listos > 0; };
  rx.SetEntrada(&entrada);
  rx.SetVentana(&ventana);

  listos = 1;
  entrada.Avisar();  // the step is off: nothing is read
  EXPECT_EQ(leidos, 0);
  rx.ActivarPasoRX(true);
  reloj.Avanzar(5);
  EXPECT_EQ(leidos, 1);
  EXPECT_EQ(ventana.vumetro, 1);

  listos = 1;
  entrada.Avisar();
  EXPECT_EQ(leidos, 2) << "read in the hand-off, without a tick";
  EXPECT_EQ(ventana.vumetro, 2);
  reloj.Avanzar(50);
  EXPECT_EQ(leidos, 2);

  listos = 3;
  entrada.Avisar();
  EXPECT_EQ(leidos, 3);
  EXPECT_EQ(ventana.vumetro, 2) << "the meter waits for the end of the burst";
  entrada.Avisar();  // a further notice during the backlog keeps its pace
  EXPECT_EQ(leidos, 3);
  reloj.Avanzar(1);
  EXPECT_EQ(leidos, 4);
  reloj.Avanzar(1);
  EXPECT_EQ(leidos, 5);
  EXPECT_EQ(ventana.vumetro, 3);
  reloj.Avanzar(50);
  EXPECT_EQ(leidos, 5);
  EXPECT_EQ(ventana.vumetro, 3);

  // A notice from inside the reader's own call waits for the tick.
  entrada.aviso_propio = false;
  listos = 1;
  entrada.Avisar();
  EXPECT_EQ(leidos, 5);
  reloj.Avanzar(1);
  EXPECT_EQ(leidos, 6);
  rx.SetEntrada(nullptr);
}

// An error inside a step shows its box once, stops the step and ends the
// program; nothing runs after it.
TEST(Receiver, AStepErrorStopsTheStepAndEndsTheProgram) {
  Modem modem;
  RelojFalso reloj;
  CajasMensajeGrabadas cajas;
  Receptor rx(modem, reloj, cajas);
  int fin = 0, lecturas = 0;
  rx.SetFinPrograma([&] { ++fin; });
  prueba::EntradaSintetica entrada([&](BloqueEstereo&) -> bool {
    ++lecturas;
    throw std::runtime_error("device lost");
  });
  rx.SetEntrada(&entrada);
  rx.ActivarPasoRX(true);
  reloj.Avanzar(10);
  EXPECT_EQ(lecturas, 1);
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].titulo, kTituloPrograma);
  EXPECT_EQ(fin, 1);
  EXPECT_FALSE(rx.PasoRXActivo());
  rx.SetEntrada(nullptr);
}

// A clean transmission at -10 dB through the whole chain, per sub-mode
// (Zk8 and slower in slow/).
TEST(Receiver, DecodesATransmissionOnceWithItsSNR) {
  struct Caso {
    int32_t dial;
    bool largo;
    const char* indicativo;
    const char* modo;
    double tolerancia_db;
  } casos[] = {
      {144180000, false, "EA4XYZ", "Zk05", 2.0}, {144180000, true, "G4ABC", "Zk1", 2.0},
      {14065000, false, "K1JT", "Zk2", 2.0},     {14065000, true, "DL1ABC", "Zk4", 2.0},
      {27245000, false, "14AT101", "Zk1", 2.0},
  };
  for (const Caso& c : casos) {
    prueba::OpcionesSintesis o;
    o.indicativo = c.indicativo;
    o.dial = c.dial;
    o.largo = c.largo;
    o.snr_db = -10.0;
    o.semilla = 7;
    prueba::Sintetizador s(o);
    ASSERT_TRUE(s.Valido()) << s.Error();
    RecepcionPrueba rx(c.dial, c.largo);
    ASSERT_EQ(rx.modem.ModoActual.sNombreCorto, c.modo);
    rx.Alimentar(s);
    ASSERT_EQ(rx.decodificados.size(), 1u) << c.modo << " " << c.indicativo;
    const auto& d = rx.decodificados[0];
    EXPECT_EQ(d.indicativo, c.indicativo);
    EXPECT_NEAR(d.snr, -10.0, c.tolerancia_db) << c.modo;
    const TipoModo& m = rx.modem.ModoActual;
    const double bin = (s.TonoHz() - m.sngFrecuenciaInferior) * m.iLongitudFFT / m.sngFrecuenciaMuestreo;
    EXPECT_NEAR(d.bin, bin, 1.0) << c.modo;
    // Reported within a few chips after the end of the code.
    const double fin = static_cast<double>(s.BloquesEntrada() + s.BloquesCodigo()) * 0.128;
    EXPECT_GT(d.t, fin);
    EXPECT_LT(d.t, fin + 6 * m.iBloquesSimbolo * 0.128) << c.modo;
  }
}

TEST(Receiver, NothingIsDecodedWhileTransmitting) {
  prueba::OpcionesSintesis o;
  o.indicativo = "EA4XYZ";
  o.dial = 144180000;
  prueba::Sintetizador s(o);
  RecepcionPrueba rx(o.dial, false);
  ModemDePrueba::Transmitiendo(rx.modem, true);
  rx.Alimentar(s);
  EXPECT_TRUE(rx.decodificados.empty());
}

}  // namespace
}  // namespace zirko
