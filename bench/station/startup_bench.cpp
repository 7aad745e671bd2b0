// Start-up time of the program: from launch (fork and exec) to the main
// window mapped on an X display, the median of several launches. Each run
// gets a fresh copy of the settings file; the program is ended once its
// window shows. Run through bench/station/startup.sh, which provides the
// display (Xvfb) and the sound server.
//
//   station_startup_bench PROGRAM SETTINGS.ini [RUNS]   (DISPLAY must be set)
//   station_startup_bench --other TITLE RUNS COMMAND [ARG ...]
// The second form times another program the same way, up to the map of its
// top-level window whose title starts with TITLE (to compare with it).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <poll.h>
#include <string>
#include <vector>

namespace {

using Reloj = std::chrono::steady_clock;

std::string Titulo(xcb_connection_t* c, xcb_window_t w) {
  xcb_get_property_cookie_t k = xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
  xcb_get_property_reply_t* r = xcb_get_property_reply(c, k, nullptr);
  if (!r) return {};
  std::string t(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
  free(r);
  return t;
}

// The peak resident memory (VmHWM) of a process, in KB; -1 when unknown.
long PicoKB(pid_t pid) {
  FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
  if (!f) return -1;
  char linea[256];
  long kb = -1;
  while (std::fgets(linea, sizeof linea, f))
    if (std::strncmp(linea, "VmHWM:", 6) == 0) kb = std::atol(linea + 6);
  std::fclose(f);
  return kb;
}

// The processor time (user + system, all threads) a process has used, in ms; -1 when unknown.
double CpuMs(pid_t pid) {
  FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
  if (!f) return -1;
  char linea[4096];
  const bool leida = std::fgets(linea, sizeof linea, f) != nullptr;
  std::fclose(f);
  // Fields 14 and 15 (utime, stime), counted after the name's closing parenthesis.
  const char* p = leida ? std::strrchr(linea, ')') : nullptr;
  if (!p) return -1;
  unsigned long utime = 0, stime = 0;
  if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2) return -1;
  return 1000.0 * static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The last run's peak memory and processor time up to the window shown.
long pico_kb = -1;
double cpu_ms = -1;

// The program and whatever it started (a process group of its own).
void Terminar(pid_t pid) {
  kill(-pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// Milliseconds from exec to the map of a top-level window titled "Zirko...";
// negative when the program ended or nothing showed within 20 s.
double UnaVez(xcb_connection_t* c, const std::vector<std::string>& orden, const std::string& titulo) {
  std::vector<char*> argv;
  for (const std::string& a : orden) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto t0 = Reloj::now();
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
  while (Reloj::now() - t0 < std::chrono::seconds(20)) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return -1;
    while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
      const bool mapa = (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
      const xcb_window_t w = mapa ? reinterpret_cast<xcb_map_notify_event_t*>(e)->window : 0;
      const bool encima = mapa && !reinterpret_cast<xcb_map_notify_event_t*>(e)->override_redirect;
      free(e);
      if (encima) {
        const auto t1 = Reloj::now();
        if (Titulo(c, w).rfind(titulo, 0) == 0) {
          pico_kb = PicoKB(pid);
          cpu_ms = CpuMs(pid);
          Terminar(pid);
          return std::chrono::duration<double, std::milli>(t1 - t0).count();
        }
      }
    }
    poll(&p, 1, 5);
  }
  Terminar(pid);
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool otro = argc > 1 && std::strcmp(argv[1], "--other") == 0;
  if (argc < 3 || (otro && argc < 5)) {
    std::fprintf(stderr, "usage: %s PROGRAM SETTINGS.ini [RUNS]\n       %s --other TITLE RUNS COMMAND [ARG ...]\n",
                 argv[0], argv[0]);
    return 2;
  }
  const int vueltas = otro ? std::max(1, std::atoi(argv[3])) : argc > 3 ? std::max(1, std::atoi(argv[3])) : 10;
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "no X display (DISPLAY=%s)\n", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
    return 1;
  }
  xcb_screen_t* pantalla = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const uint32_t mascara = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, pantalla->root, XCB_CW_EVENT_MASK, &mascara);
  xcb_flush(c);
  const std::string plantilla = otro ? "" : argv[2];
  const std::string ini = plantilla + ".run";
  const std::string titulo = otro ? argv[2] : "Zirko";
  std::vector<std::string> orden;
  if (otro) {
    for (int i = 4; i < argc; ++i) orden.emplace_back(argv[i]);
  } else {
    orden = {argv[1], "--no-gui-errors", "--config", ini};
  }
  std::vector<double> tiempos, cpus;
  for (int i = 0; i < vueltas; ++i) {
    if (!otro) std::filesystem::copy_file(plantilla, ini, std::filesystem::copy_options::overwrite_existing);
    const double ms = UnaVez(c, orden, titulo);
    if (ms < 0) {
      std::fprintf(stderr, "run %d: the main window did not show\n", i + 1);
      return 1;
    }
    std::printf("startup: run %d: %.1f ms, processor %.0f ms, peak memory %.1f MB\n", i + 1, ms, cpu_ms,
                pico_kb / 1024.0);
    tiempos.push_back(ms);
    cpus.push_back(cpu_ms);
  }
  auto Mediana = [](std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  };
  const size_t n = tiempos.size();
  const double mediana = Mediana(tiempos);
  std::printf("startup: processor time (user + system, all threads) up to the window, median: %.0f ms\n", Mediana(cpus));
  if (otro) {
    std::printf("startup: %s: launch to main window shown, median of %zu: %.1f ms (min %.1f, max %.1f)\n",
                titulo.c_str(), n, mediana, tiempos.front(), tiempos.back());
  } else {
    std::printf("startup: launch to main window shown, median of %zu: %.1f ms (min %.1f, max %.1f; target < 250 ms): %s\n",
                n, mediana, tiempos.front(), tiempos.back(), mediana < 250 ? "met" : "NOT met");
  }
  xcb_disconnect(c);
  return 0;
}
