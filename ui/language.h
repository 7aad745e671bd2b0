// modIdioma: writes the current language's texts into their captions, then
// the part that is the same for every language, and keeps the seven message
// texts other windows build their messages from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/language_table.h"

namespace zirko {

// The captions a pass writes, reached through the windows that hold them.
class DestinosIdioma {
 public:
  virtual ~DestinosIdioma() = default;
  // Writes a caption; a target whose window or control does not exist is
  // left alone.
  virtual void PonerCaption(const DestinoIdioma& destino, const std::string& texto) = 0;
  // The caption as the control shows it now; nothing when it does not exist.
  virtual std::optional<std::string> Caption(const DestinoIdioma& destino) const = 0;
};

class Idioma {
 public:
  // 1..15 as in the language menu; 0 until a language has been chosen. Any
  // other value writes no language text, only the common part.
  uint8_t bIdiomaActual = 0;

  // One pass: the column of bIdiomaActual, then the common part.
  void AplicarIdioma(DestinosIdioma& destinos);

  // The message texts: empty until the first pass with a language.
  std::string sTextoVolumen, sTextoUsoCPU, sTextoCPUNoDisponible, sTextoPuertoNoExiste, sTextoAjusteRX,
      sTextoAjusteTX, TxtAbrirArchivoSonido;
  const std::string& Mensaje(TextoIdioma m) const;

 private:
  std::string& MensajeDe(TextoIdioma m);
  // The program's own texts, after the seven above.
  std::array<std::string, kMensajesIdioma> propios_;
};

// The program's text `t` in the language of the last pass with a language
// (English before one, and for any other index): for the notes and boxes a
// part of the program shows on its own. "%1" in the text is replaced by `a`.
std::string TextoPrograma(TextoIdioma t, std::string_view a = {});

// The text of one target in one language (1..15); null for any other index.
const char* TextoDeIdioma(const DestinoIdioma& destino, int idioma);

}  // namespace zirko
