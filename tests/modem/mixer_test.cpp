// The mixer around transmissions, on a mixer in memory.
#include "modem/mixer.h"

#include <gtest/gtest.h>

#include "modem/qt/mixer_alsa.h"
#include "tests/remote/support/fakes.h"

namespace zirko {
namespace {

using L = LineaMixer;
using C = ControlMixer;

// Reads return whatever a test puts in af and tx, and saves only go to the two lists. A saved
// level therefore never comes back as a stored one, and an empty list proves that nothing was
// written.
class AlmacenVolumenesFalso : public AlmacenVolumenes {
 public:
  std::optional<uint32_t> LeerVolumenAF() override { return af; }
  std::optional<uint32_t> LeerVolumenTX() override { return tx; }
  void GuardarVolumenAF(uint32_t v) override { guardados_af.push_back(v); }
  void GuardarVolumenTX(uint32_t v) override { guardados_tx.push_back(v); }
  std::optional<uint32_t> af, tx;
  std::vector<uint32_t> guardados_af, guardados_tx;
};

// The bars start at -1, a position no test expects, so a bar that was never set cannot pass for
// one set to 0.
class VentanaNivelesFalsa : public NullVentanaNiveles {
 public:
  void FijarBarraAF(int v) override { barra_af = v; }
  void FijarBarraPotencia(int v) override { barra_potencia = v; }
  void CambioBarraAF() override { eventos.push_back("vsbAF_Change"); }
  int MaximoBarraPotencia() const override { return maximo; }
  int barra_af = -1, barra_potencia = -1, maximo = 100;
  std::vector<std::string> eventos;
};

// The rig's power hold-off.
class RigRetencionFalso : public NullRig {
 public:
  bool PotenciaRetenida() const override { return retenida; }
  bool retenida = false;
};

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Device 1, the chosen one: wave-out, speakers, mic and CD with mutes; no line-in, no synth.
    mixer.Poner(1, L::WaveOut, C::Volumen, 20000);
    // A mute of 1 is silent and 0 is sounding. Microphone and CD start with opposite values so
    // that a restore has to bring back each source's own state.
    mixer.Poner(1, L::WaveOut, C::Silencio, 1);
    mixer.Poner(1, L::Altavoces, C::Silencio, 1);
    mixer.Poner(1, L::Microfono, C::Silencio, 0);
    mixer.Poner(1, L::CD, C::Silencio, 1);
    mixer.Poner(0, L::WaveOut, C::Silencio, 1);
    mixer.Poner(0, L::Altavoces, C::Silencio, 1);
    mixer.Poner(0, L::Microfono, C::Silencio, 0);
    m.SetAlmacen(&almacen);
    m.SetVentana(&ventana);
    m.SetVecinos(&rig, &remoto.estado);
    m.SetTransmitiendo([this] { return transmitiendo; });
  }

  // A missing control reads as 99999, above the 65535 of full volume, so it cannot match an
  // expected level or mute.
  uint32_t V(int d, L l, C c) { return mixer.Valor(d, l, c).value_or(99999); }

  MixerMemoria mixer;
  int indice = 1;
  std::vector<std::string> nombres = {"Onboard", "USB Codec", "Virtual Cable"};
  // Both functions read the fixture's members at each call, so a test changes device or names by
  // plain assignment.
  MezcladorTarjeta m{mixer, {[this] { return indice; }, [this] { return nombres; }}};
  AlmacenVolumenesFalso almacen;
  VentanaNivelesFalsa ventana;
  RigRetencionFalso rig;
  // A base station's link: the bar's notices go into the window's event list,
  // so their order against the bar's own events shows.
  prueba::RemotoFalso remoto{ventana.eventos};
  // Decides whether a new level reaches the card at once. The tests of PrepararMixer and
  // RestaurarMixer leave it false, so the exchange itself does not depend on it.
  bool transmitiendo = false;
};

TEST_F(MixerTest, TransmissionMutesSourcesAndExchangesVolumes) {
  m.lVolumenTX = 50000;
  m.PrepararMixer(0);
  EXPECT_EQ(V(1, L::Microfono, C::Silencio), 1u);
  EXPECT_EQ(V(1, L::CD, C::Silencio), 1u);
  EXPECT_EQ(V(1, L::WaveOut, C::Silencio), 0u);
  EXPECT_EQ(V(1, L::Altavoces, C::Silencio), 0u);
  EXPECT_EQ(V(1, L::WaveOut, C::Volumen), 50000u);
  EXPECT_EQ(m.lVolumenRX, 20000u);
  EXPECT_EQ(almacen.guardados_af, (std::vector<uint32_t>{20000}));
  EXPECT_EQ(V(0, L::Microfono, C::Silencio), 0u);  // other devices untouched

  // The level found on the card at the end becomes the new transmit level: 40000 is kept and
  // stored, not the 50000 set at the start.
  mixer.Poner(1, L::WaveOut, C::Volumen, 40000);  // drive changed during the transmission
  mixer.Poner(1, L::Linea, C::Silencio, 0);        // a source that had no mute control at the start
  m.RestaurarMixer();
  EXPECT_EQ(V(1, L::Microfono, C::Silencio), 0u);
  EXPECT_EQ(V(1, L::CD, C::Silencio), 1u);
  EXPECT_EQ(V(1, L::WaveOut, C::Silencio), 0u);  // wave-out and speakers stay unmuted
  EXPECT_EQ(V(1, L::Altavoces, C::Silencio), 0u);
  EXPECT_EQ(m.lVolumenTX, 40000u);
  EXPECT_EQ(almacen.guardados_tx, (std::vector<uint32_t>{40000}));
  EXPECT_EQ(V(1, L::WaveOut, C::Volumen), 20000u);
  EXPECT_EQ(mixer.abiertos, 0);
}

TEST_F(MixerTest, SourcesWithoutMuteKeepTheirState) {
  // The loop below looks at every recorded write, volumes included, so this 123 must not be
  // rewritten either.
  mixer.Poner(1, L::Sintetizador, C::Volumen, 123);  // a volume but no mute
  m.PrepararMixer(0);
  m.RestaurarMixer();
  for (const auto& e : mixer.escrituras) {
    EXPECT_NE(e.linea, L::Linea);
    EXPECT_NE(e.linea, L::Sintetizador);
  }
}

TEST_F(MixerTest, VirtualDevicesAreNeverTouched) {
  indice = 2;
  mixer.Poner(2, L::WaveOut, C::Volumen, 1000);
  m.lVolumenTX = 30000;
  m.PrepararMixer(0);
  m.RestaurarMixer();
  EXPECT_EQ(mixer.aperturas, 0);
  EXPECT_EQ(m.lVolumenRX, 0u);
  EXPECT_EQ(m.lVolumenTX, 30000u);

  nombres[0] = "Virtual Mixer";  // the alarm looks at the first device
  m.PrepararMixer(1);
  EXPECT_EQ(mixer.aperturas, 0);
}

TEST_F(MixerTest, AlarmClearsTheMutesOfDeviceZero) {
  // Argument 1 selects device 0 whatever indice says. Exactly two writes means its wave-out and
  // speaker mutes were cleared, with no source muted and no volume exchanged.
  m.PrepararMixer(1);
  EXPECT_EQ(V(0, L::WaveOut, C::Silencio), 0u);
  EXPECT_EQ(V(0, L::Altavoces, C::Silencio), 0u);
  EXPECT_EQ(V(1, L::WaveOut, C::Silencio), 1u);
  EXPECT_EQ(mixer.escrituras.size(), 2u);
}

TEST_F(MixerTest, MissingVolumeReadsAsZeroAndIsNotStored) {
  indice = 0;  // device 0 has no volume control
  // A stale value, there to show that the missing control overwrites it with 0. That 0 must not
  // reach the store, where it would replace a real level.
  m.lVolumenRX = 777;
  m.PrepararMixer(0);
  EXPECT_EQ(m.lVolumenRX, 0u);
  m.RestaurarMixer();
  EXPECT_TRUE(almacen.guardados_af.empty());
  EXPECT_TRUE(almacen.guardados_tx.empty());
  indice = 5;  // no such device
  EXPECT_EQ(m.LeerVolumenWaveOut(0), 0u);
  EXPECT_EQ(m.LeerSilencioWaveOut(0), 0);
  mixer.Poner(0, L::WaveOut, C::Silencio, 1);
  EXPECT_EQ(m.LeerSilencioWaveOut(1), 1);  // selector 1: device 0
}

TEST_F(MixerTest, StoredLevelsWinOverTheCard) {
  struct Caso {
    std::optional<uint32_t> af, tx;
    uint32_t rx_esperado, tx_esperado;
    bool resultado;
  };
  // Without a stored transmit level the receive level just loaded is used: the second row gives
  // 5000, not the card's 20000. The result is true only when a transmit level was stored.
  const Caso casos[] = {
      {std::nullopt, std::nullopt, 20000, 20000, false},
      {5000, std::nullopt, 5000, 5000, false},
      {std::nullopt, 9000, 20000, 9000, true},
      {5000, 9000, 5000, 9000, true},
  };
  // The rows share one mixer. The third still reads 20000 after the second loaded 5000, so loading
  // does not write to the card.
  for (const Caso& c : casos) {
    almacen.af = c.af;
    almacen.tx = c.tx;
    EXPECT_EQ(m.CargarVolumenes(), c.resultado);
    EXPECT_EQ(m.lVolumenRX, c.rx_esperado);
    EXPECT_EQ(m.lVolumenTX, c.tx_esperado);
  }
}

TEST_F(MixerTest, LevelsApplyAtOnceOnlyToTheSideInUse) {
  // One percent is 655.35 steps and halves go to the even neighbour, hence 6554 up here but 19660
  // down for 30.
  m.FijarNivelTX(10);  // 6553.5 -> 6554
  EXPECT_EQ(m.lVolumenTX, 6554u);
  EXPECT_EQ(V(1, L::WaveOut, C::Volumen), 20000u);
  m.FijarNivelRX(30);  // 19660.5 -> 19660
  EXPECT_EQ(m.lVolumenRX, 19660u);
  EXPECT_EQ(V(1, L::WaveOut, C::Volumen), 19660u);
  transmitiendo = true;
  m.FijarNivelRX(100);
  EXPECT_EQ(V(1, L::WaveOut, C::Volumen), 19660u);
  m.FijarNivelTX(50);  // 32767.5 -> 32768
  EXPECT_EQ(V(1, L::WaveOut, C::Volumen), 32768u);
}

TEST_F(MixerTest, BarsShowTheLevels) {
  // The bars run backwards: 6554 is 10 percent of 65535 and shows as 90.
  EXPECT_EQ(ValorBarraAF(0), 100);
  EXPECT_EQ(ValorBarraAF(65535), 0);
  EXPECT_EQ(ValorBarraAF(32768), 50);
  EXPECT_EQ(ValorBarraPotencia(65535, 0, 100), 0);  // the top
  EXPECT_EQ(ValorBarraPotencia(6554, 0, 100), 90);
  EXPECT_EQ(ValorBarraPotencia(65535, 0, 50), 0);   // held at the maximum
  EXPECT_EQ(VolumenDePorcentaje(-5), 0u);

  m.lVolumenTX = 65535;
  m.lVolumenRX = 6554;
  remoto.servidor = true;
  m.IniciarBarrasVolumen();
  EXPECT_EQ(ventana.barra_potencia, 0);
  EXPECT_EQ(ventana.barra_af, 90);
  EXPECT_EQ(ventana.eventos,
            (std::vector<std::string>{"#101100", "#1020", "#1030", "#0911", "vsbAF_Change"}));

  // The bar already stands at 0, so a level of 0, at its far end, would show if the hold-off let
  // it move.
  rig.retenida = true;  // power hold-off: the bar stays
  m.MostrarNivelTX(0);
  EXPECT_EQ(ventana.barra_potencia, 0);

  // A 400 W rig's bar: the notice's byte holds its top instead of wrapping.
  rig.retenida = false;
  // In the notices "#101" carries the bar's top and "#103" its position. Both exceed 255 here and
  // must go out as 255; wrapped to a byte, 400 would read 144.
  ventana.maximo = 400;
  ventana.eventos.clear();
  m.MostrarNivelTX(65535);
  const int valor = ValorBarraPotencia(65535, 0, 400);
  ASSERT_GT(valor, 255);
  EXPECT_EQ(ventana.eventos, (std::vector<std::string>{"#101255", "#1020", "#103255", "#0911"}));
}

// The card number is taken from the "(hw:card,device)" ending and the device number dropped; a
// name without that ending passes unchanged.
TEST(ControlAlsa, AnOutputDeviceNamesItsCardsMixer) {
  EXPECT_EQ(ControlAlsa("HDA Intel PCH: ALC892 Analog (hw:0,0)"), "hw:0");
  EXPECT_EQ(ControlAlsa("USB Audio CODEC: - (hw:2,1)"), "hw:2");
  EXPECT_EQ(ControlAlsa("pulse"), "pulse");
  EXPECT_EQ(ControlAlsa("default"), "default");
  MixerAlsa alsa([] { return std::vector<std::string>{"hw:99"}; });
  EXPECT_EQ(alsa.Abrir(0), nullptr);  // no such card
  EXPECT_EQ(alsa.Abrir(1), nullptr);  // no such device in the list
}

}  // namespace
}  // namespace zirko
