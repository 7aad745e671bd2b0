// The remote-operation modes of the setup window: off, server (this station
// is the base station that another operates) and client (this station
// operates a base station), which controls each mode shows, the stored
// choice, and the checks before a server starts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/message_box.h"
#include "remote/remote_controls.h"

namespace zirko {

enum class ModoRemoto { Apagado, Servidor, Cliente };  // optOFF, optRemote, optLocal

// The stored "Opcion": "1" off, "2" server, "3" client; any other value
// (empty, out of range, not a number) is off, never client.
ModoRemoto ModoGuardado(std::string_view opcion);
std::string TextoModo(ModoRemoto m);

// The controls a mode shows or hides.
inline constexpr int kControlesRemoto = static_cast<int>(ControlRemoto::cmdConectar) + 1;
const char* NombreControlRemoto(ControlRemoto c);
bool VisibleEnModo(ModoRemoto m, ControlRemoto c);

// cmdConectar_Click's checks in server mode, in order; `ok` false carries the
// message box's text, title and icon.
struct ComprobacionServidor {
  bool ok = true;
  std::string texto, titulo;
  Icono icono = Icono::Ninguno;
  bool sin_password = false;  // refused for an empty password alone
};
ComprobacionServidor ComprobarServidor(std::string_view locator, std::string_view puerto, std::string_view password1,
                                       std::string_view password2);

inline constexpr size_t kLargoPassword = 15;  // the password boxes take at most 15 characters

}  // namespace zirko

namespace zirko {

// What applying a mode does around the station, step by step; each step is
// the station's or the link's, the order is the mode's.
struct PasosModo {
  std::function<void()> rig_ninguno;             // bEmisoraSeleccionada := 0
  std::function<void()> detener_temporizadores;  // both watchdogs, the delayed starts, the time-outs
  std::function<void()> cerrar_servidor;
  std::function<void()> cerrar_cliente;
  std::function<void()> parar_local;             // tune tone off, else PTT released and the stop asked
  std::function<bool()> remoto_servidor;
  std::function<void()> reiniciar_estado_remoto;
  std::function<void(ModoRemoto, bool era_cliente)> controles_principal;
  std::function<void()> indicativo_base;         // the own callsign without its designator
  std::function<void()> caption;                 // "Zirko v1.4.7"
  std::function<void()> reanudar_recepcion;      // tmrRX off, the input reopened, reception restarted
  std::function<void()> cerrar_recepcion;        // tmrRX off, the input closed
  std::function<void(bool cliente)> modo_cliente;  // bRemotoCliente; bRemotoServidor := 0
  std::function<void()> destination_change;
  std::function<void()> reconectar_cluster;      // when it is not connected
  std::function<void()> cerrar_conmutador;       // comRemote
  std::function<void()> parar_monitor;           // the rate monitor, lblVelocidad hidden
  std::function<void(ModoRemoto)> ventana;       // the setup window's controls
  std::function<void()> restaurar_ptt;           // the remembered PTT method
  std::function<void()> recordar_ptt_y_vox;      // bRigActual remembered, then VOX
  std::function<void(bool)> menu_rig;
  std::function<void()> preguntar_ip;            // the lookup in 1000 ms
  std::function<void()> cpu_a_cero;
  std::function<void(int32_t)> color_enlace;     // txtRemote and the lamps
  std::function<void(bool)> bandas;              // server: shown by the rig's method; off/client: hidden
  std::function<void()> conectar;                // cmdConectar_Click
};

// optOFF_Click, optRemote_Click, optLocal_Click: `era_cliente` is whether
// client mode held as the handler started.
void AplicarModo(ModoRemoto m, bool era_cliente, const PasosModo& p);

}  // namespace zirko
