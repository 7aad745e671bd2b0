#include "remote/modes.h"

#include "radio/locator.h"
#include "platform/numbers.h"
#include "ui/language.h"

namespace zirko {

ModoRemoto ModoGuardado(std::string_view opcion) {
  if (opcion == "2") return ModoRemoto::Servidor;
  if (opcion == "3") return ModoRemoto::Cliente;
  return ModoRemoto::Apagado;
}

std::string TextoModo(ModoRemoto m) { return m == ModoRemoto::Servidor ? "2" : m == ModoRemoto::Cliente ? "3" : "1"; }

const char* NombreControlRemoto(ControlRemoto c) {
  static const char* const nombres[kControlesRemoto] = {
      "fraConexion",          "fraRemoteSwitch",      "fraRemoteSwitchCliente", "lblIPPublica",
      "txtIPPublica",         "lblIPPrivada",         "txtIPPrivada",           "lblPuertoServidor",
      "txtPuertoServidor",    "lblPasswordServidor1", "txtPasswordServidor1",   "lblPasswordServidor2",
      "txtPasswordServidor2", "lblIPCliente",         "txtIPCliente",           "lblPasswordCliente",
      "txtPasswordCliente",   "lblPuertoCliente",     "txtPuertoCliente",       "cmdConectar"};
  return nombres[static_cast<int>(c)];
}

bool VisibleEnModo(ModoRemoto m, ControlRemoto c) {
  using C = ControlRemoto;
  switch (c) {
    case C::fraConexion:
    case C::cmdConectar: return m != ModoRemoto::Apagado;
    case C::fraRemoteSwitch: return m == ModoRemoto::Servidor;
    case C::fraRemoteSwitchCliente: return false;  // until the base offers its switch
    case C::lblIPCliente:
    case C::txtIPCliente:
    case C::lblPasswordCliente:
    case C::txtPasswordCliente:
    case C::lblPuertoCliente:
    case C::txtPuertoCliente: return m == ModoRemoto::Cliente;
    default: return m == ModoRemoto::Servidor;  // the server's fields
  }
}

ComprobacionServidor ComprobarServidor(std::string_view locator, std::string_view puerto, std::string_view password1,
                                       std::string_view password2) {
  // The locator is the operator's, set in another window: the box says which.
  if (ValidarLocator(locator) != 1)
    return {false, TextoPrograma(TextoIdioma::LocatorNoValido), "Locator Error", Icono::Critico};
  if (Val(puerto) == 0) return {false, "Invalid Port", "Port Error", Icono::Critico};
  if (password1 != password2) return {false, "The two password are not equal", "Password Error", Icono::Exclamacion};
  // Nobody may operate this station without a password.
  if (password1.empty())
    return {false, TextoPrograma(TextoIdioma::PasswordVacio), "Password Error", Icono::Exclamacion, true};
  return {};
}

}  // namespace zirko

namespace zirko {

void AplicarModo(ModoRemoto m, bool era_cliente, const PasosModo& p) {
  auto haz = [](const std::function<void()>& f) {
    if (f) f();
  };
  const bool cliente = m == ModoRemoto::Cliente;
  if (cliente) haz(p.rig_ninguno);
  haz(p.detener_temporizadores);
  if (!cliente) {
    haz(p.cerrar_servidor);
    haz(p.cerrar_cliente);
  } else {
    haz(p.parar_local);
  }
  if (m != ModoRemoto::Servidor && p.remoto_servidor && p.remoto_servidor()) haz(p.reiniciar_estado_remoto);
  if (cliente || era_cliente) {
    if (p.controles_principal) p.controles_principal(m, era_cliente);
  }
  if (!cliente && era_cliente) haz(p.indicativo_base);
  haz(p.caption);
  if (cliente)
    haz(p.cerrar_recepcion);
  else if (era_cliente)
    haz(p.reanudar_recepcion);
  if (p.modo_cliente) p.modo_cliente(cliente);
  haz(p.destination_change);
  if (m != ModoRemoto::Servidor) haz(p.reconectar_cluster);
  haz(p.cerrar_conmutador);
  haz(p.parar_monitor);
  if (p.ventana) p.ventana(m);
  if (cliente)
    haz(p.recordar_ptt_y_vox);
  else
    haz(p.restaurar_ptt);
  if (p.menu_rig) p.menu_rig(!cliente);
  if (m == ModoRemoto::Servidor) haz(p.preguntar_ip);
  if (cliente) haz(p.cpu_a_cero);
  if (p.color_enlace) p.color_enlace(m == ModoRemoto::Apagado ? 0x8000 : 255);
  if (cliente) {
    haz(p.cerrar_servidor);
    haz(p.cerrar_cliente);
  }
  if (p.bandas) p.bandas(m == ModoRemoto::Servidor);
  if (m != ModoRemoto::Apagado) haz(p.conectar);
}

}  // namespace zirko
