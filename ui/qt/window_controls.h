// The controls a window offers by the ids of its own control enum (the
// language table's targets): each window maps them once, when it is built,
// and is asked by id afterwards. Header only, so windows of every subsystem
// use it without linking the ui library.
#pragma once

#include <QObject>
#include <map>
#include <utility>

namespace zirko {

class ControlesDeVentana {
 public:
  static constexpr int kSinIndice = -1;  // a control that is no array item

  virtual ~ControlesDeVentana() = default;

  // The control of that id (the enumerator's value), item `indice` of a
  // control array; null when the window maps no such control. A window that
  // already holds its controls by id may answer from there instead.
  virtual QObject* ControlPorId(int control, int indice = kSinIndice) const {
    auto it = controles_.find({control, indice});
    return it == controles_.end() ? nullptr : it->second;
  }

 protected:
  template <class Control>
  void MapearControl(Control c, QObject* o, int indice = kSinIndice) {
    controles_[{static_cast<int>(c), indice}] = o;
  }

 private:
  std::map<std::pair<int, int>, QObject*> controles_;
};

}  // namespace zirko
