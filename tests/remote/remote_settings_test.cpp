// The section "Remote": defaults, a round trip through the settings file
// with the passwords protected, and stored values out of range.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "remote/remote_settings.h"
#include "tests/support/temp_folder.h"

namespace zirko {
namespace {

struct Archivo {
  // Reads the raw file without going through SettingsStore, so a test sees what is really on the
  // disk. A file that cannot be opened gives an empty text.
  std::string Texto() const {
    std::ifstream f(dir / "Zirko.ini");
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  prueba::CarpetaTemporal dir{"zirko-remote-ini"};
  // Each call builds a new store on the same two paths, the settings file and a key file beside
  // it.
  SettingsStore Store() const { return SettingsStore((dir / "Zirko.ini").string(), (dir / "key").string()); }
};

TEST(AjustesRemoto, DefaultsRoundTripAndProtectedPasswords) {
  Archivo a;
  SettingsStore store = a.Store();
  // Nothing has been written yet, so every value read here is a default.
  const AjustesRemoto vacio = LeerAjustesRemoto(store.Abrir());
  EXPECT_EQ(vacio.modo, ModoRemoto::Apagado);
  EXPECT_EQ(vacio.puerto_servidor, "7800");
  EXPECT_EQ(vacio.ip_servidor, "") << "every address";
  EXPECT_EQ(vacio.bandas, "00000001000000000");
  EXPECT_EQ(vacio.puerto_conmutador, "") << "no port until one is chosen";
  EXPECT_EQ(vacio.lineas_conmutador, "1");

  AjustesRemoto r;
  r.modo = ModoRemoto::Servidor;
  r.password1 = r.password2 = "s3cret-pw";
  // Differs from the server's password, so mixing up the two fields would show when they are read
  // back.
  r.password_cliente = "other";
  r.ip_cliente = "192.0.2.1";
  r.ip_servidor = "::1";
  r.puerto_conmutador = "/dev/ttyUSB1";
  r.lineas_conmutador = "2";
  r.bandas = "10000001000000001";
  r.rig_anterior = 1;
  // Only the server's offer is set; the client's must still read false at the end, which catches
  // the two being swapped.
  r.conmutador_servidor = true;
  ASSERT_TRUE(store.Escribir([&](Lote& l) { GuardarAjustesRemoto(r, l); }));
  const std::string texto = a.Texto();
  EXPECT_EQ(texto.find("s3cret-pw"), std::string::npos);  // never in the clear
  EXPECT_EQ(texto.find("other"), std::string::npos);
  // Also proves that the file was written and read: on an empty text the two searches above would
  // pass without showing anything.
  EXPECT_NE(texto.find("Opcion=2"), std::string::npos);
  const AjustesRemoto leido = LeerAjustesRemoto(store.Abrir());
  EXPECT_EQ(leido.modo, ModoRemoto::Servidor);
  EXPECT_EQ(leido.password1, "s3cret-pw");
  EXPECT_EQ(leido.password2, "s3cret-pw");
  EXPECT_EQ(leido.password_cliente, "other");
  EXPECT_EQ(leido.ip_cliente, "192.0.2.1");
  EXPECT_EQ(leido.ip_servidor, "::1");
  EXPECT_EQ(leido.puerto_conmutador, "/dev/ttyUSB1");
  EXPECT_EQ(leido.lineas_conmutador, "2");
  EXPECT_EQ(leido.bandas, "10000001000000001");
  EXPECT_EQ(leido.rig_anterior, 1);
  EXPECT_TRUE(leido.conmutador_servidor);
  EXPECT_FALSE(leido.conmutador_cliente);
}

TEST(AjustesRemoto, StoredValuesOutOfRangeFallBackSafely) {
  Archivo a;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the store opens it. Each value is well formed as a line but unusable: 7 is outside
  // the modes 1 to 3, and "12x" is not a row of 17 flags.
  std::ofstream(a.dir / "Zirko.ini") << "[Remote]\r\nOpcion=7\r\nRigAnterior=9\r\nBandas=12x\r\nRemoteCOM=NO COM\r\n";
  const AjustesRemoto r = LeerAjustesRemoto(a.Store().Abrir());
  EXPECT_EQ(r.modo, ModoRemoto::Apagado);  // never client mode
  EXPECT_EQ(r.rig_anterior, 0);
  EXPECT_EQ(r.bandas, "00000001000000000");
  EXPECT_EQ(r.puerto_conmutador, "") << "NO COM names no port";
}

}  // namespace
}  // namespace zirko
