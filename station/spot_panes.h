// What the spot panes and the cluster rows do with a click, without the
// widgets: the word under the caret by the pane's rule and where it goes,
// the internal-spot form's addressee of a row, and the move to a row's
// frequency.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/url.h"

namespace zirko {

// A: the received and internet panes (and the QSO panes over them);
// B: the comment of cluster row 1; C: the comments of rows 2 and 3.
enum class ReglaPalabra { A, B, C };

// The word around the caret: [inicio, fin) in the pane's text (UTF-16
// positions, as the pane counts them).
struct Eleccion {
  int inicio = 0;
  int fin = 0;
  std::u16string palabra;
};

// The word that starts after the last blank at or before the caret p (the
// character just after the caret is looked at first) and ends before the
// rule's first separator (blank, comma, full stop; ":" for rule B). A line
// end counts as a blank. The caller leaves a dragged selection alone.
Eleccion BuscarPalabra(const std::u16string& texto, int p, ReglaPalabra regla);

enum class Objetivo { Ninguno, Destino, NombreQSO };
struct AccionPalabra {
  Objetivo objetivo = Objetivo::Ninguno;
  std::string texto;  // UTF-8
};

// Rule A: a callsign (ValidarIndicativo) becomes the other station, a word of
// letters A-Z only becomes the QSO form's name, anything else does nothing.
// Rule B: the word is taken as the other station only when ": " follows it.
// Rule C: a leading "SWL" and its separator are dropped, then the word is the
// other station.
AccionPalabra AccionDePalabra(const std::u16string& texto, const Eleccion& e, ReglaPalabra regla);

// frmQSO.ValidarNombre: every character, upper-cased, lies in A..Z (an empty
// name passes).
bool ValidarNombre(const std::string& nombre);

// The internal-spot form's addressee for row 1..3: row 1 its first callsign;
// rows 2 and 3 the other party when the first callsign is the own base
// callsign (exact comparison).
std::string DestinatarioFila(int fila, const std::string& indicativo, const std::string& otro,
                             const std::string& base_propia);

// A click on a row's frequency: nothing while transmitting or when the
// row's value in whole Hz (halves to even) is the dial's; else that
// frequency and the dial text (".0" added when the row's text has no ".").
struct Sintonia {
  int32_t hz = 0;
  std::string dial;
};
std::optional<Sintonia> SintoniaFila(const std::string& fila_khz, int32_t dial_hz, bool transmitiendo);

}  // namespace zirko
