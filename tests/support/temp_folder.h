// A private temporary folder for one test (or one fixture), made empty under
// the system's temporary folder with a unique name and removed with
// everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string>

namespace zirko::prueba {

class CarpetaTemporal {
 public:
  // <tmp>/<nombre>-XXXXXX
  explicit CarpetaTemporal(const std::string& nombre = "zirko");
  ~CarpetaTemporal();
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

  std::filesystem::path operator/(const std::string& nombre) const { return ruta_ / nombre; }
  const std::filesystem::path& path() const { return ruta_; }
  operator const std::filesystem::path&() const { return ruta_; }
  std::string string() const { return ruta_.string(); }
  std::string Ruta() const { return ruta_.string(); }

 private:
  std::filesystem::path ruta_;
};

// The whole content of a file, as bytes (empty when it cannot be read).
std::string LeerBytes(const std::string& ruta);
// Writes `bytes` as the file's whole content.
void EscribirBytes(const std::string& ruta, const std::string& bytes);

}  // namespace zirko::prueba
