#include <QApplication>
#include <cstring>
#include <string>
#include <vector>

#include "modem/qt/audio_portaudio.h"
#include "modem/qt/mixer_alsa.h"
#include "platform/program_log.h"
#include "platform/qt/end_signals.h"
#include "platform/qt/message_boxes.h"
#include "platform/qt/timer_driver.h"
#include "station/qt/program.h"
#include "ui/qt/alarm_output.h"
#include "spots/qt/udp_datagrams.h"
#include "rig/qt/rig_program.h"
#include "station/qt/rig_host.h"

int main(int argc, char** argv) {
  // The device search of a running copy, in a process of its own so that
  // the copy's open streams are left alone.
  if (argc == 2 && std::strcmp(argv[1], zirko::kArgumentoListarDispositivos) == 0)
    return zirko::ListarDispositivosPortAudio();
  bool sin_ventanas = false;
  std::vector<std::string> argumentos;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-gui-errors") == 0) sin_ventanas = true;
    argumentos.emplace_back(argv[i]);
  }

  // Set first: the sound libraries' messages go there, not to the terminal.
  zirko::PonerArchivoRegistro(zirko::ResolverArchivoRegistro(zirko::EntornoDelSistema()));
  zirko::IniciarPortAudioEnSegundoPlano();
  QApplication app(argc, argv);
  zirko::QtTimerDriver reloj;
  zirko::QtMessageBoxes cajas(sin_ventanas);
  zirko::UsarListadorPortAudio(QCoreApplication::applicationFilePath().toStdString());
  zirko::EntradaPortAudio entrada(cajas);
  zirko::SalidaPortAudio salida(cajas);
  zirko::MixerAlsa mixer([&salida] {
    std::vector<std::string> nombres;
    for (const auto& d : salida.Dispositivos()) nombres.push_back(d.nombre);
    return nombres;
  });
  zirko::LectorProcStat cpu;
  zirko::RelojDelSistema hora;

  zirko::Programa::Partes p;
  p.reloj = &reloj;
  p.cajas = &cajas;
  p.entrada = &entrada;
  p.salida = &salida;
  p.mixer = &mixer;
  p.buscar_dispositivos = zirko::BuscarDispositivosPortAudio;
  zirko::ReproductorDelPrograma alarmas;  // the alarms on the default sound output
  p.alarmas = &alarmas;
  p.cpu = &cpu;
  p.hora = &hora;
  p.archivo_ini = zirko::ResolverArchivoINI(argumentos, zirko::EntornoDelSistema());
  p.archivo_clave = zirko::ResolverArchivoClave(zirko::EntornoDelSistema());
  zirko::SalidaUDPQt psk;  // PSK Reporter's datagrams
  p.psk = &psk;
  // Rig control: the CAT engine on the serial port named in the settings.
  zirko::RigDelPrograma rig(reloj);
  p.rig = &rig.rig();
  zirko::Programa programa(p, zirko::RutasDelSistema());
  ConectarRig(rig, programa, &cajas);
  // Logout, shutdown and Ctrl-C close the window like the user would: the
  // unload saves the settings and releases PTT.
  zirko::SenalesDeFin senales([&programa] { programa.ventana().close(); });
  if (int estado = programa.Main(); estado != 0) {
    rig.Desconectar();
    return estado;
  }
  const int fin = app.exec();
  rig.Desconectar();
  return fin;
}
