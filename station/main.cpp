#include <QApplication>
#include <cstring>

#include "platform/qt_message_boxes.h"
#include "platform/qt_timer_driver.h"
#include "rig/rig_services.h"
#include "station/main_window.h"
#include "station/station.h"

int main(int argc, char** argv) {
  bool sin_ventanas = false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--no-gui-errors") == 0) sin_ventanas = true;

  QApplication app(argc, argv);
  zirko::QtTimerDriver driver;
  zirko::QtMessageBoxes cajas(sin_ventanas);
  zirko::NullAjustes ajustes;
  zirko::NullModemServicios audio;
  zirko::NullLog log;
  zirko::NullSpots spots;
  zirko::NullRemoto remoto;
  zirko::NullBeacon beacon;
  zirko::NullRigServices rig;
  zirko::LectorProcStat cpu;
  zirko::RelojDelSistema hora;

  zirko::MainWindow ventana;
  ajustes.SetPantalla(&ventana);
  zirko::Estacion::Servicios s;
  s.ventana = &ventana;
  s.cajas = &cajas;
  s.ajustes = &ajustes;
  s.audio = &audio;
  s.log = &log;
  s.spots = &spots;
  s.remoto = &remoto;
  s.beacon = &beacon;
  s.rig = &rig;
  s.cpu = &cpu;
  s.hora = &hora;
  zirko::Estacion estacion(driver, s, zirko::RutasDelSistema());
  ventana.SetEstacion(&estacion);

  if (int estado = estacion.Main(); estado != 0) return estado;
  return app.exec();
}
