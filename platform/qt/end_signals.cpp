#include "platform/qt/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace zirko {

namespace {

int g_tubo[2] = {-1, -1};
struct sigaction g_anterior_term {}, g_anterior_int {};

void AlRecibirSenal(int senal) {
  const int e = errno;
  const char c = static_cast<char>(senal);
  [[maybe_unused]] ssize_t n = ::write(g_tubo[1], &c, 1);
  errno = e;
}

}  // namespace

SenalesDeFin::SenalesDeFin(std::function<void()> al_recibir) : al_recibir_(std::move(al_recibir)) {
  if (g_tubo[0] >= 0 || ::pipe2(g_tubo, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notificador_ = std::make_unique<QSocketNotifier>(g_tubo[0], QSocketNotifier::Read);
  connect(notificador_.get(), &QSocketNotifier::activated, this, [this] {
    char buf[64];
    while (::read(g_tubo[0], buf, sizeof buf) > 0) {
    }
    if (al_recibir_) al_recibir_();
  });
  struct sigaction sa {};
  sa.sa_handler = AlRecibirSenal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &sa, &g_anterior_term);
  ::sigaction(SIGINT, &sa, &g_anterior_int);
  activas_ = true;
}

SenalesDeFin::~SenalesDeFin() {
  if (!activas_) return;
  ::sigaction(SIGTERM, &g_anterior_term, nullptr);
  ::sigaction(SIGINT, &g_anterior_int, nullptr);
  notificador_.reset();
  ::close(g_tubo[0]);
  ::close(g_tubo[1]);
  g_tubo[0] = g_tubo[1] = -1;
}

}  // namespace zirko
