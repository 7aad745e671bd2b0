// SIGTERM and SIGINT (logout, shutdown, Ctrl-C) turned into a call on the UI
// thread, so that the program ends through its normal unload: settings
// saved, PTT released. The handler only writes a byte to a pipe; a socket
// notifier reads it in the event loop and runs the callback.
//
//   SenalesDeFin fin([&] { ventana.close(); });
#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace zirko {

class SenalesDeFin : public QObject {
  Q_OBJECT
 public:
  // One object per program; the previous handlers come back when it goes.
  explicit SenalesDeFin(std::function<void()> al_recibir);
  ~SenalesDeFin() override;
  bool Activas() const { return activas_; }

 private:
  std::function<void()> al_recibir_;
  std::unique_ptr<QSocketNotifier> notificador_;
  bool activas_ = false;
};

}  // namespace zirko
