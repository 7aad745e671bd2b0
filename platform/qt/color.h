// The colours the station stores as Windows-style values (&HBBGGRR) made Qt
// colours.
#pragma once

#include <QColor>
#include <cstdint>

namespace zirko {

inline QColor ColorDeVB(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace zirko
