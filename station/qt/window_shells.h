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
  // A window built by its own subsystem (and owned there) in the place of the
  // shell of that name, before or after Crear.
  void Poner(const std::string& nombre, QWidget* ventana);
  QWidget* operator[](const std::string& nombre) const;
  bool Creadas() const { return creadas_; }

 private:
  std::map<std::string, std::unique_ptr<QWidget>> cascarones_;
  std::map<std::string, QWidget*> ventanas_;
  bool creadas_ = false;
};

}  // namespace zirko
