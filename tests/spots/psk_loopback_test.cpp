// PSK Reporter's datagrams on a real UDP socket: the reporter sends to a
// receiver on a loopback port chosen by the system, and the captured
// datagrams are read back by libfixbuf's ipfixDump (Debian package
// libfixbuf-tools), an IPFIX decoder independent of the program, with PSK
// Reporter's information elements declared in support/psk_reporter_elements.xml.
#include <gtest/gtest.h>

#include <QApplication>
#include <QNetworkDatagram>
#include <QProcess>
#include <QTest>
#include <QUdpSocket>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "spots/psk_reporter.h"
#include "spots/qt/udp_datagrams.h"
#include "tests/support/temp_folder.h"

namespace zirko {
namespace {


using Registro = std::map<std::string, std::string>;

// The data records of ipfixDump's output, each as field name -> value (a
// string's "(len: N) " prefix taken off).
std::vector<Registro> Registros(const std::string& salida) {
  std::vector<Registro> r;
  size_t i = 0;
  bool en_registro = false;
  while (i < salida.size()) {
    size_t fin = salida.find('\n', i);
    if (fin == std::string::npos) fin = salida.size();
    const std::string linea = salida.substr(i, fin - i);
    i = fin + 1;
    if (linea.starts_with("--- data record")) {
      r.emplace_back();
      en_registro = true;
      continue;
    }
    if (linea.starts_with("---") || linea.starts_with("***")) en_registro = false;
    const size_t dos = linea.find(" : ");
    if (!en_registro || dos == std::string::npos || linea.find('(') == std::string::npos) continue;
    std::string nombre = linea.substr(0, dos);
    nombre = nombre.substr(nombre.find_last_of(" \t") + 1);
    std::string valor = linea.substr(dos + 3);
    if (valor.starts_with("(len:")) valor = valor.substr(valor.find(") ") + 2);
    r.back()[nombre] = valor;
  }
  return r;
}

// Each flush is one datagram with one receiver record, whatever antenna
// text (the decode's SNR bar) each report carried.
TEST(PSKReporterLoopback, OneDatagramPerFlushDecodesIntoTheReportedRecords) {
  QUdpSocket receptor;
  ASSERT_TRUE(receptor.bind(QHostAddress::LocalHost, 0));
  const uint16_t puerto = receptor.localPort();

  RelojFalso reloj;
  int64_t ahora = 1'800'000'000;
  SalidaUDPQt udp;
  ReportadorPSK reportador(udp, [&] { return ahora; }, 0xC0FFEE);
  ModuloPSKReporter psk(reloj, reportador, [&] { return "127.0.0.1:" + std::to_string(puerto); });
  psk.IniciarPSKReporter();
  const prueba::CarpetaTemporal dir("psk-loopback");
  // The datagrams of one flush, read back by ipfixDump.
  auto vaciar = [&](int lotes) {
    ahora += 300;
    reloj.Avanzar(5000);
    std::vector<QByteArray> capturados;
    EXPECT_TRUE(QTest::qWaitFor([&] { return reportador.LotesEnviados() == lotes; }, 5000));
    // Sent datagrams are in the loopback socket's queue once the batch is done.
    while (receptor.hasPendingDatagrams() || receptor.waitForReadyRead(100))
      capturados.push_back(receptor.receiveDatagram().data());
    const std::string captura = (dir / ("captura" + std::to_string(lotes) + ".ipfix")).string();
    {
      std::ofstream f(captura, std::ios::binary);
      for (const QByteArray& d : capturados) f.write(d.constData(), d.size());
    }
    QProcess dump;
    dump.start("ipfixDump", {"--in", QString::fromStdString(captura), "--element-file",
                             ZIRKO_SOURCE_DIR "/tests/spots/support/psk_reporter_elements.xml", "--data"});
    EXPECT_TRUE(dump.waitForFinished(10000)) << "ipfixDump (package libfixbuf-tools) did not run";
    const std::string salida = dump.readAllStandardOutput().toStdString();
    const std::string avisos = dump.readAllStandardError().toStdString();
    std::cout << salida;
    EXPECT_EQ(dump.exitCode(), 0) << avisos;
    EXPECT_EQ(avisos, "");
    return std::pair{capturados.size(), Registros(salida)};
  };

  psk.ReportarPSKReporter("EA4ABC", "DL1XYZ", "IN80DK", "JN58td", "14070500", "Zk8_||||||_~12dB", "v1.4.7+CAT", -12);
  psk.ReportarPSKReporter("EA4ABC", "G4ABC", "IN80DK", "AA", "7038500", "Zk8_|||||||||_100dB", "v1.4.7+CAT", 100);
  // The own-station record: a report of this station itself, no SNR.
  psk.ReportarPSKReporter("EA4ABC", "EA4ABC", "IN80DK", "IN80DK", "14070500", "RX Zk8", "v1.4.7+CAT", 128);
  const auto [datagramas, r] = vaciar(1);
  EXPECT_EQ(datagramas, 1u);
  ASSERT_EQ(r.size(), 4u);
  // The receiver record as the latest report gave it.
  EXPECT_EQ(r[0], (Registro{{"receiverCallsign", "EA4ABC"},
                            {"receiverLocator", "IN80DK"},
                            {"decoderSoftware", "Zirko v1.4.7+CAT"},
                            {"antennaInformation", "RX Zk8"}}));
  EXPECT_EQ(r[1].at("senderCallsign"), "DL1XYZ");
  EXPECT_EQ(r[1].at("frequency"), "14070500");
  EXPECT_EQ(r[1].at("sNR"), "-12");
  EXPECT_EQ(r[1].at("mode"), "ZIRKO");
  EXPECT_EQ(r[1].at("senderLocator"), "JN58td");
  EXPECT_EQ(r[1].at("informationSource"), "1");
  // The unknown locator "AA" is left out, SNR 100 is reported.
  EXPECT_EQ(r[2].at("senderCallsign"), "G4ABC");
  EXPECT_EQ(r[2].at("frequency"), "7038500");
  EXPECT_EQ(r[2].at("sNR"), "100");
  EXPECT_EQ(r[2].count("senderLocator"), 0u);
  EXPECT_EQ(r[3].at("senderCallsign"), "EA4ABC");
  EXPECT_EQ(r[3].count("sNR"), 0u);
  EXPECT_EQ(r[3].at("senderLocator"), "IN80DK");

  // The next flush: decodes at other SNRs, again one datagram.
  for (int i = 0; i < 20; ++i)
    psk.ReportarPSKReporter("EA4ABC", "K" + std::to_string(i) + "ABC", "IN80DK", "FN42", "14070500",
                            "Zk8_" + std::string(static_cast<size_t>(i), '|') + "_~" + std::to_string(20 - i) + "dB",
                            "v1.4.7+CAT", static_cast<float>(i - 20));
  const auto [datagramas2, r2] = vaciar(2);
  EXPECT_EQ(datagramas2, 1u);
  ASSERT_EQ(r2.size(), 21u);
  EXPECT_EQ(r2[0].at("antennaInformation"), "Zk8_|||||||||||||||||||_~1dB");
  EXPECT_EQ(r2[20].at("sNR"), "-1");
}

}  // namespace
}  // namespace zirko
