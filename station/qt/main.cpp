#include <QApplication>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "modem/qt/audio_portaudio.h"
#include "modem/qt/mixer_alsa.h"
#include "platform/program_log.h"
#include "platform/qt/end_signals.h"
#include "platform/qt/message_boxes.h"
#include "platform/qt/start_failure.h"
#include "platform/qt/timer_driver.h"
#include "station/qt/program.h"
#include "ui/qt/alarm_output.h"
#include "spots/qt/udp_datagrams.h"
#include "rig/qt/rig_program.h"
#include "station/qt/rig_host.h"

namespace {

constexpr const char* kAyuda =
    "Usage: zirko [--config FILE] [--no-gui-errors]\n"
    "Weak-signal station program for radio amateurs and CB operators.\n"
    "\n"
    "  --config FILE     use FILE as the settings file\n"
    "  --no-gui-errors   write error and warning messages to standard error\n"
    "                    instead of showing message boxes\n"
    "  --help            show this help and exit\n"
    "  --version         show the version and exit\n"
    "\n"
    "Environment:\n"
    "  ZIRKO_CONFIG      the settings file when --config is not given\n"
    "                    (default ~/.config/Zirko/Zirko.ini)\n"
    "  ZIRKO_DATA_DIR    the only folder where cty.dat and Flags are looked for\n"
    "  ZIRKO_KEY_FILE    the key of the protected settings\n"
    "  ZIRKO_LOG         the program's log (default ~/.local/state/zirko/zirko.log)\n"
    "\n"
    "A start that fails says why here and in the log, and ends with status 1.\n";

// The message boxes of the program; the last one shown while the start runs
// is what a failed start says on the terminal and in the log.
class CajasDelArranque : public zirko::MessageBoxes {
 public:
  explicit CajasDelArranque(bool sin_ventanas) : cajas_(sin_ventanas), sin_ventanas_(sin_ventanas) {}
  zirko::Respuesta Mostrar(const std::string& texto, const std::string& titulo, zirko::Botones botones,
                           zirko::Icono icono) override {
    if (arrancando_) ultima_ = titulo + ": " + texto;
    return cajas_.Mostrar(texto, titulo, botones, icono);
  }
  // The start ended; a failed one is told, unless its box went to the terminal already.
  void FinArranque(int estado) {
    arrancando_ = false;
    if (estado == 0) return;
    std::string motivo = ultima_.empty() ? "the start failed" : ultima_;
    for (char& c : motivo)
      if (c == '\n' || c == '\r') c = ' ';
    if (sin_ventanas_) {
      zirko::Registrar("start", motivo);  // its box went to the terminal already
    } else {
      zirko::AvisarArranqueFallido(motivo);
    }
  }

 private:
  zirko::QtMessageBoxes cajas_;
  bool sin_ventanas_;
  bool arrancando_ = true;
  std::string ultima_;
};

}  // namespace

int main(int argc, char** argv) {
  zirko::GuardarTerminal();
  // The device search of a running copy, in a process of its own so that
  // the copy's open streams are left alone.
  if (argc == 2 && std::strcmp(argv[1], zirko::kArgumentoListarDispositivos) == 0)
    return zirko::ListarDispositivosPortAudio();
  bool sin_ventanas = false;
  std::vector<std::string> argumentos;
  for (int i = 1; i < argc; ++i) {
    // Neither needs a display.
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kAyuda, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s\n", zirko::kVersionPrograma);
      return 0;
    }
    if (std::strcmp(argv[i], "--no-gui-errors") == 0) sin_ventanas = true;
    argumentos.emplace_back(argv[i]);
  }

  // Set first: the sound libraries' messages go there, not to the terminal.
  zirko::PonerArchivoRegistro(zirko::ResolverArchivoRegistro(zirko::EntornoDelSistema()));
  std::optional<QApplication> app;
  {
    // A window system that cannot start ends the start here, saying why.
    zirko::VigiliaArranqueQt vigilia;
    app.emplace(argc, argv);
  }
  // The device search sends standard error to the log while it runs: only
  // once nothing of the start has to reach the terminal through it.
  zirko::IniciarPortAudioEnSegundoPlano();
  zirko::QtTimerDriver reloj;
  CajasDelArranque cajas(sin_ventanas);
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
  const int estado = programa.Main();
  cajas.FinArranque(estado);
  if (estado != 0) {
    rig.Desconectar();
    return estado;
  }
  const int fin = app->exec();
  rig.Desconectar();
  return fin;
}
