// How a sound device tells the UI thread that a block is ready or a buffer
// is free: at most one wake-up pending, the aviso always run on the UI thread.
#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace zirko {

class Despertador {
 public:
  virtual ~Despertador() = default;
  void SetAviso(std::function<void()> aviso) { aviso_ = std::move(aviso); }
  // Asks for one run of the aviso; several requests before it runs make one.
  virtual void Senalar() = 0;

 protected:
  void Avisar() {
    if (aviso_) aviso_();
  }

 private:
  std::function<void()> aviso_;
};

// For devices that work on the UI thread itself (memory and WAV files): the
// aviso runs at once, unless the device is inside one of its own calls
// (Retener), then as soon as that call returns. An aviso that calls the
// device again never nests: the request is run by the loop already running.
class DespertadorDirecto : public Despertador {
 public:
  void Senalar() override;
  void Retener() { ++retenido_; }
  void Soltar();

 private:
  void Entregar();
  bool pendiente_ = false;
  bool entregando_ = false;
  int retenido_ = 0;
};

// For devices that run their own thread (PortAudio's callback): Senalar may
// be called from that thread; it only writes to an eventfd (no allocation,
// no lock), and a socket notifier on the UI thread runs the aviso. Create it
// on the UI thread, with a QCoreApplication present.
class DespertadorHilo : public QObject, public Despertador {
  Q_OBJECT
 public:
  DespertadorHilo();
  ~DespertadorHilo() override;
  void Senalar() override;
  bool Valido() const { return fd_ >= 0; }

 private:
  void Despertado();
  int fd_ = -1;
  std::unique_ptr<QSocketNotifier> notificador_;
  std::atomic<bool> pendiente_{false};
};

}  // namespace zirko
