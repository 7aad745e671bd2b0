// The alarms without a sound card: the tone sequences measured from their
// samples, the player's queue and stop on a memory output, the alarm
// window's logic on controls in memory with a recording player, and the
// "Alarma" settings section.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <numbers>

#include "platform/message_box.h"
#include "platform/timer.h"
#include "settings/settings_store.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/support/fakes.h"
#include "tests/ui/support/tone_measure.h"
#include "ui/alarm.h"
#include "ui/alarm_settings.h"
#include "ui/alarm_player.h"
#include "ui/alarm_sound.h"

namespace zirko {
namespace {

using prueba::EsperarHasta;
using prueba::SecuenciaOida;
using prueba::TonosMedidos;

TEST(AlarmTones, EverySequenceSoundsItsPitchesForItsDurationsInOrder) {
  struct Caso {
    SonidoAlarma s;
    std::vector<Tono> tonos;
  };
  std::vector<Tono> swr;
  // Eight pairs of 100 ms tones: 16 tones, 1600 ms in all.
  for (int i = 0; i < 8; ++i) swr.insert(swr.end(), {{1320, 100}, {440, 100}});
  const Caso casos[] = {
      {SonidoAlarma::Principal, {{440, 100}, {880, 300}, {440, 100}}},
      {SonidoAlarma::ClusterSpot, {{587, 100}, {881, 100}, {1175, 100}}},
      {SonidoAlarma::Callsign, {{349, 100}, {698, 100}, {1048, 100}, {698, 100}}},
      {SonidoAlarma::DXCC,
       {{349, 100}, {698, 100}, {1048, 100}, {698, 100}, {440, 100}, {880, 100}, {1320, 100}, {440, 100}}},
      {SonidoAlarma::HiSWR, swr},
  };
  for (const Caso& c : casos) {
    // Each sequence is checked twice: first as the list TonosDe gives, then as measured from the
    // synthesized samples, so a fault in the synthesis shows even when the list is right.
    EXPECT_EQ(TonosDe(c.s), c.tonos) << static_cast<int>(c.s);
    const SonidoPCM pcm = SintetizarTonos(TonosDe(c.s));
    EXPECT_EQ(pcm.frecuencia, 48000);
    EXPECT_EQ(pcm.canales, 1);
    EXPECT_EQ(TonosMedidos(pcm.muestras), c.tonos) << static_cast<int>(c.s);
  }
}

TEST(AlarmTones, EachToneFadesInAndOutSoNothingClicks) {
  // The SWR alarm has the highest pitch in use, 1320 Hz, and the most tone boundaries, which makes
  // it the hardest case for clicks.
  const std::vector<Tono> tonos = TonosDe(SonidoAlarma::HiSWR);
  const SonidoPCM pcm = SintetizarTonos(tonos);
  const std::vector<float>& x = pcm.muestras;
  // At 48000 samples a second one millisecond is 48 samples; the same factor turns tone lengths
  // into sample counts below.
  const size_t fundido = kFundidoTonosMs * 48;
  // No step between neighbouring samples is larger than the steepest sine
  // slope of the loudest pitch: tone boundaries join at silence.
  float paso = 0;
  for (size_t i = 1; i < x.size(); ++i) paso = std::max(paso, std::abs(x[i] - x[i - 1]));
  // A sine of amplitude A and pitch f moves at most A * 2 * pi * f / rate per sample: for 1320 Hz
  // at 48000 about 0.173 * A. The factor 1.01 leaves one percent of margin; a tone cut off away
  // from zero would jump further than that.
  EXPECT_LT(paso, kAmplitudTonos * 2 * std::numbers::pi * 1320 / 48000 * 1.01);
  size_t inicio = 0;
  for (const Tono& t : tonos) {
    const size_t n = static_cast<size_t>(t.ms) * 48;
    // Peak level between offsets a (included) and b (excluded), counted from the start of the
    // current tone; it reads inicio by reference, so it moves on with the loop.
    auto pico = [&](size_t a, size_t b) {
      float m = 0;
      for (size_t i = inicio + a; i < inicio + b; ++i) m = std::max(m, std::abs(x[i]));
      return m;
    };
    EXPECT_LT(std::abs(x[inicio]), 0.01f);
    EXPECT_LT(std::abs(x[inicio + n - 1]), 0.01f);
    EXPECT_LT(pico(0, 48), 0.25f * kAmplitudTonos);          // first millisecond still quiet
    EXPECT_LT(pico(n - 48, n), 0.25f * kAmplitudTonos);      // and the last
    // The peak reaches the full amplitude only if the stretch between the fades holds a crest; a
    // 440 Hz period is about 109 samples, and a 100 ms tone has 4800.
    EXPECT_NEAR(pico(fundido, n - fundido), kAmplitudTonos, 0.01f);  // full level between the fades
    inicio += n;
  }
  // The tones must fill the samples exactly, with no gap between them and no tail: 16 * 4800 =
  // 76800 samples.
  EXPECT_EQ(inicio, x.size());
}

// ---- the player -------------------------------------------------------------

TEST(ReproductorBloques, QueuedSequencesSoundOneAfterAnotherThroughOneOpening) {
  SalidaBloquesMemoria salida;
  // The device takes its first block only once all three are queued, as a
  // real one is still playing the first sequence when the next ones come.
  std::promise<void> encoladas;
  std::shared_future<void> listas = encoladas.get_future().share();
  // This hook blocks the write itself, so the test relies on the player writing from another
  // thread; if Tonos() wrote on this one, it would wait for a promise that is set only further
  // down.
  salida.al_escribir = [&](int bloques) {
    if (bloques == 1) listas.wait();
  };
  ReproductorSonidos r(salida, {});
  r.Tonos(TonosDe(SonidoAlarma::Callsign));
  r.Tonos(TonosDe(SonidoAlarma::DXCC));
  r.Tonos(TonosDe(SonidoAlarma::Principal));
  encoladas.set_value();
  // The recorded sessions are read only once the queue has fallen silent, when the last block is
  // written and the session is finished.
  ASSERT_TRUE(EsperarHasta([&] { return r.cola().Callado(); }));
  const auto sesiones = salida.Sesiones();
  // One session stands for one opening of the device. A player that closed it after each sequence
  // would leave three.
  ASSERT_EQ(sesiones.size(), 1u);
  EXPECT_TRUE(sesiones[0].drenada);
  // The DXCC's last 440 Hz runs into the main alarm's first.
  EXPECT_EQ(TonosMedidos(sesiones[0].muestras),
            SecuenciaOida({SonidoAlarma::Callsign, SonidoAlarma::DXCC, SonidoAlarma::Principal}));
}

TEST(ReproductorBloques, StoppingTheFileEndsItWithinOneBlockAndSparesTheTones) {
  SalidaBloquesMemoria salida;
  std::promise<void> tercero;
  std::promise<void> seguir;
  std::shared_future<void> sigue = seguir.get_future().share();
  salida.al_escribir = [&](int bloques) {
    if (bloques == 3) {
      // The hook may see the count 3 only once: setting the same promise a second time throws.
      tercero.set_value();
      sigue.wait();
    }
  };
  SonidoPCM largo;  // ten seconds of a "file"
  largo.frecuencia = 44100;
  largo.canales = 2;
  // Interleaved stereo: 44100 frames * 2 channels * 10 seconds = 882000 samples, far more than the
  // few blocks written before the stop.
  largo.muestras.assign(44100 * 2 * 10, 0.25f);
  // The opener ignores the name it is given and serves the samples above, so the path passed to
  // ReproducirArchivo need not exist.
  auto abrir = [&](const std::string&, std::string&) -> std::unique_ptr<FuenteBloques> {
    return std::make_unique<FuentePCM>(largo);
  };
  ReproductorSonidos r(salida, abrir);
  // An empty string means the file was accepted; otherwise the text would be the reason it cannot
  // play.
  ASSERT_EQ(r.ReproducirArchivo("/x/alarm.wav"), "");
  r.Tonos(TonosDe(SonidoAlarma::ClusterSpot));
  // From here until seguir is set the player is held inside its third write, so the stop below
  // falls in the middle of a block on every run, without depending on timing.
  tercero.get_future().wait();
  r.DetenerArchivo();  // while the third block is being written
  seguir.set_value();
  ASSERT_TRUE(EsperarHasta([&] { return r.cola().Callado(); }));
  const auto s = salida.Sesiones();
  // The file and the tones differ in rate and channels and get an opening each; the tones queued
  // behind the file still sound after it was stopped.
  ASSERT_EQ(s.size(), 2u);
  // The third block was already under way at the stop, and one more is tolerated.
  EXPECT_LE(s[0].bloques, 4);
  EXPECT_FALSE(s[0].drenada) << "a stopped file is dropped, not played out";
  EXPECT_EQ(s[0].frecuencia, 44100);
  EXPECT_EQ(s[0].canales, 2);
  EXPECT_EQ(TonosMedidos(s[1].muestras), TonosDe(SonidoAlarma::ClusterSpot));
}

// ---- the window's logic -----------------------------------------------------

class EventosGrabados : public EventosUi {
 public:
  // Keeps every change, not just the last state, so a test also notices a notification sent twice.
  void AlarmaCambiada(const EstadoAlarma& e) override { picture.push_back(e.sonando); }
  std::vector<bool> picture;
};

// Runs the alarm logic with its settings, saving, mixer and main alarm switch replaced by
// callbacks that count their calls. A test sets opcion, ruta and modem before the first use,
// because LeerAlarma copies the first two into the controls only when the settings are loaded.
class AlarmLogic : public ::testing::Test {
 protected:
  void SetUp() override {
    // The mixed case of the ending is deliberate: the file has to be accepted as a wav all the
    // same.
    wav = (dir / "beep.Wav").string();
    std::ofstream(wav) << "RIFF";
    // Stands in for reading the settings: it sets the option, runs that option's handler as the
    // real section does, and then fills in the path. An empty ruta means the existing file wav.
    a.LeerAlarma = [this] {
      ++lecturas;
      vista.PonerValor(ControlAlarma::chkClusterSpot, true);
      vista.PonerValor(opcion, true);
      if (opcion == ControlAlarma::optSpeaker)
        a.optSpeaker_Click();
      else
        a.optArchivoSonido_Click();
      vista.PonerTexto(ControlAlarma::txtArchivoSonido, ruta.empty() ? wav : ruta);
    };
    a.GuardarAlarma = [this] { ++guardados; };
    a.DispositivoModem = [this] { return modem; };
    a.imgONAlarm_Click = [this] { ++apagados; };
    a.PrepararMixer = [this] { ++mixer; };
    a.eventos = &eventos;
  }

  prueba::CarpetaTemporal dir{"zirko-alarm"};
  std::string wav, ruta;
  ControlAlarma opcion = ControlAlarma::optSpeaker;
  std::string modem = "USB Audio CODEC: - (hw:1,0)";
  int lecturas = 0, guardados = 0, apagados = 0, mixer = 0;
  RelojFalso reloj;
  CajasMensajeGrabadas cajas;
  VistaAlarmaMemoria vista;
  prueba::ReproductorGrabado reproductor;
  EventosGrabados eventos;
  // Declared last: it holds pointers to the members above, so it is built after them and destroyed
  // before them.
  Alarmas a{{&reloj, &cajas, &vista, &reproductor}};
};

TEST_F(AlarmLogic, TheSpeakerSoundsTheMainAlarmAndTheFileOptionPlaysTheFileOnceUntilStopped) {
  // Nothing was loaded beforehand; the first activation reads the settings itself, which is what
  // fills in the output text checked below.
  a.ActivarAlarma();
  ASSERT_EQ(reproductor.tonos.size(), 1u);
  EXPECT_EQ(reproductor.tonos[0], TonosDe(SonidoAlarma::Principal));
  EXPECT_EQ(vista.Texto(ControlAlarma::txtDeviceOutput), "PC Speaker");
  EXPECT_FALSE(vista.Visible(ControlAlarma::cmdPathAlarma));
  EXPECT_TRUE(vista.Visible(ControlAlarma::imgAltavozAlarma));

  // The memory controls only hold values and run no handlers, so the test calls the handler and
  // then sets both options by hand, as a click on a real radio button would.
  a.optArchivoSonido_Click();
  vista.PonerValor(ControlAlarma::optSpeaker, false);
  vista.PonerValor(ControlAlarma::optArchivoSonido, true);
  EXPECT_EQ(vista.Texto(ControlAlarma::txtDeviceOutput), "default");
  EXPECT_TRUE(vista.Visible(ControlAlarma::cmdPathAlarma));
  EXPECT_FALSE(vista.Visible(ControlAlarma::imgAltavozAlarma));
  a.ActivarAlarma();
  a.ActivarAlarma();  // the picture is shown: not restarted
  EXPECT_EQ(reproductor.archivos, std::vector<std::string>{wav});
  EXPECT_EQ(mixer, 1);
  EXPECT_EQ(eventos.picture, std::vector<bool>{true});
  a.DetenerArchivoAlarma();  // the stop picture
  EXPECT_EQ(reproductor.paradas, 1);
  EXPECT_EQ(eventos.picture, (std::vector<bool>{true, false}));
  a.ActivarAlarma();
  EXPECT_EQ(reproductor.archivos.size(), 2u);
  a.Form_Unload();  // closing the window while it plays stops it
  // One stop came from the stop picture and one from the unload.
  EXPECT_EQ(reproductor.paradas, 2);
  EXPECT_FALSE(a.ArchivoSonando());
  EXPECT_TRUE(cajas.cajas.empty());
}

// Three ways a file can fail: it is missing, it is a folder, or the player refuses it. In each
// case every activation sounds the tones instead, but a single box appears, and only after the
// clock moves on.
TEST_F(AlarmLogic, FileTroublesAreToldOnceAfterTheCallerReturnedAndTheAlarmFallsBackToTones) {
  opcion = ControlAlarma::optArchivoSonido;
  struct Caso {
    std::string ruta, error, texto, titulo;
    // ventana says whether the alarm window opens too: it does when the file was not found, but
    // not when the player could not play it.
    bool tonos, ventana;
  };
  const std::string falta = (dir / "gone.mp3").string();
  const Caso casos[] = {
      {falta, "", "File '" + falta + "' not found", "Alarm File Error", true, true},
      {(dir).string(), "", "File '" + dir.string() + "' not found", "Alarm File Error", true, true},
      {"", "File contains data in an unknown format.",
       "File '<wav>' cannot be played (File contains data in an unknown format.)", "Alarm File Error", true, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    // Unloading makes the next activation read the new path and lets the box be told again;
    // without it the second case would stay silent.
    a.Form_Unload();
    cajas.cajas.clear();
    reproductor.tonos.clear();
    vista.mostrada = false;
    ruta = c.ruta;
    reproductor.error = c.error;
    for (int i = 0; i < 3; ++i) a.ActivarAlarma();  // three decoded stations
    EXPECT_TRUE(cajas.cajas.empty()) << "no box while the decode report runs";
    EXPECT_EQ(reproductor.tonos.size(), c.tonos ? 3u : 0u);
    // The box waits on a timer, so it opens on this first tick and not inside ActivarAlarma().
    reloj.Avanzar(1);
    ASSERT_EQ(cajas.cajas.size(), 1u);
    std::string texto = c.texto;
    // The table marks the fixture's own file as <wav>, five characters, replaced here by its real
    // path.
    if (auto p = texto.find("<wav>"); p != std::string::npos) texto.replace(p, 5, wav);
    EXPECT_EQ(cajas.cajas[0].texto, texto);
    EXPECT_EQ(cajas.cajas[0].titulo, c.titulo);
    EXPECT_EQ(vista.mostrada, c.ventana);
    a.ActivarAlarma();
    reloj.Avanzar(10);
    EXPECT_EQ(cajas.cajas.size(), 1u) << "told once per load of the settings";
    EXPECT_FALSE(a.ArchivoSonando());
  }
}

TEST_F(AlarmLogic, NothingSoundsOnTheModemsOutputDevice) {
  // The file option on the modem's own device: the box once, nothing plays.
  opcion = ControlAlarma::optArchivoSonido;
  // The file option plays on "default", so this name equals the alarm's own output and the
  // conflict is found before the player is asked.
  modem = "default";
  a.ActivarAlarma();
  a.ActivarAlarma();
  reloj.Avanzar(1);
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].texto, "Select a different soundcard for decoding or disable the alarm");
  EXPECT_EQ(cajas.cajas[0].titulo, "Alarm error");
  EXPECT_TRUE(reproductor.archivos.empty());
  // Names differ, but the player finds the file would play where the modem's
  // output goes: the same box, once, and the note says why.
  a.Form_Unload();
  cajas.cajas.clear();
  // "pulse" differs from "default", so the file is handed over, and the verdict then has to come
  // from the player's callbacks.
  modem = "pulse";
  a.ActivarAlarma();
  ASSERT_EQ(reproductor.archivos.size(), 1u);
  ASSERT_TRUE(reproductor.al_callar);
  DestinoAlarma rig{DestinoAlarma::Veredicto::Modem, "Rig", "", "", ""};
  // The test plays the player's part: it reports the muted output twice and the failed file once
  // before the clock moves, and still only one box may follow.
  reproductor.al_callar(rig);
  reproductor.al_fallar_archivo();
  reproductor.al_callar(rig);
  reloj.Avanzar(1);
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].titulo, "Alarm error");
  EXPECT_FALSE(a.ArchivoSonando());
  EXPECT_TRUE(a.TonosSilenciados());
  EXPECT_NE(vista.nota.find("would play on \"Rig\", which the modem's output reaches"), std::string::npos) << vista.nota;
  // Every tone is handed to the player, which asks where it would sound as
  // it opens the output; the logic never decides by names.
  a.AlarmaHiSWR();
  a.AlarmaCallsign();
  // Both tones reach the player although the logic already reports them as muted: the muting
  // itself is left to the player.
  EXPECT_EQ(reproductor.tonos.size(), 2u);
  EXPECT_EQ(reproductor.preguntas, 0) << "a decoded station never waits for the sound server";
  modem = "USB Audio CODEC: - (hw:1,0)";
  ASSERT_TRUE(reproductor.dispositivo_modem);
  // The player holds a function, not a name, so a modem device changed later is seen at the next
  // call.
  EXPECT_EQ(reproductor.dispositivo_modem(), modem);
}

TEST_F(AlarmLogic, WhileMutedTheNoteSaysWhyAndTheTestButtonsPlayOnAnotherOutput) {
  // In a destination the third text is the reason a verdict is unknown; the last two are another
  // output's identifier, handed to the player, and its name, shown in the note.
  reproductor.destino = {DestinoAlarma::Veredicto::Modem, "Built-in Audio", "", "speakers", "Speakers"};
  a.Mostrar();
  EXPECT_EQ(reproductor.preguntas, 1);
  EXPECT_NE(vista.nota.find("muted"), std::string::npos) << vista.nota;
  EXPECT_NE(vista.nota.find("\"Built-in Audio\", which the modem's output reaches"), std::string::npos) << vista.nota;
  EXPECT_NE(vista.nota.find("The test buttons play on \"Speakers\""), std::string::npos) << vista.nota;
  a.imgAltavozCluster_Click();
  a.imgAltavozAlarma_Click();
  // tonos holds what goes to the normal alarm output, tonos_en what goes to a named one; while
  // muted, only the second may grow.
  EXPECT_TRUE(reproductor.tonos.empty());
  using Par = std::pair<std::string, std::vector<Tono>>;
  EXPECT_EQ(reproductor.tonos_en, (std::vector<Par>{{"speakers", TonosDe(SonidoAlarma::ClusterSpot)},
                                                    {"speakers", TonosDe(SonidoAlarma::Principal)}}));
  // Where the modem's output goes cannot be told: muted too, and the note
  // says what is unknown; no other output is known either.
  reproductor.destino = {DestinoAlarma::Veredicto::Desconocida, "Speakers",
                         "the sound server did not say where the modem's output \"pulse\" goes", "", ""};
  // Each test button asks for the destination again, so the note follows the change. With no other
  // output to use, the click plays nothing and tonos_en stays at two.
  a.imgAltavozDXCC_Click();
  EXPECT_NE(vista.nota.find("cannot be told (the sound server did not say where the modem's output \"pulse\" goes)"),
            std::string::npos)
      << vista.nota;
  EXPECT_NE(vista.nota.find("No other output"), std::string::npos) << vista.nota;
  EXPECT_EQ(reproductor.tonos_en.size(), 2u);
  EXPECT_TRUE(reproductor.tonos.empty());
  // The modem moves to another output: no note, the test buttons sound on the alarm output.
  reproductor.destino = {};
  a.imgAltavozDXCC_Click();
  EXPECT_EQ(vista.nota, "");
  EXPECT_EQ(reproductor.tonos, (std::vector<std::vector<Tono>>{TonosDe(SonidoAlarma::DXCC)}));
  EXPECT_EQ(reproductor.tonos_en.size(), 2u);
}

TEST_F(AlarmLogic, APathEndingInNeitherWavNorMp3PlaysNothingAndSaysNothing) {
  opcion = ControlAlarma::optArchivoSonido;
  ruta = (dir / "alarm.ogg").string();
  // The file has to exist: a missing path is reported as "not found" even without a sound ending,
  // as the folder case above shows.
  std::ofstream(ruta) << "OggS";
  a.ActivarAlarma();
  reloj.Avanzar(10);
  EXPECT_TRUE(reproductor.archivos.empty());
  EXPECT_TRUE(reproductor.tonos.empty());
  EXPECT_TRUE(cajas.cajas.empty());
}

TEST_F(AlarmLogic, TheFileDialogTakesOnlyWavOrMp3AndAsksAgain) {
  a.Cargar();
  // Answers for successive dialogs. ".wave" is refused although it begins like ".wav", and the
  // same click opens the dialog again for the second answer.
  vista.elecciones = {std::string("/m/alarm.wave"), std::string("/m/alarm.Wav")};
  a.cmdPathAlarma_Click();
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].texto, "Only wav or MP3 filesType");
  EXPECT_EQ(cajas.cajas[0].titulo, "File Error");
  EXPECT_EQ(vista.Texto(ControlAlarma::txtArchivoSonido), "/m/alarm.Wav");
  EXPECT_EQ(vista.titulos_dialogo, (std::vector<std::string>{"Open Sound File", "Open Sound File"}));
  // The prepared answers are used up, so this dialog counts as cancelled and must leave the path
  // alone.
  a.cmdPathAlarma_Click();  // Cancel
  EXPECT_EQ(vista.Texto(ControlAlarma::txtArchivoSonido), "/m/alarm.Wav");
}

TEST_F(AlarmLogic, OKWithTheFileOptionSwitchesTheMainAlarmOffSavesAndUnloads) {
  opcion = ControlAlarma::optArchivoSonido;
  a.Mostrar();
  EXPECT_TRUE(vista.mostrada);
  a.cmdOK_Click();
  EXPECT_EQ(apagados, 1);
  EXPECT_EQ(guardados, 1);
  EXPECT_FALSE(vista.mostrada);
  EXPECT_FALSE(a.Cargada());
  EXPECT_TRUE(a.chkClusterSpot());  // the next reference loads it again
  // Mostrar() caused the first reading and the chkClusterSpot() call above the second.
  EXPECT_EQ(lecturas, 2);
  opcion = ControlAlarma::optSpeaker;
  // That same call loaded the file option again, so the window is unloaded for the speaker option
  // to be read.
  a.Form_Unload();
  a.Mostrar();
  a.cmdOK_Click();
  EXPECT_EQ(apagados, 1) << "the speaker passes the device check";
}

// ---- the settings section ---------------------------------------------------

class AlarmSection : public ::testing::Test {
 protected:
  void SetUp() override {
    ini = (dir / "Zirko.ini").string();
    a.LeerAlarma = [this] { LeerSeccion(store, seccion); };
    a.GuardarAlarma = [this] { GuardarSeccion(store, seccion); };
    // Reading the section picks an option through this hook; the count lets a test see that the
    // handler runs once per load.
    seccion.AlElegirOpcion = [this](bool speaker) {
      ++elecciones;
      speaker ? a.optSpeaker_Click() : a.optArchivoSonido_Click();
    };
  }
  std::string Archivo() {
    std::ifstream f(ini);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

  prueba::CarpetaTemporal dir{"zirko-alarm-ini"};
  std::string ini;
  CajasMensajeGrabadas cajas;
  // The path is spelled out again because ini is still empty while the members are built; SetUp()
  // fills it later.
  SettingsStore store{(dir / "Zirko.ini").string(), (dir / "key").string(), &cajas};
  RelojFalso reloj;
  VistaAlarmaMemoria vista;
  prueba::ReproductorGrabado reproductor;
  Alarmas a{{&reloj, &cajas, &vista, &reproductor}};
  AlarmSettings seccion{&vista};
  int elecciones = 0;
};

TEST_F(AlarmSection, StoredTextsGiveTheWindowItsControls) {
  using C = ControlAlarma;
  struct Caso {
    std::string seccion;
    bool cluster, callsign, dxcc, speaker;
    std::string archivo, salida;
  };
  const std::string largo(250, 'a');
  // A missing key gives the default: cluster on, callsign and DXCC off, speaker chosen. Present
  // but odd values do not: 2 and x read as off, "abc" picks the file and "1.0" still means the
  // speaker. A path of 250 characters is cut to 199.
  const Caso casos[] = {
      {"", true, false, false, true, "", "PC Speaker"},
      {"ClusterSpot=0\r\nCallsign=1\r\nDXCC=1\r\nOpcion Alarma=1\r\n", false, true, true, true, "", "PC Speaker"},
      {"Callsign=2\r\nDXCC=x\r\nOpcion Alarma=0\r\nArchivo Audio=/home/op/beep.mp3\r\n", true, false, false, false,
       "/home/op/beep.mp3", "default"},
      {"Opcion Alarma=abc\r\nArchivo Audio=" + largo + "\r\n", true, false, false, false, largo.substr(0, 199),
       "default"},
      {"Opcion Alarma=1.0\r\nArchivo Audio=\r\n", true, false, false, true, "", "PC Speaker"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.seccion);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line runs.
    std::ofstream(ini) << "[Alarma]\r\n" << c.seccion;
    a.Form_Unload();
    elecciones = 0;
    // This first reference after the unload loads the section; the checks that follow read the
    // same load.
    EXPECT_EQ(a.chkClusterSpot(), c.cluster);
    EXPECT_EQ(a.chkCallsign(), c.callsign);
    EXPECT_EQ(a.chkDXCC(), c.dxcc);
    EXPECT_EQ(vista.Valor(C::optSpeaker), c.speaker);
    EXPECT_EQ(vista.Valor(C::optArchivoSonido), !c.speaker);
    EXPECT_EQ(elecciones, 1) << "the chosen option's handler runs once";
    EXPECT_EQ(vista.Texto(C::txtArchivoSonido), c.archivo);
    EXPECT_EQ(a.txtDeviceOutput(), c.salida);
  }
}

TEST_F(AlarmSection, OKWritesTheControlsBack) {
  std::ofstream(ini) << "[Alarma2]\r\nCallsign=1\r\n";
  // The suffix turns the section name into [Alarma2], for reading as well as for writing.
  store.PonerSufijoUsuario("2");
  a.Cargar();
  vista.PonerValor(ControlAlarma::chkClusterSpot, false);
  vista.PonerValor(ControlAlarma::chkDXCC, true);
  vista.PonerTexto(ControlAlarma::txtArchivoSonido, "/home/op/alarm.wav");
  vista.PonerValor(ControlAlarma::optSpeaker, false);
  vista.PonerValor(ControlAlarma::optArchivoSonido, true);
  a.cmdOK_Click();
  const std::string t = Archivo();
  EXPECT_NE(t.find("[Alarma2]"), std::string::npos) << t;
  // Callsign is not touched above, so its 1 must have come through the load. The file option is
  // stored as 2, not as the 0 that the reading cases use for it.
  for (const char* k : {"ClusterSpot=0", "Callsign=1", "DXCC=1", "Archivo Audio=/home/op/alarm.wav", "Opcion Alarma=2"})
    EXPECT_NE(t.find(k), std::string::npos) << k << " in\n" << t;
}

}  // namespace
}  // namespace zirko
