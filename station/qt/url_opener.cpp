/*
 * Parses the text as a QUrl and hands it to QDesktopServices.
 */
#include "station/qt/url_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace zirko {

void AbridorURLEscritorio::Abrir(const std::string& url) {
  QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

}  // namespace zirko
