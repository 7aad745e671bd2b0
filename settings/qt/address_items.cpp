#include "settings/qt/address_items.h"

#include "settings/settings.h"

namespace zirko {

QString NotaSinDireccion(const std::string& clave) {
  return QStringLiteral("The address is not configured: set \"%1\" in section [%2] of the settings file")
      .arg(QString::fromStdString(clave), QString::fromLatin1(kSeccionDirecciones));
}

}  // namespace zirko
