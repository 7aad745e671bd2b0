#include "ui/qt/about_window.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

namespace zirko {

namespace {

QPixmap Logo(int lado) {
  QPixmap p(lado, lado);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setBrush(QColor(0, 64, 128));
  g.setPen(Qt::NoPen);
  g.drawEllipse(1, 1, lado - 2, lado - 2);
  g.setPen(QPen(QColor(255, 200, 0), lado / 10.0));
  const double m = lado * 0.3, n = lado * 0.7;
  g.drawPolyline(QPolygonF({{m, m}, {n, m}, {m, n}, {n, n}}));
  return p;
}

QFrame* Linea(QWidget* padre, const char* nombre) {
  auto* l = new QFrame(padre);
  l->setObjectName(QString::fromLatin1(nombre));
  l->setFrameShape(QFrame::HLine);
  l->setFrameShadow(QFrame::Sunken);
  return l;
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto) {
  auto* l = new QLabel(texto, padre);
  l->setObjectName(QString::fromLatin1(nombre));
  l->setWordWrap(true);
  return l;
}

}  // namespace

frmAbout::frmAbout(Partes p, QWidget* parent) : QDialog(parent), p_(std::move(p)) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("About Zirko"));
  setModal(false);
  if (!p_.buscar) p_.buscar = [](const QString& n) { return QStandardPaths::findExecutable(n); };
  if (!p_.lanzar) p_.lanzar = [](const QString& programa) { return QProcess::startDetached(programa, {}); };

  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("Picture1"));
  picture->setPixmap(Logo(64));
  Label1 = Etiqueta(this, "Label1", QStringLiteral("Zirko"));
  QFont grande = Label1->font();
  grande.setPointSize(grande.pointSize() * 2);
  grande.setBold(true);
  Label1->setFont(grande);
  Label4 = Etiqueta(this, "Label4", QStringLiteral("QEL"));
  QFont serif(QStringLiteral("Times New Roman"));
  serif.setStyleHint(QFont::Serif);
  serif.setPointSize(Label4->font().pointSize() + 2);
  Label4->setFont(serif);
  Label5 = Etiqueta(this, "Label5", QString());
  auto* label2 = Etiqueta(this, "Label2", QStringLiteral("A weak-signal station program for radio amateurs and CB operators."));
  auto* descripcion = Etiqueta(this, "lblDescription",
                               QStringLiteral("Decodes and transmits the Zirko sub-modes through the sound card, "
                                              "with rig control, spot networks and remote operation."));
  auto* aviso = Etiqueta(this, "lblDisclaimer",
                         QStringLiteral("Operate within your licence. The program comes without any warranty."));
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);  // Enter; Esc closes the window as well
  cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
  cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));

  auto* r = new QGridLayout(this);
  r->addWidget(picture, 0, 0, 3, 1, Qt::AlignTop);
  r->addWidget(Label1, 0, 1);
  r->addWidget(Label4, 1, 1);
  r->addWidget(Label5, 2, 1);
  r->addWidget(Linea(this, "Line1"), 3, 0, 1, 3);
  r->addWidget(label2, 4, 0, 1, 3);
  r->addWidget(descripcion, 5, 0, 1, 3);
  r->addWidget(Linea(this, "Line2"), 6, 0, 1, 3);
  r->addWidget(aviso, 7, 0, 1, 2);
  r->addWidget(cmdOK, 7, 2);
  r->addWidget(cmdSysInfo, 8, 2);
  setFixedSize(460, 300);

  connect(cmdOK, &QPushButton::clicked, this, &QDialog::close);
  connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });
}

QString frmAbout::ProgramaInformacionSistema() const {
  const std::string elegido = p_.programa_ajustes ? p_.programa_ajustes() : std::string();
  // A chosen program is used as it stands; starting it tells whether it exists.
  if (!elegido.empty()) return QString::fromStdString(elegido);
  for (const char* nombre : kProgramasInformacionSistema) {
    QString ruta = p_.buscar(QString::fromLatin1(nombre));
    if (!ruta.isEmpty()) return ruta;
  }
  return {};
}

void frmAbout::StartSysInfo() {
  const QString programa = ProgramaInformacionSistema();
  if (!programa.isEmpty() && p_.lanzar(programa)) return;
  if (p_.cajas) p_.cajas->Mostrar(kSinInformacionSistema, kTituloPrograma, Botones::Ok, Icono::Ninguno);
}

void frmAbout::cmdSysInfo_Click() {
  StartSysInfo();
  close();
}

frmShortcuts::frmShortcuts(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmShortcuts"));
  setWindowTitle(QStringLiteral("Shortcuts"));
  setModal(false);
  txtShortcuts = new QPlainTextEdit(this);
  txtShortcuts->setObjectName(QStringLiteral("txtShortcuts"));
  txtShortcuts->setReadOnly(true);
  QFont arial(QStringLiteral("Arial"));
  arial.setStyleHint(QFont::SansSerif);
  arial.setPointSize(12);
  txtShortcuts->setFont(arial);
  // The box shows the lines; CR LF is one break.
  txtShortcuts->setPlainText(QString::fromLatin1(kTextoAtajos).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  auto* r = new QGridLayout(this);
  r->addWidget(txtShortcuts, 0, 0);
  setFixedSize(300, 160);
}

}  // namespace zirko
