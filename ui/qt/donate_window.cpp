/*
 * Shows a short text with two drawn hearts, one on a button and one on a label, that lead to the
 * same action. A label has no clicked signal, so the event filter turns a mouse release over it
 * into that call. The page's address is asked for at each click, so a changed setting takes effect
 * without rebuilding the window.
 */
#include "ui/qt/donate_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace zirko {

namespace {

// Two circles and a triangle make the heart. For lado 48, r is 12: the circles are centred at (13,
// 14) and (35, 14), overlapping by two pixels, and the triangle runs from y 16 down to its tip at
// (24, 46).
QPixmap Corazon(int lado) {
  QPixmap p(lado, lado);
  // A new pixmap's contents are undefined until it is filled.
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setBrush(QColor(200, 30, 40));
  g.setPen(Qt::NoPen);
  const double r = lado / 4.0;
  g.drawEllipse(QPointF(r + 1, r + 2), r, r);
  g.drawEllipse(QPointF(3 * r - 1, r + 2), r, r);
  g.drawPolygon(QPolygonF({{1.5, r + 4}, {lado - 1.5, r + 4}, {lado / 2.0, lado - 2.0}}));
  return p;
}

}  // namespace

frmDonar::frmDonar(Partes p, QWidget* parent) : QDialog(parent), p_(std::move(p)) {
  setObjectName(QStringLiteral("frmDonar"));
  setWindowTitle(QStringLiteral("Donate"));
  setModal(false);
  auto* texto = new QLabel(QStringLiteral("Zirko is free. A donation helps to keep it growing."), this);
  texto->setObjectName(QStringLiteral("lblDonar"));
  texto->setWordWrap(true);
  Command1 = new QToolButton(this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setIcon(QIcon(Corazon(48)));
  Command1->setIconSize(QSize(48, 48));
  Command1->setCursor(Qt::PointingHandCursor);
  Image64 = new QLabel(this);
  Image64->setObjectName(QStringLiteral("Image64"));
  Image64->setPixmap(Corazon(64));
  Image64->setCursor(Qt::PointingHandCursor);
  Image64->installEventFilter(this);
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));

  auto* r = new QGridLayout(this);
  r->addWidget(Image64, 0, 0, 2, 1);
  r->addWidget(texto, 0, 1, 1, 2);
  r->addWidget(Command1, 1, 1);
  r->addWidget(cmdOK, 1, 2);
  setFixedSize(360, 160);

  connect(Command1, &QToolButton::clicked, this, [this] { Command1_Click(); });
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::close);
}

void frmDonar::Command1_Click() {
  // A missing callback counts as an empty address, and then the click does nothing.
  const std::string pagina = p_.pagina ? p_.pagina() : std::string();
  if (!pagina.empty() && p_.abrir) p_.abrir(pagina);
}

bool frmDonar::eventFilter(QObject* o, QEvent* e) {
  if (o == Image64 && e->type() == QEvent::MouseButtonRelease) {
    Image64_Click();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

}  // namespace zirko
