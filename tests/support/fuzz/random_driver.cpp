// Runs the fuzz target on deterministic random inputs where libFuzzer is not
// available: mutations of the seed files given as arguments, for the number
// of seconds in -max_total_time=N.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// Loads the files of each folder named on the command line as seeds, then until the time is up
// picks a seed, makes one to eight random edits, cuts the result to 4096 bytes and hands it to the
// target. The target's return value is ignored, so a failure shows by the process dying before the
// last line is printed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo);

int main(int argc, char** argv) {
  long segundos = 30;
  // The empty seed keeps the list from being empty, which the modulo in the loop relies on.
  std::vector<std::string> semillas{""};
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "-max_total_time=", 16) == 0) {
      // The prefix is 16 characters long; text that is not a number gives 0, and no input is run.
      segundos = std::atol(argv[i] + 16);
      continue;
    }
    if (argv[i][0] == '-' || !std::filesystem::is_directory(argv[i])) continue;
    for (const auto& e : std::filesystem::directory_iterator(argv[i])) {
      std::ifstream f(e.path(), std::ios::binary);
      std::ostringstream s;
      s << f.rdbuf();
      semillas.push_back(s.str());
    }
  }
  // The zero byte is built by count, since "\0" would convert to an empty string.
  const std::string piezas[] = {"[", "]", "=", "\r\n", "\n", "\r", "\"", "'", " ", std::string(1, '\0'),
                                "[Pantalla]", "Color=", "1e400", "-", ".", "\xC3\xB6", "\xF6", "enc1:",
                                "[User Profiles]", "NumeroUsuario=", "[Tarjeta Sonido]", "Entrada="};
  std::mt19937_64 azar(20261216);
  auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
  unsigned long ejecuciones = 0;
  while (std::chrono::steady_clock::now() < fin) {
    std::string s = semillas[azar() % semillas.size()];
    int cambios = 1 + static_cast<int>(azar() % 8);
    for (int c = 0; c < cambios; ++c) {
      // Runs from 0 to the size inclusive, so an insert can append; overwriting and erasing check
      // for the end.
      size_t pos = s.empty() ? 0 : azar() % (s.size() + 1);
      switch (azar() % 4) {
        case 0: s.insert(pos, piezas[azar() % std::size(piezas)]); break;
        case 1: if (!s.empty() && pos < s.size()) s[pos] = static_cast<char>(azar()); break;
        case 2: if (pos < s.size()) s.erase(pos, 1 + azar() % 8); break;
        default: s.insert(pos, 1, static_cast<char>(azar())); break;
      }
    }
    if (s.size() > 4096) s.resize(4096);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    ++ejecuciones;
  }
  std::printf("fuzz: %lu inputs without a fault\n", ejecuciones);
  return 0;
}
