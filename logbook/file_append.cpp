#include "logbook/file_append.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zirko {

namespace {

ResultadoAnadir PorErrno(int e) {
  switch (e) {
    case ENOENT: return ResultadoAnadir::NoExiste;
    case EACCES:
    case EPERM:
    case EROFS: return ResultadoAnadir::SoloLectura;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ResultadoAnadir::DiscoLleno;
    default: return ResultadoAnadir::Error;
  }
}

}  // namespace

ResultadoAnadir AnadirEntero(const std::string& ruta, const std::string& bytes) {
  int fd = ::open(ruta.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return PorErrno(errno);
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  const off_t antes = regular ? st.st_size : 0;
  // One write for the whole block; should the system take only part of it,
  // the rest follows, and on any error the part already in is cut off.
  int fallo = 0;
  size_t hecho = 0;
  while (hecho < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + hecho, bytes.size() - hecho);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      fallo = n < 0 ? errno : ENOSPC;
      break;
    }
    hecho += static_cast<size_t>(n);
  }
  if (fallo == 0 && regular && ::fdatasync(fd) != 0) fallo = errno;
  if (fallo != 0 && regular) {
    if (::ftruncate(fd, antes) == 0) ::fdatasync(fd);
  }
  if (::close(fd) != 0 && fallo == 0) fallo = errno;
  if (fallo == EINTR) fallo = EIO;
  return fallo == 0 ? ResultadoAnadir::Hecho : PorErrno(fallo);
}

}  // namespace zirko
