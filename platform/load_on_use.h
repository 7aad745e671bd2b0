// The load state of a window that unloads when it closes and loads again at
// its next use (shown, read or written): the settings windows that drop
// their edits on a close without OK, the VOACAP window, the spot forms.
// A use made while the window loads (a control's change handler run by the
// load itself) loads nothing.
#pragma once

#include <utility>

namespace zirko {

class CargaAlUsar {
 public:
  bool Cargada() const { return cargada_; }
  // True when a use must load first: unloaded and not loading now.
  bool PorCargar() const { return !cargada_ && !cargando_; }
  // A use: runs `cargar` (the window's load) when PorCargar().
  template <typename F>
  void Usar(F&& cargar) const {
    if (PorCargar()) std::forward<F>(cargar)();
  }
  // The load's body: the window counts as loaded from its start.
  template <typename F>
  void Cargar(F&& cuerpo) {
    cargando_ = true;
    cargada_ = true;
    std::forward<F>(cuerpo)();
    cargando_ = false;
  }
  // The close: the next use loads again.
  void Descargar() { cargada_ = false; }

 private:
  bool cargada_ = false;
  bool cargando_ = false;
};

}  // namespace zirko
