// The section "Remote" of the settings file, shared by every profile: the
// mode, the link's fields (passwords protected), the remote switch, the
// operating bands and the PTT method to restore after client mode.
#pragma once

#include <string>

#include "remote/modes.h"
#include "settings/settings_store.h"

namespace zirko {

struct AjustesRemoto {
  ModoRemoto modo = ModoRemoto::Apagado;       // "Opcion"
  std::string puerto_servidor = "7800";        // "Puerto Servidor"
  std::string ip_servidor;                     // "IP Servidor": the address listened on, empty: all
  std::string password1, password2;            // "Password1/2 Servidor", protected
  std::string ip_cliente;                      // "IP Cliente" (empty: this computer's address)
  std::string puerto_cliente = "7800";         // "Puerto Cliente"
  std::string password_cliente;                // "Password Cliente", protected
  std::string puerto_conmutador;               // "RemoteCOM", empty: none chosen
  std::string lineas_conmutador = "1";         // "RemotePin": "1" RTS, "2" DTR, else both
  std::string bandas = "00000001000000000";    // "Bandas"
  int rig_anterior = 0;                        // "RigAnterior": 1 CAT, 2 VOX, 3 serial lines, else 0
  bool conmutador_servidor = false;            // "Conmutador Servidor"
  bool conmutador_cliente = false;             // "Conmutador Cliente"
};

inline constexpr const char* kSeccionRemoto = "Remote";

AjustesRemoto LeerAjustesRemoto(const Instantanea& archivo);
void GuardarAjustesRemoto(const AjustesRemoto& a, Lote& lote);

}  // namespace zirko
