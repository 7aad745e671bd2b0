#include "settings/sound_card.h"

#include <gtest/gtest.h>

#include "station_fixture.h"

namespace zirko {
namespace {

// Starts open on device 0, so a load that settles on index 0 has nothing to reopen.
class EntradaGrabada : public EntradaSonido {
 public:
  EntradaGrabada(RegistroLlamadas& log, const SoundCardWindow& ventana) : log_(log), ventana_(ventana) {}
  bool bEntradaAbierta() const override { return abierta; }
  int DispositivoAbierto() const override { return abierta ? en : -1; }
  void AbrirEntradaAudio() override {
    abierta = true;
    // The index is read at the moment of opening, so "Abrir 2" in the log also proves that the
    // window already held 2.
    en = ventana_.IndiceEntrada();
    log_.push_back("Abrir " + std::to_string(en));
  }
  void CerrarEntradaAudio() override {
    abierta = false;
    log_.push_back("Cerrar");
  }
  bool abierta = true;
  int en = 0;

 private:
  RegistroLlamadas& log_;
  const SoundCardWindow& ventana_;
};

// The stand-in sound card window with its input list's click wired to the logic.
class VentanaTarjetaEnlazadaFalsa : public VentanaTarjetaSonidoFalsa {
 public:
  using VentanaTarjetaSonidoFalsa::VentanaTarjetaSonidoFalsa;
  void PonerIndiceEntrada(int i) override {
    // Compared before the base call changes the index, while the handler runs after it, so the
    // logic sees the new value. Setting the same index again fires nothing.
    bool cambia = i != indice_entrada;
    VentanaTarjetaSonidoFalsa::PonerIndiceEntrada(i);
    if (cambia && logica) logica->cboTarjetaSonidoentrada_Click();
  }
  void cboTarjetaSonidoentrada_Click() override {
    if (logica) logica->cboTarjetaSonidoentrada_Click();
  }
  void PonerIndiceSalida(int i) override {
    bool cambia = i != indice_salida;
    VentanaTarjetaSonidoFalsa::PonerIndiceSalida(i);
    if (cambia && logica) logica->cboTarjetaSonidoSalida_Click();
  }
  TarjetaSonido* logica = nullptr;
};

TEST(DeviceName, ANameFoundAtAnotherPositionWins) {
  std::vector<std::string> nombres = {"HDA Intel PCH", "USB Audio CODEC", "Loopback"};
  auto texto = [&](int i) { return nombres.at(static_cast<size_t>(i)); };
  EXPECT_EQ(IndiceDispositivoConNombre("1", "USB Audio CODEC", 3, texto), 1);
  EXPECT_EQ(IndiceDispositivoConNombre("2", "USB Audio CODEC", 3, texto), 1);  // the list moved
  EXPECT_EQ(IndiceDispositivoConNombre("2", "Gone", 3, texto), 2);             // not there: the index
  // 7 lies outside 0 to 2 and there is no name to search for, so the result falls back to 0.
  EXPECT_EQ(IndiceDispositivoConNombre("7", std::nullopt, 3, texto), 0);
  EXPECT_EQ(IndiceDispositivoConNombre("7", "Loopback", 3, texto), 2);
  // With three equal names a plain search would stop at 0, so the saved index has to be tried
  // first.
  nombres = {"Same", "Same", "Same"};
  EXPECT_EQ(IndiceDispositivoConNombre("2", "Same", 3, texto), 2);  // the index when it carries the name
}

class TarjetaSonidoTest : public ::testing::Test {
 protected:
  TarjetaSonidoTest() {
    std::filesystem::create_directories(dir / "Zirko");
    ventana.entradas = 3;
    ventana.salidas = 2;
    ventana.nombres_entrada = {"Card A", "Card B", "USB"};
    ventana.nombres_salida = {"Card A", "USB"};
    // Estacion has already connected its own tarjeta; this call puts the click-wired window in its
    // place.
    e.config.PonerTarjetaSonido(&ventana);
    ventana.logica = &logica;
  }
  void Cargar(const std::string& archivo) {
    prueba::EscribirBytes(ini, archivo);
    e.config.IniciarConfiguracion(e.menu);
    logica.Form_Load();
  }
  std::string Guardado(const std::string& clave) {
    return e.store.Abrir().Leer("Tarjeta Sonido", clave, 256).value_or("(nada)");
  }

  prueba::CarpetaTemporal dir;
  std::string ini = dir / "Zirko/Zirko.ini";
  prueba::Estacion e{ini, dir / "key"};
  RegistroLlamadas log;
  VentanaTarjetaEnlazadaFalsa ventana;
  EntradaGrabada entrada{log, ventana};
  NivelesMixerFalsos niveles;
  bool remoto = false, alarma_archivo = false;
  TarjetaSonido logica{{&ventana, &e.config, &entrada, &niveles, [this] { return remoto; },
                        [this] { return alarma_archivo; }, [this] { log.push_back("imgONAlarm_Click"); },
                        [this](bool on) { log.push_back(on ? "tmrRX on" : "tmrRX off"); }}};
};

TEST_F(TarjetaSonidoTest, AnotherInputReopensTheSoundTheSameOneDoesNot) {
  Cargar("");
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(niveles.cargas, 1);
  ventana.PonerIndiceEntrada(2);
  EXPECT_EQ(log, (RegistroLlamadas{"Cerrar", "Abrir 2"}));
  log.clear();
  ventana.PonerIndiceEntrada(2);
  ventana.cboTarjetaSonidoentrada_Click();
  EXPECT_TRUE(log.empty());
  // With the input closed the choice waits for the next opening.
  entrada.abierta = false;
  ventana.PonerIndiceEntrada(1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(logica.bEntradaAplicada(), 2);
}

TEST_F(TarjetaSonidoTest, LoadAppliesTheDeviceSavedByName) {
  // The USB card was stored at 2 and now comes first.
  ventana.nombres_entrada = {"USB", "Card A", "Card B"};
  Cargar("[Tarjeta Sonido]\nEntrada=2\nNombre Entrada=USB\nSalida=0\nNombre Salida=USB\n");
  EXPECT_EQ(ventana.IndiceEntrada(), 0);
  EXPECT_EQ(ventana.IndiceSalida(), 1);
  EXPECT_TRUE(log.empty());  // 0 is where the input stands at load
  ventana.nombres_entrada = {"Card A", "Card B", "USB"};
  // Written directly, so no click is sent; from -1, whatever position the load picks counts as a
  // change.
  ventana.indice_entrada = -1;
  Cargar("[Tarjeta Sonido]\nEntrada=0\nNombre Entrada=USB\n");
  EXPECT_EQ(log, (RegistroLlamadas{"Cerrar", "Abrir 2"}));
  EXPECT_EQ(logica.bEntradaAplicada(), 2);
}

TEST_F(TarjetaSonidoTest, OKSavesAndRestartsTheInputExceptInARemoteClient) {
  Cargar("");
  ventana.PonerIndiceSalida(1);
  ventana.att = true;
  log.clear();
  logica.cmdOK_Click();
  // OK restarts the input even though index 0 did not change, and tmrRX stays off from before the
  // close until after the opening.
  EXPECT_EQ(log, (RegistroLlamadas{"tmrRX off", "Cerrar", "Abrir 0", "tmrRX on"}));
  EXPECT_EQ(niveles.cargas, 2);
  EXPECT_EQ(Guardado("ATT"), "1");
  EXPECT_EQ(Guardado("Entrada"), "0");
  EXPECT_EQ(Guardado("Nombre Entrada"), "Card A");
  EXPECT_EQ(Guardado("Salida"), "1");
  EXPECT_EQ(Guardado("Nombre Salida"), "USB");

  remoto = true;
  ventana.PonerIndiceEntrada(1);  // at a remote client: noted, not reopened
  EXPECT_EQ(logica.bEntradaAplicada(), 1);
  log.clear();
  logica.cmdOK_Click();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Guardado("Entrada"), "1");
}

TEST_F(TarjetaSonidoTest, OutputSwitchesOffAnAlarmPlayingAFile) {
  Cargar("");
  ventana.PonerIndiceSalida(1);
  EXPECT_TRUE(log.empty());
  alarma_archivo = true;
  // Goes back to 0 because setting 1 again would not reach the handler.
  ventana.PonerIndiceSalida(0);
  EXPECT_EQ(log, (RegistroLlamadas{"imgONAlarm_Click"}));
}

}  // namespace
}  // namespace zirko
