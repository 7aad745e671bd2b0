#include "rig/port_settings.h"

#include "platform/numbers.h"

namespace zirko {

AjustesPuerto AjustesPuertoCAT(const TablaEmisoras& tabla, const RegistroEmisora& registro,
                               std::string_view velocidad, int variante) {
  AjustesPuerto a;
  a.baudios = static_cast<int32_t>(Val(velocidad));
  const bool dos_bits = registro.Protocolo == kProtocoloYaesu ||
                        (registro.Protocolo == kProtocoloTexto && velocidad == "4800");
  a.bits_parada = dos_bits ? 2 : 1;
  const VarianteLineas v = tabla.Variante(registro.Protocolo, variante);
  a.dtr = v.DTR;
  a.rts = v.RTS;
  a.handshake = v.Handshake && !registro.SinHandshake;
  return a;
}

}  // namespace zirko
