// The main window's network and serial events: the CAT port's receive event
// goes to rig control, the cluster's data
// to the spot parser (re-arming the 60 s silence watchdog), the spot server's
// connection sends the waiting message and re-arms the 50 s keep-alive, its
// data goes to the message dispatcher. The links themselves are opened,
// written and closed by rig control and the spot networks.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/timer.h"
#include "rig/rig.h"

namespace zirko {

class Spots;

// comCAT as the receive event sees it.
class PuertoCAT {
 public:
  virtual ~PuertoCAT() = default;
  virtual int Handshaking() const = 0;  // 2: RTS handshaking
  virtual bool CTS() const = 0;
  virtual void RTS(bool on) = 0;
  virtual std::string LeerTodo() = 0;  // everything in the input buffer
};

// Event codes of the serial port.
inline constexpr int kEventoRecibido = 2;
inline constexpr int kEventoCTS = 3;
inline constexpr int kHandshakingRTS = 2;

class EventosPrincipal {
 public:
  struct Vecinos {
    PuertoCAT* puerto = nullptr;
    Rig* rig = nullptr;
    Spots* spots = nullptr;
    std::function<void()> ReintentarLogger32;
    std::function<bool()> RemotoCliente;  // bRemotoCliente = 1
  };
  EventosPrincipal(TimerDriver& driver, Vecinos v);

  void SetPuerto(PuertoCAT* p) { v_.puerto = p; }
  void SetSpots(Spots* s) { v_.spots = s; }
  void SetRig(Rig* r) { v_.rig = r ? r : &rig_nulo_; }

  void comCAT_OnComm(int evento);
  void WinsockCluster_DataArrival(const std::string& texto);
  void WinsockIndicativos_Connect();
  void WinsockIndicativos_DataArrival(const std::string& texto);
  void txtCAT_Click();

  static constexpr std::array<FilaTimer, 3> kTimers = {
      {{"tmrLogger32", 0, false}, {"tmrComprobarCuelgueCluster", 0, false}, {"tmrRefrescarSocket", 0, false}}};

 private:
  void Tick(size_t i);
  Vecinos v_;
  TablaTimers timers_;

 public:
  // The retry clock of the Logger32 link (disabled, interval 0 at start);
  // the logbook arms and stops it.
  Timer& tmrLogger32;
  // The cluster's silence watchdog (reconnects) and the spot server's
  // keep-alive (message 11), armed by the sockets' events.
  Timer& tmrComprobarCuelgueCluster;
  Timer& tmrRefrescarSocket;

 private:
  NullRig rig_nulo_;
};

}  // namespace zirko
