// The main window and the station as the logbook reaches them: its windows'
// owner and registry, the other station's group, the dial, the power label,
// the automatic-QSO box, the web logbooks' answer boxes, the UTC clock and
// the outside-logger look-up's timer.
#pragma once

#include "logbook/qt/qso_program.h"

namespace zirko {

class Estacion;
class MainWindow;

class LogbookMainWindow : public LogbookHost {
 public:
  LogbookMainWindow(MainWindow& window, Estacion& station) : window_(window), station_(station) {}

  QWidget* Owner() override;
  void AddWindow(VentanaPrograma id, QWidget* window) override;
  std::string Destination() const override;
  void ShowBearing(const std::string& text) override;
  void ShowVoacap() override;
  int32_t DialHz() const override;
  std::optional<std::string> PowerCaption() const override;
  bool AutoQSO() const override;
  void SetAutoQSO(bool on) override;
  QWidget* WebBox(Web w) const override;
  FechaHoraUTC Utc() const override;
  void RestartCallsignLookup(int ms) override;

 private:
  MainWindow& window_;
  Estacion& station_;
};

}  // namespace zirko
