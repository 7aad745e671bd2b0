// The event loop's latency while a test waits: a 10 ms timer repaints a
// widget at each tick; the longest gap between two ticks is kept, and how
// many gaps reached a limit. A loop held by a request shows one long gap per
// request; a loaded machine may delay any single tick now and then.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace zirko::prueba {

class LatenciaBucle {
 public:
  explicit LatenciaBucle(QWidget& w) {
    QObject::connect(&latido_, &QTimer::timeout, [this, &w] {
      const qint64 ahora = medida_.elapsed();
      peor_ = std::max(peor_, ahora - ultimo_);
      if (ahora - ultimo_ >= kLento) ++lentos_;
      ultimo_ = ahora;
      w.repaint();
      ++pintados_;
    });
    medida_.start();
    latido_.start(10);
  }
  void Parar() { latido_.stop(); }
  qint64 Peor() const { return peor_; }  // ms
  int Pintados() const { return pintados_; }
  static constexpr qint64 kLento = 100;  // ms
  int Lentos() const { return lentos_; }  // gaps of kLento or more

 private:
  QElapsedTimer medida_;
  QTimer latido_;
  qint64 ultimo_ = 0, peor_ = 0;
  int pintados_ = 0;
  int lentos_ = 0;
};

}  // namespace zirko::prueba
