// The rig and transverter settings of a profile: defaults, the keys read into
// the engine's configuration, a profile switch, the companion program's
// calibration, and the transverter section written and read back.
#include "rig/rig_settings.h"

#include <gtest/gtest.h>

#include "platform/message_box.h"
#include "rig/transverter_settings.h"
#include "settings/settings_store.h"
#include "tests/support/temp_folder.h"

namespace zirko {
namespace {

using prueba::CarpetaTemporal;

// Holds the rig settings in memory: a read of the section leaves its result in valores, and a save
// takes whatever the test has put there.
struct DestinoAjustesRigFalso : DestinoAjustesRig {
  AjustesRig valores;
  AjustesRig ValoresRig() const override { return valores; }
  void PonerValoresRig(const AjustesRig& a) override { valores = a; }
};

struct VentanaTransverterFalsa : VentanaTransverter {
  AjustesTransverter valores;
  AjustesTransverter Valores() const override { return valores; }
  void PonerValores(const AjustesTransverter& a) override { valores = a; }
};

class AjustesRigTest : public ::testing::Test {
 protected:
  void Archivo(const std::string& texto) { prueba::EscribirBytes(ini, texto); }
  // Reads the section into destino, then builds a fresh ConfiguracionCAT from it, so a value that
  // survives from one call to the next can only have been kept in destino or the store. Candidates
  // count this port list from 1: /dev/ttyS0 is 1, /dev/ttyUSB0 is 2, and 0 means no port.
  ConfiguracionCAT Leer() {
    LeerSeccion(store, seccion);
    ConfiguracionCAT cfg;
    cfg.puertos = {"/dev/ttyS0", "/dev/ttyUSB0"};
    AplicarAjustesRig(destino.valores, Emisoras(), cfg);
    return cfg;
  }

  // Declaration order matters here: ini is built from dir, store from ini, dir and cajas, and
  // seccion from destino. A member moved above one it uses would be built from something not yet
  // constructed.
  CarpetaTemporal dir;
  std::string ini = dir / "Zirko.ini";
  std::string companero;
  CajasMensajeGrabadas cajas;
  SettingsStore store{ini, dir / "key", &cajas};
  DestinoAjustesRigFalso destino;
  // The lambda looks at companero when it is called, so a test can set the path after the fixture
  // is built.
  RigSettings seccion{destino, [this] { return companero; }};
};

TEST_F(AjustesRigTest, EmptyFileGivesTheDefaults) {
  Archivo("");
  const ConfiguracionCAT cfg = Leer();
  const AjustesRig& a = destino.valores;
  EXPECT_EQ(a.ptt, MetodoPTT::LineasSinCAT);
  EXPECT_FALSE(cfg.cat_seleccionado);
  EXPECT_EQ(Emisoras()[cfg.modelo].Nombre, "IC-7000");
  EXPECT_EQ(cfg.guardado, (CandidatoCAT{0, 1, 1}));  // no port detected, none named
  EXPECT_EQ(a.puerto, "");
  EXPECT_EQ(a.puerto_cat, "");
  // Written back, nothing found stays nothing found.
  AjustesRig escrito = a;
  TomarAjustesRig(cfg, Emisoras(), escrito);
  EXPECT_EQ(escrito.puerto, "");
  EXPECT_TRUE(a.conector_trasero);
  EXPECT_TRUE(a.proteccion_swr);
  EXPECT_TRUE(a.opcion_calibracion);
  EXPECT_EQ(a.potencia_tentec, 30);
  EXPECT_EQ(a.af_tentec, 128);
  for (int k : a.antena) EXPECT_EQ(k, 1);
  EXPECT_FALSE(a.sintonizador);
  EXPECT_FALSE(a.ppm_calibracion.has_value());  // no companion file by default
  EXPECT_EQ(a.lineas_ptt, 3);  // "PinCOM" missing: both lines
  EXPECT_EQ(a.lineas_cw, 1);   // "PinCOMCW" missing: RTS
}

TEST_F(AjustesRigTest, ProfilesSwitchTheRigAndItsCandidate) {
  Archivo("[RIG]\nMarca=Kenwood\nModelo=TS-2000\nPuerto Detectado=/dev/ttyUSB0\nIndiceBaudiosDetectado=3\n"
          "OrdenDeFlujo=2\nPTT=1\nOffset CAT=-7\nOpcion QEL Offset=0\nAntena3=2x\nAntena4=6\nLock=1\n"
          "[Conmutadores]\nTuner=1\n"
          "[RIG3]\nMarca=Icom\nModelo=IC-746Pro\nPuerto Detectado=1\nIndiceBaudiosDetectado=2\nPTT=5\nAudio Input=x\n");
  ConfiguracionCAT cfg = Leer();
  EXPECT_EQ(cfg.modelo, 87);
  EXPECT_EQ(cfg.guardado, (CandidatoCAT{2, 3, 2}));
  EXPECT_TRUE(cfg.cat_seleccionado);
  EXPECT_EQ(cfg.deslizador_ppm, -7);
  EXPECT_FALSE(cfg.usar_calibracion);
  // The keys count from 1 and the array from 0, so Antena3 lands in antenas[2]; "2x" is read as
  // its leading 2.
  EXPECT_EQ(cfg.antenas[2], 2);
  // Antena4=6 ends as 0, neither the 6 in the file nor the 1 that a missing key gives.
  EXPECT_EQ(cfg.antenas[3], 0);
  EXPECT_TRUE(cfg.opciones.bloqueo);
  EXPECT_EQ(cfg.opciones.sintonizador, EstadoSintonizador::Encendido);

  // From here the same store reads [RIG3] in place of [RIG], while destino still holds the first
  // profile's values.
  store.PonerSufijoUsuario("3");
  cfg = Leer();
  EXPECT_EQ(cfg.modelo, 16);
  // [RIG3] has no "OrdenDeFlujo", so the last member returns to 1 and does not keep the 2 of
  // [RIG], unlike the slider below.
  EXPECT_EQ(cfg.guardado, (CandidatoCAT{1, 2, 1}));  // an old port number: that entry of the list
  EXPECT_EQ(destino.valores.ptt, MetodoPTT::SDR);
  EXPECT_FALSE(destino.valores.conector_trasero);
  EXPECT_EQ(cfg.deslizador_ppm, -7);  // no "Offset CAT": the previous profile's value stays
}

TEST_F(AjustesRigTest, WrittenAndReadBackWithTheCompanionCalibration) {
  companero = dir / "QEL.ini";
  prueba::EscribirBytes(companero, "[RIG]\nQEL Offset=1.26\nEmisora Offset=87\n");
  Archivo("");
  // This first read fills destino with the defaults, so the fields not set below are saved with
  // those.
  Leer();
  destino.valores.marca = "Kenwood";
  destino.valores.modelo = "TS-2000";
  destino.valores.puerto = "/dev/ttyUSB0";
  destino.valores.puerto_cat = "/tmp/zirko bridge";
  destino.valores.ptt = MetodoPTT::CAT;
  destino.valores.antena[5] = 0;
  destino.valores.puerto_ptt = "/dev/ttyS0";
  destino.valores.puerto_cw = "/dev/ttyUSB7";
  // The line choices are bits: 1 is RTS and 3 is both, so 2 is the other line alone.
  destino.valores.lineas_ptt = 2;
  destino.valores.lineas_cw = 0;  // none selected: saved as both
  ASSERT_TRUE(GuardarSeccion(store, seccion));
  // Wiped so that the checks below can pass only on what the file gives back.
  destino.valores = AjustesRig{};
  const ConfiguracionCAT cfg = Leer();
  EXPECT_EQ(destino.valores.puerto_ptt, "/dev/ttyS0");
  // This path is not in the port list Leer supplies, yet it comes back as it was written.
  EXPECT_EQ(destino.valores.puerto_cw, "/dev/ttyUSB7");
  EXPECT_EQ(destino.valores.puerto_cat, "/tmp/zirko bridge");
  EXPECT_EQ(destino.valores.lineas_ptt, 2);
  EXPECT_EQ(destino.valores.lineas_cw, 3);
  EXPECT_EQ(cfg.modelo, 87);
  EXPECT_EQ(cfg.guardado.puerto, 2);
  EXPECT_EQ(cfg.antenas[5], 0);
  EXPECT_FLOAT_EQ(cfg.ppm_calibracion, 1.26f);
  EXPECT_EQ(cfg.modelo_calibracion, 87.0f);
  // "Emisora Offset=87" equals the index of the TS-2000, and the result is the companion's 1.26,
  // not the slider's 0 passed last.
  EXPECT_EQ(CompensacionVigente(cfg.usar_calibracion, cfg.ppm_calibracion, cfg.modelo_calibracion, cfg.modelo, 0),
            1.26f);
}

TEST_F(AjustesRigTest, TransverterSectionRoundTripsItsSixBands) {
  VentanaTransverterFalsa ventana;
  TransverterSettings tv(ventana);
  Archivo("");
  LeerSeccion(store, tv);
  EXPECT_EQ(ventana.valores, AjustesTransverter{});  // initial texts, all off
  AjustesTransverter a;
  a.activo = {true, false, true, true, true, false};
  a.oscilador = {"10.000", "9", "22.5", "42.000", "116.000", "404"};
  ventana.valores = a;
  ASSERT_TRUE(GuardarSeccion(store, tv));
  ventana.valores = AjustesTransverter{};
  LeerSeccion(store, tv);
  EXPECT_EQ(ventana.valores, a);
  const ResultadoTransverter r = AplicarTransverter(a, {});
  // A band that is off gives 0 Hz although its text is kept, as with "9" and "404"; "22.5" MHz
  // becomes 22'500'000 Hz.
  EXPECT_EQ(r.osciladores, (Osciladores{10'000'000, 0, 22'500'000, 42'000'000, 116'000'000, 0}));
}

TEST(Transverter, OscillatorBoxRefusesWhatDoesNotFit) {
  EXPECT_EQ(OsciladorHz("116.000"), 116'000'000);
  // The largest value a signed 32-bit count of Hz can hold; one hertz more is refused below.
  EXPECT_EQ(OsciladorHz("2147.483647"), 2'147'483'647);
  // Text that is not a number counts as 0 and is not refused: the result is empty only for a
  // number out of range.
  EXPECT_EQ(OsciladorHz("x"), 0);
  EXPECT_EQ(NormalizarOscilador("116,5"), "116.5");
  for (const char* malo : {"2147.483648", "99999999", "-2147.483649", "1e300"}) {
    EXPECT_FALSE(OsciladorHz(malo).has_value()) << malo;
  }
  AjustesTransverter a;
  // The band has to be on for its text to matter, since one that is off gives 0.
  a.activo.fill(true);
  a.oscilador[kTv2m] = "99999999";
  Osciladores antes{};
  antes[kTv2m] = 116'000'000;
  const ResultadoTransverter r = AplicarTransverter(a, antes);
  EXPECT_TRUE(r.rechazado[kTv2m]);
  EXPECT_EQ(r.osciladores[kTv2m], 116'000'000);  // the band keeps its oscillator
}

}  // namespace
}  // namespace zirko
