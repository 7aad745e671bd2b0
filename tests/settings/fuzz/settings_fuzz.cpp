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

struct Estacion {
  Estacion() : store(Carpeta() + "/Zirko.ini", Carpeta() + "/key") {
    tarjeta.entradas = 3;
    tarjeta.salidas = 2;
    config.PonerVentanaPrincipal(&principal);
    config.PonerDatosEstacion(&datos);
    config.PonerTarjetaSonido(&tarjeta);
    config.PonerTemporizadorBeacon(&beacon);
  }
  void Leer() {
    config.IniciarConfiguracion(menu);
    config.LeerPantalla();
    config.LeerTipoWaterfall();
    config.LeerEstacion();
    config.LeerTarjetaSonido();
    config.LeerBeacon();
    CargarNombresPerfiles(config, nombres);
    rx = tx = -1;
    config.LeerVolumenAF(rx);
    config.LeerVolumenTX(tx);
    Instantanea a = store.Abrir();
    for (const char* k : {"Password", "Password1 Servidor", "Password Cliente"}) {
      clave_a[k] = a.LeerProtegido("Remote", k, 20).value_or("");
    }
    principal.PonerFrecuencia(config.sUltimaFrecuencia());
  }
  void Guardar() {
    config.GuardarPantalla();
    config.GuardarTipoWaterfall();
    config.GuardarEstacion();
    config.GuardarTarjetaSonido();
    config.GuardarBeacon();
    config.GuardarNumeroUsuario();
    config.GuardarPerfiles(nombres);
    if (rx >= 0) config.GuardarVolumenAF(rx);
    if (tx >= 0) config.GuardarVolumenTX(tx);
    store.Escribir([&](Lote& l) {
      for (auto& [k, v] : clave_a) l.PonerProtegido("Remote", k, v);
    });
  }
  void Comprobar() const {
    Exigir(principal.colour >= 1 && principal.colour <= 7, "Color");
    Exigir(principal.resolucion >= 1 && principal.resolucion <= 2, "Resolucion");
    Exigir(principal.idioma >= 1 && principal.idioma <= 15, "Idioma");
    Exigir(principal.color_waterfall >= 1 && principal.color_waterfall <= 2, "TipoWaterfall");
    Exigir(beacon.valor >= 1 && beacon.valor <= 12, "X");
    Exigir(tarjeta.indice_entrada >= 0 && tarjeta.indice_entrada < 3, "Entrada");
    Exigir(tarjeta.indice_salida >= 0 && tarjeta.indice_salida < 2, "Salida");
    Exigir(menu.marcado >= 1 && menu.marcado <= 8, "NumeroUsuario");
    Exigir(rx >= -1 && rx <= 65535 && tx >= -1 && tx <= 65535, "levels");
    double f = Val(config.sUltimaFrecuencia());
    Exigir(std::isfinite(f) && f > 0, "Ultima Frecuencia");
    for (int i = 1; i <= 8; ++i) Exigir(NombrePerfilValido(nombres.txtProfiles(i)), "profile name");
  }
  bool operator==(const Estacion& o) const {
    return principal.frecuencia == o.principal.frecuencia && principal.colour == o.principal.colour &&
           principal.resolucion == o.principal.resolucion && principal.idioma == o.principal.idioma &&
           principal.color_waterfall == o.principal.color_waterfall && principal.alarma == o.principal.alarma &&
           principal.waterfall == o.principal.waterfall && principal.all_spots == o.principal.all_spots &&
           principal.auto_qso == o.principal.auto_qso && principal.modo_on == o.principal.modo_on &&
           datos.casillas == o.datos.casillas && datos.textos == o.datos.textos && tarjeta.att == o.tarjeta.att &&
           tarjeta.indice_entrada == o.tarjeta.indice_entrada && tarjeta.indice_salida == o.tarjeta.indice_salida &&
           beacon.valor == o.beacon.valor && menu.marcado == o.menu.marcado && nombres.nombres == o.nombres.nombres &&
           rx == o.rx && tx == o.tx && clave_a == o.clave_a;
  }

  SettingsStore store;
  Configuracion config{store};
  RecordingMainWindowSettings principal;
  RecordingStationDataWindow datos;
  RecordingSoundCardWindow tarjeta;
  RecordingBeaconWindow beacon;
  RecordingProfileMenu menu;
  RecordingProfileNameBoxes nombres;
  int32_t rx = -1, tx = -1;
  std::map<std::string, std::string> clave_a;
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
  Estacion primera;
  primera.Leer();
  primera.Comprobar();
  primera.Guardar();
  Estacion segunda;
  segunda.Leer();
  segunda.Comprobar();
  Exigir(primera == segunda, "what was written reads back the same");
  return 0;
}
