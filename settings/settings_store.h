// The settings file of the program (sArchivoINI) and the active profile's
// section suffix (sSufijoUsuario). Readers take one snapshot of the file per
// reader procedure; writers gather their keys in a batch that reaches the
// file in one atomic replacement (temporary file, then rename), so a crash
// never leaves half a file. A settings file that is a symbolic link is
// written through to the file it names, in that file's folder. A write that fails changes nothing on disk, is
// shown to the user once, and the program goes on. Between EmpezarGrupo and
// TerminarGrupo the batches of several writers are gathered and reach the
// file in one replacement at the end (the unload's saves): readers in
// between see what was gathered, and a crash before the end leaves the file
// as it was. The store keeps the file
// as it last read or wrote it and reads it again only when the file on disk
// is another (its inode, size or times changed), so the many reader
// procedures of the start cost one reading of a large file, not one each.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "settings/ini_document.h"
#include "settings/secret_box.h"

namespace zirko {

class MessageBoxes;
class SettingsStore;

// The file as one reader procedure sees it.
class Instantanea {
 public:
  Instantanea(std::shared_ptr<const IniDocument> doc, bool legible, SecretBox* caja)
      : doc_(std::move(doc)), legible_(legible), caja_(caja) {}

  // The key's text cut to buffer - 1 characters; nullopt means "use the default".
  std::optional<std::string> Leer(std::string_view seccion, std::string_view clave, size_t buffer) const {
    return doc_->Leer(seccion, clave, buffer);
  }
  // A protected key: the clear text, cut to buffer - 1 characters.
  std::optional<std::string> LeerProtegido(std::string_view seccion, std::string_view clave,
                                           size_t buffer) const;
  // False when the file exists but could not be read; it then reads as empty.
  bool Legible() const { return legible_; }

 private:
  std::shared_ptr<const IniDocument> doc_;
  bool legible_;
  SecretBox* caja_;
};

// The keys of one writer procedure.
class Lote {
 public:
  // A missing value removes the key.
  void Poner(std::string_view seccion, std::string_view clave, std::optional<std::string_view> valor) {
    doc_.Escribir(seccion, clave, valor);
  }
  void PonerProtegido(std::string_view seccion, std::string_view clave, std::string_view claro);

 private:
  friend class SettingsStore;
  Lote(IniDocument doc, SecretBox* caja) : doc_(std::move(doc)), caja_(caja) {}
  IniDocument doc_;
  SecretBox* caja_;
  std::string error_;
};

class SettingsStore {
 public:
  // archivo_ini: sArchivoINI; archivo_clave: the key of the protected values.
  SettingsStore(std::string archivo_ini, std::string archivo_clave, MessageBoxes* cajas = nullptr);

  const std::string& ArchivoINI() const { return archivo_ini_; }
  const std::string& SufijoUsuario() const { return sufijo_; }
  void PonerSufijoUsuario(std::string sufijo) { sufijo_ = std::move(sufijo); }

  // A per-profile section: the base name followed by sSufijoUsuario.
  std::string Seccion(std::string_view base) const { return std::string(base) + sufijo_; }

  // Reads the file once. A missing file reads as empty.
  Instantanea Abrir() const;

  // Runs `escribir` on a batch made from the file as it is now and replaces
  // the file with the result. False (and reported once) when the file could
  // not be read or replaced; the file on disk is then unchanged.
  bool Escribir(const std::function<void(Lote&)>& escribir);

  // Gathers the writes from here to TerminarGrupo: each batch is applied to
  // the gathered document, and nothing reaches the file until TerminarGrupo
  // writes it in one replacement (none when no batch changed anything).
  // A batch that fails is reported and left out; the others still go.
  void EmpezarGrupo();
  // False (and reported once) when the gathered document could not be
  // written; the file on disk is then unchanged. Without a group: true.
  bool TerminarGrupo();
  bool EnGrupo() const { return en_grupo_; }

  // Removes the temporary files that a write cut short (a kill, a power
  // loss) left beside the settings file; only while this program holds the
  // file's lock. Returns how many were removed.
  int BorrarTemporalesHuerfanos();

  // Test hook: runs after the temporary file is complete, before the rename;
  // returning false makes the write fail there.
  std::function<bool(const std::string& temporal)> prueba_antes_de_renombrar;

 private:
  // What tells one file on disk from another: device, inode, size, times.
  struct Firma {
    uint64_t dispositivo = 0, inodo = 0, largo = 0;
    int64_t mtime_s = 0, mtime_ns = 0, ctime_s = 0, ctime_ns = 0;
    bool operator==(const Firma&) const = default;
  };
  enum class Lectura { Ok, NoExiste, Error };
  // The file as a document: the one kept when the file is still the one it
  // was made from, else read again (and kept when nothing changed it during
  // the read). A missing file is an empty document.
  std::shared_ptr<const IniDocument> Documento(Lectura& r, std::string& error) const;
  bool Fallo(const std::string& motivo);
  // Replaces the file with the document: a temporary file beside it, synced,
  // renamed over it, the folder synced.
  bool Reemplazar(IniDocument doc);

  std::string archivo_ini_;
  std::string sufijo_;
  mutable SecretBox caja_;
  MessageBoxes* cajas_;
  bool fallo_mostrado_ = false;
  mutable std::shared_ptr<const IniDocument> guardado_;
  mutable std::optional<Firma> firma_;
  // The group: the document the gathered batches made (null until the first
  // batch), and whether any of them changed it.
  bool en_grupo_ = false;
  std::shared_ptr<const IniDocument> grupo_;
  bool grupo_cambiado_ = false;
};

}  // namespace zirko
