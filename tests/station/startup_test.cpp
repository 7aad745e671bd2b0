#include <gtest/gtest.h>

#include "tests/station/station_fixture.h"

namespace zirko::prueba {
namespace {

using Startup = EstacionPrueba;

TEST_F(Startup, StepsRunInOrder) {
  Instalar();
  ASSERT_EQ(Crear().Main(), 0);
  EXPECT_TRUE(cajas.cajas.empty());
  // The country file before any setting, the settings store before the
  // windows, the windows before the settings that fill them; the transverter
  // before the rig that uses it; the saved dial after the display settings
  // that hold it.
  EXPECT_TRUE(EnOrden(t, {"CargarCtyDat", "IniciarConfiguracion", "CrearVentanas", "LeerRig",
                          "LeerPantalla", "frmQSO.txtFrecuencia=7039.5"}));
  EXPECT_TRUE(EnOrden(t, {"LeerTransverter", "LeerRig"}));
  // The QSO form is blanked before the cluster connects and its section is
  // saved; the remote mode is restored at the end of the load; the window
  // is shown, then the log loads behind it.
  EXPECT_TRUE(EnOrden(t, {"LeerPantalla", "VaciarCamposQSO", "ConectarCluster", "GuardarLog", "LeerRemoto",
                          "Mostrar", "CargarLogADIF"}));
  // The rest of the load runs once each, between the windows and the show.
  for (const char* paso : {"PasosPotencia", "Caption Zirko v1.4.7", "frmQSO.txtFecha=05/03/2027",
                           "frmQSO.txtFrecuencia=136.0", "mnuResolucion_Click 1", "LeerTipoWaterfall",
                           "VaciarCamposQSO+callsign", "ColorCAT 32768", "mnuTV off", "ColorBeacon 32768",
                           "EtiquetasModo Zk2 Zk4", "AjustarResolucion", "MarcarPerfil 3", "CaptionUsuario P3"})
    EXPECT_TRUE(EnOrden(t, {"CrearVentanas", paso, "CargarLogADIF"})) << paso;
}

TEST_F(Startup, DialHookRunsOnceForTheDefaultAndAgainForAnotherSavedFrequency) {
  Instalar();
  ajustes.ultima = "136.0";
  ASSERT_EQ(Crear().Main(), 0);
  EXPECT_EQ(Con(t, "frmQSO.txtFrecuencia="), std::vector<std::string>{"frmQSO.txtFrecuencia=136.0"});

  t.clear();
  estacion.reset();
  ventana.dial.clear();
  ajustes.ultima = "14066.5";
  ASSERT_EQ(Crear().Main(), 0);
  EXPECT_EQ(Con(t, "frmQSO.txtFrecuencia="),
            (std::vector<std::string>{"frmQSO.txtFrecuencia=136.0", "frmQSO.txtFrecuencia=14066.5"}));
}

TEST_F(Startup, TheSubModeIsConfiguredWhenTheLoadEnds) {
  Instalar();
  Estacion& e = Crear();
  ASSERT_EQ(e.Main(), 0);
  EXPECT_TRUE(e.modem().Configurado());
  EXPECT_EQ(e.modem().lFrecuenciaModo, 7039500);
  EXPECT_EQ(e.modem().PendingSubmode(), 0);
}

// The receive chain starts its own step a second after IniciarRecepcion.
TEST_F(Startup, InputOpensAfter100msAndTheReceiveChainIsStartedAtTheLoad) {
  Instalar();
  Estacion& e = Crear();
  ASSERT_EQ(e.Main(), 0);
  EXPECT_GE(Posicion(t, "IniciarRecepcion"), 0);
  EXPECT_EQ(e.timers()[Temporizadores::tmrRefrescoVumetro].Interval(), 128);
  reloj.Avanzar(99);
  EXPECT_EQ(Posicion(t, "AbrirEntradaAudio"), -1);
  reloj.Avanzar(1);
  EXPECT_GE(Posicion(t, "AbrirEntradaAudio"), 0);
  EXPECT_LT(Posicion(t, "CerrarEntradaAudio"), Posicion(t, "AbrirEntradaAudio"));
  reloj.Avanzar(901);
  // The first spot-server message and PSK Reporter start.
  EXPECT_GE(Posicion(t, "ConexionInicialServidor"), 0);
  EXPECT_GE(Posicion(t, "IniciarPSKReporter"), 0);
}

TEST_F(Startup, ARemoteClientNeitherOpensTheInputNorReceives) {
  Instalar();
  remoto.cliente = true;
  Estacion& e = Crear();
  ASSERT_EQ(e.Main(), 0);
  reloj.Avanzar(3000);
  EXPECT_EQ(Posicion(t, "AbrirEntradaAudio"), -1);
  EXPECT_EQ(Posicion(t, "IniciarRecepcion"), -1);
  const std::vector<std::string> pasos = Con(t, "ActivarPasoRX");
  ASSERT_FALSE(pasos.empty());
  EXPECT_EQ(pasos.back(), "ActivarPasoRX off");  // the load's set-up switched it on, the client off
}

TEST_F(Startup, AnSdrIsTunedToTheDial) {
  Instalar();
  rig.sdr = true;
  ASSERT_EQ(Crear().Main(), 0);
  EXPECT_GE(Posicion(t, "FrecuenciaSDR 7039500 1"), 0);
}

TEST_F(Startup, AMissingCountryFileEndsTheStartBeforeAnySetting) {
  Estacion& e = Crear();
  EXPECT_NE(e.Main(), 0);
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].texto, "File " + datos.string() + "/cty.dat not found. Install the package 'hamradio-files'");
  EXPECT_EQ(cajas.cajas[0].titulo, "File not found");
  EXPECT_EQ(cajas.cajas[0].icono, Icono::Exclamacion);
  EXPECT_EQ(Posicion(t, "IniciarConfiguracion"), -1);
  EXPECT_EQ(Posicion(t, "CrearVentanas"), -1);
  EXPECT_EQ(Posicion(t, "Mostrar"), -1);
}

TEST_F(Startup, FlagWarningsLetTheStartGoOn) {
  struct Caso {
    bool flags, icono;
    const char* texto;
    const char* titulo;
  };
  for (const Caso& c : {Caso{false, false, "'Flags' Directory not found. Install the package 'zirko'", "Folder not found"},
                        Caso{true, false,
                             "Some Flags have been included in this version. Please, copy the Flag Folder again or "
                             "reinstall the package 'zirko'",
                             "Flag not found"}}) {
    SCOPED_TRACE(c.texto);
    std::filesystem::remove_all(datos);
    std::filesystem::create_directories(datos);
    Instalar(true, c.flags, c.icono);
    cajas.cajas.clear();
    t.clear();
    ventana.dial.clear();
    estacion.reset();
    EXPECT_EQ(Crear().Main(), 0);
    ASSERT_EQ(cajas.cajas.size(), 1u);
    EXPECT_EQ(cajas.cajas[0].texto, c.texto);
    EXPECT_EQ(cajas.cajas[0].titulo, c.titulo);
    EXPECT_GE(Posicion(t, "Mostrar"), 0);
  }
}

TEST(DataPaths, WithoutOverrideTheSystemCountryFileIsUsedAndFlagsComeFromTheProgramFolder) {
  const CarpetaTemporal base("zirko-rutas");
  std::filesystem::create_directories(base / "exe" / "Flags");
  std::filesystem::create_directories(base / "sys");
  std::ofstream(base / "sys" / "cty.dat") << "x";
  RutasDatos r;
  r.junto_al_programa = (base / "exe").string();
  r.prefijo = (base / "prefix").string();
  r.sistema_cty = (base / "sys").string();
  Instalacion i = LocalizarDatos(r);
  EXPECT_TRUE(i.seguir);
  EXPECT_EQ(i.cty_dat, (base / "sys" / "cty.dat").string());
  EXPECT_EQ(i.flags, (base / "exe" / "Flags").string());
  // Without the system file the box names the file of hamradio-files.
  std::filesystem::remove(base / "sys" / "cty.dat");
  CajasMensajeGrabadas cajas;
  EXPECT_FALSE(ComprobarInstalacion(r, cajas).seguir);
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].texto,
            "File " + (base / "sys").string() + "/cty.dat not found. Install the package 'hamradio-files'");
  // An override is the only place looked at.
  std::ofstream(base / "sys" / "cty.dat") << "x";
  r.entorno = (base / "exe").string();
  EXPECT_FALSE(LocalizarDatos(r).seguir);
}

}  // namespace
}  // namespace zirko::prueba
