// A trace of calls (one string per call) that fakes of several subsystems
// write to, and orderings in it: a test pins the orderings the behaviour needs
// and leaves the rest free.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zirko::prueba {

// The calls of several fakes in one list, each as one string.
using Traza = std::vector<std::string>;

// The calls that start with `prefijo`, in order.
inline std::vector<std::string> Con(const Traza& t, const std::string& prefijo) {
  std::vector<std::string> r;
  for (const auto& s : t)
    if (s.rfind(prefijo, 0) == 0) r.push_back(s);
  return r;
}
// Where the call `s` first is in the trace, -1 if it is not.
inline long Posicion(const Traza& t, const std::string& s) {
  auto it = std::find(t.begin(), t.end(), s);
  return it == t.end() ? -1 : static_cast<long>(it - t.begin());
}

// Each call of `cadena` is in `traza` exactly once and comes after the one
// before it in the chain; other calls may run anywhere in between.
inline ::testing::AssertionResult EnOrden(const std::vector<std::string>& traza,
                                          const std::vector<std::string>& cadena) {
  long antes = -1;
  for (const auto& s : cadena) {
    const auto veces = std::count(traza.begin(), traza.end(), s);
    if (veces != 1) return ::testing::AssertionFailure() << "\"" << s << "\" is in the trace " << veces << " times";
    const long aqui = static_cast<long>(std::find(traza.begin(), traza.end(), s) - traza.begin());
    if (aqui < antes) return ::testing::AssertionFailure() << "\"" << s << "\" comes before the call it must follow";
    antes = aqui;
  }
  return ::testing::AssertionSuccess();
}

// The same calls, each as often, in any order.
inline std::vector<std::string> SinOrden(std::vector<std::string> traza) {
  std::sort(traza.begin(), traza.end());
  return traza;
}

}  // namespace zirko::prueba
