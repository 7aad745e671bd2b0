// WAV-file sound devices: what the output writes the input reads back, mono
// files reach both channels, real-time pacing follows the clock.
#include "modem/qt/audio_wav.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace zirko::audio_wav_test {
namespace {

using prueba::CarpetaTemporal;

// The channels carry opposite values, so swapped or mixed channels show up when the block is read
// back.
BloqueEstereo Numerado(int n) {
  BloqueEstereo b;
  for (int k = 0; k < kFramesBloque; ++k) {
    b[2 * k] = static_cast<int16_t>(n);
    b[2 * k + 1] = static_cast<int16_t>(-n);
  }
  return b;
}

class WavTest : public ::testing::Test {
 protected:
  std::string Ruta(const char* nombre) const { return (dir_ / nombre).string(); }

  // datos is interleaved, so its size divided by canales gives the frames that sf_writef_short
  // counts in. The method returns void because ASSERT_ macros need that; a failure there ends this
  // helper, not the calling test.
  void EscribirArchivo(const std::string& ruta, int canales, int frecuencia, const std::vector<int16_t>& datos) {
    SF_INFO info{};
    info.samplerate = frecuencia;
    info.channels = canales;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(ruta.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    sf_writef_short(f, datos.data(), static_cast<sf_count_t>(datos.size() / canales));
    sf_close(f);
  }

  CajasMensajeGrabadas cajas;
  CarpetaTemporal dir_{"zirko-wav"};
};

TEST_F(WavTest, WhatTheOutputPlaysTheInputReadsBack) {
  const std::string ruta = Ruta("salida.wav");
  {
    // Lives in an inner scope so that it is destroyed before the file is opened for reading.
    SalidaWav salida(cajas, ruta);
    ASSERT_EQ(salida.Abrir(0), 0);
    salida.Reiniciar();  // the 20 silent buffers of the opening are never played
    // Thirty writes succeed on 20 buffers without any clock: at the default pace a buffer is free
    // again by the time the next block comes.
    for (int n = 1; n <= 30; ++n) ASSERT_TRUE(salida.EscribirBloque(Numerado(n)));
    salida.Cerrar();
    salida.Abrir(0);  // a second opening appends, after its silent buffers
    salida.EscribirBloque(Numerado(31));
  }
  SF_INFO info{};
  SNDFILE* f = sf_open(ruta.c_str(), SFM_READ, &info);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(info.samplerate, 48000);
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  sf_close(f);

  EntradaWav entrada(cajas, ruta);
  ASSERT_EQ(entrada.Abrir(0), 0);
  BloqueEstereo b;
  std::vector<int> numeros;
  while (entrada.LeerBloque(b)) {
    ASSERT_EQ(b[1], -b[0]);
    numeros.push_back(b[0]);
  }
  EXPECT_TRUE(entrada.Terminada());
  // Thirty blocks, the 20 silent buffers of the second opening and block 31 make 51.
  ASSERT_EQ(numeros.size(), 30u + kBuffersSalida + 1);
  for (int n = 1; n <= 30; ++n) EXPECT_EQ(numeros[n - 1], n);
  for (int i = 30; i < 30 + kBuffersSalida; ++i) EXPECT_EQ(numeros[i], 0);
  EXPECT_EQ(numeros.back(), 31);
  EXPECT_EQ(entrada.BloquesPerdidos(), 0u);
}

TEST_F(WavTest, MonoFileGoesToBothChannelsAndTheLastBlockIsPadded) {
  const std::string ruta = Ruta("mono.wav");
  std::vector<int16_t> datos(kFramesBloque + 100);
  // Values start at 1, so no real sample is 0 and the zero padding can be told apart.
  for (size_t k = 0; k < datos.size(); ++k) datos[k] = static_cast<int16_t>(k % 20000 + 1);
  EscribirArchivo(ruta, 1, 48000, datos);
  EntradaWav entrada(cajas, ruta);
  ASSERT_EQ(entrada.Abrir(0), 0);
  BloqueEstereo b;
  ASSERT_TRUE(entrada.LeerBloque(b));
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[1], 1);
  EXPECT_EQ(b[2 * 6143 + 1], 6144);
  ASSERT_TRUE(entrada.LeerBloque(b));
  // The file's 6244 frames fill one block of 6144 and 100 frames of the next; frame 99 is the last
  // real one and frame 100 the first padded.
  EXPECT_EQ(b[2 * 99], datos[kFramesBloque + 99]);
  EXPECT_EQ(b[2 * 99 + 1], datos[kFramesBloque + 99]);
  EXPECT_EQ(b[2 * 100], 0);
  EXPECT_FALSE(entrada.LeerBloque(b));
}

// 16-bit files come back exactly; deeper samples are rounded to the nearest
// 16-bit value (halves to even) rather than cut, and held at full scale.
TEST_F(WavTest, DeeperSamplesAreRoundedToSixteenBits) {
  const std::string ruta = Ruta("24bits.wav");
  // Divided by 256, 384 is 1.5 and gives 2, 640 is 2.5 and also gives 2, 320 is 1.25 and gives 1.
  // The last but one is about 32767.996 and would round to 32768, which does not fit, so it is
  // held at 32767.
  const std::vector<int> entrada24 = {384, 640, -384, 320, 449, -32768 * 256, 32767 * 256 + 255, 0};
  const std::vector<int16_t> esperado = {2, 2, -2, 1, 2, -32768, 32767, 0};
  SF_INFO info{};
  info.samplerate = 48000;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_24;
  SNDFILE* f = sf_open(ruta.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr);
  // libsndfile takes ints as 32-bit samples: the 24 bits sit in the top three bytes.
  std::vector<int> datos;
  for (int v : entrada24) datos.push_back(v * 256);
  sf_writef_int(f, datos.data(), static_cast<sf_count_t>(datos.size()));
  sf_close(f);
  EntradaWav entrada(cajas, ruta);
  ASSERT_EQ(entrada.Abrir(0), 0);
  BloqueEstereo b;
  ASSERT_TRUE(entrada.LeerBloque(b));
  for (size_t k = 0; k < esperado.size(); ++k) {
    EXPECT_EQ(b[2 * k], esperado[k]) << "sample " << k;
    EXPECT_EQ(b[2 * k + 1], esperado[k]) << "sample " << k;
  }
}

TEST_F(WavTest, UnusableFilesFailToOpenWithTheErrorBox) {
  const std::string ruta = Ruta("44k.wav");
  EscribirArchivo(ruta, 2, 44100, std::vector<int16_t>(2000));
  EntradaWav entrada(cajas, ruta);
  EXPECT_EQ(entrada.Abrir(0), -1);
  EntradaWav falta(cajas, Ruta("no-such.wav"));
  EXPECT_EQ(falta.Abrir(0), -1);
  SalidaWav salida(cajas, (dir_ / "no-such-dir" / "x.wav").string());
  EXPECT_EQ(salida.Abrir(0), -1);
  // One box for each failed opening, in order: wrong sample rate, missing input file, missing
  // output folder.
  ASSERT_EQ(cajas.cajas.size(), 3u);
  EXPECT_EQ(cajas.cajas[0].texto, "Audio Device Input not available");
  EXPECT_EQ(cajas.cajas[2].texto, "Audio Device Output not available");
}

TEST_F(WavTest, RealTimePacingDeliversOneBlockPer128ms) {
  const std::string ruta = Ruta("pacing.wav");
  EscribirArchivo(ruta, 2, 48000, std::vector<int16_t>(2 * 3 * kFramesBloque, 7));
  // Declared before the devices that are given its address, so that it outlives them.
  RelojFalso reloj;
  EntradaWav entrada(cajas, ruta, RitmoWav::TiempoReal, &reloj);
  int avisos = 0;
  entrada.SetAvisoBloque([&] { ++avisos; });
  ASSERT_EQ(entrada.Abrir(0), 0);
  BloqueEstereo b;
  EXPECT_FALSE(entrada.LeerBloque(b));
  // A block is 6144 frames, which at 48000 per second last 128 ms; at 127 ms nothing may be
  // delivered.
  reloj.Avanzar(127);
  EXPECT_FALSE(entrada.LeerBloque(b));
  reloj.Avanzar(1);
  EXPECT_EQ(avisos, 1);
  EXPECT_TRUE(entrada.LeerBloque(b));
  EXPECT_FALSE(entrada.LeerBloque(b));
  // Blocks 2 and 3 fall due at 256 and 384 ms, so one big step must give both avisos.
  reloj.Avanzar(1000);
  EXPECT_EQ(avisos, 3);
  // True although blocks 2 and 3 have not been read: it tells that the file is used up, not that
  // the reader is done.
  EXPECT_TRUE(entrada.Terminada());

  SalidaWav salida(cajas, Ruta("pacing-out.wav"), RitmoWav::TiempoReal, &reloj);
  salida.Abrir(0);
  // The output counts from its own opening, not from the clock's start: 640 ms finish 5 silent
  // buffers and leave 15.
  reloj.Avanzar(128 * 5);
  EXPECT_EQ(salida.BuffersPendientes(), kBuffersSalida - 5);
  EXPECT_EQ(salida.BloquesReproducidos(), 5);
}

}  // namespace
}  // namespace zirko::audio_wav_test
