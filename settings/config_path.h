// Where the settings file and the key of its protected values live, and the
// lock that lets one running copy of the program own one settings file.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zirko {

// Looks up an environment variable; nullptr when unset. Tests pass their own.
using LectorEntorno = std::function<const char*(const char*)>;
LectorEntorno EntornoDelSistema();

// The settings file: "--config PATH" (or "--config=PATH") among the program's
// arguments, else $ZIRKO_CONFIG, else Zirko/Zirko.ini in $XDG_CONFIG_HOME,
// else in ~/.config. Empty when none of them can be formed (no HOME).
std::string ResolverArchivoINI(const std::vector<std::string>& argumentos, const LectorEntorno& entorno);

// The key file of the protected values: $ZIRKO_KEY_FILE, else zirko/key in
// $XDG_DATA_HOME, else in ~/.local/share.
std::string ResolverArchivoClave(const LectorEntorno& entorno);
// The program's log: ZIRKO_LOG, else $XDG_STATE_HOME/zirko/zirko.log
// ($HOME/.local/state when the variable is unset).
std::string ResolverArchivoRegistro(const LectorEntorno& entorno);

// The companion program QEL's settings file, whose rig calibration the rig
// settings read (never write): QEL/QEL.ini in $XDG_CONFIG_HOME, else in
// ~/.config. Empty when neither can be formed.
std::string ResolverArchivoQEL(const LectorEntorno& entorno);

// The folder part of a path ("." for a bare file name).
std::string CarpetaDe(const std::string& ruta);

// Creates a folder and its missing parents; the folders it creates get mode
// 0700. True when the folder exists afterwards.
bool CrearCarpetaPrivada(const std::string& carpeta);

// Replaces a file whole: what `escribir` hands its sink goes into a new file
// (mode 0600) beside it, which is flushed and renamed over the name, then
// the folder is flushed; a reader meets the old file or the new one, never
// a part. A link or a special file by that name is replaced, not followed.
// `antes_de_renombrar` (tests) may stop it with the new file written. On a
// failure the new file is removed and `error` says why.
using SumideroBytes = std::function<bool(std::string_view)>;
bool ReemplazarArchivo(const std::string& archivo, const std::function<bool(const SumideroBytes&)>& escribir,
                       std::string& error,
                       const std::function<bool(const std::string& temporal)>& antes_de_renombrar = {});

// Holds an exclusive lock on "<settings file>.lock" while it lives; the
// settings folder is created first when it is missing.
class InstanceLock {
 public:
  explicit InstanceLock(const std::string& archivo_ini);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // True when this copy holds the lock; false when another running copy
  // holds it (or the lock file cannot be opened: Error() says why).
  bool Obtenido() const { return fd_ >= 0; }
  bool OtraCopia() const { return otra_copia_; }
  const std::string& Error() const { return error_; }

 private:
  int fd_ = -1;
  bool otra_copia_ = false;
  std::string error_;
};

class MessageBoxes;

// The start's check that this copy may use the settings file: when another
// running copy holds its lock, says so ("Settings Error") and returns false,
// and the program ends. A lock that cannot be taken for another reason (a
// read-only folder) lets the program run.
bool ComprobarCopiaUnica(const InstanceLock& bloqueo, const std::string& archivo_ini,
                         MessageBoxes& cajas);

}  // namespace zirko
