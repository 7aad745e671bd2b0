/*
 * Drives the chosen modem lines for Conmutar, on the CAT port's lines when the rig offers them for
 * this device and otherwise on a port of its own, opened for "1" and closed for "0". Changing the
 * device or the lines closes that port, so the next "1" opens it with the new choice.
 */
#include "remote/remote_switch.h"

namespace zirko {

void ConmutadorRemoto::SetHabilitado(bool on) {
  habilitado_ = on;
  if (!on) Cerrar();
}

void ConmutadorRemoto::SetPuerto(const std::string& dispositivo) {
  if (dispositivo == dispositivo_) return;
  Cerrar();
  dispositivo_ = dispositivo;
}

void ConmutadorRemoto::SetLineas(LineasDelConmutador l) {
  if (l == lineas_) return;
  Cerrar();
  lineas_ = l;
}

void ConmutadorRemoto::Cerrar() {
  if (p_.puerto && p_.puerto->Abierto()) p_.puerto->Cerrar();
  rts_ = dtr_ = false;
}

bool ConmutadorRemoto::Conmutar(const std::string& s) {
  if (!habilitado_ || dispositivo_.empty() || !p_.puerto) return false;
  const bool tx = p_.transmitiendo && p_.transmitiendo();
  LineasModem* cat = p_.rig ? p_.rig->CatLines(dispositivo_) : nullptr;
  // This covers only a port still to be opened; one already open can be switched during a
  // transmission.
  if (!cat && !p_.puerto->Abierto()) {
    // The PTT port may be this one: it is closed only between transmissions.
    if (tx) return false;
    if (p_.rig) p_.rig->ReleasePttPort(dispositivo_);
  }
  const bool rts = lineas_ == LineasDelConmutador::RTS || lineas_ == LineasDelConmutador::RTSDTR;
  const bool dtr = lineas_ == LineasDelConmutador::DTR || lineas_ == LineasDelConmutador::RTSDTR;
  if (s == "1") {
    if (cat) {
      if (rts) cat->PonerRTS(true);
      if (dtr) cat->PonerDTR(true);
      return true;
    }
    if (lineas_ == LineasDelConmutador::Ninguna) {
      if (!p_.puerto->Abierto()) {
        AjustesPuerto a;
        if (!p_.puerto->Abrir(dispositivo_, a)) return true;
      }
      return true;
    }
    // On its own port the unchosen line is lowered too: with RTS alone, RTS goes up and DTR down.
    // The CAT lines above are touched only where chosen.
    if (p_.puerto->Abierto()) {
      p_.puerto->Lineas().PonerRTS(rts);
      p_.puerto->Lineas().PonerDTR(dtr);
    } else {
      AjustesPuerto a;
      a.rts = rts;
      a.dtr = dtr;
      if (!p_.puerto->Abrir(dispositivo_, a)) return true;  // errors end it silently
    }
    rts_ = rts;
    dtr_ = dtr;
    return true;
  }
  if (s == "0") {
    // The chosen lines are lowered before the port is closed.
    LineasModem* l = cat ? cat : p_.puerto->Abierto() ? &p_.puerto->Lineas() : nullptr;
    if (l) {
      if (rts) l->PonerRTS(false);
      if (dtr) l->PonerDTR(false);
    }
    Cerrar();
    return true;
  }
  return true;
}

void ConmutadorRemoto::Probar() {
  bool encender = true;
  if (p_.puerto && p_.puerto->Abierto()) {
    // RTS stands for both in RTSDTR, since Conmutar sets the two together; rts_ true asks for "0".
    switch (lineas_) {
      case LineasDelConmutador::RTS:
      case LineasDelConmutador::RTSDTR: encender = !rts_; break;
      case LineasDelConmutador::DTR: encender = !dtr_; break;
      case LineasDelConmutador::Ninguna: return;
    }
  }
  Conmutar(encender ? "1" : "0");
}

}  // namespace zirko
