/*
 * Shows a text of chips that can be copied, above a fixed table of symbol times. MostrarCodigo
 * fills the box and its title, and the getters read both back from the widgets, which are the only
 * store. Both buttons end by closing the window.
 */
#include "ui/qt/code_window.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zirko {

frmCodigoPIC::frmCodigoPIC(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmCodigoPIC"));
  setWindowTitle(QStringLiteral("PIC"));
  setModal(false);
  lblCodigoEtiqueta = new QLabel(this);
  lblCodigoEtiqueta->setObjectName(QStringLiteral("lblCodigo"));
  txtCodigoCaja = new QPlainTextEdit(this);
  txtCodigoCaja->setObjectName(QStringLiteral("txtCodigo"));
  txtCodigoCaja->setReadOnly(true);
  txtCodigoCaja->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // The chips are one run without spaces, so a wrap at word ends would find no place to break it.
  txtCodigoCaja->setWordWrapMode(QTextOption::WrapAnywhere);
  QFont fija(QStringLiteral("Monospace"));
  // The hint lets Qt take another fixed-width font where none has that family name; the table's
  // columns are padded with spaces and line up only with equal widths.
  fija.setStyleHint(QFont::Monospace);
  txtCodigoCaja->setFont(fija);
  Label1 = new QLabel(QStringLiteral("Symbol Time"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Text1 = new QPlainTextEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setReadOnly(true);
  Text1->setFont(fija);
  // Trimming drops the table's final line break, which would show as an empty last line.
  Text1->setPlainText(QString::fromLatin1(kTiemposSimbolo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed());
  cmdCopy = new QPushButton(QStringLiteral("Copy"), this);
  cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));

  auto* r = new QGridLayout(this);
  r->addWidget(lblCodigoEtiqueta, 0, 0, 1, 3);
  r->addWidget(txtCodigoCaja, 1, 0, 1, 3);
  r->addWidget(Label1, 2, 0);
  // Spans rows 3 and 4, so the two buttons stack beside it.
  r->addWidget(Text1, 3, 0, 2, 1);
  r->addWidget(cmdCopy, 3, 2);
  r->addWidget(cmdOK, 4, 2);
  setFixedSize(460, 330);

  connect(cmdCopy, &QPushButton::clicked, this, [this] { cmdCopy_Click(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmCodigoPIC::MostrarCodigo(const std::string& codigo, const std::string& titulo) {
  txtCodigoCaja->setPlainText(QString::fromStdString(codigo));
  lblCodigoEtiqueta->setText(QString::fromStdString(titulo));
}

std::string frmCodigoPIC::txtCodigo() const { return txtCodigoCaja->toPlainText().toStdString(); }
std::string frmCodigoPIC::lblCodigo() const { return lblCodigoEtiqueta->text().toStdString(); }

void frmCodigoPIC::cmdCopy_Click() {
  QClipboard* portapapeles = QGuiApplication::clipboard();
  portapapeles->clear();
  portapapeles->setText(QString::fromStdString(txtCodigo()));
  close();
}

void frmCodigoPIC::cmdOK_Click() {
  // The title doubles as the state: only the exact text of kIndicativoErroneo runs the callback,
  // which must return before the window closes.
  if (lblCodigo() == kIndicativoErroneo && MostrarDatosEstacion) MostrarDatosEstacion();
  close();
}

}  // namespace zirko
