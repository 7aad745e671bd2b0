#include "remote/known_addresses.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "remote/server.h"
#include "settings/config_path.h"

namespace zirko {

namespace {
// Eight addresses of IPv6's longest form with their line ends need well
// under this.
constexpr size_t kMaximoBytes = 4096;
}  // namespace

std::vector<std::string> LeerDireccionesConocidas(const std::string& archivo, size_t maximo) {
  std::vector<std::string> direcciones;
  if (archivo.empty()) return direcciones;
  const int fd = ::open(archivo.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return direcciones;
  struct stat st {};
  std::string texto;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) <= kMaximoBytes) {
    char buf[kMaximoBytes + 1];
    size_t leidos = 0;
    for (;;) {
      const ssize_t n = ::read(fd, buf + leidos, sizeof buf - leidos);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      leidos += static_cast<size_t>(n);
      if (leidos == sizeof buf) break;
    }
    // A file that grew past the bound while it was read is no file of ours.
    if (leidos <= kMaximoBytes) texto.assign(buf, leidos);
  }
  ::close(fd);
  size_t desde = 0;
  while (desde < texto.size() && direcciones.size() < maximo) {
    size_t fin = texto.find('\n', desde);
    if (fin == std::string::npos) fin = texto.size();
    std::string linea = texto.substr(desde, fin - desde);
    desde = fin + 1;
    while (!linea.empty() && (linea.back() == '\r' || linea.back() == ' ' || linea.back() == '\t')) linea.pop_back();
    const size_t inicio = linea.find_first_not_of(" \t");
    const std::string d = ServidorRemoto::DireccionNormal(inicio == std::string::npos ? "" : linea.substr(inicio));
    if (!d.empty() && std::find(direcciones.begin(), direcciones.end(), d) == direcciones.end())
      direcciones.push_back(d);
  }
  return direcciones;
}

bool GuardarDireccionesConocidas(const std::string& archivo, const std::vector<std::string>& direcciones,
                                 std::string& error) {
  std::string texto;
  for (const std::string& d : direcciones) texto += d + "\n";
  // Replaced through a new file beside it: a link or a FIFO by the name is
  // replaced, not followed.
  if (ReemplazarArchivo(archivo, [&texto](const SumideroBytes& poner) { return poner(texto); }, error)) return true;
  error = archivo + ": " + error;
  return false;
}

}  // namespace zirko
