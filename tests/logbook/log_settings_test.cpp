/*
 * Reads and writes the settings sections of the log window and of the web accounts through a real
 * store on a temporary ini file. Most tests write the file by hand, read the section into a fake
 * window and look at its fields; the saving tests then look at the bytes on disk. The fake window
 * is joined to the real field logic, so a loaded value also sets off the handlers that a user's
 * change would. The account sections go the same way, but with an in-memory window that can be
 * swapped between saving and reading.
 */
#include "logbook/log_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "platform/message_box.h"
#include "settings/settings_store.h"
#include "tests/logbook/support/fakes.h"
#include "tests/support/temp_folder.h"

namespace zirko {
namespace {

using prueba::CarpetaTemporal;
using prueba::VistaQSOFalsa;

class LogSettingsSection : public ::testing::Test {
 protected:
  LogSettingsSection() {
    // Stands for the text the window starts with; the section leaves it alone when the file has no
    // Notas.
    vista.textos[static_cast<size_t>(CampoQSO::txtNotas)] = "TNX For QSO TU 73!.";
    vista.logica = &logica;  // the boxes' handlers run as in the window
  }
  void Archivo(const std::string& texto) { prueba::EscribirBytes(ini, texto); }
  void Leer() { LeerSeccion(store, seccion); }
  // A failed ASSERT here returns from this helper only, and the calling test goes on.
  void Guardar() { ASSERT_TRUE(GuardarSeccion(store, seccion)); }
  std::string T(CampoQSO c) const { return vista.Texto(c); }
  bool Casilla(DestinoQSO d) const { return vista.Casilla(d); }

  CarpetaTemporal dir;
  // The members below depend on their order: the path needs the folder, and the store needs the
  // path and the message boxes.
  std::string ini = dir / "Zirko.ini";
  CajasMensajeGrabadas cajas;
  SettingsStore store{ini, dir / "key", &cajas};
  VistaQSOFalsa vista;
  // Declared after the view whose address it takes, so it is built later and destroyed earlier.
  LogicaQSO logica{[this] {
    LogicaQSO::Partes p;
    p.vista = &vista;
    return p;
  }()};
  LogSettings seccion{&vista, dir.Ruta()};
};

TEST_F(LogSettingsSection, AnEmptyFileGivesTheDefaults) {
  Archivo("");
  Leer();
  EXPECT_TRUE(Casilla(DestinoQSO::chkFile));
  EXPECT_TRUE(vista.ruta_adif_visible);  // chkFile_Click ran
  for (DestinoQSO d : {DestinoQSO::chkMIXW2, DestinoQSO::chkCluster, DestinoQSO::chkEQSL, DestinoQSO::chkHRDLog,
                       DestinoQSO::chkHamLog, DestinoQSO::chkTolvar, DestinoQSO::chkDXKeeper, DestinoQSO::chkLogger32})
    EXPECT_FALSE(Casilla(d));
  EXPECT_EQ(vista.via, ViaQSL::eQSL);
  EXPECT_EQ(vista.x, 90);
  EXPECT_EQ(vista.y, 273);
  EXPECT_EQ(T(CampoQSO::txtNotas), "TNX For QSO TU 73!.");
  EXPECT_EQ(vista.ruta_adif, "");
}

TEST_F(LogSettingsSection, StoredValuesComeBackCutToTheirBuffers) {
  const std::string largo(120, 'a');
  // Oversized texts and odd numbers on purpose. A box is ticked when its number is 1, so "1.0" and
  // "1x" tick theirs while 0 and 2 do not.
  Archivo("[ADIF]\nNotas=" + std::string(100, 'n') + "\nFile=0\nMIXW2=1.0\nCluster=2\nTolvar=1x\nVia=2\nIndicativo=" +
          largo + "\nNombre=" + largo + "\nQTH=York\nLocator=IO93fw\nPower=1234567890123\nPosicionVentanaX=90.5\n"
          "PosicionVentanaY=91.5\n[Log]\nDirectorio ADIF=" + std::string(250, 'p') + "\n");
  Leer();
  // 100 characters come back as 99, and in the same way the call and name keep 49, the power 9 and
  // the path 199.
  EXPECT_EQ(T(CampoQSO::txtNotas), std::string(99, 'n'));
  EXPECT_FALSE(Casilla(DestinoQSO::chkFile));
  EXPECT_FALSE(vista.ruta_adif_visible);
  EXPECT_TRUE(Casilla(DestinoQSO::chkMIXW2));
  EXPECT_TRUE(vista.ruta_mixw2_visible);
  EXPECT_FALSE(Casilla(DestinoQSO::chkCluster));
  EXPECT_TRUE(Casilla(DestinoQSO::chkTolvar));
  EXPECT_EQ(vista.via, ViaQSL::Direct);
  EXPECT_EQ(T(CampoQSO::txtCallsign), std::string(49, 'A'));  // upper-cased by its change
  EXPECT_EQ(T(CampoQSO::txtNombre), std::string(49, 'a'));
  EXPECT_EQ(T(CampoQSO::txtLocator), "IO93fw");
  EXPECT_EQ(T(CampoQSO::txtPower), "123456789");
  EXPECT_EQ(vista.x, 90);
  // Halves round to the even number: 91.5 gives 92, while 90.5 above gives 90.
  EXPECT_EQ(vista.y, 92);
  EXPECT_EQ(vista.ruta_adif, std::string(199, 'p'));
}

TEST_F(LogSettingsSection, AnUnknownRouteChoosesNothingAndIsDroppedAtTheNextWrite) {
  Archivo("[ADIF]\nVia=7\nPosicionVentanaX=abc\n");
  Leer();
  // 7 matches no route, so none is chosen; the default is for a missing key, not for a wrong one.
  // Text in a position reads as 0.
  EXPECT_EQ(vista.via, ViaQSL::Ninguna);
  EXPECT_EQ(vista.x, 0);
  vista.x = 120;
  Guardar();
  const std::string escrito = prueba::LeerBytes(ini);
  // With no route chosen the save leaves the key out and the old Via=7 goes with it, so the next
  // read falls back to the default, eQSL.
  EXPECT_EQ(escrito.find("Via"), std::string::npos);
  EXPECT_NE(escrito.find("PosicionVentanaX=120"), std::string::npos);
  // The file never held this key: the save also writes values that came from defaults.
  EXPECT_NE(escrito.find("File=1"), std::string::npos);
  Leer();
  EXPECT_EQ(vista.via, ViaQSL::eQSL);
}

TEST_F(LogSettingsSection, TheLogPathIsKeptUnlessItIsTheProgramFolderAndItsFileBecomesWritable) {
  const std::string adi = dir / "log.adi";
  // The file must exist before the read, which is to give its owner back the write permission
  // removed on the next line.
  prueba::EscribirBytes(adi, "x");
  ::chmod(adi.c_str(), 0444);
  Archivo("[Log]\nDirectorio ADIF=" + adi + "\nDirectorio MIXW2=/m/mixw2.log\n");
  Leer();
  EXPECT_EQ(vista.ruta_adif, adi);
  EXPECT_EQ(vista.ruta_mixw2, "/m/mixw2.log");
  struct stat st {};
  ASSERT_EQ(::stat(adi.c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IWUSR);
  // The same folder the section was built with. A path equal to it is not saved, and the earlier
  // one stays in the file.
  vista.ruta_adif = dir.Ruta();
  Guardar();
  EXPECT_NE(prueba::LeerBytes(ini).find("Directorio ADIF=" + adi), std::string::npos);
}

TEST_F(LogSettingsSection, AccountsKeepTheirSecretsProtected) {
  Archivo("");
  CuentasWebMemoria cuentas;
  // Supplies the user name when the file has none, as the empty file here shows.
  EQSLSettings eqsl{&cuentas, [] { return std::string("EA4ZZ"); }};
  HRDLogSettings hrd{&cuentas};
  HAMLogSettings ham{&cuentas};
  LeerSeccion(store, eqsl);
  LeerSeccion(store, ham);
  EXPECT_EQ(cuentas.Texto(CampoCuenta::txtUsuarioEQSL), "EA4ZZ");
  EXPECT_FALSE(cuentas.chkOpenQSO());
  cuentas.PonerTexto(CampoCuenta::txtPasswordEQSL, "s3cret-eqsl");
  cuentas.PonerTexto(CampoCuenta::txtUploadCode, "ABCDEF123");
  cuentas.PonerTexto(CampoCuenta::txtPassword, "s3cret-ham");
  cuentas.PonerOpenQSO(true);
  ASSERT_TRUE(GuardarSeccion(store, eqsl));
  ASSERT_TRUE(GuardarSeccion(store, hrd));
  ASSERT_TRUE(GuardarSeccion(store, ham));
  const std::string escrito = prueba::LeerBytes(ini);
  // None of the three secrets may be found in the file as typed.
  for (const char* claro : {"s3cret-eqsl", "ABCDEF123", "s3cret-ham"}) EXPECT_EQ(escrito.find(claro), std::string::npos);
  EXPECT_NE(escrito.find("OpenQSO=1"), std::string::npos);
  CuentasWebMemoria leidas;
  // The same sections now point at an empty window, so whatever appears in it can only have come
  // from the file.
  eqsl.PonerVentana(&leidas);
  hrd.PonerVentana(&leidas);
  ham.PonerVentana(&leidas);
  LeerSeccion(store, eqsl);
  LeerSeccion(store, hrd);
  LeerSeccion(store, ham);
  EXPECT_EQ(leidas.textos, cuentas.textos);
  EXPECT_TRUE(leidas.chkOpenQSO());
}

}  // namespace
}  // namespace zirko
