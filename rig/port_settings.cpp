/*
 * Gathers a candidate's port settings: the baud rate parsed from velocidad, the stop bits from the
 * family object, and the line states from the table's variant for the row's protocol.
 */
#include "rig/port_settings.h"

#include "platform/numbers.h"

namespace zirko {

AjustesPuerto AjustesPuertoCAT(const TablaEmisoras& tabla, const RegistroEmisora& registro,
                               const FamiliaCAT& familia, std::string_view velocidad, int variante) {
  AjustesPuerto a;
  a.baudios = static_cast<int32_t>(Val(velocidad));
  a.bits_parada = familia.BitsParada(velocidad);
  const VarianteLineas v = tabla.Variante(registro.Protocolo, variante);
  a.dtr = v.DTR;
  a.rts = v.RTS;
  a.handshake = v.Handshake && !registro.SinHandshake;
  return a;
}

}  // namespace zirko
