// Fuzz target over the spot server's replies: any bytes from its socket, in
// reads of any size, are cut into replies no longer than the reader keeps,
// and each reply is read as every kind the client knows without a crash; a
// station-data answer gives a valid locator or none, and power and antenna
// only with a locator.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/cp1252.h"
#include "radio/locator.h"
#include "spots/server_protocol.h"

namespace {

using namespace zirko;

void Exigir(bool condicion, const char* que) {
  if (!condicion) {
    std::fprintf(stderr, "spot server fuzz: %s\n", que);
    std::abort();
  }
}

void Leer(const std::string& r) {
  Exigir(r.size() <= LectorRespuestas::kMaximo, "reply longer than the reader keeps");
  const std::string m = Cp1252AUtf8(r);
  LeerVersion(m);
  LeerDatosQSO(m);
  LeerChat(m);
  const DatosDecodificadoServidor d = LeerDatosDecodificado(m);
  Exigir(d.locator.empty() || ValidarLocator(d.locator), "an invalid locator kept");
  Exigir(d.locator.empty() ? !d.potencia && !d.antena : true, "power or antenna without a locator");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  if (n == 0) return 0;
  // The first byte sets the size of the socket's reads.
  const size_t trozo = 1 + datos[0] % 64;
  const std::string_view todo(reinterpret_cast<const char*>(datos + 1), n - 1);
  LectorRespuestas lector;
  for (size_t i = 0; i < todo.size(); i += trozo)
    for (const std::string& r : lector.Agregar(todo.substr(i, trozo))) Leer(r);
  for (const std::string& r : lector.Vaciar()) Leer(r);
  Exigir(!lector.Pendiente(), "bytes left after the link fell quiet");
  return 0;
}
