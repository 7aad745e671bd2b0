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
    : tmrLogger32(driver, "tmrLogger32"), v_(std::move(v)) {
  if (!v_.rig) v_.rig = &rig_nulo_;
  tmrLogger32.SetOnTick([this] {
    if (v_.ReintentarLogger32) v_.ReintentarLogger32();
  });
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
    if (v_.tmrComprobarCuelgueCluster) v_.tmrComprobarCuelgueCluster->Reiniciar(kVigilanciaClusterMs);
  } catch (const std::exception&) {
  }
}

void EventosPrincipal::WinsockIndicativos_Connect() {
  try {
    if (v_.spots) v_.spots->DespacharMensajeServidor();
  } catch (const std::exception&) {
  }
  if (v_.tmrRefrescarSocket) v_.tmrRefrescarSocket->Reiniciar(kRefrescoServidorMs);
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
