// The dial txtFrecuencia: its hook, the calling-frequency menu, the arrows
// and the help menu beside them.
#include "radio/callsign.h"
#include "modem/modem.h"
#include "modem/submodes.h"
#include "platform/numbers.h"
#include "rig/rig.h"
#include "station/operating.h"
#include "station/scheduler.h"
#include "logbook/logbook.h"
#include "modem/modem_api.h"
#include "remote/remote.h"
#include "rig/rig.h"
#include "settings/settings.h"
#include "spots/spots.h"
#include "ui/ui.h"

namespace zirko {

namespace {
IdControl Item(int i) { return {ControlPrincipal::mnuFrequenciesList, i}; }
constexpr int kItems = 19;
}  // namespace

void Operacion::txtFrecuencia_Change(const DialMove& m) {
  if (m.changed) DialChanged(m);
  // The last step: the rig follows a tuning once everything else has seen it.
  if (m.by == MovedBy::Tuning) p_.rig->EstablecerFrecuencia(m.hz);
}

void Operacion::DialChanged(const DialMove& m) {
  VistaOperacion& v = *p_.vista;
  const std::string& khz = m.khz;
  const int32_t hz = m.hz;
  const double mhz = hz / 1'000'000.0;
  v.ColorDial(BandaDeFrecuencia(mhz).Color);
  ChequearMenuFrecuencias(hz);
  p_.spots->FrecuenciaVentanasSpot(khz);
  p_.log->EscribirFrecuenciaQSO(khz);
  // The rig's own reading is what its commands already use.
  if (m.by != MovedBy::Rig) p_.rig->DialCambiado(hz);
  p_.spots->SendStationData();
  if (p_.rig->CATSeleccionado() && p_.rig->EstadoCAT() == EstadoEnlace::Activo && p_.rig->Capacidades().antenas)
    p_.rig->SeleccionarAntena(BandaDeFrecuencia(p_.rig->FrecuenciaHaciaTransverter(hz) / 1000000.0).Nombre);
  (*p_.timers)[Temporizadores::MargenColoresVolumen].Reiniciar(2000);
  p_.estado->Publish(&StationPicture::dial_hz, hz);
  p_.estado->Publish(&StationPicture::dial, khz);
  p_.estado->DialMoved(khz);
  const std::string otro = v.Destination();
  v.SubrayarDestination(!otro.empty() && p_.log->TrabajadoEnBanda(IndicativoBase(otro), mhz));
}

// The sub-mode follows through the modem's pending request, which the receive
// step applies only while the station does not transmit.
void Operacion::ChequearMenuFrecuencias(int32_t f) {
  for (int i = 1; i <= kItems; ++i) p_.vista->Marcar(Item(i), f == p_.modem->lFrecuenciasLlamada[i]);
  if (f != lUltimaChequeada_) {
    p_.modem->RequestSubmode(f);
    lUltimaChequeada_ = f;
  }
}

void Operacion::mnuFrequenciesList_Click(int indice) {
  if (indice < 1 || indice > kItems) return;
  p_.dial->Sintonizar(p_.modem->lFrecuenciasLlamada[indice]);
}

void Operacion::pctFlechaArriba_Click() {
  const int64_t dial = p_.dial->DialHz();
  int elegido = 1;
  for (int i = 1; i <= kItems; ++i)
    if (p_.modem->lFrecuenciasLlamada[i] > dial) {
      elegido = i;
      break;
    }
  if (p_.vista->Habilitado(Item(elegido))) mnuFrequenciesList_Click(elegido);
}

void Operacion::pctFlechaAbajo_Click() {
  const int64_t dial = p_.dial->DialHz();
  int elegido = kItems;
  for (int i = kItems; i >= 1; --i)
    if (p_.modem->lFrecuenciasLlamada[i] < dial) {
      elegido = i;
      break;
    }
  if (p_.vista->Habilitado(Item(elegido))) mnuFrequenciesList_Click(elegido);
}

void Operacion::mnuHelpA_Click(int indice) {
  switch (indice) {
    case 1: p_.vista->MostrarVentana(VentanaPrograma::frmShortcuts); break;
    case 2:
    case 3:
    case 4: {
      const char* clave = indice == 2 ? kClaveGrupo : indice == 3 ? kClaveRedSocial : kClaveBlog;
      const std::string url = p_.ajustes->Direccion(clave);
      if (!url.empty()) p_.url->Abrir(url);
      break;
    }
    case 6: p_.vista->MostrarVentana(VentanaPrograma::frmAbout); break;
    default: break;
  }
}

}  // namespace zirko
