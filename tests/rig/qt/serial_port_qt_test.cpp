// The program's QSerialPort backend on a pseudo-terminal: every byte value
// passes both ways, a line it cannot set leaves the port open, and a device
// that hangs up is closed and reported once.
#include "rig/serial/qt/serial_port_qt.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "rig/serial/port_list.h"
#include "rig/serial/pty_port.h"

namespace zirko {
namespace {

// Drives a PuertoQt on the slave path of a PseudoTerminal while the test plays the rig at the
// other end. What the port writes is gathered by repeated pty.Leer calls; what the test writes
// comes back in pieces through the SetAlRecibir callback. Both directions are checked only after
// EsperarA has run the Qt event loop, polling a condition every 5 ms.
class PuertoQtTest : public ::testing::Test {
 protected:
  // Runs the event loop until `hecho` holds or `ms` pass; true when it held.
  static bool EsperarA(const std::function<bool()>& hecho, int ms = 2000) {
    QElapsedTimer reloj;
    reloj.start();
    QTimer mirar;
    QObject::connect(&mirar, &QTimer::timeout, [&] {
      if (hecho() || reloj.elapsed() > ms) QCoreApplication::quit();
    });
    mirar.start(5);
    QCoreApplication::exec();
    // The condition runs once more after the loop ends, so one that reads the pty must append to
    // what it already has, and one met right at the deadline still counts as true.
    return hecho();
  }
};

Bytes TodosLosBytes() {
  Bytes b;
  // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
  for (int i = 0; i < 256; ++i) b.push_back(static_cast<uint8_t>(i));
  return b;
}

TEST_F(PuertoQtTest, EveryByteValuePassesBothWaysUnchanged) {
  PseudoTerminal pty;
  PuertoQt puerto;
  ASSERT_TRUE(puerto.Abrir(pty.RutaEsclava(), {.baudios = 38400, .bits_parada = 2})) << puerto.UltimoError();
  Bytes recibido;
  puerto.SetAlRecibir([&](const Bytes& trozo) { recibido += trozo; });
  const Bytes todos = TodosLosBytes();

  ASSERT_TRUE(puerto.Escribir(todos));
  Bytes en_el_rig;
  EXPECT_TRUE(EsperarA([&] {
    en_el_rig += pty.Leer();
    // With >= a surplus byte ends the wait too, and the equality check below then fails on it.
    return en_el_rig.size() >= todos.size();
  }));
  EXPECT_EQ(en_el_rig, todos);

  ASSERT_TRUE(pty.Escribir(todos));
  EXPECT_TRUE(EsperarA([&] { return recibido.size() >= todos.size(); }));
  EXPECT_EQ(recibido, todos);
}

TEST_F(PuertoQtTest, AHungUpDeviceIsClosedAndReportedOnce) {
  auto pty = std::make_unique<PseudoTerminal>();
  PuertoQt puerto;
  ASSERT_TRUE(puerto.Abrir(pty->RutaEsclava(), {})) << puerto.UltimoError();
  int perdidas = 0;
  puerto.SetAlPerder([&](const std::string&) { ++perdidas; });
  // Destroying the pseudo-terminal while the port is still open is the hang-up.
  pty.reset();
  EXPECT_TRUE(EsperarA([&] { return !puerto.Abierto(); }));
  // A condition that never holds keeps the loop running about 100 ms, time for a second notice to
  // be counted.
  EsperarA([] { return false; }, 100);
  EXPECT_EQ(perdidas, 1);
}

TEST_F(PuertoQtTest, LinesThatCannotBeSetLeaveThePortOpenAndUsable) {
  PseudoTerminal pty;
  PuertoQt puerto;
  ASSERT_TRUE(puerto.Abrir(pty.RutaEsclava(), {.baudios = 19200, .dtr = true, .rts = true}));
  EXPECT_TRUE(puerto.Abierto());
  EXPECT_FALSE(puerto.Lineas().PonerDTR(false));
  EXPECT_FALSE(puerto.Lineas().PonerRTS(true));
  EXPECT_TRUE(puerto.Abierto());
  Bytes recibido;
  puerto.SetAlRecibir([&](const Bytes& trozo) { recibido += trozo; });
  ASSERT_TRUE(puerto.Escribir(BytesHex("FE FE 7A E0 03 FD")));
  Bytes en_el_rig;
  EXPECT_TRUE(EsperarA([&] {
    en_el_rig += pty.Leer();
    return en_el_rig.size() >= 6;
  }));
  EXPECT_EQ(en_el_rig, BytesHex("FE FE 7A E0 03 FD"));
  ASSERT_TRUE(pty.Escribir(BytesHex("FE FE E0 7A FB FD")));
  EXPECT_TRUE(EsperarA([&] { return recibido.size() >= 6; }));
  EXPECT_EQ(recibido, BytesHex("FE FE E0 7A FB FD"));
}

TEST_F(PuertoQtTest, AnOpenPortLeavesTheLockFileOtherProbesRead) {
  PseudoTerminal pty;
  auto bloqueo_presente = [&] {
    for (const std::string& carpeta : OpcionesSondeo{}.carpetas_bloqueo) {
      // One folder holding the lock is enough; after Cerrar none may.
      if (std::filesystem::exists(carpeta + "/" + NombreBloqueo(DispositivoReal(pty.RutaEsclava())))) return true;
    }
    return false;
  };
  PuertoQt puerto;
  ASSERT_TRUE(puerto.Abrir(pty.RutaEsclava(), {}));
  EXPECT_TRUE(bloqueo_presente());
  puerto.Cerrar();
  EXPECT_FALSE(bloqueo_presente());
}

}  // namespace
}  // namespace zirko
