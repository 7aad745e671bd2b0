/*
 * Keeps one lookup from window id to widget, filled with hidden placeholders made here or with
 * windows handed in by their owners.
 */
#include "station/qt/window_shells.h"

namespace zirko {

void VentanasSecundarias::Crear(QWidget* principal) {
  if (creadas_) return;
  creadas_ = true;
  for (int i = 0; i <= static_cast<int>(VentanaPrograma::frmSpotInterno); ++i) {
    const auto v = static_cast<VentanaPrograma>(i);
    // An id that Poner filled before Crear keeps its window.
    if (ventanas_.count(v)) continue;
    const QString nombre = QString::fromStdString(NombreVentana(v));
    auto w = std::make_unique<QWidget>(principal, Qt::Window);
    w->setObjectName(nombre);
    w->setWindowTitle(nombre);
    w->hide();
    ventanas_[v] = w.get();
    cascarones_[v] = std::move(w);
  }
}

void VentanasSecundarias::Poner(VentanaPrograma v, QWidget* ventana) {
  // Destroys the shell, if any, so pointers fetched earlier for this id die.
  cascarones_.erase(v);
  ventanas_[v] = ventana;
}

QWidget* VentanasSecundarias::operator[](VentanaPrograma v) const {
  auto it = ventanas_.find(v);
  return it == ventanas_.end() ? nullptr : it->second;
}

}  // namespace zirko
