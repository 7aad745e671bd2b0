#include "station/install_check.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/message_box.h"

namespace zirko {

namespace fs = std::filesystem;

namespace {
// A regular file (through links): a folder, FIFO or device by the name is missing.
bool EsArchivo(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}
bool EsCarpeta(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}
std::string SinBarraFinal(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}
}  // namespace

RutasDatos RutasDelSistema() {
  RutasDatos r;
  if (const char* e = std::getenv("ZIRKO_DATA_DIR"); e && *e) r.entorno = e;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  r.junto_al_programa = ec ? std::string(".") : exe.parent_path().string();
  // <prefix>/bin/zirko finds its data in <prefix>/share/zirko, wherever the
  // package's tree was installed or unpacked.
  r.prefijo = (fs::path(r.junto_al_programa).parent_path() / "share" / "zirko").string();
  return r;
}

Instalacion LocalizarDatos(const RutasDatos& rutas) {
  std::vector<std::string> carpetas;
  if (rutas.entorno)
    carpetas.push_back(SinBarraFinal(*rutas.entorno));
  else
    carpetas = {SinBarraFinal(rutas.junto_al_programa), SinBarraFinal(rutas.prefijo)};

  Instalacion r;
  r.carpeta = carpetas.front();
  for (const std::string& c : carpetas) {
    if (EsArchivo(fs::path(c) / "cty.dat")) {
      r.carpeta = c;
      r.cty_dat = (fs::path(c) / "cty.dat").string();
      break;
    }
  }
  if (r.cty_dat.empty() && !rutas.entorno && EsArchivo(fs::path(rutas.sistema_cty) / "cty.dat"))
    r.cty_dat = (fs::path(rutas.sistema_cty) / "cty.dat").string();
  r.seguir = !r.cty_dat.empty();

  for (const std::string& c : carpetas) {
    if (EsCarpeta(fs::path(c) / "Flags")) {
      r.flags = (fs::path(c) / "Flags").string();
      break;
    }
  }
  return r;
}

Instalacion ComprobarInstalacion(const RutasDatos& rutas, MessageBoxes& cajas, bool cty_legible) {
  Instalacion r = LocalizarDatos(rutas);
  // A file by the name that is no country file is as good as none: the box
  // names the file found.
  const bool ilegible = r.seguir && !cty_legible;
  if (ilegible) r.seguir = false;
  // Each message names the Debian package that brings the missing file.
  if (!r.seguir) {
    // Without an override the country file is the one of hamradio-files.
    const std::string carpeta = ilegible       ? fs::path(r.cty_dat).parent_path().string()
                                : rutas.entorno ? r.carpeta
                                                : SinBarraFinal(rutas.sistema_cty);
    cajas.Mostrar("File " + carpeta + "/cty.dat not found. Install the package 'hamradio-files'", "File not found",
                  Botones::Ok, Icono::Exclamacion);
    return r;
  }
  if (r.flags.empty()) {
    cajas.Mostrar("'Flags' Directory not found. Install the package 'zirko'", "Folder not found", Botones::Ok,
                  Icono::Exclamacion);
  } else if (!EsArchivo(fs::path(r.flags) / "Rodudiri.ico")) {
    cajas.Mostrar(
        "Some Flags have been included in this version. Please, copy the Flag Folder again or reinstall the "
        "package 'zirko'",
        "Flag not found", Botones::Ok, Icono::Exclamacion);
  }
  return r;
}

}  // namespace zirko
