// The dial txtFrecuencia: its hook, the calling-frequency menu, the arrows
// and the help menu beside them.
#include <limits>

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

LecturaDial LeerDial(const std::string& khz) {
  LecturaDial r;
  const double v = Val(khz);
  if (!(v > -1e12 && v < 1e12)) return r;  // also refuses NaN
  const int64_t entero = RedondearPar(v);
  if (Texto(entero).size() >= 8) return r;
  r.hz = RedondearPar(v * 1000.0);
  r.aceptada = r.hz >= 0 && r.hz <= std::numeric_limits<int32_t>::max();
  return r;
}

std::string TextoDialDeHz(int64_t hz) { return Formato(static_cast<double>(hz) / 1000.0, 1, 1); }

void Operacion::txtFrecuencia_Change() {
  VistaOperacion& v = *p_.vista;
  const std::string khz = v.TextoDial();
  const LecturaDial d = LeerDial(khz);
  if (!d.aceptada) {
    // Back to the last accepted frequency; that write runs the hook again.
    v.EscribirDial(TextoDialDeHz(lFrecuenciaDial_));
    return;
  }
  const auto hz = static_cast<int32_t>(d.hz);
  const double mhz = Val(khz) / 1000.0;
  v.ColorDial(BandaDeFrecuencia(mhz).Color);
  ChequearMenuFrecuencias(hz);
  p_.spots->FrecuenciaVentanasSpot(khz);
  p_.log->EscribirFrecuenciaQSO(khz);
  lFrecuenciaDial_ = hz;
  p_.rig->DialCambiado(hz);
  p_.spots->EnviarAlServidor(1);
  if (p_.rig->CATSeleccionado() && p_.rig->EstadoCAT() == EstadoEnlace::Activo && p_.rig->Capacidades().antenas)
    p_.rig->SeleccionarAntena(BandaDeFrecuencia(p_.rig->FrecuenciaHaciaTransverter(hz) / 1000000.0).Nombre);
  (*p_.timers)[Temporizadores::MargenColoresVolumen].Reiniciar(2000);
  if (p_.remoto->RemotoCliente()) p_.remoto->EnviarFrecuenciaAlServidor(khz);
  if (p_.remoto->RemotoServidor()) p_.remoto->ReiniciarEnvioFrecuenciaAlCliente();
  const std::string otro = v.Destination();
  v.SubrayarDestination(!otro.empty() && p_.log->TrabajadoEnBanda(IndicativoBase(otro), mhz));
}

// The sub-mode follows through lModoPendiente, which the receive step applies
// only while the station does not transmit.
void Operacion::ChequearMenuFrecuencias(int32_t f) {
  for (int i = 1; i <= kItems; ++i) p_.vista->Marcar(Item(i), f == p_.modem->lFrecuenciasLlamada[i]);
  if (f != lUltimaChequeada_) {
    p_.modem->lModoPendiente = f;
    lUltimaChequeada_ = f;
  }
}

void Operacion::mnuFrequenciesList_Click(int indice) {
  if (indice < 1 || indice > kItems) return;
  const int32_t f = p_.modem->lFrecuenciasLlamada[indice];
  p_.vista->EscribirDial(TextoDialDeHz(f));
  p_.rig->EstablecerFrecuencia(f);
}

void Operacion::pctFlechaArriba_Click() {
  const int64_t dial = RedondearPar(Val(p_.vista->TextoDial()) * 1000.0);
  int elegido = 1;
  for (int i = 1; i <= kItems; ++i)
    if (p_.modem->lFrecuenciasLlamada[i] > dial) {
      elegido = i;
      break;
    }
  if (p_.vista->Habilitado(Item(elegido))) mnuFrequenciesList_Click(elegido);
}

void Operacion::pctFlechaAbajo_Click() {
  const int64_t dial = RedondearPar(Val(p_.vista->TextoDial()) * 1000.0);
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
