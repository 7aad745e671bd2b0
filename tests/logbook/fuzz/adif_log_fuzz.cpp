// Fuzz target over the reading of an ADIF log: any bytes as the log file
// must load without a crash, in pieces of any size as in one go, and the
// pieces must give the text, the contacts and the worked-before answers of
// the one load. A contact appended then keeps every byte the file had and
// ends it clean. Logs come from other programs and from damaged disks.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "logbook/adif_log.h"
#include "platform/message_box.h"

namespace {

using namespace zirko;

void Exigir(bool condicion, const char* que) {
  if (!condicion) {
    std::fprintf(stderr, "ADIF log fuzz: %s\n", que);
    std::abort();
  }
}

std::string ArchivoTemporal() {
  char plantilla[] = "/tmp/zirko-adif-fuzz-XXXXXX";
  const int fd = mkstemp(plantilla);
  Exigir(fd >= 0, "no temporary file");
  close(fd);
  const std::string ruta = std::string(plantilla) + ".adi";
  std::rename(plantilla, ruta.c_str());
  static std::string borrar;
  borrar = ruta;
  std::atexit([] { std::remove(borrar.c_str()); });
  return ruta;
}

void Preparar(LogADIF& log) {
  log.PonerIndicativoPropio([] { return std::string("EA1ABC"); });
  log.PonerHoy([] {
    return std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{6},
                                       std::chrono::day{15}};
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  if (n == 0) return 0;
  static const std::string ruta = ArchivoTemporal();
  // The first byte picks the piece size; the rest is the file.
  const size_t pieza = 1 + datos[0] % 64;
  FILE* f = std::fopen(ruta.c_str(), "wb");
  Exigir(f != nullptr, "cannot write the log");
  std::fwrite(datos + 1, 1, n - 1, f);
  std::fclose(f);

  SilentMessageBoxes cajas;
  LogADIF entero(cajas, "bugs@example.org");
  LogADIF a_trozos(cajas, "bugs@example.org");
  Preparar(entero);
  Preparar(a_trozos);
  entero.CargarLogADIF(ruta);
  a_trozos.EmpezarCarga(ruta);
  for (size_t pasos = 0; !a_trozos.PasoCarga(pieza); ++pasos) Exigir(pasos <= n, "the load never ends");

  Exigir(entero.sLogADIF() == a_trozos.sLogADIF(), "pieces give another text");
  Exigir(entero.Contactos() == a_trozos.Contactos(), "pieces give other contacts");
  for (const char* indicativo : {"EA1ABC", "K1ABC", "DL/K1ABC/P", "EA3XYZ", "G4ABC"}) {
    const TipoUltimoQSO x = entero.UltimoQSO(indicativo);
    const TipoUltimoQSO y = a_trozos.UltimoQSO(indicativo);
    Exigir(x.Indicativo == y.Indicativo && x.Banda == y.Banda && x.Fecha == y.Fecha,
           "pieces answer another last contact");
    for (double mhz : {1.84, 7.038, 14.074, 144.3})
      Exigir(entero.TrabajadoEnBanda(indicativo, mhz) == a_trozos.TrabajadoEnBanda(indicativo, mhz),
             "pieces answer another worked-on-band");
  }
  for (const char* pais : {"SPAIN", "UNITED STATES", ""})
    Exigir(entero.EstaEnLogADIF(pais) == a_trozos.EstaEnLogADIF(pais), "pieces answer another country");

  const std::string registro = "<CALL:6>EA4XYZ<BAND:3>40M<QSO_DATE:8>20260614<TIME_ON:4>1230<EOR>";
  Exigir(entero.ModificarArchivoADIF(ruta, registro) == 1, "the contact was not appended");
  std::ifstream leido(ruta, std::ios::binary);
  const std::string despues((std::istreambuf_iterator<char>(leido)), std::istreambuf_iterator<char>());
  Exigir(despues.compare(0, n - 1, reinterpret_cast<const char*>(datos + 1), n - 1) == 0,
         "the append changed the file's bytes");
  Exigir(despues.size() >= n - 1 + registro.size() + 2 &&
             despues.compare(despues.size() - registro.size() - 2, std::string::npos, registro + "\r\n") == 0,
         "the contact is not the file's end");
  Exigir(CierreArchivoADIF(ruta).empty(), "the file does not end clean after the contact");
  Exigir(entero.UltimoQSO("EA4XYZ").Banda == "40M", "the contact took another record's band");
  return 0;
}
