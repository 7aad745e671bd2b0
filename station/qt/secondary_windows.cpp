/*
 * Maps each window id to a window held elsewhere; giving null erases the entry, so a key's
 * presence alone tells Faltan that the window is there.
 */
#include "station/qt/secondary_windows.h"

namespace zirko {

void VentanasSecundarias::Poner(VentanaPrograma v, QWidget* ventana) {
  if (ventana)
    ventanas_[v] = ventana;
  else
    ventanas_.erase(v);
}

QWidget* VentanasSecundarias::operator[](VentanaPrograma v) const {
  auto it = ventanas_.find(v);
  return it == ventanas_.end() ? nullptr : it->second;
}

std::vector<VentanaPrograma> VentanasSecundarias::Faltan() const {
  std::vector<VentanaPrograma> faltan;
  // Covers the ids numbered below frmPrincipal, in enum order.
  for (int i = 0; i < static_cast<int>(VentanaPrograma::frmPrincipal); ++i)
    if (!ventanas_.count(static_cast<VentanaPrograma>(i))) faltan.push_back(static_cast<VentanaPrograma>(i));
  return faltan;
}

}  // namespace zirko
