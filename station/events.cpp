#include "station/events.h"

#include <stdexcept>

#include "rig/rig.h"
#include "spots/spots.h"

namespace zirko {

namespace {
constexpr int kVigilanciaClusterMs = 60000;
constexpr int kRefrescoServidorMs = 50000;
}  // namespace

EventosPrincipal::EventosPrincipal(TimerDriver& driver, Vecinos v)
    : v_(std::move(v)),
      timers_(driver, kTimers, [this](size_t i) { Tick(i); }),
      tmrLogger32(timers_[0]),
      tmrComprobarCuelgueCluster(timers_[1]),
      tmrRefrescarSocket(timers_[2]) {
  if (!v_.rig) v_.rig = &rig_nulo_;
}

void EventosPrincipal::Tick(size_t i) {
  switch (i) {
    case 0:
      if (v_.ReintentarLogger32) v_.ReintentarLogger32();
      break;
    case 1:
      if (v_.spots) v_.spots->ConectarCluster();
      break;
    case 2:
      if (v_.spots) v_.spots->EnviarAlServidor(11);
      break;
  }
}

void EventosPrincipal::comCAT_OnComm(int evento) {
  if (!v_.puerto) return;
  try {
    if (evento == kEventoCTS) {
      if (v_.puerto->Handshaking() == kHandshakingRTS) v_.puerto->RTS(v_.puerto->CTS());
      return;
    }
    if (evento != kEventoRecibido) return;
    v_.rig->RecibirCAT(v_.puerto->LeerTodo());
  } catch (const std::exception&) {
    // A port or parser failure ends the event quietly.
  }
}

void EventosPrincipal::WinsockCluster_DataArrival(const std::string& texto) {
  try {
    if (v_.spots) v_.spots->ProcesarLineaSpot(texto);
    tmrComprobarCuelgueCluster.Reiniciar(kVigilanciaClusterMs);
  } catch (const std::exception&) {
  }
}

void EventosPrincipal::WinsockIndicativos_Connect() {
  try {
    if (v_.spots) v_.spots->DespacharMensajeServidor();
  } catch (const std::exception&) {
  }
  tmrRefrescarSocket.Reiniciar(kRefrescoServidorMs);
}

void EventosPrincipal::WinsockIndicativos_DataArrival(const std::string& texto) {
  try {
    if (v_.spots) v_.spots->ProcesarMensajeServidor(texto);
  } catch (const std::exception&) {
  }
}

void EventosPrincipal::txtCAT_Click() {
  if (v_.RemotoCliente && v_.RemotoCliente()) return;
  v_.rig->MostrarVentana();
}

}  // namespace zirko
