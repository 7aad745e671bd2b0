// A menu item or a button that opens a page whose address is a setting is
// enabled only while the address is set; else its tool tip names the setting.
#pragma once

#include <QString>
#include <string>

namespace zirko {

// The tool tip of an item whose address (key `clave` of the section of web
// addresses) is empty.
QString NotaSinDireccion(const std::string& clave);

// A QAction or a button: enabled with the address set, else disabled with
// the note.
template <class Item>
void SegunDireccion(Item& item, const std::string& direccion, const std::string& clave) {
  item.setEnabled(!direccion.empty());
  item.setToolTip(direccion.empty() ? NotaSinDireccion(clave) : QString());
}

}  // namespace zirko
