/*
 * Picks one device out of those already seen with the wanted ids, by exact match of both strings,
 * and words the reasons when none fits.
 */
#include "rig/sdr/usb_control.h"

namespace zirko {

std::string TextoIdentidadUSB(uint16_t vendedor, uint16_t producto, const std::string& fabricante,
                              const std::string& descripcion) {
  static const char* const kHex = "0123456789abcdef";
  std::string id;
  for (uint16_t v : {vendedor, producto}) {
    if (!id.empty()) id += ':';
    // Shifts of 12, 8, 4 and 0 keep leading zeros: 0x05dc gives 05dc.
    for (int s = 12; s >= 0; s -= 4) id += kHex[(v >> s) & 0xF];
  }
  return id + " \"" + fabricante + "\" \"" + descripcion + "\"";
}

EleccionUSB ElegirDispositivoUSB(const std::vector<DispositivoUSBVisto>& vistos, const IdentidadUSB& id) {
  EleccionUSB e;
  // Four digits, a colon and four digits make 9 characters; the quoted strings are cut off.
  const std::string ids = TextoIdentidadUSB(id.vendedor, id.producto, "", "").substr(0, 9);
  for (size_t i = 0; i < vistos.size(); ++i) {
    const DispositivoUSBVisto& v = vistos[i];
    if (v.error.empty() && v.fabricante == id.fabricante && v.descripcion == id.descripcion) {
      e.indice = static_cast<int>(i);
      // Reasons gathered from earlier devices no longer matter once one matches.
      e.detalle.clear();
      return e;
    }
    if (!e.detalle.empty()) e.detalle += "; ";
    e.detalle += v.error.empty()
                     ? "refused " + TextoIdentidadUSB(id.vendedor, id.producto, v.fabricante, v.descripcion)
                     : ids + " " + v.error;
  }
  if (vistos.empty()) e.detalle = "no USB device " + ids;
  return e;
}

}  // namespace zirko
