// Runs a piece of a test in a child process of its own (to drop privileges,
// or to change its mount namespace without touching the test's).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace zirko::prueba {

// Runs `f` in a forked child and hands back the text it returned; `estado`
// receives the child's wait status (0: it ended normally after writing it
// all). The child ends with _exit, running no destructor of the parent's
// objects; it may _exit early itself with a code of its own.
inline std::string EnProcesoHijo(const std::function<std::string()>& f, int* estado = nullptr) {
  int tubo[2];
  if (::pipe(tubo) != 0) {
    if (estado) *estado = -1;
    return {};
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(tubo[0]);
    const std::string r = f();
    const ssize_t escrito = ::write(tubo[1], r.data(), r.size());
    ::_exit(escrito == static_cast<ssize_t>(r.size()) ? 0 : 3);
  }
  ::close(tubo[1]);
  std::string r;
  char buf[512];
  ssize_t n;
  while ((n = ::read(tubo[0], buf, sizeof buf)) > 0) r.append(buf, static_cast<size_t>(n));
  ::close(tubo[0]);
  int e = 0;
  ::waitpid(pid, &e, 0);
  if (estado) *estado = e;
  return r;
}

}  // namespace zirko::prueba
