// Appending a block of text to a log file so that it lands whole or not at
// all: one write, flushed to the disk; a short or failed write is cut off
// again, so the file ends as it was.
#pragma once

#include <string>

namespace zirko {

enum class ResultadoAnadir { Hecho, NoExiste, SoloLectura, DiscoLleno, Error };

// Appends `bytes` (already in the file's encoding) to the existing file.
ResultadoAnadir AnadirEntero(const std::string& ruta, const std::string& bytes);

}  // namespace zirko
