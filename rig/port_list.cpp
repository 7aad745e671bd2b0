/*
 * Works out which serial ports exist, what they are called and whether another program holds them.
 * SondearPuerto runs its tests in turn: the device's existence, access to it, lock files that name
 * a live process, and last a walk through the proc folder for an open descriptor. Paths are
 * compared after DispositivoReal has resolved their links, so a by-id link and its /dev node count
 * as one port; ListarPuertos and RutaGuardada rest on the same rule. No state is kept between
 * calls.
 */
#include "rig/port_list.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace zirko {

namespace {

std::string LeerEnlace(const std::string& ruta) {
  char destino[PATH_MAX];
  // readlink writes no terminating zero, so the string is built from the returned length.
  ssize_t n = readlink(ruta.c_str(), destino, sizeof destino - 1);
  if (n <= 0) return {};
  return std::string(destino, static_cast<size_t>(n));
}

bool EsNumero(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ProcesoVivo(long pid) {
  // kill takes zero and negative numbers as process groups, so these, among them the -1 of
  // PidDeBloqueo, must not reach it; the upper limit keeps the cast to pid_t from cutting the
  // value.
  if (pid <= 0 || pid > INT_MAX) return false;
  // Signal 0 sends nothing and only tests for the process; EPERM means it exists but belongs to
  // another user.
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The PID a lock file names: ASCII digits (UUCP and QLockFile write them on
// the first line, possibly padded with blanks) or a binary int (old HDB locks).
long PidDeBloqueo(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) return -1;
  std::string contenido((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  size_t i = 0;
  while (i < contenido.size() && contenido[i] == ' ') ++i;
  // Blanks followed by 1234 and a line end give 1234, as strtol stops at the first non-digit.
  if (i < contenido.size() && std::isdigit(static_cast<unsigned char>(contenido[i]))) {
    return std::strtol(contenido.c_str() + i, nullptr, 10);
  }
  if (contenido.size() == sizeof(int)) {
    int pid = 0;
    std::copy(contenido.begin(), contenido.end(), reinterpret_cast<char*>(&pid));
    return pid;
  }
  return -1;
}

bool BloqueoVivo(const std::vector<std::string>& carpetas, const std::string& nombre, long propio) {
  for (const std::string& carpeta : carpetas) {
    long pid = PidDeBloqueo(carpeta + "/" + nombre);
    // A lock left by a dead process does not count, nor does one of our own.
    if (pid != propio && ProcesoVivo(pid)) return true;
  }
  return false;
}

bool AbiertoPorOtro(const std::string& proc, const std::string& dispositivo, long propio) {
  DIR* procesos = opendir(proc.c_str());
  if (!procesos) return false;
  bool encontrado = false;
  while (!encontrado) {
    dirent* p = readdir(procesos);
    if (!p) break;
    if (!EsNumero(p->d_name) || std::strtol(p->d_name, nullptr, 10) == propio) continue;
    const std::string carpeta_fd = proc + "/" + p->d_name + "/fd";
    DIR* fds = opendir(carpeta_fd.c_str());
    if (!fds) continue;  // another user's process, or gone
    while (dirent* fd = readdir(fds)) {
      if (!EsNumero(fd->d_name)) continue;
      // The proc links show resolved paths, so dispositivo must be resolved too; a by-id path
      // would not match.
      if (LeerEnlace(carpeta_fd + "/" + fd->d_name) == dispositivo) {
        encontrado = true;
        break;
      }
    }
    closedir(fds);
  }
  closedir(procesos);
  return encontrado;
}

// Natural order of paths: runs of digits compare by value.
bool OrdenNatural(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
      size_t fi = i, fj = j;
      while (fi < a.size() && std::isdigit(static_cast<unsigned char>(a[fi]))) ++fi;
      while (fj < b.size() && std::isdigit(static_cast<unsigned char>(b[fj]))) ++fj;
      std::string_view na(a.data() + i, fi - i), nb(b.data() + j, fj - j);
      while (na.size() > 1 && na.front() == '0') na.remove_prefix(1);
      while (nb.size() > 1 && nb.front() == '0') nb.remove_prefix(1);
      // With leading zeros gone, the longer run is the larger number, so no conversion can
      // overflow: in ttyUSB2 and ttyUSB10 the runs 2 and 10 have lengths 1 and 2, and ttyUSB2
      // comes first.
      if (na.size() != nb.size()) return na.size() < nb.size();
      if (na != nb) return na < nb;
      i = fi;
      j = fj;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  return a.size() - i < b.size() - j;
}

}  // namespace

std::string DispositivoReal(const std::string& ruta) {
  if (ruta.empty()) return {};
  char real[PATH_MAX];
  if (!realpath(ruta.c_str(), real)) return {};
  return real;
}

bool MismoPuerto(const std::string& a, const std::string& b) {
  const std::string ra = DispositivoReal(a), rb = DispositivoReal(b);
  // An unplugged port cannot be resolved, so the paths are then compared as written.
  if (ra.empty() || rb.empty()) return a == b;
  return ra == rb;
}

std::string RutaGuardada(const std::string& ruta, const std::string& carpeta_por_id) {
  const std::string real = DispositivoReal(ruta);
  if (real.empty()) return ruta;
  DIR* carpeta = opendir(carpeta_por_id.c_str());
  if (!carpeta) return ruta;
  std::vector<std::string> candidatos;
  while (dirent* e = readdir(carpeta)) {
    std::string nombre = e->d_name;
    if (nombre == "." || nombre == "..") continue;
    std::string enlace = carpeta_por_id + "/" + nombre;
    if (DispositivoReal(enlace) == real) candidatos.push_back(enlace);
  }
  closedir(carpeta);
  if (candidatos.empty()) return ruta;
  std::sort(candidatos.begin(), candidatos.end());  // the same choice on every run
  return candidatos.front();
}

bool ExistePuerto(const std::string& ruta) {
  struct stat st {};
  return !ruta.empty() && stat(ruta.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// /dev/ttyUSB0 gives LCK..ttyUSB0 and /dev/pts/3 gives LCK..pts_3; the slash must go, as the name
// is one file inside a lock folder.
std::string NombreBloqueo(const std::string& ruta) {
  std::string nombre = ruta;
  if (nombre.rfind("/dev/", 0) == 0) nombre.erase(0, 5);
  std::replace(nombre.begin(), nombre.end(), '/', '_');
  return "LCK.." + nombre;
}

EstadoPuerto SondearPuerto(const std::string& ruta, const OpcionesSondeo& opciones) {
  if (!ExistePuerto(ruta)) return EstadoPuerto::NoExiste;
  if (access(ruta.c_str(), R_OK | W_OK) != 0) return EstadoPuerto::SinPermiso;
  const long propio = opciones.pid_propio > 0 ? opciones.pid_propio : static_cast<long>(getpid());
  const std::string real = DispositivoReal(ruta);
  // Another program may have locked the port under its link's name, so both spellings are looked
  // up when they differ.
  if (BloqueoVivo(opciones.carpetas_bloqueo, NombreBloqueo(real), propio) ||
      (ruta != real && BloqueoVivo(opciones.carpetas_bloqueo, NombreBloqueo(ruta), propio))) {
    return EstadoPuerto::Ocupado;
  }
  if (AbiertoPorOtro(opciones.proc, real, propio)) return EstadoPuerto::Ocupado;
  return EstadoPuerto::Libre;
}

std::vector<std::string> ListarPuertos(std::vector<std::string> del_sistema,
                                       const std::vector<std::string>& de_ajustes) {
  std::sort(del_sistema.begin(), del_sistema.end(), OrdenNatural);
  std::vector<std::string> lista;
  std::vector<std::string> reales;
  auto anadir = [&](const std::string& ruta) {
    if (ruta.empty()) return;
    std::string real = DispositivoReal(ruta);
    // A saved port that is absent stands under its own path, so it stays in the list.
    if (real.empty()) real = ruta;
    if (std::find(reales.begin(), reales.end(), real) != reales.end()) return;
    reales.push_back(real);
    lista.push_back(ruta);
  };
  // The first spelling of a device wins, hence system ports before those of the settings.
  for (const std::string& r : del_sistema) anadir(r);
  for (const std::string& r : de_ajustes) anadir(r);
  return lista;
}

}  // namespace zirko
