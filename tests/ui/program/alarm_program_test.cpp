// The alarms in the whole program, fed from a WAV file that holds EA4ABC on
// 50.7 MHz, with the alarm player on a memory output: a decoded station new
// on the band and from a new country sounds the callsign tones, then the
// DXCC tones, then the main alarm; a file alarm shows the stop picture, and
// a click on it stops the file within one block; and with a settings file,
// the alarm file never plays on the modem's output device.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <QToolButton>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <thread>

#include "modem/qt/audio_memory.h"
#include "modem/qt/audio_wav.h"
#include "station/qt/program.h"
#include "station/qt/picture.h"
#include "tools/zirko-modem/synth.h"
#include "tests/modem/support/synth_wav.h"
#include "tests/station/gui/app_support.h"
#include "tests/station/support/program_support.h"
#include "tests/station/support/wav_program.h"
#include "tests/support/program_builder.h"
#include "tests/ui/support/tone_measure.h"
#include "tests/ui/support/fakes.h"
#include "ui/qt/alarm_output.h"
#include "ui/qt/alarm_window.h"

namespace zirko {
namespace {

namespace fs = std::filesystem;

class AlarmsInTheProgram : public ::testing::Test, protected prueba::ProgramaPrueba {
 protected:
  AlarmsInTheProgram() : ProgramaPrueba("zirko-alarms") {}
  void SetUp() override {
    std::ofstream(dir / "cty.dat") << "Spain:  14:  37:  EU:   40.32:     3.43:    -1.0:  EA:\n    EA;\n";
    wav = (dir / "zk05.wav").string();
    prueba::Sintetizador sint(prueba::TransmisionSeisMetros());
    ASSERT_TRUE(sint.Valido()) << sint.Error();
    ASSERT_TRUE(prueba::EscribirWav(sint, wav)) << wav;
    desde_wav.emplace(cajas, wav);
    p.entrada = &*desde_wav;
    SubmodoCorto("50700.0", false);
    p.alarmas = &reproductor;
  }
  void TearDown() override { Cerrar(); }

  std::string wav;
  std::optional<EntradaWav> desde_wav;
  SalidaBloquesMemoria salida;
  ReproductorSonidos reproductor{salida, AbrirArchivoSonido};
};

TEST_F(AlarmsInTheProgram, ANewStationFromANewCountrySoundsCallsignThenDXCCThenTheMainAlarm) {
  ASSERT_EQ(Arrancar(), 0);
  Programa& programa = *ProgramaPrueba::programa;
  Alarmas& alarmas = programa.alarmas().logica();
  frmAlarma& ventana = programa.alarmas().ventana();
  EXPECT_TRUE(alarmas.chkClusterSpot());  // the empty settings' defaults
  EXPECT_FALSE(alarmas.chkCallsign());
  EXPECT_FALSE(alarmas.chkDXCC());
  EXPECT_TRUE(ventana.Valor(ControlAlarma::optSpeaker));
  EXPECT_EQ(ventana.Texto(ControlAlarma::txtArchivoSonido), "") << "no file until one is chosen";
  ventana.PonerValor(ControlAlarma::chkCallsign, true);
  ventana.PonerValor(ControlAlarma::chkDXCC, true);
  programa.ventana().interruptor(ControlPrincipal::fraAlarma).Poner(true);

  QTextEdit* recibidos = programa.ventana().spots().rtfRecibidosSpots;
  prueba::AvanzarHasta(reloj, [&] { return recibidos->toPlainText().contains("EA4ABC"); });
  ASSERT_TRUE(recibidos->toPlainText().contains("EA4ABC"));
  ASSERT_TRUE(prueba::EsperarHasta([&] { return reproductor.cola().Callado() && salida.Bloques() > 0; }));
  // In the order they were queued (the memory output takes each sequence at
  // once, so each may have an opening of its own).
  std::vector<float> oido;
  for (const auto& s : salida.Sesiones()) oido.insert(oido.end(), s.muestras.begin(), s.muestras.end());
  EXPECT_EQ(prueba::TonosMedidos(oido),
            prueba::SecuenciaOida({SonidoAlarma::Callsign, SonidoAlarma::DXCC, SonidoAlarma::Principal}));
  EXPECT_TRUE(cajas.cajas.empty());
  Cerrar();
}

TEST_F(AlarmsInTheProgram, TheStopPictureStopsAPlayingFileWithinOneBlock) {
  // Ten seconds of a 440 Hz tone in a WAV file.
  const std::string archivo = (dir / "alarm.wav").string();
  {
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(archivo.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    std::vector<float> x(22050 * 10);
    for (size_t i = 0; i < x.size(); ++i) x[i] = 0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * i / 22050));
    sf_writef_float(f, x.data(), static_cast<sf_count_t>(x.size()));
    sf_close(f);
  }
  int al_detener = -1;
  salida.al_escribir = [&](int bloques) {
    if (bloques == 5) std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a device still busy
  };
  ASSERT_EQ(Arrancar(), 0);
  Programa& programa = *ProgramaPrueba::programa;
  Alarmas& alarmas = programa.alarmas().logica();
  frmAlarma& ventana = programa.alarmas().ventana();
  alarmas.Mostrar();  // mnuAlarma
  ventana.PonerTexto(ControlAlarma::txtArchivoSonido, archivo);
  ventana.optArchivoSonido->click();
  EXPECT_TRUE(ventana.Valor(ControlAlarma::optArchivoSonido));
  EXPECT_FALSE(ventana.Valor(ControlAlarma::optSpeaker));
  auto* picture = static_cast<Imagen*>(programa.ventana().Control(ControlPrincipal::pctDetenerAlarma));
  ASSERT_TRUE(picture->isHidden());

  alarmas.ActivarAlarma();
  EXPECT_FALSE(picture->isHidden());
  ASSERT_TRUE(prueba::EsperarHasta([&] { return salida.Bloques() >= 5; }));
  emit picture->clicked();
  al_detener = salida.Bloques();
  EXPECT_TRUE(picture->isHidden());
  ASSERT_TRUE(prueba::EsperarHasta([&] { return reproductor.cola().Callado(); }));
  const auto s = salida.Sesiones();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].frecuencia, 22050);
  EXPECT_LE(s[0].bloques, al_detener + 1);
  EXPECT_FALSE(s[0].drenada);
  alarmas.ActivarAlarma();  // the picture is hidden again: the file plays again
  EXPECT_FALSE(picture->isHidden());
  EXPECT_TRUE(cajas.cajas.empty());
  Cerrar();
}

// The output-device rule with a settings file whose sound file plays on the
// default output while the modem also sends on it.

class OutputRule : public ::testing::Test, protected prueba::ProgramaPrueba {
 protected:
  OutputRule() : ProgramaPrueba("zirko-alarm-rule") {}
  void SetUp() override {
    p.entrada = &input_card_a;
    ini = ArchivoAjustes("config/Zirko/Zirko.ini");
    std::ofstream(dir / "cty.dat") << "Spain:  14:  37:  EU:   40.32:     3.43:    -1.0:  EA:\n    EA;\n";
    fs::create_directories(dir / "config" / "Zirko");
    archivo = (dir / "alarm.mp3").string();
    std::ofstream(archivo) << "ID3";
    std::ofstream(ini) << "[Conmutadores]\r\nAlarma=1\r\n[Tarjeta Sonido]\r\nEntrada=0\r\nSalida=0\r\n"
                          "[Alarma]\r\nOpcion Alarma=2\r\nArchivo Audio="
                       << archivo << "\r\n";
    p.salida = &two_outputs;
    p.alarmas = &grabado;
  }
  void TearDown() override { Cerrar(); }
  EntradaMemoria input_card_a{cajas, {"Card A"}};
  SalidaMemoria two_outputs{cajas, {"default", "USB Audio CODEC"}};
  prueba::ReproductorGrabado grabado;
  std::string ini, archivo;
};

TEST_F(OutputRule, TheAlarmFileNeverPlaysOnTheModemsOutputDevice) {
  ASSERT_EQ(Arrancar(), 0);
  Programa& programa = *ProgramaPrueba::programa;
  Alarmas& alarmas = programa.alarmas().logica();
  frmAlarma& ventana = programa.alarmas().ventana();
  Operacion& op = programa.estacion().operacion();
  ASSERT_TRUE(alarmas.optArchivoSonido());
  EXPECT_EQ(alarmas.txtDeviceOutput(), "default");
  // The stored switch comes back on without the device check; every decode
  // would play, and each is refused, told once.
  EXPECT_TRUE(programa.ventana().imgONAlarmVisible());
  alarmas.ActivarAlarma();
  alarmas.ActivarAlarma();
  reloj.Avanzar(5);
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].titulo, "Alarm error");
  EXPECT_TRUE(grabado.archivos.empty());
  EXPECT_TRUE(grabado.tonos.empty());
  // OK in the alarm window with the file option switches the alarm off, and
  // the switch refuses to come on again.
  alarmas.Mostrar();
  ventana.cmdOK->click();
  EXPECT_FALSE(ventana.isVisible());
  EXPECT_FALSE(programa.ventana().imgONAlarmVisible());
  op.imgOFFAlarm_Click();
  EXPECT_FALSE(programa.ventana().imgONAlarmVisible());
  ASSERT_EQ(cajas.cajas.size(), 2u);
  EXPECT_EQ(cajas.cajas[1].texto, "Select a different soundcard for decoding or disable the alarm");
  // With the speaker the name is "PC Speaker": the switch comes on.
  alarmas.Mostrar();
  ventana.optSpeaker->click();
  ventana.cmdOK->click();
  op.imgOFFAlarm_Click();
  EXPECT_TRUE(programa.ventana().imgONAlarmVisible());
  EXPECT_EQ(cajas.cajas.size(), 2u);
  std::ifstream f(ini);
  const std::string texto((std::istreambuf_iterator<char>(f)), {});
  EXPECT_NE(texto.find("Opcion Alarma=1"), std::string::npos) << texto;
}

TEST_F(OutputRule, TheAlarmWindowSaysTheAlarmsAreMutedAndItsTestButtonsPlayOnTheOtherOutput) {
  // The player finds the default output is where the modem's goes, and
  // names a sink it does not reach.
  grabado.destino = {DestinoAlarma::Veredicto::Modem, "default", "", "usb_codec", "USB Audio CODEC"};
  ASSERT_EQ(Arrancar(), 0);
  Programa& programa = *ProgramaPrueba::programa;
  frmAlarma& ventana = programa.alarmas().ventana();
  programa.ventana().Menu(ControlPrincipal::mnuAlarma)->trigger();
  ASSERT_TRUE(ventana.isVisible());
  ASSERT_TRUE(ventana.lblNota->isVisible());
  const std::string nota = ventana.lblNota->text().toStdString();
  EXPECT_NE(nota.find("muted"), std::string::npos) << nota;
  EXPECT_NE(nota.find("\"USB Audio CODEC\""), std::string::npos) << nota;
  ventana.imgAltavozCallsign->click();
  ventana.optSpeaker->click();
  ventana.imgAltavozAlarma->click();
  EXPECT_TRUE(grabado.tonos.empty());
  ASSERT_EQ(grabado.tonos_en.size(), 2u);
  EXPECT_EQ(grabado.tonos_en[0].first, "usb_codec");
  EXPECT_EQ(grabado.tonos_en[0].second, TonosDe(SonidoAlarma::Callsign));
  EXPECT_EQ(grabado.tonos_en[1].second, TonosDe(SonidoAlarma::Principal));
  ventana.close();
}

}  // namespace
}  // namespace zirko
