#include "platform/program_log.h"
#include "tests/support/temp_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace zirko {
namespace {

// Standard error pointed at a pipe for the test's length, to see what
// reaches the terminal.
class TerminalPrueba {
 public:
  TerminalPrueba() {
    std::fflush(stderr);
    EXPECT_EQ(pipe2(tubo_, O_NONBLOCK), 0);
    original_ = dup(STDERR_FILENO);
    dup2(tubo_[1], STDERR_FILENO);
  }
  ~TerminalPrueba() {
    std::fflush(stderr);
    dup2(original_, STDERR_FILENO);
    close(original_);
    close(tubo_[0]);
    close(tubo_[1]);
  }
  std::string Leido() {
    std::fflush(stderr);
    std::string s;
    char buf[256];
    for (ssize_t n; (n = read(tubo_[0], buf, sizeof buf)) > 0;) s.append(buf, static_cast<size_t>(n));
    return s;
  }

 private:
  int tubo_[2] = {-1, -1};
  int original_ = -1;
};

TEST(ProgramLog, LibraryNoiseOnStandardErrorIsCapturedNotShown) {
  TerminalPrueba terminal;
  const std::string capturado = CapturarSalidaError([] {
    std::fprintf(stderr, "ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM cards.pcm.rear\n");
    const char crudo[] = "Cannot connect to server socket err = No such file or directory\n";
    EXPECT_GT(write(STDERR_FILENO, crudo, sizeof crudo - 1), 0);
    std::cerr << "jack server is not running" << std::endl;
  });
  EXPECT_EQ(terminal.Leido(), "");
  EXPECT_NE(capturado.find("Unknown PCM cards.pcm.rear"), std::string::npos);
  EXPECT_NE(capturado.find("Cannot connect to server socket"), std::string::npos);
  EXPECT_NE(capturado.find("jack server is not running"), std::string::npos);
  // Afterwards the terminal is the terminal again.
  std::fprintf(stderr, "own message\n");
  EXPECT_EQ(terminal.Leido(), "own message\n");
}

TEST(ProgramLog, LinesAreAppendedWithTheirOriginInAFolderMadeForThem) {
  const prueba::CarpetaTemporal dir("zirko-log");
  const std::string ruta = (dir / "state" / "zirko.log").string();
  PonerArchivoRegistro(ruta);
  Registrar("PortAudio", "first line\n\nsecond line\n");
  Registrar("PortAudio", "third");
  PonerArchivoRegistro("");
  Registrar("PortAudio", "not kept");
  std::ifstream f(ruta);
  std::vector<std::string> lineas;
  for (std::string l; std::getline(f, l);) lineas.push_back(l);
  ASSERT_EQ(lineas.size(), 3u);
  EXPECT_NE(lineas[0].find(" PortAudio: first line"), std::string::npos);
  EXPECT_EQ(lineas[0].size(), std::string("2027-01-01 00:00:00 PortAudio: first line").size());
  EXPECT_NE(lineas[1].find(" PortAudio: second line"), std::string::npos);
  EXPECT_NE(lineas[2].find(" PortAudio: third"), std::string::npos);
}

}  // namespace
}  // namespace zirko
