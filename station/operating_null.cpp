/*
 * Answers queries about a control's state from maps keyed by the control's name; with no entry, a
 * control reads as enabled, its caption as empty and its switch as off.
 */
#include "station/operating.h"
#include "logbook/logbook.h"
#include "modem/modem_api.h"
#include "remote/remote.h"
#include "rig/rig.h"
#include "settings/settings.h"
#include "spots/spots.h"
#include "ui/ui.h"

namespace zirko {

// Looking up with find adds no entry, so asking leaves the maps unchanged.
bool VistaOperacionNula::Habilitado(IdControl c) const {
  auto it = deshabilitados_.find(NombreControl(c));
  return it == deshabilitados_.end() || !it->second;
}

std::string VistaOperacionNula::CaptionDe(IdControl m) const {
  auto it = captions_.find(NombreControl(m));
  return it == captions_.end() ? std::string() : it->second;
}

bool VistaOperacionNula::InterruptorOn(ControlPrincipal m) const {
  auto it = interruptores_.find(NombreControl(m));
  return it != interruptores_.end() && it->second;
}

}  // namespace zirko
