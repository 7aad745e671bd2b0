#include "settings/settings_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/message_box.h"
#include "settings/config_path.h"
#include "ui/language.h"

namespace zirko {

namespace {

// The file a path names: symbolic links followed to their end (a link to a
// link, relative links from their own folder). The path itself when it is
// not a link; the last target named when a link is dangling.
std::string Destino(const std::string& ruta) {
  std::string actual = ruta;
  for (int saltos = 0; saltos < 40; ++saltos) {
    struct stat st {};
    if (::lstat(actual.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return actual;
    std::string destino(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(actual.c_str(), destino.data(), destino.size());
    if (n <= 0 || static_cast<size_t>(n) >= destino.size()) return actual;
    destino.resize(static_cast<size_t>(n));
    if (destino.front() != '/') destino = CarpetaDe(actual) + "/" + destino;
    actual = destino;
  }
  return actual;
}

// mkstemp's names beside the file: its name, ".", six letters or digits.
bool EsTemporal(const std::string& nombre, const std::string& base) {
  if (nombre.size() != base.size() + 7 || nombre.compare(0, base.size(), base) != 0 || nombre[base.size()] != '.')
    return false;
  for (size_t i = base.size() + 1; i < nombre.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(nombre[i]))) return false;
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
  auto guardado = doc_->Leer(seccion, clave, std::string::npos);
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

std::shared_ptr<const IniDocument> SettingsStore::Documento(Lectura& r, std::string& error) const {
  auto DeStat = [](const struct stat& st) {
    Firma f;
    f.dispositivo = static_cast<uint64_t>(st.st_dev);
    f.inodo = static_cast<uint64_t>(st.st_ino);
    f.largo = static_cast<uint64_t>(st.st_size);
    f.mtime_s = st.st_mtim.tv_sec;
    f.mtime_ns = st.st_mtim.tv_nsec;
    f.ctime_s = st.st_ctim.tv_sec;
    f.ctime_ns = st.st_ctim.tv_nsec;
    return f;
  };
  int fd = ::open(archivo_ini_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    r = errno == ENOENT ? Lectura::NoExiste : Lectura::Error;
    if (r == Lectura::Error) error = std::strerror(errno);
    return std::make_shared<const IniDocument>();
  }
  struct stat antes {};
  const bool con_firma = ::fstat(fd, &antes) == 0;
  if (con_firma && guardado_ && firma_ && *firma_ == DeStat(antes)) {
    ::close(fd);
    r = Lectura::Ok;
    return guardado_;
  }
  std::string bytes;
  if (con_firma && antes.st_size > 0) bytes.reserve(static_cast<size_t>(antes.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      ::close(fd);
      r = Lectura::Error;
      return std::make_shared<const IniDocument>();
    }
    bytes.append(buf, static_cast<size_t>(n));
  }
  struct stat despues {};
  const bool igual = con_firma && ::fstat(fd, &despues) == 0 && DeStat(antes) == DeStat(despues);
  ::close(fd);
  r = Lectura::Ok;
  auto doc = std::make_shared<const IniDocument>(IniDocument::Desde(std::move(bytes)));
  guardado_ = igual ? doc : nullptr;
  if (igual) firma_ = DeStat(despues);
  return doc;
}

Instantanea SettingsStore::Abrir() const {
  if (grupo_) return Instantanea(grupo_, true, &caja_);
  Lectura r;
  std::string error;
  auto doc = Documento(r, error);
  return Instantanea(std::move(doc), r != Lectura::Error, &caja_);
}

int SettingsStore::BorrarTemporalesHuerfanos() {
  const std::string archivo = Destino(archivo_ini_);
  const std::string carpeta = CarpetaDe(archivo);
  const std::string base = archivo.substr(archivo.rfind('/') + 1);
  DIR* d = ::opendir(carpeta.c_str());
  if (!d) return 0;
  int borrados = 0;
  while (const dirent* e = ::readdir(d)) {
    const std::string nombre = e->d_name;
    if (!EsTemporal(nombre, base)) continue;
    const std::string ruta = carpeta + "/" + nombre;
    struct stat st {};
    if (::lstat(ruta.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(ruta.c_str()) == 0) ++borrados;
  }
  ::closedir(d);
  return borrados;
}

bool SettingsStore::Fallo(const std::string& motivo) {
  if (cajas_ && !fallo_mostrado_) {
    cajas_->Mostrar(TextoPrograma(TextoIdioma::AjustesNoGuardados, archivo_ini_ + ": " + motivo), "Settings Error",
                    Botones::Ok, Icono::Exclamacion);
  }
  fallo_mostrado_ = true;
  return false;
}

bool SettingsStore::Escribir(const std::function<void(Lote&)>& escribir) {
  std::shared_ptr<const IniDocument> antes = grupo_;
  if (!antes) {
    Lectura r;
    std::string error;
    antes = Documento(r, error);
    // A file that exists but cannot be read is never replaced: its other lines would be lost.
    if (r == Lectura::Error) return Fallo(error);
  }
  Lote lote(*antes, &caja_);
  escribir(lote);
  if (!lote.error_.empty()) return Fallo(lote.error_);
  if (en_grupo_) {
    grupo_cambiado_ = grupo_cambiado_ || lote.doc_.Cambiado();
    grupo_ = std::make_shared<const IniDocument>(std::move(lote.doc_));
    return true;
  }
  if (!lote.doc_.Cambiado()) return true;
  return Reemplazar(std::move(lote.doc_));
}

void SettingsStore::EmpezarGrupo() {
  en_grupo_ = true;
  grupo_.reset();
  grupo_cambiado_ = false;
}

bool SettingsStore::TerminarGrupo() {
  if (!en_grupo_) return true;
  en_grupo_ = false;
  std::shared_ptr<const IniDocument> doc = std::move(grupo_);
  grupo_.reset();
  if (!doc || !grupo_cambiado_) return true;
  return Reemplazar(*doc);
}

bool SettingsStore::Reemplazar(IniDocument doc) {
  // Through a symbolic link to the file it names, replaced in its own folder
  // so that the link stays a link.
  const std::string archivo = Destino(archivo_ini_);
  std::string error;
  if (!ReemplazarArchivo(
          archivo, [&doc](const SumideroBytes& poner) { return doc.Volcar(poner); }, error, prueba_antes_de_renombrar))
    return Fallo(error);
  fallo_mostrado_ = false;
  // What was written is what the next reader reads: the batch's document,
  // kept while the file stays the one just written.
  guardado_.reset();
  firma_.reset();
  struct stat st {};
  if (::stat(archivo_ini_.c_str(), &st) == 0 && static_cast<uint64_t>(st.st_size) == doc.Largo()) {
    doc.MarcarGuardado();
    guardado_ = std::make_shared<const IniDocument>(std::move(doc));
    firma_ = Firma{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<uint64_t>(st.st_size),
                   st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
  }
  return true;
}

}  // namespace zirko
