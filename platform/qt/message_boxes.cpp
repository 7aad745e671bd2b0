#include "platform/qt/message_boxes.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QString>

#include "platform/program_log.h"
#include "platform/qt/window_front.h"

#include "platform/qt/title_width.h"

namespace zirko {

QWidget* QtMessageBoxes::Duenno() {
  // Over the window the operator is in (a dialog, the QSO window that stays
  // on top), else over the program's window once it is shown: a box owned by
  // another window can open behind the one the operator looks at, where
  // nobody reads or closes it.
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  if (QWidget* w = QApplication::activeWindow(); w && w->isVisible()) return w;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QMainWindow*>(w) && w->isVisible()) return w;
  return nullptr;
}

Respuesta QtMessageBoxes::Mostrar(const std::string& texto, const std::string& titulo,
                                  Botones botones, Icono icono) {
  if (sin_ventanas_) {
    // To the terminal even while a library's messages are sent to the log.
    EscribirTerminal(titulo + ": " + texto + "\n");
    return (botones == Botones::SiNo || botones == Botones::SiNoCancelar) ? Respuesta::Si : Respuesta::Ok;
  }
  QMessageBox box(Duenno());
  PorEncimaDeLasFijas(box);
  box.setWindowTitle(QString::fromStdString(titulo));
  box.setText(QString::fromStdString(texto));
  switch (icono) {
    case Icono::Critico: box.setIcon(QMessageBox::Critical); break;
    case Icono::Pregunta: box.setIcon(QMessageBox::Question); break;
    case Icono::Exclamacion: box.setIcon(QMessageBox::Warning); break;
    case Icono::Informacion: box.setIcon(QMessageBox::Information); break;
    case Icono::Ninguno: break;
  }
  switch (botones) {
    case Botones::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Botones::OkCancelar: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Botones::SiNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Botones::SiNoCancelar:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  AnchoDelTitulo(box);
  switch (box.exec()) {
    case QMessageBox::Yes: return Respuesta::Si;
    case QMessageBox::No: return Respuesta::No;
    case QMessageBox::Cancel: return Respuesta::Cancelar;
    default: return Respuesta::Ok;
  }
}

}  // namespace zirko
