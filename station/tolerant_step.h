// A step of a sequence whose failure is skipped so that the next step runs.
#pragma once

#include <exception>

namespace zirko {

template <typename F>
void Paso(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

}  // namespace zirko
