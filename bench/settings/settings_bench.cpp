// The settings store on large settings files: a file of 1, 10 and 90 MB
// (sections of about 4.4 KB, as the 88 MB file of 20,000 sections that a
// user sent), the program's own sections at its end. For each size, in a
// child process of its own so that its peak memory is its own: the first
// reading, then what a start does through the store (a reader procedure of
// a few keys for each of the program's sections, many times over, and a
// few writer procedures that change a key or two), then the peak memory
// (VmHWM). Target: the 90 MB file's start within 5 s, time and memory
// growing with the file's size, not faster.
//
//   settings_bench [MB ...]   (default: 1 10 90)
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "settings/settings_store.h"

namespace {

using namespace zirko;
using Reloj = std::chrono::steady_clock;

double Ms(Reloj::time_point desde) { return std::chrono::duration<double, std::milli>(Reloj::now() - desde).count(); }

long PicoKB() {
  std::ifstream f("/proc/self/status");
  std::string linea;
  while (std::getline(f, linea))
    if (linea.rfind("VmHWM:", 0) == 0) return std::atol(linea.c_str() + 6);
  return -1;
}

// Sections of the program that a start reads, each with a few keys.
const char* const kSecciones[] = {"Operador", "Pantalla", "RIG", "Tarjeta Sonido", "Log", "EQSL", "HRDLog",
                                  "HAMLog", "Remote", "Beacon", "Alarmas", "Conmutadores", "Frecuencia",
                                  "User Profiles", "Direcciones", "VOACAP"};

// Written as it is made, so that no copy of it stays in this process.
void EscribirArchivo(const std::string& ruta, size_t megas) {
  const size_t objetivo = megas * 1000 * 1000;
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  size_t escrito = 0;
  for (size_t s = 0; escrito < objetivo; ++s) {
    std::string t = "[Extra " + std::to_string(s) + "]\r\n";
    for (int k = 0; k < 100; ++k)
      t += "Clave " + std::to_string(k) + "=valor de relleno " + std::to_string(s * 100 + k) + "\r\n";
    f << t;
    escrito += t.size();
  }
  for (const char* s : kSecciones) {
    f << "[" << s << "]\r\n";
    for (int k = 0; k < 20; ++k) f << "Key" << k << "=" << k << "\r\n";
  }
}

void Medir(size_t megas, const std::string& carpeta) {
  const std::string ini = carpeta + "/Zirko.ini";
  const long pico_antes = PicoKB();
  SettingsStore store(ini, carpeta + "/key");
  auto t0 = Reloj::now();
  store.Abrir();
  const double primera_ms = Ms(t0);

  // A start: each section's reader takes its own snapshot, some twice or
  // three times (the QSO window's, the remote settings'), and writes its
  // keys back when they changed.
  t0 = Reloj::now();
  size_t leidas = 0;
  for (int vuelta = 0; vuelta < 4; ++vuelta) {
    for (const char* s : kSecciones) {
      Instantanea a = store.Abrir();
      for (int k = 0; k < 20; ++k) leidas += a.Leer(s, "Key" + std::to_string(k), 256).has_value();
      leidas += a.Leer(s, "Missing", 256).has_value();
    }
  }
  for (int w = 0; w < 6; ++w) {
    store.Escribir([&](Lote& l) {
      l.Poner(kSecciones[w], "Key0", std::to_string(w + 100));
      l.Poner(kSecciones[w], "New" + std::to_string(w), "1");
    });
    Instantanea a = store.Abrir();
    leidas += a.Leer(kSecciones[w], "Key0", 256).has_value();
  }
  const double inicio_ms = Ms(t0);
  std::printf("settings: %3zu MB: first reading %7.1f ms; a start's %zu reads and 6 writes %8.1f ms; "
              "peak memory %6.1f MB (%.1f MB before the store)\n",
              megas, primera_ms, leidas, inicio_ms, PicoKB() / 1024.0, pico_antes / 1024.0);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<size_t> tamanos;
  for (int i = 1; i < argc; ++i) tamanos.push_back(static_cast<size_t>(std::atol(argv[i])));
  if (tamanos.empty()) tamanos = {1, 10, 90};
  char plantilla[] = "/tmp/zirko-settings-bench-XXXXXX";
  if (!mkdtemp(plantilla)) return 1;
  const std::string carpeta = plantilla;
  for (size_t megas : tamanos) {
    EscribirArchivo(carpeta + "/Zirko.ini", megas);
    const pid_t pid = fork();
    if (pid == 0) {
      Medir(megas, carpeta);
      _exit(0);
    }
    int estado = 0;
    waitpid(pid, &estado, 0);
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) std::fprintf(stderr, "settings: %zu MB failed\n", megas);
  }
  std::system(("rm -rf " + carpeta).c_str());
  return 0;
}
