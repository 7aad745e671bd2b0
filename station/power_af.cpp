// The column of level controls: the upside-down power bar and its caption,
// the receive AF bar, the TenTec AF gain bar and the MUTE, Remote and
// Beacon boxes.
#include <cstdio>

#include "modem/modem.h"
#include "platform/numbers.h"
#include "rig/rig.h"
#include "station/operating.h"
#include "logbook/logbook.h"
#include "modem/modem_api.h"
#include "remote/remote.h"
#include "rig/rig.h"
#include "settings/settings.h"
#include "spots/spots.h"
#include "ui/ui.h"

namespace zirko {

// The bar runs upside down, so its position is mirrored within the limits: with 5 to 100 and the
// bar at 20 the power is 85. Applying it twice gives the position back.
int NumeroPotencia(int minimo, int maximo, int valor) { return minimo + maximo - valor; }

// A caption of "100 W" gives half its number, 50; one without a W, such as "70%", gives an empty
// string.
std::string PotenciaQSODeCaption(const std::string& caption) {
  if (caption.find('W') == std::string::npos) return {};
  return Formato(Val(caption) / 2.0, 1, 0);
}

void Operacion::vsbAF_Change() { p_.tx->FijarNivelRX(100 - p_.vista->ValorBarra(ControlPrincipal::vsbAF)); }

void Operacion::vsbAFTenTec_Scroll() {
  p_.rig->GananciaAF(p_.vista->ValorBarra(ControlPrincipal::vsbAFTenTec));
}

void Operacion::PonerCaptionPotencia(const std::string& texto) {
  // An unchanged caption stops here, so the rig is not set and the log settings are not saved
  // again for the same power.
  if (p_.vista->CaptionDe(ControlPrincipal::lblPotencia) == texto) return;
  p_.vista->PonerCaption(ControlPrincipal::lblPotencia, texto);
  lblPotencia_Change();
}

void Operacion::vsbPotencia_Change() {
  int mn = 0, mx = 0, valor = 0;
  p_.vista->BarraPotencia(mn, mx, valor);
  const std::string n = Texto(NumeroPotencia(mn, mx, valor));
  if (p_.estado->RemotoCliente()) {
    // The raw bar position is passed on here, not the mirrored number that the caption shows.
    p_.estado->PowerSet(valor);
    const int unidad = p_.remoto->UnidadPotenciaRemota();
    if (unidad == 1) PonerCaptionPotencia(n + "%");
    if (unidad == 2) PonerCaptionPotencia(n + " W");
    return;
  }
  if (p_.rig->Capacidades().sdr_de_transmision || p_.rig->SDRSeleccionado()) PonerCaptionPotencia(n + "%");
  // Runs last so that, with the CAT link active, its unit is the one left on the caption.
  if (p_.rig->EstadoCAT() == EstadoEnlace::Activo)
    PonerCaptionPotencia(n + (p_.rig->Capacidades().potencia_en_porcentaje ? "%" : " W"));
}

void Operacion::vsbPotencia_Scroll() {
  int mn = 0, mx = 0, valor = 0;
  p_.vista->BarraPotencia(mn, mx, valor);
  const std::string n = Texto(NumeroPotencia(mn, mx, valor));
  if (p_.estado->RemotoCliente()) {
    // A client treats a scroll exactly like a change, so PowerSet also runs on each scroll event.
    vsbPotencia_Change();
    return;
  }
  if (p_.rig->Capacidades().sdr_de_transmision && p_.rig->SDRSeleccionado()) {
    PonerCaptionPotencia(n + "%");
    return;
  }
  PonerCaptionPotencia(n + (p_.rig->Capacidades().potencia_en_porcentaje ? "%" : " W"));
}

// The caption itself is the source of the power: its number is read back from the text, rounded,
// and sent only when a transmitting SDR is selected or the CAT link is active.
void Operacion::lblPotencia_Change() {
  const std::string caption = p_.vista->CaptionDe(ControlPrincipal::lblPotencia);
  const bool sdr = p_.rig->Capacidades().sdr_de_transmision && p_.rig->SDRSeleccionado();
  if (sdr || p_.rig->EstadoCAT() == EstadoEnlace::Activo)
    p_.rig->EstablecerPotencia(static_cast<int>(RedondearPar(Val(caption))));
  // Percentage captions end here, because they give no watts to enter for the contact.
  if (caption.find('W') == std::string::npos) return;
  p_.vista->MostrarCATpower();
  const std::string qso = PotenciaQSODeCaption(caption);
  p_.log->PotenciaQSO(qso);
  if (p_.vista->CATpowerMarcado()) p_.vista->PotenciaDatosEstacion(qso);
  p_.ajustes->GuardarLog();
}

void Operacion::txtMute_Click() { p_.tx->QuitarSilencioWaveOut(); }
void Operacion::txtRemote_Click() { p_.vista->MostrarVentana(VentanaPrograma::frmRemoto); }
void Operacion::txtTemporizadorBeacon_Click() { p_.vista->MostrarVentana(VentanaPrograma::frmTemporizadorBeacon); }

}  // namespace zirko
