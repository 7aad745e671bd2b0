// Serial ports as the rig setup window offers them: listed from the system
// and from the settings, shown by device path and numbered 1..N, saved by
// their stable /dev/serial/by-id name, compared by the device behind the name,
// and probed for use without ever being opened.
//
// Why no open: on Linux the first open of a serial device raises DTR and RTS,
// and a rig keyed through one of those lines would transmit. So a port counts
// as free when its device exists as a character device we may read and
// write, no live lock file names it (the UUCP-style LCK..<name> files that
// QSerialPort, minicom and most serial programs create in /var/lock, /run/lock
// or /tmp), and no other process we can see has it open (its
// /proc/<pid>/fd links). A process of another user that holds the device
// without a lock file is not seen; opening the port then fails, and the scan
// moves on.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zirko {

// The device behind a path, every symbolic link resolved; empty when the
// path does not exist.
std::string DispositivoReal(const std::string& ruta);

// "The same port": both paths lead to the same existing device; a path that
// does not exist equals only itself.
bool MismoPuerto(const std::string& a, const std::string& b);

// The path to keep in the settings: the link in `carpeta_por_id` that leads to
// the same device when there is one (it survives re-plugging in another
// order), else the path itself.
std::string RutaGuardada(const std::string& ruta, const std::string& carpeta_por_id = "/dev/serial/by-id");

// ExistePuerto: the path leads to a character device.
bool ExistePuerto(const std::string& ruta);

enum class EstadoPuerto {
  Libre,
  NoExiste,    // no such character device
  SinPermiso,  // we may not read and write it
  Ocupado,     // another process holds it
};

struct OpcionesSondeo {
  std::vector<std::string> carpetas_bloqueo = {"/var/lock", "/run/lock", "/var/spool/locks",
                                               "/var/spool/uucp", "/tmp", "/var/tmp"};
  std::string proc = "/proc";
  int pid_propio = 0;  // 0: this process; its own holds never count as "another process"
};

// Probes a port without opening it.
EstadoPuerto SondearPuerto(const std::string& ruta, const OpcionesSondeo& opciones = {});

// The name of the lock file of a device path: "LCK..ttyUSB0" for
// /dev/ttyUSB0, "LCK..pts_3" for /dev/pts/3.
std::string NombreBloqueo(const std::string& ruta);

// Who holds a port: the process that opened it or names it in a live lock
// file (its name from /proc/<pid>/comm).
struct DuenoPuerto {
  long pid = 0;
  std::string nombre;
};
// The process (other than this one) that holds the device, when we can see it.
std::optional<DuenoPuerto> QuienRetiene(const std::string& ruta, const OpcionesSondeo& opciones = {});
// "/dev/ttyUSB0: minicom (4242)", "?" for a name we cannot read.
std::string TextoDueno(const std::string& ruta, const DuenoPuerto& d);

// Which device a path leads to, where the system can tell, so that a port
// that went away is taken back only when the same device returns under its
// name: a USB adapter's vendor, product and serial number (its place on
// the bus when it has none), whatever node or by-id name it gets; for a
// pseudo-terminal, the process that holds its other end (a number freed by
// a rig bridge is handed to the next program that asks for one); for any
// other terminal, its device number. Empty when it cannot be told (no such
// character device, or a pseudo-terminal whose other end we cannot see).
struct RaizSistema {
  std::string sys = "/sys";
  std::string proc = "/proc";
};
std::string IdentidadPuerto(const std::string& ruta, const RaizSistema& raiz = {});
// The process, other than this one, that holds a pseudo-terminal's other
// end (the program behind it); none for other devices.
std::optional<DuenoPuerto> DuenoDelOtroExtremo(const std::string& ruta, const RaizSistema& raiz = {});

// Where the system's serial ports are looked for: the device folder (with
// serial/by-id below it) and the tty class folder that tells which ttyS
// entries have a UART behind them.
struct RaizPuertos {
  std::string dev = "/dev";
  std::string sys = "/sys/class/tty";
};

// A port as the lists offer it: the path that is opened and kept in the
// settings, and the text shown.
struct PuertoListado {
  std::string ruta;
  std::string nombre;
  bool operator==(const PuertoListado&) const = default;
};

// The serial ports the rig window lists, in this order: the path the user
// typed (tried first by the scan); the /dev/serial/by-id links, shown by
// their names; ttyUSB, then ttyACM, then the ttyS entries with a UART behind
// them, each in natural order (ttyS2 before ttyS10); then the paths of the
// settings. A path leading to a device already listed is left out, so a
// device behind a by-id link is listed once, under its link.
std::vector<PuertoListado> ListarPuertos(const std::string& escrito, const std::vector<std::string>& de_ajustes,
                                         const RaizPuertos& raiz = {});
// The paths of such a list, in its order.
std::vector<std::string> RutasDe(const std::vector<PuertoListado>& lista);

}  // namespace zirko
