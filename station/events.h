// The main window's network and serial events: the CAT port's receive event
// goes to the driver of the chosen rig's protocol family, the cluster's data
// to the spot parser (re-arming the 60 s silence watchdog), the spot server's
// connection sends the waiting message and re-arms the 50 s keep-alive, its
// data goes to the message dispatcher. The links themselves are opened,
// written and closed by rig control and the spot networks.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/timer.h"

namespace zirko {

class ServidorSpots;

// comCAT as the receive event sees it.
class PuertoCAT {
 public:
  virtual ~PuertoCAT() = default;
  virtual int Handshaking() const = 0;  // 2: RTS handshaking
  virtual bool CTS() const = 0;
  virtual void RTS(bool on) = 0;
  virtual std::string LeerTodo() = 0;  // everything in the input buffer
};

// Rig control's side of the CAT receive event and of the CAT status box.
class ReceptorCAT {
 public:
  virtual ~ReceptorCAT() = default;
  // Protocolo of the chosen model (1 CI-V, 2 binary Yaesu, 3 text commands,
  // 4 TenTec); 0 when none is chosen.
  virtual int Protocolo() const = 0;
  // CI-V: tmrTimeOutPuertoIcom and tmrSistemaIcom stopped,
  // tmrMargenTranquilidadIcom stopped and started again.
  virtual void PausarSondeoIcom() = 0;
  // frmRig.tmrDetectarCorteEmisora stopped and started again (the rig is alive).
  virtual void ReiniciarVigilancia() = 0;
  virtual void RecibirIcom(const std::string& texto) = 0;
  virtual void RecibirYaesu(const std::string& texto) = 0;
  virtual void RecibirKenwood(const std::string& texto) = 0;
  virtual void RecibirTentec(const std::string& texto) = 0;
  virtual void MostrarVentanaRig() = 0;  // frmRig shown modeless
};

class NullReceptorCAT : public ReceptorCAT {
 public:
  int Protocolo() const override { return 0; }
  void PausarSondeoIcom() override {}
  void ReiniciarVigilancia() override {}
  void RecibirIcom(const std::string&) override {}
  void RecibirYaesu(const std::string&) override {}
  void RecibirKenwood(const std::string&) override {}
  void RecibirTentec(const std::string&) override {}
  void MostrarVentanaRig() override {}
};

// Event codes of the serial port.
inline constexpr int kEventoRecibido = 2;
inline constexpr int kEventoCTS = 3;
inline constexpr int kHandshakingRTS = 2;

class EventosPrincipal {
 public:
  struct Vecinos {
    PuertoCAT* puerto = nullptr;
    ReceptorCAT* rig = nullptr;
    ServidorSpots* spots = nullptr;
    Timer* tmrComprobarCuelgueCluster = nullptr;
    Timer* tmrRefrescarSocket = nullptr;
    std::function<void()> ReintentarLogger32;
    std::function<bool()> RemotoCliente;  // bRemotoCliente = 1
  };
  EventosPrincipal(TimerDriver& driver, Vecinos v);

  void SetPuerto(PuertoCAT* p) { v_.puerto = p; }
  void SetSpots(ServidorSpots* s) { v_.spots = s; }
  void SetRig(ReceptorCAT* r) { v_.rig = r ? r : &rig_nulo_; }

  void comCAT_OnComm(int evento);
  void WinsockCluster_DataArrival(const std::string& texto);
  void WinsockIndicativos_Connect();
  void WinsockIndicativos_DataArrival(const std::string& texto);
  void txtCAT_Click();

  // The retry clock of the Logger32 link (disabled, interval 0 at start);
  // the logbook arms and stops it.
  Timer tmrLogger32;

 private:
  Vecinos v_;
  NullReceptorCAT rig_nulo_;
};

}  // namespace zirko
