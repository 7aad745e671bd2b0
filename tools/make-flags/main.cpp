// make-flags: writes the Flags folder from a flag set of SVG files and the
// country table (data/flags/countries.csv): one icon "<country>.ico" per
// country whose flag the set has, named by NombreArchivoBandera, plus the
// folder's mark file. Run by hand when the flag set or the table changes:
//   make-flags <svg folder> <countries.csv> <Flags folder>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>
#include <cstdio>

#include "station/other_station.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make-flags <svg folder> <countries.csv> <Flags folder>\n");
    return 2;
  }
  QApplication app(argc, argv);
  const QString svgs = argv[1], carpeta = argv[3];
  QFile tabla(argv[2]);
  if (!tabla.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 1;
  }
  int escritas = 0, sin_bandera = 0;
  QTextStream in(&tabla);
  while (!in.atEnd()) {
    const QString linea = in.readLine();
    if (linea.startsWith('#') || linea.trimmed().isEmpty()) continue;
    const int sep = linea.lastIndexOf(';');
    const QString pais = linea.left(sep), codigo = linea.mid(sep + 1).trimmed();
    if (codigo.isEmpty()) {
      ++sin_bandera;
      continue;
    }
    QSvgRenderer svg(svgs + "/" + codigo + ".svg");
    if (!svg.isValid()) {
      std::fprintf(stderr, "no flag %s for %s\n", qPrintable(codigo), qPrintable(pais));
      ++sin_bandera;
      continue;
    }
    // 4:3 flags on a 24 x 18 picture, the size of the window's flag box.
    QImage img(24, 18, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p);
    p.end();
    const std::string nombre = zirko::NombreArchivoBandera(pais.toStdString());
    QImageWriter w(carpeta + "/" + QString::fromStdString(nombre) + ".ico", "ico");
    if (!w.write(img)) {
      std::fprintf(stderr, "cannot write %s: %s\n", nombre.c_str(), qPrintable(w.errorString()));
      return 1;
    }
    ++escritas;
  }
  // The start-up check looks for this file to tell a complete folder.
  QImage marca(16, 16, QImage::Format_ARGB32);
  marca.fill(Qt::transparent);
  QImageWriter(carpeta + "/Rodudiri.ico", "ico").write(marca);
  std::printf("%d flags written, %d countries without a flag\n", escritas, sin_bandera);
  return 0;
}
