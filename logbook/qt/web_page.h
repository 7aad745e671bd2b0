// A page shown inside the program from HTML held in memory, such as the
// eQSL service's answer to an upload, whose address carries the account's
// password. It loads nothing (no image, style sheet or frame, from the
// network or the disk) and follows no link, inside or to an outside
// browser: what the service sent is all it shows.
#pragma once

#include <QTextBrowser>
#include <string>

namespace zirko {

class PaginaSinRed : public QTextBrowser {
 public:
  explicit PaginaSinRed(QWidget* parent = nullptr);

  // The page's bytes as HTML (UTF-8, else Windows-1252).
  void MostrarHTML(const std::string& html);

 protected:
  QVariant loadResource(int type, const QUrl& name) override;
};

}  // namespace zirko
