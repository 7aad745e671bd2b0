#include "ui/qt/language_targets.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>

namespace zirko {

QObject* DestinosQt::Objeto(const DestinoIdioma& destino) const {
  QWidget* ventana = buscar_ ? buscar_(std::string(destino.ventana)) : nullptr;
  if (!ventana || destino.control.empty()) return ventana;
  const QString nombre = QString::fromUtf8(destino.control.data(), static_cast<qsizetype>(destino.control.size()));
  // Menu items first: a submenu and its item share the name.
  if (auto* accion = ventana->findChild<QAction*>(nombre)) return accion;
  return ventana->findChild<QWidget*>(nombre);
}

void DestinosQt::PonerCaption(const DestinoIdioma& destino, const std::string& texto) {
  QObject* o = Objeto(destino);
  if (!o) return;
  const QString t = QString::fromStdString(texto);
  if (destino.control.empty()) {
    static_cast<QWidget*>(o)->setWindowTitle(t);
  } else if (auto* a = qobject_cast<QAction*>(o)) {
    a->setText(t);
  } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
    g->setTitle(t);
  } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
    b->setText(t);
  } else if (auto* l = qobject_cast<QLabel*>(o)) {
    l->setText(t);
  }
}

std::optional<std::string> DestinosQt::Caption(const DestinoIdioma& destino) const {
  QObject* o = Objeto(destino);
  if (!o) return std::nullopt;
  if (destino.control.empty()) return static_cast<QWidget*>(o)->windowTitle().toStdString();
  if (auto* a = qobject_cast<QAction*>(o)) return a->text().toStdString();
  if (auto* g = qobject_cast<QGroupBox*>(o)) return g->title().toStdString();
  if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text().toStdString();
  if (auto* l = qobject_cast<QLabel*>(o)) return l->text().toStdString();
  return std::nullopt;
}

}  // namespace zirko
