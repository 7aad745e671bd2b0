#include "station/qt/url_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace zirko {

void AbridorURLEscritorio::Abrir(const std::string& url) {
  QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

QString NotaSinDireccion(const std::string& clave) {
  return QStringLiteral("The address is not configured: set \"%1\" in section [%2] of the settings file")
      .arg(QString::fromStdString(clave), QString::fromLatin1(kSeccionDirecciones));
}

}  // namespace zirko
