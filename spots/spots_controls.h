// The spot windows' controls that the language table addresses, one id each;
// each window maps them to its widgets once. No dependencies: the ui core
// includes it.
#pragma once

namespace zirko {

// frmSpotInterno.
enum class ControlSpotInterno {
  lblCall,
  lblFrecuencia,
  lblComentario,
};

}  // namespace zirko
