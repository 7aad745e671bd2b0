// The frame readers of both sides, the base-station server's handlers and the
// remote station's on random bytes cut into random reads: nothing may crash,
// the text held back stays under the cap, and a logged-in client's frames
// reach the server's handlers as the base's frames reach the remote's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "remote/client.h"
#include "remote/frame.h"
#include "remote/server.h"
#include "tests/remote/support/fakes.h"
#include "tests/rig/support/fake_port.h"

using namespace zirko;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  const std::string_view todo(reinterpret_cast<const char*>(datos), n);
  LectorTramas cliente(LectorTramas::Lado::ServidorARemoto);
  LectorTramas base(LectorTramas::Lado::RemotoAServidor);

  RelojFalso reloj;
  prueba::CanalFalso canal;
  prueba::BaseFalsa estacion;
  prueba::PuertoGrabado puerto;
  ConmutadorRemoto conmutador({&puerto, [&] { return estacion.tx; }, nullptr});
  conmutador.SetHabilitado(true);
  conmutador.SetPuerto("/dev/ttyS0");
  ServidorRemoto servidor(reloj, canal, estacion.estado, estacion, &conmutador);
  servidor.SetPassword("pw");
  servidor.ConectarServidor();
  canal.Conectar();
  canal.Llega("#08pw$");

  // The remote station, its link on a socket of its own.
  prueba::CanalFalso canal_remoto;
  prueba::EnlaceClienteFalso enlace(canal_remoto);
  prueba::ClienteFalso remota;
  CajasMensajeGrabadas cajas;
  ClienteRemoto remoto(reloj, enlace, remota, remota, cajas);
  remota.yo = &remoto;

  // The first byte chooses the read size; the rest is the stream.
  const size_t trozo = n ? 1 + datos[0] % 64 : 1;
  for (size_t p = n ? 1 : 0; p < n; p += trozo) {
    const std::string_view t = todo.substr(p, trozo);
    cliente.Recibir(t, [](const TramaRecibida& f) {
      if (f.texto.size() >= kLargoMaximoTrama) abort();
      (void)f.Codigo();
      (void)LeerNumeroTrama(f.Carga());
    });
    base.Recibir(t, {});
    if (cliente.Retenidos() >= kLargoMaximoTrama || base.Retenidos() >= kLargoMaximoTrama) abort();
    if (canal.Conectado()) canal.Llega(t);
    remoto.ProcesarDatosDelServidor(t);
    remota.acciones.clear();
    reloj.Avanzar(300);
    canal.enviado.clear();
  }
  return 0;
}
