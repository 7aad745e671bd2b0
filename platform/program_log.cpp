#include "platform/program_log.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace zirko {

namespace {
std::string& Ruta() {
  static std::string ruta;
  return ruta;
}
}  // namespace

void PonerArchivoRegistro(const std::string& ruta) { Ruta() = ruta; }

void Registrar(const std::string& origen, const std::string& texto) {
  const std::string& ruta = Ruta();
  if (ruta.empty() || texto.empty()) return;
  std::error_code e;
  const std::filesystem::path carpeta = std::filesystem::path(ruta).parent_path();
  if (!carpeta.empty()) std::filesystem::create_directories(carpeta, e);
  std::ofstream f(ruta, std::ios::app | std::ios::binary);
  if (!f) return;
  char hora[32] = "";
  const std::time_t t = std::time(nullptr);
  std::tm utc{};
  if (gmtime_r(&t, &utc)) std::strftime(hora, sizeof hora, "%Y-%m-%d %H:%M:%S", &utc);
  std::istringstream lineas(texto);
  std::string linea;
  while (std::getline(lineas, linea))
    if (!linea.empty()) f << hora << ' ' << origen << ": " << linea << '\n';
}

namespace {
int& Terminal() {
  static int fd = -1;
  return fd;
}
}  // namespace

void GuardarTerminal() {
  if (Terminal() < 0) Terminal() = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
}

void EscribirTerminal(const std::string& texto) {
  const int fd = Terminal() >= 0 ? Terminal() : STDERR_FILENO;
  const char* p = texto.data();
  size_t resto = texto.size();
  while (resto > 0) {
    const ssize_t n = ::write(fd, p, resto);
    if (n <= 0) return;
    p += n;
    resto -= static_cast<size_t>(n);
  }
}

std::string CapturarSalidaError(const std::function<void()>& f) {
  std::fflush(stderr);
  std::cerr.flush();
  const int archivo = memfd_create("zirko-stderr", MFD_CLOEXEC);
  const int original = archivo >= 0 ? dup(STDERR_FILENO) : -1;
  if (original < 0 || dup2(archivo, STDERR_FILENO) < 0) {
    if (original >= 0) close(original);
    if (archivo >= 0) close(archivo);
    f();  // nowhere else to send it
    return {};
  }
  f();
  std::fflush(stderr);
  std::cerr.flush();
  dup2(original, STDERR_FILENO);
  close(original);
  std::string texto;
  if (lseek(archivo, 0, SEEK_SET) == 0) {
    char buf[4096];
    for (ssize_t n; (n = read(archivo, buf, sizeof buf)) > 0;) texto.append(buf, static_cast<size_t>(n));
  }
  close(archivo);
  return texto;
}

}  // namespace zirko
