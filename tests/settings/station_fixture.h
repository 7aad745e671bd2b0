// A settings module wired to stand-in windows over a settings file in a
// temporary folder, and a dump of everything the readers set.
#pragma once

#include <map>
#include <string>

#include "platform/message_box.h"
#include "settings/configuration.h"
#include "tests/settings/support/fakes.h"
#include "tests/support/temp_folder.h"

namespace zirko::prueba {

struct Estacion {
  explicit Estacion(const std::string& ini, const std::string& clave) : store(ini, clave, &cajas) {
    tarjeta.entradas = 3;
    tarjeta.salidas = 2;
    rig.cat_activo = false;
    Conectar();
  }
  // A test may connect another window afterwards to replace one of these, as the sound card tests
  // do.
  void Conectar() {
    config.PonerVentanaPrincipal(&principal);
    config.PonerDatosEstacion(&datos);
    config.PonerTarjetaSonido(&tarjeta);
    config.PonerTemporizadorBeacon(&beacon);
    config.PonerRig(&rig);
  }
  // What the start reads: the profile, then every section read at start.
  void Arrancar() {
    config.IniciarConfiguracion(menu);
    config.LeerPantalla();
    config.LeerTipoWaterfall();
    config.LeerEstacion();
    config.LeerTarjetaSonido();
    config.LeerBeacon();
    CargarNombresPerfiles(config, nombres);
    // Copies what the line above has just loaded, so the two calls cannot change places.
    CopiarNombresAlMenu(nombres, menu);
  }
  // Writes back the sections that Arrancar reads, plus the user number, so a save followed by a
  // new start can be compared through Estado.
  void GuardarTodo() {
    config.GuardarPantalla();
    config.GuardarTipoWaterfall();
    config.GuardarEstacion();
    config.GuardarTarjetaSonido();
    config.GuardarBeacon();
    config.GuardarNumeroUsuario();
    config.GuardarPerfiles(nombres);
  }

  RegistroLlamadas log;
  CajasMensajeGrabadas cajas;
  SettingsStore store;
  Configuracion config{store};
  AjustesVentanaPrincipalFalsos principal{&log};
  VentanaDatosEstacionFalsa datos{&log};
  VentanaTarjetaSonidoFalsa tarjeta{&log};
  VentanaBeaconFalsa beacon;
  EnlaceAjustesRigFalso rig{&log};
  MenuPerfilesFalso menu;
  CajasNombrePerfilFalsas nombres;
};

// Every value that the readers leave in force, by name.
inline std::map<std::string, std::string> Estado(const Estacion& e) {
  std::map<std::string, std::string> m;
  auto b = [](bool v) { return std::string(v ? "1" : "0"); };
  m["dial"] = e.principal.frecuencia;
  m["sUltimaFrecuencia"] = e.config.sUltimaFrecuencia();
  m["Color"] = std::to_string(e.principal.colour);
  m["Resolucion"] = std::to_string(e.principal.resolucion);
  m["Idioma"] = std::to_string(e.principal.idioma);
  m["TipoWaterfall"] = std::to_string(e.principal.color_waterfall);
  m["Alarma"] = b(e.principal.alarma);
  m["WaterFall"] = b(e.principal.waterfall);
  m["Spots"] = b(e.principal.all_spots);
  m["Auto QSO"] = b(e.principal.auto_qso);
  // Both flags are kept: "10" and "01" are the two modes, while "11" or "00" would reveal flags
  // that disagree.
  m["Mode"] = b(e.principal.modo_on) + b(e.principal.modo_off);
  const char* casillas[] = {"CW ID", "CW Locator", "Millas", "CATPower"};
  for (int i = 0; i < 4; ++i) m[casillas[i]] = b(e.datos.casillas[static_cast<size_t>(i)]);
  // Each name stands at the index of its text in e.datos.textos. A change of order there must be
  // repeated here, or values land under the wrong key.
  const char* campos[] = {"Callsign", "Name", "QTH", "Locator", "Potencia",
                          "LF Antena", "MF Antena", "HF Antena", "VHF Antena", "UHF Antena"};
  for (int i = 0; i < 10; ++i) m[campos[i]] = e.datos.textos[static_cast<size_t>(i)];
  m["ATT"] = b(e.tarjeta.att);
  m["Entrada"] = std::to_string(e.tarjeta.indice_entrada);
  m["Salida"] = std::to_string(e.tarjeta.indice_salida);
  m["X"] = std::to_string(e.beacon.valor);
  m["perfil"] = std::to_string(e.menu.marcado);
  m["mnuUsuario"] = e.menu.usuario;
  for (int i = 1; i <= 8; ++i) m["nombre" + std::to_string(i)] = e.nombres.txtProfiles(i);
  return m;
}

}  // namespace zirko::prueba
