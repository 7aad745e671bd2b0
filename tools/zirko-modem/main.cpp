#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/numbers.h"
#include "tools/zirko-modem/command.h"

namespace zirko::tools {

std::map<std::string, ComandoInfo>& Comandos() {
  static std::map<std::string, ComandoInfo> c;
  return c;
}

namespace {
bool Contiene(const std::vector<std::string>& v, const std::string& s) {
  for (const auto& x : v)
    if (x == s) return true;
  return false;
}
}  // namespace

Args::Args(const std::vector<std::string>& a, const std::vector<std::string>& opciones,
           const std::vector<std::string>& interruptores) {
  for (size_t i = 0; i < a.size(); ++i) {
    const std::string& s = a[i];
    const bool opcion = s.size() > 1 && s[0] == '-';
    if (!opcion) {
      pos_.push_back(s);
      continue;
    }
    if (Contiene(interruptores, s)) {
      flags_.push_back(s);
    } else if (!Contiene(opciones, s)) {
      if (error_.empty()) error_ = "unknown option " + s;
    } else if (i + 1 >= a.size()) {
      if (error_.empty()) error_ = "option " + s + " needs a value";
    } else {
      flags_.push_back(s);
      vals_[s] = a[++i];
    }
  }
}

bool Args::Flag(const std::string& name) const { return Contiene(flags_, name); }
bool Args::Has(const std::string& name) const { return vals_.count(name) > 0; }
std::string Args::Get(const std::string& name, const std::string& def) const {
  auto it = vals_.find(name);
  return it == vals_.end() ? def : it->second;
}

std::optional<int32_t> LeerDial(const std::string& texto) {
  if (texto.empty() || texto.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
  errno = 0;
  char* fin = nullptr;
  const double v = std::strtod(texto.c_str(), &fin);
  if (errno != 0 || fin == texto.c_str() || *fin != '\0' || !std::isfinite(v)) return std::nullopt;
  if (v > 2147483647.0) return std::nullopt;
  const int64_t hz = RedondearPar(v);
  if (hz > 2147483647) return std::nullopt;
  return static_cast<int32_t>(hz);
}

int Rechazar(const std::string& comando, const std::string& mensaje, const std::string& uso) {
  if (!mensaje.empty()) std::fprintf(stderr, "%s: %s\n", comando.c_str(), mensaje.c_str());
  std::fprintf(stderr, "usage: zirko-modem %s\n", uso.c_str());
  return 2;
}

}  // namespace zirko::tools

int main(int argc, char** argv) {
  using namespace zirko::tools;
  if (argc < 2 || Comandos().count(argv[1]) == 0) {
    std::fprintf(stderr, "usage: zirko-modem <command> ...\n");
    for (const auto& [n, c] : Comandos()) std::fprintf(stderr, "  %s\n", c.uso.c_str());
    return 2;
  }
  std::vector<std::string> args(argv + 2, argv + argc);
  return Comandos()[argv[1]].run(args);
}
