/*
 * Works out which device and which process stand behind a port path, from the file system, /proc
 * and /sys. Paths are first resolved, so that a link and the plain name of one device compare
 * equal. The probe goes from existence to access rights to holders, sought in lock files and then
 * among open descriptors. Identity splits on the major number: pseudo-terminals lead to the
 * processes at the master end, other devices to a USB parent or their number. Nothing is kept
 * between calls, so an answer holds for the moment it was taken.
 */
#include "rig/serial/port_list.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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
  // readlink adds no terminator; the string is built from the returned length.
  ssize_t n = readlink(ruta.c_str(), destino, sizeof destino - 1);
  if (n <= 0) return {};
  return std::string(destino, static_cast<size_t>(n));
}

bool EsNumero(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ProcesoVivo(long pid) {
  // Zero and negative numbers would address process groups in kill, and a value above INT_MAX
  // would change in the cast to pid_t.
  if (pid <= 0 || pid > INT_MAX) return false;
  // Signal 0 delivers nothing and just checks the target; EPERM means that the process exists but
  // belongs to someone else.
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

// The live process (not `propio`) that a lock file of the device names; 0 none.
long PidBloqueo(const std::vector<std::string>& carpetas, const std::string& nombre, long propio) {
  for (const std::string& carpeta : carpetas) {
    long pid = PidDeBloqueo(carpeta + "/" + nombre);
    // A missing or unreadable file gives -1, which ProcesoVivo rejects; a lock left by a dead
    // process is passed over in the same way, and the search goes on to the next folder.
    if (pid != propio && ProcesoVivo(pid)) return pid;
  }
  return 0;
}

// The process (not `propio`) that we can see holding the device open; 0 none.
long PidConAbierto(const std::string& proc, const std::string& dispositivo, long propio) {
  DIR* procesos = opendir(proc.c_str());
  if (!procesos) return 0;
  long encontrado = 0;
  while (!encontrado) {
    dirent* p = readdir(procesos);
    if (!p) break;
    if (!EsNumero(p->d_name)) continue;
    const long pid = std::strtol(p->d_name, nullptr, 10);
    if (pid == propio) continue;
    const std::string carpeta_fd = proc + "/" + p->d_name + "/fd";
    DIR* fds = opendir(carpeta_fd.c_str());
    if (!fds) continue;  // another user's process, or gone
    while (dirent* fd = readdir(fds)) {
      if (!EsNumero(fd->d_name)) continue;
      // The link text is compared as it stands, so `dispositivo` must be the resolved path, not a
      // by-id link.
      if (LeerEnlace(carpeta_fd + "/" + fd->d_name) == dispositivo) {
        encontrado = pid;
        break;
      }
    }
    closedir(fds);
  }
  closedir(procesos);
  return encontrado;
}

// Lock files are asked first, and /proc is scanned when none names a live process. Another program
// may have locked the port under the link it was given, so both names are tried: the resolved one,
// such as LCK..ttyUSB0, and that of the path as passed in. Returns 0 when no holder is seen.
long PidQueRetiene(const std::string& ruta, const OpcionesSondeo& opciones) {
  const long propio = opciones.pid_propio > 0 ? opciones.pid_propio : static_cast<long>(getpid());
  const std::string real = DispositivoReal(ruta);
  if (long pid = PidBloqueo(opciones.carpetas_bloqueo, NombreBloqueo(real), propio)) return pid;
  if (ruta != real) {
    if (long pid = PidBloqueo(opciones.carpetas_bloqueo, NombreBloqueo(ruta), propio)) return pid;
  }
  return PidConAbierto(opciones.proc, real, propio);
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
      // With leading zeros gone, the longer run is the larger number, so no conversion is needed
      // and long runs cannot overflow: in ttyS2 and ttyS10, one digit against two puts ttyS2
      // first.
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
  // At least one name is used up here, so the one with less left goes first: ttyS before ttyS1.
  // Equal names give false, as std::sort requires.
  return a.size() - i < b.size() - j;
}

}  // namespace

std::string DispositivoReal(const std::string& ruta) {
  if (ruta.empty()) return {};
  char real[PATH_MAX];
  // realpath also fails on a link whose target is gone, so a dangling link counts as not existing.
  if (!realpath(ruta.c_str(), real)) return {};
  return real;
}

bool MismoPuerto(const std::string& a, const std::string& b) {
  const std::string ra = DispositivoReal(a), rb = DispositivoReal(b);
  if (ra.empty() || rb.empty()) return a == b;
  return ra == rb;
}

// Resolves each link in the folder and keeps those that reach the same device. The path comes back
// unchanged when it does not exist, when the folder cannot be read, or when no link matches.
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
  // stat follows links, so a by-id link to a terminal passes, while a plain file or a folder does
  // not.
  return !ruta.empty() && stat(ruta.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

std::string NombreBloqueo(const std::string& ruta) {
  std::string nombre = ruta;
  // A prefix test: rfind from position 0 can match at the start alone. What remains has its
  // slashes replaced, so /dev/serial/by-id/x becomes LCK..serial_by-id_x.
  if (nombre.rfind("/dev/", 0) == 0) nombre.erase(0, 5);
  std::replace(nombre.begin(), nombre.end(), '/', '_');
  return "LCK.." + nombre;
}

EstadoPuerto SondearPuerto(const std::string& ruta, const OpcionesSondeo& opciones) {
  if (!ExistePuerto(ruta)) return EstadoPuerto::NoExiste;
  // Rights are checked before holders, so a port we may not use is SinPermiso even while another
  // process holds it.
  if (access(ruta.c_str(), R_OK | W_OK) != 0) return EstadoPuerto::SinPermiso;
  return PidQueRetiene(ruta, opciones) ? EstadoPuerto::Ocupado : EstadoPuerto::Libre;
}

std::optional<DuenoPuerto> QuienRetiene(const std::string& ruta, const OpcionesSondeo& opciones) {
  if (!ExistePuerto(ruta)) return std::nullopt;
  const long pid = PidQueRetiene(ruta, opciones);
  if (!pid) return std::nullopt;
  DuenoPuerto d{pid, {}};
  std::ifstream comm(opciones.proc + "/" + std::to_string(pid) + "/comm");
  // If the process has ended or its name cannot be read, nombre stays empty and the pid is still
  // returned.
  std::getline(comm, d.nombre);
  return d;
}

namespace {

// A file that is missing or cannot be read gives an empty line, which the callers take as "not
// there".
std::string LeerLinea(const std::string& ruta) {
  std::ifstream f(ruta);
  std::string linea;
  std::getline(f, linea);
  return linea;
}

// Pseudo-terminal slaves: majors 136..143, 256 minors each.
constexpr unsigned kMayorPtsPrimero = 136, kMayoresPts = 8;

// The processes holding the master of pseudo-terminal `indice`, seen through
// their descriptors of the multiplexer and the index it reports for each.
std::vector<long> DuenosMaestro(const std::string& proc, unsigned indice) {
  std::vector<long> duenos;
  DIR* procesos = opendir(proc.c_str());
  if (!procesos) return duenos;
  // Compared with the whole line, so index 1 does not match a line for index 12.
  const std::string buscado = "tty-index:\t" + std::to_string(indice);
  while (dirent* p = readdir(procesos)) {
    if (!EsNumero(p->d_name)) continue;
    const std::string carpeta = proc + "/" + p->d_name;
    DIR* fds = opendir((carpeta + "/fd").c_str());
    if (!fds) continue;
    bool tiene = false;
    while (dirent* fd = readdir(fds)) {
      // After a match the remaining entries are read but no longer examined.
      if (tiene || !EsNumero(fd->d_name)) continue;
      const std::string enlace = LeerEnlace(carpeta + "/fd/" + fd->d_name);
      if (enlace != "/dev/ptmx" && enlace != "/dev/pts/ptmx") continue;
      std::ifstream info(carpeta + "/fdinfo/" + fd->d_name);
      for (std::string linea; std::getline(info, linea);)
        if (linea == buscado) tiene = true;
    }
    closedir(fds);
    if (tiene) duenos.push_back(std::strtol(p->d_name, nullptr, 10));
  }
  closedir(procesos);
  // readdir promises no order; sorting keeps the identity text the same from one call to the next.
  std::sort(duenos.begin(), duenos.end());
  return duenos;
}

// A process as itself: its number and the time it started (a number the
// system hands out again names another process).
std::string Proceso(const std::string& proc, long pid) {
  const std::string stat = LeerLinea(proc + "/" + std::to_string(pid) + "/stat");
  // The name in parentheses may itself hold spaces or parentheses, so fields are counted from the
  // last one.
  const size_t cierre = stat.rfind(')');
  if (cierre == std::string::npos) return {};
  // Fields after the name: state is the 3rd, the start time the 22nd.
  size_t i = cierre + 1;
  // Starts at the space before field 3 and moves one space per round; the 19 rounds end at the
  // space before field 22. A line that is too short ends in npos and gives an empty result.
  for (int campo = 3; campo < 22 && i != std::string::npos; ++campo) i = stat.find(' ', i + 1);
  if (i == std::string::npos) return {};
  return std::to_string(pid) + "@" + stat.substr(i + 1, stat.find(' ', i + 1) - i - 1);
}

// The USB device a character device belongs to: the first folder above its
// sysfs node that names a vendor and product.
std::string IdentidadUSB(const std::string& sys, unsigned mayor, unsigned menor) {
  // The major:minor entry is a link into the device tree; resolving it gives the real folder, from
  // which the parents can be climbed.
  const std::string nodo = DispositivoReal(sys + "/dev/char/" + std::to_string(mayor) + ":" + std::to_string(menor));
  if (nodo.empty()) return {};
  // Each pass drops the last folder of the path, and the climb ends once the path is no longer
  // than `sys`.
  for (std::string d = nodo; d.size() > sys.size() && d.find('/') != std::string::npos; d = d.substr(0, d.rfind('/'))) {
    const std::string vendedor = LeerLinea(d + "/idVendor"), producto = LeerLinea(d + "/idProduct");
    if (vendedor.empty() || producto.empty()) continue;
    std::string serie = LeerLinea(d + "/serial");
    if (serie.empty()) serie = "at " + d.substr(d.rfind('/') + 1);
    // The interface the tty hangs off: an adapter with several ports.
    const std::string interfaz = nodo.size() > d.size() ? nodo.substr(d.size() + 1, nodo.find('/', d.size() + 1) - d.size() - 1) : "";
    // For a node under .../1-2/1-2:1.0/ttyUSB0, with the ids in folder 1-2 and no serial number,
    // this gives "usb 16c0:05dc at 1-2 1-2:1.0".
    return "usb " + vendedor + ":" + producto + " " + serie + " " + interfaz;
  }
  return {};
}

}  // namespace

std::string IdentidadPuerto(const std::string& ruta, const RaizSistema& raiz) {
  struct stat st {};
  const std::string real = DispositivoReal(ruta);
  if (real.empty() || stat(real.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return {};
  const unsigned mayor = major(st.st_rdev), menor = minor(st.st_rdev);
  if (mayor >= kMayorPtsPrimero && mayor < kMayorPtsPrimero + kMayoresPts) {
    // The index runs on across the majors: major 137, minor 4 is (137 - 136) * 256 + 4 = 260.
    const std::vector<long> duenos = DuenosMaestro(raiz.proc, (mayor - kMayorPtsPrimero) * 256 + menor);
    std::string id;
    for (long pid : duenos) {
      const std::string p = Proceso(raiz.proc, pid);
      // A process that ended since the scan has no stat line left and is skipped. If none remains,
      // the identity is empty, which means that it cannot be told.
      if (p.empty()) continue;
      id += (id.empty() ? "pty held by " : ",") + p;
    }
    return id;
  }
  if (std::string usb = IdentidadUSB(raiz.sys, mayor, menor); !usb.empty()) return usb;
  return "char " + std::to_string(mayor) + ":" + std::to_string(menor);
}

std::optional<DuenoPuerto> DuenoDelOtroExtremo(const std::string& ruta, const RaizSistema& raiz) {
  struct stat st {};
  const std::string real = DispositivoReal(ruta);
  if (real.empty() || stat(real.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return std::nullopt;
  const unsigned mayor = major(st.st_rdev), menor = minor(st.st_rdev);
  if (mayor < kMayorPtsPrimero || mayor >= kMayorPtsPrimero + kMayoresPts) return std::nullopt;
  // The numbers come in ascending order, so with several holders the lowest one other than this
  // process is named.
  for (long pid : DuenosMaestro(raiz.proc, (mayor - kMayorPtsPrimero) * 256 + menor)) {
    if (pid == static_cast<long>(getpid())) continue;
    return DuenoPuerto{pid, LeerLinea(raiz.proc + "/" + std::to_string(pid) + "/comm")};
  }
  return std::nullopt;
}

namespace {

// Names come in the order readdir gives them, so callers sort where order matters; a folder that
// cannot be opened gives an empty list.
std::vector<std::string> Entradas(const std::string& carpeta) {
  std::vector<std::string> nombres;
  DIR* d = opendir(carpeta.c_str());
  if (!d) return nombres;
  while (dirent* e = readdir(d)) {
    const std::string n = e->d_name;
    if (n != "." && n != "..") nombres.push_back(n);
  }
  closedir(d);
  return nombres;
}

// ttyS<n> has a UART behind it: its class entry has a device and a port type
// other than 0 (the kernel makes every ttyS entry, present or not).
bool UARTPresente(const std::string& sys, const std::string& nombre) {
  struct stat st {};
  const std::string clase = sys + "/" + nombre;
  if (stat((clase + "/device").c_str(), &st) != 0) return false;
  std::ifstream tipo(clase + "/type");
  // Without a readable type file, the device entry alone is enough to count the port as present.
  if (!tipo) return true;
  int t = 0;
  return (tipo >> t) && t != 0;
}

bool Numerado(const std::string& nombre, std::string_view prefijo) {
  // At least one digit and nothing else may follow the prefix: ttyS0 passes, ttyS and ttySAC0 do
  // not.
  return nombre.size() > prefijo.size() && nombre.compare(0, prefijo.size(), prefijo) == 0 &&
         EsNumero(std::string_view(nombre).substr(prefijo.size()));
}

}  // namespace

std::vector<PuertoListado> ListarPuertos(const std::string& escrito, const std::vector<std::string>& de_ajustes,
                                         const RaizPuertos& raiz) {
  std::vector<PuertoListado> lista;
  std::vector<std::string> reales;
  // The first path to reach a device keeps its place and text, and later ones are dropped. The
  // order of the calls below therefore decides which name is shown: moving the by-id links after
  // the plain devices would list those devices as ttyUSB0 and the like.
  auto anadir = [&](const std::string& ruta, const std::string& nombre) {
    if (ruta.empty()) return;
    std::string real = DispositivoReal(ruta);
    // A path that does not exist stands for itself, so a typed or saved port that is unplugged
    // stays in the list.
    if (real.empty()) real = ruta;
    if (std::find(reales.begin(), reales.end(), real) != reales.end()) return;
    reales.push_back(real);
    lista.push_back({ruta, nombre});
  };
  anadir(escrito, escrito);

  const std::string por_id = raiz.dev + "/serial/by-id";
  std::vector<std::string> enlaces = Entradas(por_id);
  std::sort(enlaces.begin(), enlaces.end(), OrdenNatural);
  for (const std::string& n : enlaces) {
    const std::string ruta = por_id + "/" + n;
    const std::string real = DispositivoReal(ruta);
    if (real.empty()) continue;  // a link left behind by a device that is gone
    // The device's short name follows the link's, as in "name (ttyUSB0)".
    anadir(ruta, n + " (" + real.substr(real.rfind('/') + 1) + ")");
  }

  const std::vector<std::string> dispositivos = Entradas(raiz.dev);
  for (std::string_view prefijo : {"ttyUSB", "ttyACM", "ttyS"}) {
    std::vector<std::string> nombres;
    for (const std::string& n : dispositivos) {
      if (!Numerado(n, prefijo)) continue;
      // Only ttyS names need the UART check; entries of the other two prefixes are taken as found.
      if (prefijo == "ttyS" && !UARTPresente(raiz.sys, n)) continue;
      nombres.push_back(n);
    }
    std::sort(nombres.begin(), nombres.end(), OrdenNatural);
    for (const std::string& n : nombres) anadir(raiz.dev + "/" + n, raiz.dev + "/" + n);
  }
  for (const std::string& r : de_ajustes) anadir(r, r);
  return lista;
}

std::vector<std::string> RutasDe(const std::vector<PuertoListado>& lista) {
  std::vector<std::string> rutas;
  rutas.reserve(lista.size());
  for (const PuertoListado& p : lista) rutas.push_back(p.ruta);
  return rutas;
}

std::string TextoDueno(const std::string& ruta, const DuenoPuerto& d) {
  return ruta + ": " + (d.nombre.empty() ? "?" : d.nombre) + " (" + std::to_string(d.pid) + ")";
}

}  // namespace zirko
