// Command-line options of the modem benchmark programs: "--name value".
#pragma once

#include <string>

namespace zirko::bench {

inline std::string Arg(int argc, char** argv, const std::string& n, const std::string& def) {
  for (int i = 1; i + 1 < argc; ++i)
    if (argv[i] == n) return argv[i + 1];
  return def;
}

}  // namespace zirko::bench
