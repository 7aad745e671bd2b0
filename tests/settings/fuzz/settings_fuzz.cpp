// Fuzz target over the settings store and the readers: any bytes as a
// settings file must read without a crash, give values inside every
// target's range, and survive being written back and read again unchanged.
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/cp1252.h"
#include "platform/numbers.h"
#include "settings/configuration.h"
#include "tests/settings/station_fixture.h"

namespace {

using namespace zirko;

void Exigir(bool condicion, const char* que) {
  if (!condicion) {
    std::fprintf(stderr, "settings fuzz: %s\n", que);
    std::abort();
  }
}

const std::string& Carpeta() {
  static const std::string carpeta = [] {
    std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string plantilla = base + "/zirko-fuzz-XXXXXX";
    Exigir(mkdtemp(plantilla.data()) != nullptr, "no temporary folder");
    // The exit handler outlives this string: it keeps its own copy.
    static char copia[512];
    std::snprintf(copia, sizeof copia, "%s", plantilla.c_str());
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(copia, ec);
    });
    return plantilla;
  }();
  return carpeta;
}

// The start's reads, plus the levels and protected keys, on any file.
struct Lectura {
  Lectura() : e(Carpeta() + "/Zirko.ini", Carpeta() + "/key") {}
  void Leer() {
    e.Arrancar();
    rx = tx = -1;
    e.config.LeerVolumenAF(rx);
    e.config.LeerVolumenTX(tx);
    Instantanea a = e.store.Abrir();
    for (const char* k : {"Password", "Password1 Servidor", "Password Cliente"})
      protegidas[k] = a.LeerProtegido("Remote", k, 20).value_or("");
    // As the start does: the profile's last frequency goes on the dial.
    e.principal.EscribirDial(e.config.sUltimaFrecuencia());
  }
  void Guardar() {
    e.GuardarTodo();
    if (rx >= 0) e.config.GuardarVolumenAF(rx);
    if (tx >= 0) e.config.GuardarVolumenTX(tx);
    e.store.Escribir([&](Lote& l) {
      for (auto& [k, v] : protegidas) l.PonerProtegido("Remote", k, v);
    });
  }
  void Comprobar() const {
    Exigir(e.principal.colour >= 1 && e.principal.colour <= 7, "Color");
    Exigir(e.principal.resolucion >= 1 && e.principal.resolucion <= 2, "Resolucion");
    Exigir(e.principal.idioma >= 1 && e.principal.idioma <= 15, "Idioma");
    Exigir(e.principal.color_waterfall >= 1 && e.principal.color_waterfall <= 2, "TipoWaterfall");
    Exigir(e.beacon.valor >= 1 && e.beacon.valor <= 12, "X");
    Exigir(e.tarjeta.indice_entrada >= 0 && e.tarjeta.indice_entrada < 3, "Entrada");
    Exigir(e.tarjeta.indice_salida >= 0 && e.tarjeta.indice_salida < 2, "Salida");
    Exigir(e.menu.marcado >= 1 && e.menu.marcado <= 8, "NumeroUsuario");
    Exigir(rx >= -1 && rx <= 65535 && tx >= -1 && tx <= 65535, "levels");
    double f = Val(e.config.sUltimaFrecuencia());
    Exigir(std::isfinite(f) && f > 0, "Ultima Frecuencia");
    for (int i = 1; i <= 8; ++i) Exigir(NombrePerfilValido(e.nombres.txtProfiles(i)), "profile name");
  }
  bool operator==(const Lectura& o) const {
    return prueba::Estado(e) == prueba::Estado(o.e) && rx == o.rx && tx == o.tx && protegidas == o.protegidas;
  }

  prueba::Estacion e;
  int32_t rx = -1, tx = -1;
  std::map<std::string, std::string> protegidas;
};

void EscribirArchivo(const std::string& ruta, const uint8_t* datos, size_t largo) {
  FILE* f = std::fopen(ruta.c_str(), "wb");
  Exigir(f != nullptr, "cannot write the input file");
  if (largo) std::fwrite(datos, 1, largo, f);
  std::fclose(f);
}

// A single key written into the file: it reads back as written (cleaned and
// cut), and a second identical write changes nothing.
void UnaClave(const uint8_t* datos, size_t largo) {
  std::string entrada(reinterpret_cast<const char*>(datos), largo);
  size_t corte = entrada.find('\n');
  std::string valor = corte == std::string::npos ? "" : entrada.substr(corte + 1, 40);
  IniDocument d = IniDocument::Desde(entrada);
  d.Escribir("Operador5", "Callsign", valor);
  std::string bytes = d.Bytes();
  IniDocument r = IniDocument::Desde(bytes);
  std::string limpio;
  for (char c : valor)
    if (c != '\r' && c != '\n' && c != '\0') limpio.push_back(c);
  if (!EsUtf8Valido(limpio)) return;  // the value itself was re-read as Windows-1252
  auto leido = r.Leer("operador5", "CALLSIGN", 200);
  Exigir(leido.value_or("") == limpio, "a written key reads back");
  r.Escribir("Operador5", "Callsign", valor);
  Exigir(r.Bytes() == bytes, "a repeated write changes nothing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
  UnaClave(datos, largo);
  const std::string ini = Carpeta() + "/Zirko.ini";
  EscribirArchivo(ini, datos, largo);
  Lectura primera;
  primera.Leer();
  primera.Comprobar();
  primera.Guardar();
  Lectura segunda;
  segunda.Leer();
  segunda.Comprobar();
  Exigir(primera == segunda, "what was written reads back the same");
  return 0;
}
