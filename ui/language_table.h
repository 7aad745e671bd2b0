// The interface texts in the program's 15 languages: one row per caption it
// writes (a control of a window, a menu item, or a window's own caption) and
// seven message texts that other windows build their messages from. The
// data is in language_table.cpp; every text is UTF-8 of characters that
// Windows-1252 has.
#pragma once

#include <array>
#include <string_view>

#include "ui/ui.h"

namespace zirko {

inline constexpr int kNumeroIdiomas = 15;

// The languages in the order of the language menu (index 1..15). Item 9
// keeps its trailing blank.
extern const std::array<const char*, kNumeroIdiomas> kNombresIdioma;

// One caption: a control of a window, or the window's own caption when
// `control` is empty. Items of control arrays carry their index, as the
// window names them: "mnuHelpA(1)".
struct DestinoIdioma {
  std::string_view ventana;
  std::string_view control;
  bool operator==(const DestinoIdioma&) const = default;
};

using TextosIdioma = std::array<const char*, kNumeroIdiomas>;

struct FilaIdioma {
  DestinoIdioma destino;
  TextosIdioma textos;  // English, Spanish, Catalan... as in the menu
};

inline constexpr int kFilasCaption = 78;
extern const std::array<FilaIdioma, kFilasCaption> kTablaIdioma;

// The message texts other windows read (TextoIdioma, ui/ui.h).
inline constexpr int kMensajesIdioma = 7;

struct FilaMensaje {
  TextoIdioma mensaje;
  const char* nombre;
  TextosIdioma textos;
};
extern const std::array<FilaMensaje, kMensajesIdioma> kTablaMensajes;

// The part written after every language's texts (and alone before a
// language is chosen): a fixed English text, or the caption another target
// shows at that moment.
struct PasoComun {
  DestinoIdioma destino;
  const char* texto;      // null: copy `origen`
  DestinoIdioma origen;
};
inline constexpr int kPasosComunes = 17;
extern const std::array<PasoComun, kPasosComunes> kParteComun;

}  // namespace zirko
