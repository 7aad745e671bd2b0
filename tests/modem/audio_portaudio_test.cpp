// Looking for sound devices: the libraries' own messages (ALSA, JACK) never
// reach the terminal but the program's log, the devices are looked for once
// however often the lists are asked for, and a fresh search runs in a child
// process while the event loop goes on.
#include "modem/qt/audio_portaudio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/program_log.h"
#include "tests/support/temp_folder.h"

namespace zirko {
namespace {

size_t Lineas(const std::filesystem::path& p) {
  std::ifstream f(p);
  size_t n = 0;
  for (std::string l; std::getline(f, l);) ++n;
  return n;
}

TEST(DispositivosPortAudio, LibraryMessagesGoToTheLogOnceAndNeverToTheTerminal) {
  const prueba::CarpetaTemporal dir("zirko-pa");
  const auto log = dir / "zirko.log";
  const auto terminal = dir / "terminal.txt";
  PonerArchivoRegistro(log.string());
  TerminarPortAudio();  // a fresh search, whatever ran before in this process

  std::fflush(stderr);
  const int original = dup(STDERR_FILENO);
  FILE* t = std::fopen(terminal.c_str(), "w");
  ASSERT_NE(t, nullptr);
  dup2(fileno(t), STDERR_FILENO);
  const auto entradas = DispositivosPortAudio(true);
  const size_t tras_la_primera = Lineas(log);
  const auto salidas = DispositivosPortAudio(false);
  const auto otra_vez = DispositivosPortAudio(true);
  std::fflush(stderr);
  dup2(original, STDERR_FILENO);
  close(original);
  std::fclose(t);

  EXPECT_EQ(std::filesystem::file_size(terminal), 0u);
  EXPECT_EQ(Lineas(log), tras_la_primera);  // no second search
  ASSERT_EQ(otra_vez.size(), entradas.size());
  for (size_t i = 0; i < entradas.size(); ++i) EXPECT_EQ(otra_vez[i].nombre, entradas[i].nombre);
  // What is logged tells what was found, without the libraries' reports
  // of every configuration they tried and this computer does not have.
  std::ifstream f(log);
  bool resumen = false;
  for (std::string l; std::getline(f, l);) {
    EXPECT_NE(l.find(" PortAudio: "), std::string::npos) << l;
    for (const char* ruido : {"Unknown PCM", "confmisc.c", "snd_config", "JackShm", "jack server"})
      EXPECT_EQ(l.find(ruido), std::string::npos) << l;
    resumen = resumen || l.find(std::to_string(entradas.size()) + " input and ") != std::string::npos;
  }
  EXPECT_TRUE(resumen) << "no line with the devices found";
  std::printf("%zu input and %zu output devices; %zu lines of library messages in the log\n", entradas.size(),
              salidas.size(), tras_la_primera);
  PonerArchivoRegistro("");
}

TEST(DispositivosPortAudio, TheLogKeepsEachUsefulLibraryMessageOnce) {
  const std::string busqueda =
      "ALSA lib confmisc.c:165:(snd_config_get_card) Cannot get card index for 0\n"
      "ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM cards.pcm.rear\n"
      "ALSA lib pulse.c:242:(pulse_connect) PulseAudio: Unable to connect: Connection refused\n"
      "jack server is not running or cannot be started\n"
      "JackShmReadWritePtr::~JackShmReadWritePtr - Init not done for -1, skipping unlock\n"
      "Cannot connect to server socket err = No such file or directory\n"
      "ALSA lib pulse.c:242:(pulse_connect) PulseAudio: Unable to connect: Connection refused\n"
      "Expression 'ret' failed in 'src/hostapi/alsa/pa_linux_alsa.c', line: 1736\r\n"
      "\n";
  EXPECT_EQ(MensajesUtilesPortAudio(busqueda),
            "ALSA lib pulse.c:242:(pulse_connect) PulseAudio: Unable to connect: Connection refused\n"
            "Expression 'ret' failed in 'src/hostapi/alsa/pa_linux_alsa.c', line: 1736\n");
  EXPECT_EQ(MensajesUtilesPortAudio(""), "");
}

// A stand-in for the program's own search: a shell script that ignores its
// argument.
std::string Listador(const prueba::CarpetaTemporal& dir, const std::string& nombre, const std::string& cuerpo) {
  const auto ruta = dir / nombre;
  std::ofstream(ruta) << "#!/bin/sh\n" << cuerpo;
  std::filesystem::permissions(ruta, std::filesystem::perms::owner_all);
  return ruta.string();
}

std::vector<std::string> Nombres(bool entrada) {
  std::vector<std::string> n;
  for (const DispositivoAudio& d : DispositivosPortAudio(entrada)) n.push_back(d.nombre);
  return n;
}

// Runs the event loop until `hecho` (up to 20 s of real time).
template <typename F>
void Esperar(F hecho) {
  QElapsedTimer t;
  t.start();
  while (!hecho() && t.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// A timer keeps firing while the child searches: a slow child's answer
// becomes the lists when it comes, and a search asked for meanwhile waits
// for the same one; a stopped child is killed at the limit, and a child that
// does not start fails at once, both leaving the lists as they were.
TEST(DispositivosPortAudio, TheSearchInAChildLeavesTheEventLoopRunning) {
  int argc = 1;
  char nombre[] = "portaudio_test";
  char* argv[] = {nombre, nullptr};
  QCoreApplication app(argc, argv);
  const prueba::CarpetaTemporal dir("zirko-pa");
  const auto log = dir / "zirko.log";
  PonerArchivoRegistro(log.string());
  TerminarPortAudio();
  UsarListadorPortAudio(Listador(dir, "lento",
                                 "sleep 1\nprintf 'I\\t2\\tstand-in mic\\nO\\t2\\tstand-in speaker\\n'\n"
                                 "echo 'stand-in says hello' >&2\n"));
  // PortAudio's first look at the devices is fresh: nothing to wait for.
  EXPECT_TRUE(BuscarDispositivosPortAudio([] { ADD_FAILURE() << "nothing was waited for"; }));

  int tics = 0;
  QTimer reloj;
  QObject::connect(&reloj, &QTimer::timeout, [&] { ++tics; });
  reloj.start(10);
  int fines = 0, tics_al_fin = -1;
  std::vector<std::string> al_fin;
  ASSERT_FALSE(BuscarDispositivosPortAudio([&] {
    ++fines;
    tics_al_fin = tics;
    al_fin = Nombres(true);
  }));
  EXPECT_FALSE(BuscarDispositivosPortAudio([&] { ++fines; }));
  EXPECT_NE(Nombres(true), std::vector<std::string>{"stand-in mic"});  // not yet
  Esperar([&] { return fines == 2; });
  EXPECT_EQ(fines, 2);
  EXPECT_GT(tics_al_fin, 0) << "the event loop stood still while the child searched";
  EXPECT_EQ(al_fin, std::vector<std::string>{"stand-in mic"});
  EXPECT_EQ(Nombres(false), std::vector<std::string>{"stand-in speaker"});
  EXPECT_NE(prueba::LeerBytes(log.string()).find("stand-in says hello"), std::string::npos);

  struct Caso {
    const char* que;
    std::string listador;
    bool cuelga;  // ends only at the limit
  };
  const Caso casos[] = {
      {"stopped", Listador(dir, "parado", "kill -STOP $$\nprintf 'I\\t2\\tlate mic\\n'\n"), true},
      {"failing", Listador(dir, "falla", "printf 'I\\t2\\thalf mic\\n'\nexit 3\n"), false},
      {"missing", (dir / "no-such-program").string(), false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    UsarListadorPortAudio(c.listador, 300);
    fines = 0;
    tics = 0;
    tics_al_fin = -1;
    ASSERT_FALSE(BuscarDispositivosPortAudio([&] {
      ++fines;
      tics_al_fin = tics;
    }));
    Esperar([&] { return fines == 1; });
    EXPECT_EQ(fines, 1);
    if (c.cuelga) {
      EXPECT_GT(tics_al_fin, 0) << "the event loop stood still while the child hung";
    }
    EXPECT_EQ(Nombres(true), std::vector<std::string>{"stand-in mic"});
  }

  UsarListadorPortAudio("");
  TerminarPortAudio();
  PonerArchivoRegistro("");
}

}  // namespace
}  // namespace zirko
