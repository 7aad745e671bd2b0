// Web pages open in the user's browser through the desktop services.
#pragma once

#include <string>

#include "station/operating.h"

namespace zirko {

class AbridorURLEscritorio : public AbridorURL {
 public:
  void Abrir(const std::string& url) override;
};

}  // namespace zirko
