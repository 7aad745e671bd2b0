// Looking for sound devices: the libraries' own messages (ALSA, JACK) never
// reach the terminal but the program's log, and the devices are looked for
// once however often the lists are asked for.
#include "modem/qt/audio_portaudio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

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
  std::ifstream f(log);
  for (std::string l; std::getline(f, l);) EXPECT_NE(l.find(" PortAudio: "), std::string::npos) << l;
  std::printf("%zu input and %zu output devices; %zu lines of library messages in the log\n", entradas.size(),
              salidas.size(), tras_la_primera);
  PonerArchivoRegistro("");
}

}  // namespace
}  // namespace zirko
