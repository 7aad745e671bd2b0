// The page that shows a web service's answer inside the program: drawn as
// HTML, asking for nothing outside itself and following no link.
#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "logbook/qt/web_page.h"
#include "tests/support/temp_folder.h"

namespace zirko {
namespace {

TEST(PaginaSinRed, DrawsThePageAndLoadsOrFollowsNothing) {
  prueba::CarpetaTemporal dir;
  const std::string imagen = (dir.path() / "logo.png").string();
  ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(QString::fromStdString(imagen)));
  PaginaSinRed pagina;
  pagina.resize(300, 200);
  pagina.show();
  pagina.MostrarHTML("<h1>Result</h1><p>1 out of 1 records added <img src=\"file://" + imagen +
                     "\"><a href=\"http://127.0.0.1:1/next?pwd=s3cret\">next</a></p>");

  QTextDocument* doc = pagina.document();
  EXPECT_EQ(doc->firstBlock().text(), "Result");
  EXPECT_EQ(doc->firstBlock().blockFormat().headingLevel(), 1);
  EXPECT_FALSE(doc->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(QString::fromStdString(imagen)))
                   .isValid())
      << "not even a file on this disk is read";

  // The link is taken from the keyboard and goes nowhere.
  QSignalSpy tomados(&pagina, &QTextBrowser::anchorClicked);
  pagina.setFocus();
  QTest::keyClick(&pagina, Qt::Key_Tab);
  QTest::keyClick(&pagina, Qt::Key_Return);
  EXPECT_EQ(tomados.count(), 1);
  EXPECT_TRUE(pagina.source().isEmpty());
  EXPECT_EQ(doc->firstBlock().text(), "Result");

  // A page in Windows-1252, as some services still send.
  pagina.MostrarHTML("<p>73 de EA4ZZ \xF1</p>");
  EXPECT_EQ(doc->firstBlock().text().toStdString(), "73 de EA4ZZ \xC3\xB1");
}

}  // namespace
}  // namespace zirko
