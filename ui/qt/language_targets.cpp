/*
 * Finds the Qt object a language target names and writes or reads its caption. Both directions go
 * through Objeto and try the same classes in the same order, so a text is read from the property
 * it was written to. A target that is not found is skipped when writing and gives no value when
 * reading.
 */
#include "ui/qt/language_targets.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>

namespace zirko {

QObject* DestinosQt::Objeto(const DestinoIdioma& destino) const {
  // The index is passed on unchanged, so both sides must share the value for "no index".
  static_assert(DestinoIdioma::kSinIndice == ControlesDeVentana::kSinIndice);
  QWidget* ventana = buscar_ ? buscar_(destino.ventana) : nullptr;
  if (!ventana || destino.EsVentana()) return ventana;
  // QWidget and ControlesDeVentana are unrelated bases, so only a dynamic_cast can cross between
  // them; a window lacking the second gives null.
  auto* controles = dynamic_cast<const ControlesDeVentana*>(ventana);
  return controles ? controles->ControlPorId(destino.control, destino.indice) : nullptr;
}

void DestinosQt::PonerCaption(const DestinoIdioma& destino, const std::string& texto) {
  QObject* o = Objeto(destino);
  if (!o) return;
  const QString t = QString::fromStdString(texto);
  if (destino.EsVentana()) {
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
  if (destino.EsVentana()) return static_cast<QWidget*>(o)->windowTitle().toStdString();
  if (auto* a = qobject_cast<QAction*>(o)) return a->text().toStdString();
  if (auto* g = qobject_cast<QGroupBox*>(o)) return g->title().toStdString();
  if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text().toStdString();
  if (auto* l = qobject_cast<QLabel*>(o)) return l->text().toStdString();
  return std::nullopt;
}

}  // namespace zirko
