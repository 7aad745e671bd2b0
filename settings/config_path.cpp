/*
 * Turns arguments and environment variables into file paths, then creates folders, replaces files
 * and takes a lock at such paths. The resolvers look variables up through the LectorEntorno they
 * are given and leave the disk alone; an empty result stands for no path. ReemplazarArchivo and
 * InstanceLock both begin by creating the folder of their path. ComprobarCopiaUnica judges an
 * InstanceLock that has already been built, and that object must outlive the use of the settings
 * file, as its destructor gives the lock up.
 */
#include "settings/config_path.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/message_box.h"

namespace zirko {

namespace {

// An empty reader, an unset variable and an empty one all come back as an empty string, so callers
// test for a single case.
std::string Variable(const LectorEntorno& entorno, const char* nombre) {
  const char* v = entorno ? entorno(nombre) : nullptr;
  return v ? std::string(v) : std::string();
}

// An XDG base folder: the variable when it names an absolute path, else
// HOME followed by the fallback.
std::string CarpetaBase(const LectorEntorno& entorno, const char* variable, const char* bajo_home) {
  std::string v = Variable(entorno, variable);
  // A relative value is passed over as if unset, and HOME decides.
  if (!v.empty() && v[0] == '/') return v;
  std::string home = Variable(entorno, "HOME");
  if (home.empty()) return {};
  return home + "/" + bajo_home;
}

}  // namespace

LectorEntorno EntornoDelSistema() {
  return [](const char* n) -> const char* { return std::getenv(n); };
}

std::string ResolverArchivoINI(const std::vector<std::string>& argumentos, const LectorEntorno& entorno) {
  for (size_t i = 0; i < argumentos.size(); ++i) {
    const std::string& a = argumentos[i];
    // A "--config" in last place has no path after it and is skipped. The first match in the list
    // wins.
    if (a == "--config" && i + 1 < argumentos.size()) return argumentos[i + 1];
    // The prefix is 9 characters long: "--config=/tmp/a.ini" gives "/tmp/a.ini".
    if (a.rfind("--config=", 0) == 0) return a.substr(9);
  }
  std::string v = Variable(entorno, "ZIRKO_CONFIG");
  if (!v.empty()) return v;
  std::string base = CarpetaBase(entorno, "XDG_CONFIG_HOME", ".config");
  if (base.empty()) return {};
  return base + "/Zirko/Zirko.ini";
}

std::string ResolverArchivoClave(const LectorEntorno& entorno) {
  std::string v = Variable(entorno, "ZIRKO_KEY_FILE");
  if (!v.empty()) return v;
  std::string base = CarpetaBase(entorno, "XDG_DATA_HOME", ".local/share");
  if (base.empty()) return {};
  return base + "/zirko/key";
}

std::string ResolverArchivoRegistro(const LectorEntorno& entorno) {
  std::string v = Variable(entorno, "ZIRKO_LOG");
  if (!v.empty()) return v;
  std::string base = CarpetaBase(entorno, "XDG_STATE_HOME", ".local/state");
  if (base.empty()) return {};
  return base + "/zirko/zirko.log";
}

std::string ResolverArchivoQEL(const LectorEntorno& entorno) {
  std::string base = CarpetaBase(entorno, "XDG_CONFIG_HOME", ".config");
  if (base.empty()) return {};
  return base + "/QEL/QEL.ini";
}

// "/a/b" gives "/a", "/a" gives "/" and "a" gives ".". The results "/" and "." map to themselves,
// which ends the recursion in CrearCarpetaPrivada.
std::string CarpetaDe(const std::string& ruta) {
  size_t barra = ruta.find_last_of('/');
  if (barra == std::string::npos) return ".";
  if (barra == 0) return "/";
  return ruta.substr(0, barra);
}

bool CrearCarpetaPrivada(const std::string& carpeta) {
  if (carpeta.empty()) return false;
  struct stat st{};
  if (::stat(carpeta.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  std::string padre = CarpetaDe(carpeta);
  if (padre != carpeta && !CrearCarpetaPrivada(padre)) return false;
  if (::mkdir(carpeta.c_str(), 0700) == 0) return true;
  // Another process may have made the folder since the first stat; that counts as success if it is
  // a folder and not a file.
  return errno == EEXIST && ::stat(carpeta.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {
// One write may take just part of the bytes, so the rest is offered again; a signal before any
// byte went out means a retry.
bool EscribirTodo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}
}  // namespace

bool ReemplazarArchivo(const std::string& archivo, const std::function<bool(const SumideroBytes&)>& escribir,
                       std::string& error, const std::function<bool(const std::string&)>& antes_de_renombrar) {
  const std::string carpeta = CarpetaDe(archivo);
  if (!CrearCarpetaPrivada(carpeta)) {
    error = carpeta + ": " + std::strerror(errno);
    return false;
  }
  // The new file shares the target's folder so that the rename stays within one file system.
  // mkostemp fills in the X's in place, and from then on `temporal` holds the real name.
  std::string temporal = archivo + ".XXXXXX";
  const int fd = ::mkostemp(temporal.data(), O_CLOEXEC);  // mode 0600
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = escribir([fd](std::string_view b) { return EscribirTodo(fd, b); }) && ::fsync(fd) == 0;
  // errno is kept here because close and unlink may overwrite it before the message is built. A
  // failing close replaces it only when nothing failed earlier.
  int e = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    e = errno;
  }
  if (ok && antes_de_renombrar && !antes_de_renombrar(temporal)) {
    ::unlink(temporal.c_str());
    error = "the write was interrupted";
    return false;
  }
  if (ok && ::rename(temporal.c_str(), archivo.c_str()) != 0) {
    ok = false;
    e = errno;
  }
  if (!ok) {
    ::unlink(temporal.c_str());
    error = std::strerror(e);
    return false;
  }
  // The name already points to the new file, so a failure to open or flush the folder does not
  // turn the result into false.
  const int dir = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

// The lock sits on a file of its own: a lock on a file that ReemplazarArchivo replaces would stay
// with the old one, and a second copy could lock the new one.
InstanceLock::InstanceLock(const std::string& archivo_ini) {
  std::string ruta = archivo_ini + ".lock";
  CrearCarpetaPrivada(CarpetaDe(archivo_ini));
  // O_CLOEXEC matters for the lock too: a program started from here would otherwise inherit the
  // descriptor and keep the lock held after this copy ends.
  int fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    error_ = ruta + ": " + std::strerror(errno);
    return;
  }
  // LOCK_NB makes the call return at once. EWOULDBLOCK means that the lock is held elsewhere;
  // other errors leave otra_copia_ false.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    otra_copia_ = errno == EWOULDBLOCK;
    error_ = ruta + ": " + std::strerror(errno);
    ::close(fd);
    return;
  }
  fd_ = fd;
}

InstanceLock::~InstanceLock() {
  // Closing the descriptor releases the lock; the ".lock" file stays on disk for the next start.
  if (fd_ >= 0) ::close(fd_);
}

bool ComprobarCopiaUnica(const InstanceLock& bloqueo, const std::string& archivo_ini,
                         MessageBoxes& cajas) {
  if (!bloqueo.OtraCopia()) return true;
  cajas.Mostrar("Zirko is already running with the settings file " + archivo_ini +
                    ". Close it first, or start this copy with its own settings file (--config).",
                "Settings Error", Botones::Ok, Icono::Exclamacion);
  return false;
}

}  // namespace zirko
