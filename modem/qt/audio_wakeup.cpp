/*
 * Both wake-ups fold repeated requests into one through a pending flag. The direct one runs the
 * aviso in a loop on the caller's stack, the threaded one goes through an eventfd to the UI
 * thread's event loop.
 */
#include "modem/qt/audio_wakeup.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cstdint>

namespace zirko {

void DespertadorDirecto::Senalar() {
  pendiente_ = true;
  if (retenido_ == 0) Entregar();
}

void DespertadorDirecto::Soltar() {
  if (--retenido_ == 0 && pendiente_) Entregar();
}

void DespertadorDirecto::Entregar() {
  if (entregando_) return;
  entregando_ = true;
  while (pendiente_) {
    pendiente_ = false;
    Avisar();
  }
  entregando_ = false;
}

DespertadorHilo::DespertadorHilo() {
  fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (fd_ < 0) return;
  notificador_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  connect(notificador_.get(), &QSocketNotifier::activated, this, [this] { Despertado(); });
}

DespertadorHilo::~DespertadorHilo() {
  notificador_.reset();
  if (fd_ >= 0) ::close(fd_);
}

void DespertadorHilo::Senalar() {
  if (fd_ < 0 || pendiente_.exchange(true, std::memory_order_acq_rel)) return;
  uint64_t uno = 1;
  [[maybe_unused]] ssize_t n = ::write(fd_, &uno, sizeof uno);
}

void DespertadorHilo::Despertado() {
  uint64_t cuenta = 0;
  [[maybe_unused]] ssize_t n = ::read(fd_, &cuenta, sizeof cuenta);
  // Cleared before the aviso runs: a request made while it runs then writes to the eventfd again,
  // where a later clearing would lose it.
  pendiente_.store(false, std::memory_order_release);
  Avisar();
}

}  // namespace zirko
