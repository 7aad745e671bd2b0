// The USB SDR board on a recording board behind a request queue the test
// runs: the frequency words, the opening with its string check, the state
// shown, the transmit and receive sequences, the IF offset and the delayed
// re-tune.
#include "rig/sdr/sdr_board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/timer.h"
#include "tests/rig/support/fake_usb.h"

namespace zirko {
namespace {

using prueba::ControlUSBFalso;
using prueba::PlacaUSBFalsa;

TEST(SdrWord, WorkedWordsAndBytes) {
  struct Caso {
    int32_t dial;
    bool recibir;
    uint8_t codigo;
    int64_t oscilador;
    uint32_t palabra;
    const char* bytes;
  };
  const Caso casos[] = {
      {14'070'000, true, 1, 56'248'000, 117'960'608, "A0 EF 07 07"},   // SoftRock RX
      {14'070'000, false, 2, 56'280'000, 118'027'712, "C0 F5 08 07"},  // transmission, slider 0
      {135'700, true, 3, 255'400, 535'613, "3D 2C 08 00"},             // KTH-SDR doubles; high bytes 0
  };
  for (const Caso& c : casos) {
    const auto osc = OsciladorSDR(c.dial, c.recibir, 0, c.codigo);
    ASSERT_TRUE(osc.has_value());
    EXPECT_EQ(*osc, c.oscilador);
    const auto palabra = PalabraFrecuenciaSDR(*osc);
    ASSERT_TRUE(palabra.has_value());
    EXPECT_EQ(*palabra, c.palabra);
    EXPECT_EQ(PeticionFrecuenciaSDR(*palabra).datos, BytesHex(c.bytes));
  }
  const PeticionUSB p = PeticionFrecuenciaSDR(1);
  EXPECT_EQ(std::vector<int>({p.tipo, p.peticion, p.valor, p.indice, p.longitud, static_cast<int>(p.espera_ms)}),
            std::vector<int>({0x40, 0x32, 0x0755, 0, 4, 500}));
  const PeticionUSB tx = PeticionConmutarSDR(true), rx = PeticionConmutarSDR(false);
  EXPECT_EQ(std::vector<int>({tx.tipo, tx.peticion, tx.valor, tx.longitud, rx.valor}),
            std::vector<int>({0xC0, 0x50, 1, 1, 0}));

  // 1024 MHz and more do not fit the word: refused, never wrapped; so is a
  // negative oscillator and one past 32 bits of Hz.
  EXPECT_TRUE(PalabraFrecuenciaSDR(1'023'999'000).has_value());
  EXPECT_FALSE(PalabraFrecuenciaSDR(1'024'000'000).has_value());
  EXPECT_FALSE(PalabraFrecuenciaSDR(-4'000).has_value());
  EXPECT_FALSE(OsciladorSDR(600'000'000, true, 0, 1).has_value());
  EXPECT_TRUE(OsciladorSDR(600'000'000, true, 0, 3).has_value());
}

TEST(OffsetSDR, TypedOscillatorRangeAndSlider) {
  struct Paso {
    uint8_t codigo;
    int32_t dial;
    const char* lo;
    int deslizador;
    float esperado;
  };
  // One sequence: an offset out of range or an unreadable LO keeps the last accepted one.
  const Paso pasos[] = {
      {1, 14'070'000, "", 0, 8000.0f},             // the USB boards
      {4, 14'320'000, "14.318", 0, 2000.0f},       // Tiny SDR
      {4, 14'350'000, "14.318", 0, 2000.0f},       // 32000 Hz: out of range
      {4, 14'320'000, "14,318", 30, 2030.0f},      // a comma reads as a point; slider added
      {5, 14'008'000, "56.000", 0, 8000.0f},       // Zeta SDR: a quarter of the LO
      {4, 14'318'000 - 24'000, "14.318", 0, -24000.0f},
      {4, 14'318'000 + 21'000, "14.318", 0, 21000.0f},
      {4, 14'000'000, "abc", -10, 20990.0f},       // not a number
      {4, 14'000'000, "", 0, 21000.0f},
      {6, 14'000'000, "", 0, 0.0f},
  };
  OffsetSDR o;
  for (const Paso& p : pasos) {
    o.Calcular(p.codigo, p.dial, p.lo, p.deslizador);
    EXPECT_FLOAT_EQ(o.sngOffsetSDR, p.esperado) << int(p.codigo) << " " << p.dial << " " << p.lo;
  }
  // Exactly at the limits the offset is taken; half a hertz beyond, not.
  OffsetSDR l;
  l.Calcular(5, 14'008'000, "56.000", 0);
  l.Calcular(4, 21'001, "0.0000005", 0);  // 21000.5
  EXPECT_FLOAT_EQ(l.sngOffsetSDR, 8000.0f);
  l.Calcular(4, 0, "0.0240005", 0);  // -24000.5
  EXPECT_FLOAT_EQ(l.sngOffsetSDR, 8000.0f);
  l.Calcular(4, 21'000, "0", 0);
  EXPECT_FLOAT_EQ(l.sngOffsetSDR, 21000.0f);
  l.Calcular(4, 0, "0.024", 0);
  EXPECT_FLOAT_EQ(l.sngOffsetSDR, -24000.0f);
}

// The board with its queue, a fake clock and a station around it.
struct Banco {
  PlacaUSBFalsa transporte;
  ControlUSBFalso usb{transporte};
  RelojFalso reloj;
  int32_t dial = 14'070'000;
  int deslizador = 0;
  bool transmitiendo = false;
  std::vector<std::string> estados;
  std::vector<int32_t> correcciones;
  PlacaSDR placa{usb, reloj,
                 EntornoSDR{[this] { return dial; }, [this] { return deslizador; }, [] { return std::string("14.318"); },
                            [this] { return transmitiendo; }}};
  explicit Banco(uint8_t codigo) {
    placa.SetTipo(codigo);
    placa.al_cambiar_estado = [this](bool en_linea, const std::string& d) {
      estados.push_back(en_linea ? "SDR ON LINE" : "USB ERROR " + d);
    };
    placa.al_cargar_correcciones = [this](int32_t f) { correcciones.push_back(f); };
  }
};

TEST(PlacaSDR, OpeningTunesForReceptionTwiceWithTheTypeChoice) {
  Banco b(1);
  // The type choice: the opening (which tunes), then its own receive tuning.
  b.placa.AbrirSDRUSB();
  b.placa.FrecuenciaSDR(b.dial, 1);
  EXPECT_TRUE(b.transporte.Registro().empty());  // nothing waited for
  b.usb.Completar();
  EXPECT_EQ(b.transporte.Registro(),
            (std::vector<std::string>{"open", "40320755 A0EF0707", "40320755 A0EF0707"}));
  EXPECT_EQ(b.estados.back(), "SDR ON LINE");
  EXPECT_TRUE(b.placa.EnLinea());
  EXPECT_EQ(b.correcciones, (std::vector<int32_t>{14'070'000, 14'070'000}));
  EXPECT_FLOAT_EQ(b.placa.sngOffsetSDR(), 8000.0f);

  // A frequency request that does not move four bytes: "USB ERROR"; the next good one mends it.
  b.transporte.resultado_frecuencia = -7;
  b.placa.FrecuenciaSDR(7'040'000, 1);
  b.usb.Completar();
  EXPECT_FALSE(b.placa.EnLinea());
  b.transporte.resultado_frecuencia = 4;
  b.placa.FrecuenciaSDR(7'040'000, 1);
  b.usb.Completar();
  EXPECT_TRUE(b.placa.EnLinea());
}

TEST(PlacaSDR, TransmissionWaitsForTheTransmitRequestAndEndsTunedForReception) {
  Banco b(2);
  b.placa.AbrirSDRUSB();
  b.usb.Completar();
  const size_t antes = b.transporte.Registro().size();
  b.deslizador = 50;
  bool lista = false;
  b.placa.SDRTransmitir([&](bool hecha) { lista = hecha; });
  b.placa.FrecuenciaSDR(b.dial, 0);
  EXPECT_FALSE(lista);  // the transmit request has not answered yet
  b.usb.CompletarUna();
  EXPECT_FALSE(lista);  // nor the transmission's tuning that follows it
  b.usb.CompletarUna();
  EXPECT_TRUE(lista);
  b.usb.Completar();
  b.placa.SDRRecibir();
  b.placa.FrecuenciaSDR(b.dial, 1);
  b.usb.Completar();
  const auto r = b.transporte.Registro();
  const auto palabra_tx = PalabraFrecuenciaSDR((14'070'000 + 50) * 4), palabra_rx = PalabraFrecuenciaSDR(56'248'000);
  EXPECT_EQ(std::vector<std::string>(r.begin() + static_cast<long>(antes), r.end()),
            (std::vector<std::string>{"C0500001", "40320755 " + HexDeBytes(PeticionFrecuenciaSDR(*palabra_tx).datos),
                                      "C0500000", "40320755 " + HexDeBytes(PeticionFrecuenciaSDR(*palabra_rx).datos)}));
  EXPECT_EQ(b.correcciones.back(), 14'070'000);  // the band's corrections reloaded at the end

  // A transmit request, or its tuning, that the board does not take is a
  // failure, and says so.
  for (const bool conmutar : {true, false}) {
    b.transporte.resultado_conmutar = conmutar ? -7 : 1;  // LIBUSB_ERROR_TIMEOUT
    b.transporte.resultado_frecuencia = conmutar ? 4 : 0;
    std::optional<bool> resultado;
    b.placa.SDRTransmitir([&](bool hecha) { resultado = hecha; });
    b.placa.FrecuenciaSDR(b.dial, 0);
    b.usb.Completar();
    EXPECT_EQ(resultado, false);
    EXPECT_EQ(b.estados.back(), conmutar ? "SDR ON LINE" : "USB ERROR frequency request failed (0)");
    if (conmutar) {
      EXPECT_EQ(b.estados[b.estados.size() - 2], "USB ERROR transmit request failed (-7)");
    }
  }
}

TEST(PlacaSDR, NoBoardOrAStrangerGivesUsbErrorAndNothingIsSent) {
  struct Caso {
    std::vector<DispositivoUSBVisto> bus;
    std::string detalle;
  };
  const Caso casos[] = {
      {{}, "no USB device 16c0:05dc"},
      {{{"www.obdev.at", "USBasp", ""}}, "refused 16c0:05dc \"www.obdev.at\" \"USBasp\""},
      {{{"", "", "without access (is the udev rule installed?)"}},
       "16c0:05dc without access (is the udev rule installed?)"},
  };
  for (const Caso& c : casos) {
    Banco b(1);
    b.transporte.dispositivos = c.bus;
    b.placa.AbrirSDRUSB();
    b.usb.Completar();
    EXPECT_EQ(b.estados, (std::vector<std::string>{"USB ERROR " + c.detalle}));
    EXPECT_FALSE(b.placa.Abierta());
    std::optional<bool> lista;
    b.placa.SDRTransmitir([&](bool hecha) { lista = hecha; });
    EXPECT_EQ(lista, false);  // at once: no board to switch
    b.placa.FrecuenciaSDR(b.dial, 1);
    b.placa.SDRRecibir();
    EXPECT_EQ(b.usb.Pendientes(), 0u);
    EXPECT_EQ(b.transporte.Registro(), (std::vector<std::string>{"open"}));
    // The corrections and the offset still follow every receive tuning.
    EXPECT_EQ(b.correcciones.size(), 2u);
  }
  // Among strangers, the board with our strings is the one opened.
  Banco b(1);
  b.transporte.dispositivos = {{"www.obdev.at", "USBasp", ""}, {"www.obdev.at", "DG8SAQ-I2C", ""}};
  b.placa.AbrirSDRUSB();
  b.usb.Completar();
  EXPECT_TRUE(b.placa.EnLinea());
}

TEST(PlacaSDR, AFrequencyBeyondTheWordIsRefusedWithoutARequest) {
  Banco b(1);
  b.placa.AbrirSDRUSB();
  b.usb.Completar();
  b.placa.FrecuenciaSDR(432'100'000, 1);  // 70 cm: an oscillator above 1024 MHz
  b.usb.Completar();
  EXPECT_FALSE(b.placa.EnLinea());
  EXPECT_EQ(b.transporte.Registro().size(), 2u);  // the opening and its tuning only
}

TEST(PlacaSDR, OffsetSliderRetunesOnlyATransmission300msAfterTheLastMove) {
  Banco b(2);
  b.placa.AbrirSDRUSB();
  b.usb.Completar();
  const size_t antes = b.transporte.Registro().size();
  b.deslizador = 20;
  b.placa.sldOffset_Scroll();
  EXPECT_FLOAT_EQ(b.placa.sngOffsetSDR(), 8020.0f);  // reception takes it at once
  b.reloj.Avanzar(400);
  b.usb.Completar();
  EXPECT_EQ(b.transporte.Registro().size(), antes);
  b.transmitiendo = true;
  b.placa.sldOffset_Scroll();
  b.reloj.Avanzar(200);
  b.deslizador = 40;
  b.placa.sldOffset_Scroll();
  b.reloj.Avanzar(299);
  b.usb.Completar();
  EXPECT_EQ(b.transporte.Registro().size(), antes);
  b.reloj.Avanzar(1);
  b.usb.Completar();
  ASSERT_EQ(b.transporte.Registro().size(), antes + 1);
  EXPECT_EQ(b.transporte.Peticiones().back().datos,
            PeticionFrecuenciaSDR(*PalabraFrecuenciaSDR((14'070'000 + 40) * 4)).datos);
  b.reloj.Avanzar(1000);
  EXPECT_EQ(b.transporte.Registro().size(), antes + 1);
}

}  // namespace
}  // namespace zirko
