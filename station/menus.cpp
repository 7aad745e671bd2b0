// The main window's menus and buttons: profile switch, Skeds, VOACAP, the
// antenna tuner, the QSO form, the look-up picture and the windows that
// single items show.
#include <exception>

#include "radio/callsign.h"
#include "rig/rig.h"
#include "station/operating.h"
#include "logbook/logbook.h"
#include "modem/modem_api.h"
#include "remote/remote.h"
#include "rig/rig.h"
#include "settings/settings.h"
#include "spots/spots.h"
#include "ui/ui.h"
#include "station/spot_panes.h"
#include "station/tolerant_step.h"

namespace zirko {

// Items 1 to 8 are profiles; any other index is ignored. The profile is switched first, because
// the steps below then ask for the callsign, the log directory and the last frequency.
void Operacion::mnuListaUsuarios_Click(int indice) {
  if (indice < 1 || indice > 8) return;
  Paso([&] { p_.ajustes->CambiarUsuario(indice); });
  Paso([&] {
    // A server whose operator and remote user share a base callsign closes the cluster; every
    // other case connects it.
    if (p_.estado->RemotoServidor() && IndicativoBase(Indicativo()) == IndicativoBase(p_.estado->UsuarioRemoto()))
      p_.spots->CerrarCluster();
    else
      p_.spots->ConectarCluster();
  });
  Paso([&] {
    // Leaves only this lambda: without an ADIF directory no log is loaded, and the handler goes on
    // to the next step.
    if (p_.log->DirectorioADIF().empty()) return;
    p_.log->ComprobarArchivoADIF();
    p_.log->CargarLogADIF();
  });
  Paso([&] {
    if (p_.estado->RemotoServidor()) p_.estado->StationDataChanged();
  });
  Paso([&] {
    if (p_.estado->RemotoCliente()) p_.estado->OperatorChanged();
  });
  Paso([&] { p_.ajustes->LeerRig(); });
  Paso([&] { p_.dial->EscribirDial(p_.ajustes->UltimaFrecuencia()); });
}

void Operacion::mnuSkedsOpcion_Click(int indice) {
  if (indice == 1) {
    const std::string sitio = p_.ajustes->Direccion(kClavePSKReporter);
    // The page name is joined on directly, so the stored address must end with its slash.
    if (!sitio.empty()) p_.url->Abrir(sitio + kPaginaPSKReporter);
    return;
  }
  if (indice == 2 || indice == 3) {
    std::string otro = p_.vista->Destination();
    // Only ASCII a to z change, so "ab1/p" becomes "AB1/P" and other bytes stay as they are.
    for (char& c : otro)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    p_.spots->MostrarFormularioSpot(indice == 2, p_.dial->TextoDial(), p_.vista->ColorDelDial(), otro);
  }
}

// Area items map to 1..9 in two blocks: item 4 asks for Short 3, item 14 for Long 3. Items 1 and
// 11 match no branch and do nothing.
void Operacion::mnuVoacapA_Click(int indice) {
  if (indice == 0)
    p_.vista->MostrarVentana(VentanaPrograma::frmVoacap);
  else if (indice >= 2 && indice <= 10)
    p_.spots->VoacapArea("Short", indice - 1);
  else if (indice >= 12 && indice <= 20)
    p_.spots->VoacapArea("Long", indice - 11);
}

void Operacion::cmdVoacapShort_Click() { p_.spots->VoacapPuntoAPunto("Short"); }
void Operacion::cmdVoacapLong_Click() { p_.spots->VoacapPuntoAPunto("Long"); }

void Operacion::cmdTune_Click() {
  // A remote client only passes the press on; its own rig is not tuned.
  if (p_.estado->RemotoCliente()) {
    p_.estado->TunePressed();
    return;
  }
  p_.rig->Sintonizar();
}

void Operacion::cmdADIF_Click() {
  p_.log->LeerLog();
  p_.log->ActualizarCamposADIF();
  p_.spots->ActualizarLedsServidor();
  p_.log->EscribirFrecuenciaQSO(p_.dial->TextoDial());
  // The form comes last, once the log, its fields and the frequency are up to date.
  p_.log->MostrarQSO();
}

void Operacion::imgQRZ_Click() {
  std::string pagina = p_.ajustes->Direccion(kClaveBusqueda);
  if (pagina.empty()) pagina = kBusquedaPorDefecto;
  // The callsign may have been picked from a spot pane: it enters the URL encoded.
  p_.url->Abrir(pagina + CodificarURL(IndicativoBase(p_.vista->Destination())));
}

void Operacion::pctDetenerAlarma_Click() {
  // The hook may be unset, and calling an empty std::function throws; the control is hidden either
  // way.
  if (DetenerArchivoAlarma) DetenerArchivoAlarma();
  p_.vista->MostrarControl(ControlPrincipal::pctDetenerAlarma, false);
}

std::string Operacion::TooltipQRZ() const { return "qrz/" + IndicativoBase(p_.vista->Destination()); }

void Operacion::MostrarVentanaDeMenu(ControlPrincipal menu) {
  using V = VentanaPrograma;
  using C = ControlPrincipal;
  static const std::pair<ControlPrincipal, VentanaPrograma> kVentanas[] = {
      {C::mnuOperator, V::frmDatosEstacion},      {C::mnuEQSL, V::frmEQSL},
      {C::mnuHRDLog, V::frmHRDLog},               {C::mnuHAMLog, V::frmHAMLog},
      {C::mnuTarjetaSonido, V::frmTarjetaSonido}, {C::mnuAlarma, V::frmAlarma},
      {C::mnuRemote, V::frmRemoto},               {C::mnuUserProfiles, V::frmPerfiles},
      {C::mnuBeacon, V::frmTemporizadorBeacon},   {C::mnuDonate, V::frmDonar},
      {C::mnuPIC, V::frmCodigoPIC},               {C::mnuQSO, V::frmAutoQSO},
      {C::mnuTV, V::frmTransverter},
  };
  // Handled apart from the table because the rig's own MostrarVentana runs before the window is
  // shown.
  if (menu == C::mnuRig) {
    p_.rig->MostrarVentana();
    p_.vista->MostrarVentana(VentanaPrograma::frmRig);
    return;
  }
  // A menu without an entry shows nothing.
  for (const auto& [m, ventana] : kVentanas)
    if (menu == m) p_.vista->MostrarVentana(ventana);
}

}  // namespace zirko
