// The file of the addresses that logged in to a base station: one a line,
// addresses only, most recent first. It is the base's own: read only when it
// is a regular file in its folder (never through a link, never waiting on a
// FIFO or a device, never more than a few kilobytes), and replaced whole
// through a new file beside it, so that a link by its name is replaced, not
// followed.
#pragma once

#include <string>
#include <vector>

namespace zirko {

// The addresses of the file, each in its one form (ServidorRemoto::
// DireccionNormal), once each, at most `maximo`; a line that is no address
// is left out, and a file that is none of the above reads as empty.
std::vector<std::string> LeerDireccionesConocidas(const std::string& archivo, size_t maximo);

// Writes the addresses (mode 0600; the folder is created private when
// missing); false, with the reason in `error`, when it cannot.
bool GuardarDireccionesConocidas(const std::string& archivo, const std::vector<std::string>& direcciones,
                                 std::string& error);

}  // namespace zirko
