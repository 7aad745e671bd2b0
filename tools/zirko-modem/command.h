// Sub-commands of zirko-modem. Each command file registers itself with a
// static Registro object, so adding a command is adding a file.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zirko::tools {

using Comando = std::function<int(const std::vector<std::string>& args)>;

struct ComandoInfo {
  Comando run;
  std::string uso;
};

std::map<std::string, ComandoInfo>& Comandos();

struct Registro {
  Registro(const std::string& nombre, const std::string& uso, Comando c) {
    Comandos()[nombre] = ComandoInfo{std::move(c), uso};
  }
};

// Small argument reader: --name value pairs, --flags and positionals. Only
// the command's own options are taken: anything else starting with "-" and
// an option without its value make Error() say what is wrong.
class Args {
 public:
  Args(const std::vector<std::string>& a, const std::vector<std::string>& opciones,
       const std::vector<std::string>& interruptores = {});
  bool Flag(const std::string& name) const;
  std::string Get(const std::string& name, const std::string& def = "") const;
  bool Has(const std::string& name) const;
  const std::vector<std::string>& Positional() const { return pos_; }
  // Empty when every argument was understood.
  const std::string& Error() const { return error_; }

 private:
  std::map<std::string, std::string> vals_;
  std::vector<std::string> flags_;
  std::vector<std::string> pos_;
  std::string error_;
};

// A dial frequency in Hz: a number from 0 to 2147483647 (a fraction of a Hz
// is rounded, halves to even); nullopt for anything else.
std::optional<int32_t> LeerDial(const std::string& texto);

// Prints "<command>: <message>" and the usage line; returns 2.
int Rechazar(const std::string& comando, const std::string& mensaje, const std::string& uso);

}  // namespace zirko::tools
