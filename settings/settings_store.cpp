#include "settings/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/message_box.h"
#include "settings/config_path.h"

namespace zirko {

namespace {

enum class Lectura { Ok, NoExiste, Error };

Lectura LeerArchivo(const std::string& ruta, std::string& bytes, std::string& error) {
  int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return Lectura::NoExiste;
    error = std::strerror(errno);
    return Lectura::Error;
  }
  bytes.clear();
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      ::close(fd);
      return Lectura::Error;
    }
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return Lectura::Ok;
}

bool EscribirTodo(int fd, const std::string& bytes) {
  size_t hecho = 0;
  while (hecho < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + hecho, bytes.size() - hecho);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    hecho += static_cast<size_t>(n);
  }
  return true;
}

// The first characters of a clear text, as the read buffer cuts it.
std::string Cortar(const std::string& texto, size_t buffer) {
  IniDocument d;
  d.Escribir("s", "k", texto);
  return d.Leer("s", "k", buffer).value_or("");
}

}  // namespace

std::optional<std::string> Instantanea::LeerProtegido(std::string_view seccion, std::string_view clave,
                                                      size_t buffer) const {
  // The stored text is longer than the clear one; the limit applies to the clear text.
  auto guardado = doc_.Leer(seccion, clave, std::string::npos);
  if (!guardado) return std::nullopt;
  std::string claro = caja_ ? caja_->Desproteger(*guardado) : *guardado;
  std::string cortado = Cortar(claro, buffer);
  if (cortado.empty()) return std::nullopt;
  return cortado;
}

void Lote::PonerProtegido(std::string_view seccion, std::string_view clave, std::string_view claro) {
  if (claro.empty()) {
    doc_.Escribir(seccion, clave, std::string_view());
    return;
  }
  std::optional<std::string> protegido = caja_ ? caja_->Proteger(claro) : std::nullopt;
  if (!protegido) {
    // Never store a password in the clear: the whole batch fails instead.
    if (error_.empty()) error_ = caja_ ? caja_->Error() : "no key for protected values";
    return;
  }
  doc_.Escribir(seccion, clave, *protegido);
}

SettingsStore::SettingsStore(std::string archivo_ini, std::string archivo_clave, MessageBoxes* cajas)
    : archivo_ini_(std::move(archivo_ini)), caja_(std::move(archivo_clave)), cajas_(cajas) {}

Instantanea SettingsStore::Abrir() const {
  std::string bytes, error;
  Lectura r = LeerArchivo(archivo_ini_, bytes, error);
  if (r != Lectura::Ok) return Instantanea(IniDocument(), r == Lectura::NoExiste, &caja_);
  return Instantanea(IniDocument::Desde(bytes), true, &caja_);
}

bool SettingsStore::Fallo(const std::string& motivo) {
  if (cajas_ && !fallo_mostrado_) {
    cajas_->Mostrar("The settings could not be saved to " + archivo_ini_ + ": " + motivo +
                        ". The program goes on with the settings in use.",
                    "Settings Error", Botones::Ok, Icono::Exclamacion);
  }
  fallo_mostrado_ = true;
  return false;
}

bool SettingsStore::Escribir(const std::function<void(Lote&)>& escribir) {
  std::string antes, error;
  Lectura r = LeerArchivo(archivo_ini_, antes, error);
  // A file that exists but cannot be read is never replaced: its other lines would be lost.
  if (r == Lectura::Error) return Fallo(error);
  Lote lote(r == Lectura::Ok ? IniDocument::Desde(antes) : IniDocument(), &caja_);
  escribir(lote);
  if (!lote.error_.empty()) return Fallo(lote.error_);
  std::string despues = lote.doc_.Bytes();
  if (r == Lectura::Ok ? despues == antes : lote.doc_.Vacio()) return true;

  std::string carpeta = CarpetaDe(archivo_ini_);
  if (!CrearCarpetaPrivada(carpeta)) return Fallo(carpeta + ": " + std::strerror(errno));
  std::string temporal = archivo_ini_ + ".XXXXXX";
  int fd = ::mkstemp(temporal.data());  // mode 0600
  if (fd < 0) return Fallo(std::strerror(errno));
  bool ok = EscribirTodo(fd, despues) && ::fsync(fd) == 0;
  int errno_escritura = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    errno_escritura = errno;
  }
  if (!ok) {
    ::unlink(temporal.c_str());
    return Fallo(std::strerror(errno_escritura));
  }
  if (prueba_antes_de_renombrar && !prueba_antes_de_renombrar(temporal)) {
    ::unlink(temporal.c_str());
    return Fallo("the write was interrupted");
  }
  if (::rename(temporal.c_str(), archivo_ini_.c_str()) != 0) {
    int e = errno;
    ::unlink(temporal.c_str());
    return Fallo(std::strerror(e));
  }
  int dir = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  fallo_mostrado_ = false;
  return true;
}

}  // namespace zirko
