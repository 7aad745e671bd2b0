// A station built of recording fakes on a fake clock, with its own data folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/message_box.h"
#include "station/station.h"
#include "tests/logbook/support/fakes.h"
#include "tests/modem/support/fakes.h"
#include "tests/rig/support/fakes.h"
#include "tests/spots/support/fakes.h"
#include "tests/station/support/fakes.h"
#include "tests/support/station_builder.h"
#include "tests/support/temp_folder.h"

namespace zirko::prueba {

// Tests lay down data files with Instalar, then call Crear, which fills Estacion::Servicios with
// pointers to the fakes and builds the station with the temporary folder as its data path. The
// fakes given t write to one trace, so calls to different fakes can be checked in order. Crear
// reads ajustes_usados once, so a test that swaps the settings must do it first.
class EstacionPrueba : public ::testing::Test {
 protected:
  void SetUp() override { hora.t = {2027, 3, 5, 5, 9, 7, 30, 0}; }
  // Ends the station while the fakes it points to, and the members of a derived test, still exist.
  void TearDown() override { estacion.reset(); }
  void Instalar(bool cty = true, bool flags = true, bool icono = true) {
    if (cty) std::ofstream(datos / "cty.dat") << "Spain: 14: 37: EU: 40.32: 3.43: -1.0: EA:\n    EA;\n";
    if (flags) std::filesystem::create_directories(datos / "Flags");
    if (flags && icono) std::ofstream(datos / "Flags" / "Rodudiri.ico") << "x";
  }
  Estacion& Crear() {
    // LeerPantalla writes through this pointer, so it is set before the station can call it.
    ajustes_usados->pantalla = &ventana;
    Estacion::Servicios s;
    s.ventana = &ventana;
    s.cajas = &cajas;
    s.ajustes = ajustes_usados;
    s.audio = &audio;
    s.log = &log;
    s.spots = &spots;
    s.remoto = &remoto;
    s.estado = &remoto.estado;
    s.rig = &rig;
    s.cpu = &cpu;
    s.hora = &hora;
    RutasDatos rutas;
    rutas.entorno = datos.string();
    estacion = constructor.Construir(reloj, s, rutas);
    // The lambda dereferences estacion, so it is set after the station is stored there.
    ventana.hook = [this](const std::string& khz) { estacion->txtFrecuencia_Change(khz); };
    return *estacion;
  }

  CarpetaTemporal datos{"zirko-station"};
  Traza t;
  RelojFalso reloj;
  CajasMensajeGrabadas cajas;
  VentanaPrincipalFalsa ventana{t};
  AjustesFalsos ajustes{t};
  AjustesFalsos* ajustes_usados = &ajustes;  // the settings the station is built on
  ModemFalso audio{t};
  LogGrabado log{t};
  SpotsGrabados spots{t};
  RemotoFalso remoto{t};
  RigEstacionFalso rig{t};
  LectorCPUFalso cpu;
  HoraFalsa hora;
  ConstructorEstacion constructor;
  std::unique_ptr<Estacion> estacion;
};

}  // namespace zirko::prueba
