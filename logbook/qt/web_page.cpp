/*
 * Shows HTML bytes in a text browser for which both the widget and its document answer each
 * resource request with an empty value.
 */
#include "logbook/qt/web_page.h"

#include <QStringDecoder>

#include "platform/cp1252.h"

namespace zirko {

namespace {

// A document that asks for nothing outside itself.
class DocumentoSinRecursos : public QTextDocument {
 public:
  using QTextDocument::QTextDocument;

 protected:
  QVariant loadResource(int, const QUrl&) override { return {}; }
};

}  // namespace

PaginaSinRed::PaginaSinRed(QWidget* parent) : QTextBrowser(parent) {
  setDocument(new DocumentoSinRecursos(this));
  setOpenLinks(false);
  setOpenExternalLinks(false);
}

void PaginaSinRed::MostrarHTML(const std::string& html) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  // An E9 byte followed by a plain letter is not valid UTF-8, so hasError() sends the whole text
  // through Windows-1252.
  QString texto = utf8(QByteArray::fromStdString(html));
  if (utf8.hasError()) texto = QString::fromStdString(Cp1252AUtf8(html));
  setHtml(texto);
}

QVariant PaginaSinRed::loadResource(int, const QUrl&) { return {}; }

}  // namespace zirko
