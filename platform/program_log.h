// The program's log: a text file for what the operator need not see on the
// terminal, such as the sound libraries' own messages while they look for
// devices. Lines are appended, each with its UTC time and origin; the
// folder is made when missing. Until a file is set nothing is kept.
#pragma once

#include <functional>
#include <string>

namespace zirko {

void PonerArchivoRegistro(const std::string& ruta);

// Appends each line of texto (empty lines left out).
void Registrar(const std::string& origen, const std::string& texto);

// The terminal: standard error as it was when GuardarTerminal ran (first
// thing in main, before any capture below can send descriptor 2 elsewhere
// from another thread); what the operator must read there is written to it
// with EscribirTerminal, which writes to descriptor 2 until it is kept.
void GuardarTerminal();
void EscribirTerminal(const std::string& texto);

// Runs f with the process's standard error (descriptor 2, and the C and
// C++ streams on it) sent to a temporary file, then puts it back and
// returns what was written.
std::string CapturarSalidaError(const std::function<void()>& f);

}  // namespace zirko
