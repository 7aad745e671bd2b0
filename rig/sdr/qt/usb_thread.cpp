/*
 * Runs blocking USB calls on a single worker thread. Each public request is packed as a closure
 * and queued; `Bucle` takes them one by one, runs each with the mutex released, and posts what it
 * returns to the thread of `contexto_`. The mutex guards the queue and the end flag.
 */
#include "rig/sdr/qt/usb_thread.h"

#include <QMetaObject>
#include <QPointer>

namespace zirko {

// `hilo_` is declared last, so the queue, mutex and flag exist before `Bucle` starts using them.
ControlUSBEnHilo::ControlUSBEnHilo(std::unique_ptr<TransporteUSB> transporte)
    : transporte_(std::move(transporte)), hilo_([this] { Bucle(); }) {}

ControlUSBEnHilo::~ControlUSBEnHilo() {
  {
    std::lock_guard<std::mutex> l(m_);
    fin_ = true;
    cola_.clear();
  }
  cv_.notify_all();
  hilo_.join();
  // After the join no other thread uses the transport, so it can be closed from here.
  transporte_->Cerrar();
}

void ControlUSBEnHilo::Encolar(std::function<std::function<void()>()> trabajo) {
  {
    std::lock_guard<std::mutex> l(m_);
    cola_.push_back(std::move(trabajo));
  }
  cv_.notify_one();
}

void ControlUSBEnHilo::Bucle() {
  while (true) {
    std::function<std::function<void()>()> trabajo;
    {
      std::unique_lock<std::mutex> l(m_);
      cv_.wait(l, [this] { return fin_ || !cola_.empty(); });
      if (fin_) return;
      trabajo = std::move(cola_.front());
      cola_.pop_front();
    }
    std::function<void()> resultado = trabajo();
    if (!resultado) continue;
    // Holding the lock while posting keeps the destructor from setting `fin_` and destroying
    // `contexto_` between the check and the post.
    std::lock_guard<std::mutex> l(m_);
    if (fin_) return;
    // Queued to the owner's thread; dropped if the owner is gone by then.
    QMetaObject::invokeMethod(&contexto_, std::move(resultado), Qt::QueuedConnection);
  }
}

void ControlUSBEnHilo::Abrir(const IdentidadUSB& id, std::function<void(const AperturaUSB&)> hecho) {
  Encolar([this, id, hecho = std::move(hecho)]() -> std::function<void()> {
    AperturaUSB a = transporte_->Abrir(id);
    if (!hecho) return {};
    return [hecho, a] { hecho(a); };
  });
}

void ControlUSBEnHilo::Transferir(const PeticionUSB& p, std::function<void(const ResultadoUSB&)> hecho) {
  Encolar([this, p, hecho = std::move(hecho)]() -> std::function<void()> {
    ResultadoUSB r = transporte_->Transferir(p);
    if (!hecho) return {};
    return [hecho, r] { hecho(r); };
  });
}

void ControlUSBEnHilo::Cerrar() {
  Encolar([this]() -> std::function<void()> {
    transporte_->Cerrar();
    return {};
  });
}

}  // namespace zirko
