// `ControlUSB` over a blocking transport run on its own thread: requests are
// done one after the other in the order asked, and each result is handed to
// its callback on the thread that owns this object (the UI thread), so a
// slow or hung board never holds the window.
#pragma once

#include <QObject>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "rig/sdr/usb_control.h"

namespace zirko {

class ControlUSBEnHilo : public ControlUSB {
 public:
  explicit ControlUSBEnHilo(std::unique_ptr<TransporteUSB> transporte);
  // Waits for the request in progress; the ones not started are dropped and
  // their callbacks never run.
  ~ControlUSBEnHilo() override;

  void Abrir(const IdentidadUSB& id, std::function<void(const AperturaUSB&)> hecho) override;
  void Transferir(const PeticionUSB& p, std::function<void(const ResultadoUSB&)> hecho) override;
  void Cerrar() override;

 private:
  void Encolar(std::function<std::function<void()>()> trabajo);
  void Bucle();

  std::unique_ptr<TransporteUSB> transporte_;
  QObject contexto_;  // results are posted to its thread
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::function<std::function<void()>()>> cola_;
  bool fin_ = false;
  std::thread hilo_;
};

}  // namespace zirko
