// PSK Reporter: the two records of a report, the reporter's queue, repeat
// window, pace and templates on a fake clock and a recording output, and the
// station's side (host setting, periodic call, idle-minute restart).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/program_log.h"
#include "spots/psk_reporter.h"

namespace zirko {
namespace {

// Every datagram handed over, and the answer the test chooses.
struct SalidaGrabada : SalidaDatagramas {
  struct Lote {
    std::string host;
    uint16_t puerto;
    std::vector<std::vector<uint8_t>> datagramas;
  };
  std::vector<Lote> lotes;
  std::string motivo;  // why the batch is not sent; empty: sent
  void Enviar(const std::string& host, uint16_t puerto, std::vector<std::vector<uint8_t>> d, Hecho hecho) override {
    lotes.push_back({host, puerto, std::move(d)});
    hecho(motivo);
  }
};

uint16_t U16(const std::vector<uint8_t>& b, size_t i) { return static_cast<uint16_t>(b[i] << 8 | b[i + 1]); }
uint32_t U32(const std::vector<uint8_t>& b, size_t i) { return uint32_t{U16(b, i)} << 16 | U16(b, i + 2); }

// The set ids of a datagram, in order; template sets as 2 and 3.
std::vector<uint16_t> Conjuntos(const std::vector<uint8_t>& d) {
  std::vector<uint16_t> ids;
  for (size_t i = 16; i + 4 <= d.size(); i += U16(d, i + 2)) {
    ids.push_back(U16(d, i));
    if (U16(d, i + 2) < 4) break;
  }
  return ids;
}
// The template ids a datagram carries.
std::vector<uint16_t> Plantillas(const std::vector<uint8_t>& d) {
  std::vector<uint16_t> ids;
  for (size_t i = 16; i + 4 <= d.size(); i += U16(d, i + 2))
    if (U16(d, i) == 2 || U16(d, i) == 3) ids.push_back(U16(d, i + 4));
  return ids;
}

TEST(PskReporterRecords, SNRAndFrequencyAreCarried) {
  struct Caso {
    float snr;
    std::optional<int8_t> db;  // nullopt: no SNR
  };
  for (const Caso& c : {Caso{100.0f, 100}, Caso{100.5f, std::nullopt}, Caso{128.0f, std::nullopt},
                        Caso{-21.0f, -21}, Caso{3.4f, 3}, Caso{-0.6f, -1}, Caso{2.5f, 3}, Caso{-2.5f, -3},
                        Caso{-200.0f, -128}}) {
    const EmisorPSK e = EmisorOido("DL1XYZ", c.snr, "JN58td", "14070500");
    EXPECT_EQ(e.snr, c.db) << c.snr;
    EXPECT_EQ(e.indicativo, "DL1XYZ");
    EXPECT_EQ(e.frecuencia_hz, 14070500u);
    EXPECT_EQ(e.modo, "ZIRKO");
    EXPECT_EQ(e.locator, "JN58td");
  }
  EXPECT_EQ(ReceptorPropio("EA4ABC", "IN80dk", "v1.4.7+CAT", "Zk8_x"),
            (ReceptorPSK{"EA4ABC", "IN80dk", "Zirko v1.4.7+CAT", "Zk8_x"}));
}

TEST(PskReporterRecords, AnUnknownLocatorIsLeftOut) {
  for (const char* loc : {"AA", "", "JN58", "ZZ99zz", "JN58t"}) {
    EXPECT_EQ(EmisorOido("DL1XYZ", 0, loc, "7038500").locator, "") << loc;
    EXPECT_EQ(ReceptorPropio("EA4ABC", loc, "v1.4.7", "").locator, "") << loc;
  }
}

// A frequency text that is not a number of Hz the service can carry gives
// none, so the report is refused instead of going out with a wrong figure.
TEST(PskReporterRecords, AGarbledFrequencyGivesNone) {
  struct Caso {
    const char* texto;
    uint32_t hz;
  };
  for (const Caso& c : {Caso{"14070500", 14070500}, Caso{"7038500.4", 7038500}, Caso{"", 0}, Caso{"abc", 0},
                        Caso{"0.4", 0}, Caso{"-7038500", 0}, Caso{"7038500 Hz", 0}, Caso{"1e7", 0},
                        Caso{"99999999999", 0}, Caso{"4294967295", 0}})
    EXPECT_EQ(EmisorOido("DL1XYZ", 0, "", c.texto).frecuencia_hz, c.hz) << c.texto;
}

class PskReporter : public ::testing::Test {
 protected:
  void Visto(const std::string& call, const std::string& hz, float snr = -10, const std::string& loc = "JN58td",
             const std::string& antena = "Zk8_x") {
    r.VistoIndicativo(EmisorOido(call, snr, loc, hz), ReceptorPropio("EA4ABC", "IN80dk", "v1.4.7", antena));
  }
  int64_t ahora = 1'800'000'000;
  SalidaGrabada salida;
  ReportadorPSK r{salida, [this] { return ahora; }, 0x1234};
};

TEST_F(PskReporter, NothingIsKeptBeforeInitialisation) {
  Visto("DL1XYZ", "14070500");
  ahora += 600;
  r.Refrescar();
  EXPECT_EQ(r.EnCola(), 0u);
  EXPECT_TRUE(salida.lotes.empty());
}

TEST_F(PskReporter, BatchesAtMostEveryFiveMinutes) {
  r.Inicializar("report.example", "4739");
  Visto("DL1XYZ", "14070500");
  Visto("G4ABC", "7038500");
  for (int s = 0; s < 295; s += 5) {
    ahora += 5;
    r.Refrescar();
  }
  EXPECT_TRUE(salida.lotes.empty());
  ahora += 5;
  r.Refrescar();
  ASSERT_EQ(salida.lotes.size(), 1u);
  EXPECT_EQ(salida.lotes[0].host, "report.example");
  EXPECT_EQ(salida.lotes[0].puerto, 4739);
  ASSERT_EQ(salida.lotes[0].datagramas.size(), 1u);
  const auto& d = salida.lotes[0].datagramas[0];
  EXPECT_EQ(U16(d, 0), 10);
  EXPECT_EQ(U16(d, 2), d.size());
  EXPECT_EQ(U32(d, 4), ahora);
  EXPECT_EQ(U32(d, 8), 0u);  // no data record sent before
  EXPECT_EQ(U32(d, 12), 0x1234u);
  // Templates, the receiver, then both senders in one set.
  EXPECT_EQ(Conjuntos(d), (std::vector<uint16_t>{3, 2, 0x9992, 0x9993}));
  EXPECT_EQ(r.EnCola(), 0u);

  // The next report waits for the next five minutes.
  Visto("K1ABC", "14070500");
  ahora += 60;
  r.Refrescar();
  EXPECT_EQ(salida.lotes.size(), 1u);
  ahora += 240;
  r.Refrescar();
  ASSERT_EQ(salida.lotes.size(), 2u);
  EXPECT_EQ(U32(salida.lotes[1].datagramas[0], 8), 3u);  // receiver + two senders before
}

TEST_F(PskReporter, ARepeatOfOneCallsignOnOneBandWithinFiveMinutesIsDropped) {
  r.Inicializar("report.example:14739", "4739");
  Visto("DL1XYZ", "14070500");
  Visto("dl1xyz", "14071000");  // same band
  Visto("DL1XYZ", "7038500");   // another band
  EXPECT_EQ(r.EnCola(), 2u);
  EXPECT_EQ(r.Repetidos(), 1);
  ahora += 299;
  Visto("DL1XYZ", "14070500");
  EXPECT_EQ(r.Repetidos(), 2);
  ahora += 1;
  r.Refrescar();
  Visto("DL1XYZ", "14070500");
  EXPECT_EQ(r.EnCola(), 1u);
  EXPECT_EQ(salida.lotes.at(0).puerto, 14739);
}

TEST_F(PskReporter, UnusableReportsAreRefused) {
  r.Inicializar("report.example", "4739");
  r.VistoIndicativo(EmisorOido("", 0, "", "7038500"), ReceptorPropio("EA4ABC", "", "v", ""));
  r.VistoIndicativo(EmisorOido("DL1XYZ", 0, "", "abc"), ReceptorPropio("EA4ABC", "", "v", ""));
  r.VistoIndicativo(EmisorOido("DL1XYZ", 0, "", "99999999999"), ReceptorPropio("EA4ABC", "", "v", ""));
  r.VistoIndicativo(EmisorOido("DL1XYZ", 0, "", "7038500"), ReceptorPropio("", "", "v", ""));
  EXPECT_EQ(r.Rechazados(), 4);
  EXPECT_EQ(r.EnCola(), 0u);
}

TEST_F(PskReporter, TemplatesGoInTheFirstThreeDatagramsThatUseThemAndAgainAfterAnHour) {
  r.Inicializar("report.example", "4739");
  std::vector<size_t> con;
  for (int lote = 0; lote < 5; ++lote) {
    Visto("DL" + std::to_string(lote) + "XYZ", "14070500");
    ahora += 300;
    r.Refrescar();
    con.push_back(Plantillas(salida.lotes.back().datagramas[0]).size());
  }
  EXPECT_EQ(con, (std::vector<size_t>{2, 2, 2, 0, 0}));
  // A sender without SNR uses its own template, sent with it.
  Visto("G4ABC", "14070500", 128);
  ahora += 300;
  r.Refrescar();
  EXPECT_EQ(Plantillas(salida.lotes.back().datagramas[0]), (std::vector<uint16_t>{0x9995}));
  ahora += 3600;
  Visto("K1ABC", "14070500");
  r.Refrescar();
  EXPECT_EQ(Plantillas(salida.lotes.back().datagramas[0]), (std::vector<uint16_t>{0x9992, 0x9993}));
}

// The receiver record of a datagram: callsign, locator, program, antenna.
std::vector<std::string> Receptor(const std::vector<uint8_t>& d) {
  for (size_t i = 16; i + 4 <= d.size(); i += U16(d, i + 2)) {
    if (U16(d, i) != 0x9992) continue;
    std::vector<std::string> campos;
    for (size_t j = i + 4; campos.size() < 4; j += 1 + d[j])
      campos.emplace_back(d.begin() + static_cast<std::ptrdiff_t>(j + 1),
                          d.begin() + static_cast<std::ptrdiff_t>(j + 1 + d[j]));
    return campos;
  }
  return {};
}

// A flush is one datagram with one receiver record; it splits only when the
// next record does not fit, never above 1400 bytes.
TEST_F(PskReporter, OneDatagramPerFlushSplitOnlyWhenFull) {
  r.Inicializar("report.example", "4739");
  // Every decode's antenna text is its own SNR bar.
  for (int i = 0; i < 3; ++i) Visto("K" + std::to_string(i) + "ABC", "14070500", -10 + i, "JN58td", std::string(static_cast<size_t>(i), '|'));
  Visto("EA4ABC", "14070500", 128, "IN80dk", "RX Zk8");
  ahora += 300;
  r.Refrescar();
  ASSERT_EQ(salida.lotes.size(), 1u);
  ASSERT_EQ(salida.lotes[0].datagramas.size(), 1u);
  EXPECT_EQ(Receptor(salida.lotes[0].datagramas[0]),
            (std::vector<std::string>{"EA4ABC", "IN80dk", "Zirko v1.4.7", "RX Zk8"}));

  // 150 senders of 30 bytes each: the fewest datagrams, each full.
  for (int i = 0; i < 150; ++i)
    Visto("DL" + std::to_string(1000 + i), "14070500", -5, "JN58td", "Zk8_" + std::to_string(i));
  ahora += 300;
  r.Refrescar();
  ASSERT_EQ(salida.lotes.size(), 2u);
  const auto& ds = salida.lotes[1].datagramas;
  ASSERT_GE(ds.size(), 3u);
  size_t senders = 0;
  uint32_t secuencia = 5;  // the first flush: the receiver and four senders
  for (size_t k = 0; k < ds.size(); ++k) {
    const auto& d = ds[k];
    EXPECT_LE(d.size(), kTamanoMaximoDatagrama);
    // One more record (30 bytes and up to 3 of padding) would not fit.
    if (k + 1 < ds.size()) {
      EXPECT_GT(d.size() + 30 + 3, kTamanoMaximoDatagrama) << k;
    }
    EXPECT_EQ(U32(d, 8), secuencia);
    const auto c = Conjuntos(d);
    EXPECT_EQ(std::count(c.begin(), c.end(), 0x9992), 1);
    EXPECT_EQ(Receptor(d), (std::vector<std::string>{"EA4ABC", "IN80dk", "Zirko v1.4.7", "Zk8_149"}));
    // Sender records of the 0x9993 set: callsign, frequency 4, SNR 1, mode,
    // locator, source 1, start 4.
    size_t aqui = 0;
    for (size_t i = 16; i + 4 <= d.size(); i += U16(d, i + 2)) {
      if (U16(d, i) != 0x9993) continue;
      const size_t fin = i + U16(d, i + 2);
      for (size_t j = i + 4; j + 3 < fin; ++aqui) {
        j += 1 + d[j] + 4 + 1;
        j += 1 + d[j];
        j += 1 + d[j] + 1 + 4;
      }
    }
    senders += aqui;
    secuencia += 1 + static_cast<uint32_t>(aqui);
  }
  EXPECT_EQ(senders, 150u);
  EXPECT_EQ(ds.size(), 4u);  // 150 x 30 bytes need four
}

// Reports made under another own callsign go under their own receiver.
TEST_F(PskReporter, AnotherOwnCallsignIsAnotherReceiver) {
  r.Inicializar("report.example", "4739");
  Visto("DL1XYZ", "14070500");
  r.VistoIndicativo(EmisorOido("G4ABC", -3, "IO91wm", "14070500"), ReceptorPropio("EA4ABC/P", "IN80dk", "v1.4.7", "x"));
  Visto("K1ABC", "14070500");
  ahora += 300;
  r.Refrescar();
  ASSERT_EQ(salida.lotes.size(), 1u);
  const auto& ds = salida.lotes[0].datagramas;
  ASSERT_EQ(ds.size(), 2u);
  EXPECT_EQ(Receptor(ds[0])[0], "EA4ABC");
  EXPECT_EQ(Receptor(ds[1])[0], "EA4ABC/P");
  EXPECT_EQ(U32(ds[1], 8), 3u);  // the receiver and two senders before
}

TEST_F(PskReporter, AFailedBatchIsDroppedCountedAndLoggedWithItsReason) {
  const std::filesystem::path log =
      std::filesystem::temp_directory_path() / ("zirko-psk-" + std::to_string(::getpid()) + ".log");
  std::filesystem::remove(log);
  PonerArchivoRegistro(log.string());
  r.Inicializar("report.example", "4739");
  salida.motivo = "report.example cannot be looked up: Host not found";
  Visto("DL1XYZ", "14070500");
  ahora += 300;
  r.Refrescar();
  PonerArchivoRegistro("");
  EXPECT_EQ(r.LotesDescartados(), 1);
  EXPECT_EQ(r.EnCola(), 0u);
  std::ifstream f(log);
  const std::string linea((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_NE(linea.find("PSK Reporter: batch of 1 reports to report.example dropped: report.example cannot be looked "
                       "up: Host not found (1 batches dropped so far)"),
            std::string::npos)
      << linea;
  std::filesystem::remove(log);
  salida.motivo.clear();
  Visto("G4ABC", "14070500");
  ahora += 300;
  r.Refrescar();
  EXPECT_EQ(r.LotesEnviados(), 1);
}

TEST(PskModule, StartsOnceWithTheHostSettingAndCallsEveryFiveSeconds) {
  RelojFalso reloj;
  int64_t ahora = 1'800'000'000;
  SalidaGrabada salida;
  ReportadorPSK r(salida, [&] { return ahora; }, 7);
  std::string ajuste;
  ModuloPSKReporter m(reloj, r, [&] { return ajuste; });
  int reinicios = 0;
  m.AlReportar = [&] { ++reinicios; };
  m.ReportarPSKReporter("EA4ABC", "DL1XYZ", "IN80DK", "AA", "14070500", "Zk8_x", "v1.4.7", -12);
  EXPECT_EQ(reinicios, 1);
  EXPECT_EQ(r.EnCola(), 0u);  // not initialised yet

  m.IniciarPSKReporter();
  EXPECT_TRUE(r.Inicializado());
  EXPECT_TRUE(m.tmrPSKreporter.Corriendo());
  EXPECT_EQ(m.tmrPSKreporter.Interval(), 5000);
  m.ReportarPSKReporter("EA4ABC", "DL1XYZ", "IN80DK", "AA", "14070500", "Zk8_x", "v1.4.7", -12);
  ahora += 300;
  reloj.Avanzar(5000);
  ASSERT_EQ(salida.lotes.size(), 1u);
  EXPECT_EQ(salida.lotes[0].host, kServidorPSKReporterPorDefecto);
  // The unknown locator "AA" goes as no locator: the sender template without it.
  EXPECT_EQ(Conjuntos(salida.lotes[0].datagramas[0]).back(), 0x9996);

  ajuste = "127.0.0.1:5000";
  m.IniciarPSKReporter();  // once only
  m.ReportarPSKReporter("EA4ABC", "G4ABC", "IN80DK", "IO91wm", "14070500", "", "v1.4.7", 0);
  ahora += 300;
  reloj.Avanzar(5000);
  EXPECT_EQ(salida.lotes.back().host, kServidorPSKReporterPorDefecto);
}

}  // namespace
}  // namespace zirko
