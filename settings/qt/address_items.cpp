/*
 * Builds the tool tip for an unset address, passing its key to the program's text lookup.
 */
#include "settings/qt/address_items.h"

#include "ui/language.h"

namespace zirko {

QString NotaSinDireccion(const std::string& clave) {
  return QString::fromStdString(TextoPrograma(TextoIdioma::DireccionNoConfigurada, clave));
}

}  // namespace zirko
