#include <cstdio>
#include <set>

#include "tools/zirko-modem/command.h"

namespace zirko::tools {

std::map<std::string, ComandoInfo>& Comandos() {
  static std::map<std::string, ComandoInfo> c;
  return c;
}

Args::Args(const std::vector<std::string>& a) {
  // Switches that never take a value; every other option takes the next argument.
  static const std::set<std::string> kInterruptores = {"--long", "--cwid"};
  for (size_t i = 0; i < a.size(); ++i) {
    const std::string& s = a[i];
    const bool opcion = s.rfind("--", 0) == 0 || (s.size() == 2 && s[0] == '-');
    if (!opcion) {
      pos_.push_back(s);
      continue;
    }
    flags_.push_back(s);
    if (kInterruptores.count(s) == 0 && i + 1 < a.size()) vals_[s] = a[++i];
  }
}

bool Args::Flag(const std::string& name) const {
  for (const auto& f : flags_)
    if (f == name) return true;
  return false;
}
bool Args::Has(const std::string& name) const { return vals_.count(name) > 0; }
std::string Args::Get(const std::string& name, const std::string& def) const {
  auto it = vals_.find(name);
  return it == vals_.end() ? def : it->second;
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
