// A child process that holds a serial device open, as another program
// (rigctld, flrig, a modem manager) would, until the object goes.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "rig/serial/port_list.h"

extern char** environ;

namespace zirko::prueba {

// A child process that holds `ruta` open (as its standard input) until stopped.
struct Poseedor {
  pid_t pid = -1;
  explicit Poseedor(const std::string& ruta) {
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 0, ruta.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK, 0);
    char sleep_[] = "sleep", treinta[] = "30";
    char* argv[] = {sleep_, treinta, nullptr};
    posix_spawnp(&pid, "sleep", &acciones, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&acciones);
    // Wait until the child has the device among its descriptors.
    for (int i = 0; i < 200; ++i) {
      std::error_code ec;
      const auto fd = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/fd/0", ec);
      if (fd == std::filesystem::path(DispositivoReal(ruta))) break;
      usleep(10'000);
    }
  }
  ~Poseedor() { Parar(); }
  // The device let go: the child ended.
  void Parar() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
};

}  // namespace zirko::prueba
