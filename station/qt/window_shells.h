// The program's other windows, created once and hidden when the main window
// loads; each is filled by the subsystem that owns it.
#pragma once

#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zirko {

class VentanasSecundarias {
 public:
  static const std::vector<std::string>& Nombres();
  void Crear(QWidget* principal);  // once; later calls do nothing
  QWidget* operator[](const std::string& nombre) const;
  bool Creadas() const { return !ventanas_.empty(); }

 private:
  std::map<std::string, std::unique_ptr<QWidget>> ventanas_;
};

}  // namespace zirko
