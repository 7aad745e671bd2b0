// Sub-commands of zirko-modem. Each command file registers itself with a
// static Registro object, so adding a command is adding a file.
#pragma once

#include <functional>
#include <map>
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

// Small argument reader: --name value pairs, --flags and positionals.
class Args {
 public:
  explicit Args(const std::vector<std::string>& a);
  bool Flag(const std::string& name) const;
  std::string Get(const std::string& name, const std::string& def = "") const;
  bool Has(const std::string& name) const;
  const std::vector<std::string>& Positional() const { return pos_; }

 private:
  std::map<std::string, std::string> vals_;
  std::vector<std::string> flags_;
  std::vector<std::string> pos_;
};

}  // namespace zirko::tools
