// The controls a window offers by the ids of its own control enum (the
// language table's targets). Most windows map them once, when they are
// built, into a ControlMap and are asked by id afterwards; a window that
// already holds its controls by id (the main window) answers itself. Header
// only, so windows of every subsystem use it without linking the ui library.
#pragma once

#include <QObject>
#include <map>
#include <utility>

namespace zirko {

// A window whose controls the language pass reaches by id.
class ControlesDeVentana {
 public:
  static constexpr int kSinIndice = -1;  // a control that is no array item

  virtual ~ControlesDeVentana() = default;
  // The control of that id (the enumerator's value), item `indice` of a
  // control array; null when the window has no such control.
  virtual QObject* ControlPorId(int control, int indice = kSinIndice) const = 0;
};

// The controls a window mapped when it was built.
class ControlMap : public ControlesDeVentana {
 public:
  QObject* ControlPorId(int control, int indice = kSinIndice) const override {
    auto it = controls_.find({control, indice});
    return it == controls_.end() ? nullptr : it->second;
  }

 protected:
  template <class Control>
  void MapearControl(Control c, QObject* o, int indice = kSinIndice) {
    controls_[{static_cast<int>(c), indice}] = o;
  }

 private:
  std::map<std::pair<int, int>, QObject*> controls_;
};

}  // namespace zirko
