/*
 * Answers the logbook's questions about the main window and the station. Nothing is stored here:
 * each call goes to the live control, dial, clock or timer. Controls are looked up by id, and a
 * missing one gives an empty answer or no action.
 */
#include "station/qt/logbook_host.h"

#include <QLabel>
#include <QLineEdit>

#include "station/qt/main_window.h"
#include "station/station.h"

namespace zirko {

QWidget* LogbookMainWindow::Owner() { return &window_; }

void LogbookMainWindow::AddWindow(VentanaPrograma id, QWidget* window) { window_.ventanas().Poner(id, window); }

std::string LogbookMainWindow::Destination() const {
  auto* d = qobject_cast<QLineEdit*>(window_.Control(ControlPrincipal::txtDestination));
  return d ? d->text().toStdString() : std::string();
}

void LogbookMainWindow::ShowBearing(const std::string& text) {
  if (auto* l = qobject_cast<QLabel*>(window_.Control(ControlPrincipal::lblDireccion)))
    l->setText(QString::fromStdString(text));
}

void LogbookMainWindow::ShowVoacap() {
  for (ControlPrincipal button : {ControlPrincipal::cmdVoacapShort, ControlPrincipal::cmdVoacapLong})
    if (QWidget* b = window_.Control(button)) b->setVisible(true);
}

int32_t LogbookMainWindow::DialHz() const { return window_.DialHz(); }

std::optional<std::string> LogbookMainWindow::PowerCaption() const {
  auto* label = qobject_cast<QLabel*>(window_.Control(ControlPrincipal::lblPotencia));
  // isHidden tells whether the label itself was hidden, so a minimized window still gives its
  // caption. No value means no power is shown, which differs from an empty caption.
  if (!label || label->isHidden()) return std::nullopt;
  return label->text().toStdString();
}

bool LogbookMainWindow::AutoQSO() const { return window_.chkAutoQSO(); }

void LogbookMainWindow::SetAutoQSO(bool on) { window_.PonerAutoQSO(on); }

QWidget* LogbookMainWindow::WebBox(Web w) const {
  using C = ControlPrincipal;
  // Any value other than EQSL and HRDLog gets the HAMLog box.
  return window_.Control(w == Web::EQSL ? C::WebBrowserEQSL : w == Web::HRDLog ? C::txtHRDLog : C::txtHAMLog);
}

FechaHoraUTC LogbookMainWindow::Utc() const {
  // The result stops at the minute; seconds are dropped.
  const TiempoSistema& t = station_.reloj().UTCActual;
  return FechaHoraUTC{t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute};
}

void LogbookMainWindow::RestartCallsignLookup(int ms) {
  station_.timers()[Temporizadores::tmrADIFCallsignChange].Reiniciar(ms);
}

}  // namespace zirko
