// The station's own artwork, drawn with QPainter: switch pictures, clock
// digits, meter faces, dial arrows and the small pictures of the panes.
#pragma once

#include <QPixmap>
#include <QString>

namespace zirko::arte {

QPixmap Interruptor(bool on);            // 32 x 18 toggle
QPixmap Digito(int d);                   // 20 x 28 seven-segment digit
QPixmap DosPuntos();                     // 8 x 28 clock colon
QPixmap CaraMedidor(bool vu, int w, int h);  // half-circle scale, VU or CPU
QPixmap Flecha(bool arriba, int w, int h, const QColor& fondo);
QPixmap Enlace(int lado);                // cluster row link picture
QPixmap Borrar(int lado);                // cluster row clear picture
QPixmap Lupa(int lado);                  // look-up picture imgQRZ
QPixmap Altavoz(int w, int h);           // alarm stop picture

}  // namespace zirko::arte
