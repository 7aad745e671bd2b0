#include <QApplication>
#include <sys/stat.h>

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
#include "settings/config_path.h"
#include "station/qt/rig_host.h"

namespace {

constexpr const char* kUso = "Usage: zirko [--config FILE] [--no-gui-errors]\n";
constexpr const char* kAyuda =
    "Weak-signal station program for radio amateurs and CB operators.\n"
    "\n"
    "  --config FILE     use FILE as the settings file (made on the first start;\n"
    "                    its folder must exist)\n"
    "  --no-gui-errors   write error and warning messages to standard error\n"
    "                    instead of showing message boxes\n"
    "  -h, --help        show this help and exit\n"
    "  --version         show the version and exit\n"
    "Qt's own options (-platform NAME, -style NAME, -reverse, ...) go to Qt.\n"
    "\n"
    "Environment:\n"
    "  ZIRKO_CONFIG      the settings file when --config is not given\n"
    "                    (default ~/.config/Zirko/Zirko.ini)\n"
    "  ZIRKO_DATA_DIR    the only folder where cty.dat and Flags are looked for\n"
    "  ZIRKO_KEY_FILE    the key of the protected settings\n"
    "  ZIRKO_LOG         the program's log (default ~/.local/state/zirko/zirko.log)\n"
    "\n"
    "A start that fails says why here and in the log, and ends with status 1;\n"
    "a command line the program does not take ends it with status 2.\n";

// The options Qt's application object takes from the command line, with the
// number of values each takes; Qt reads "--name" as "-name" too, and a
// value after "=".
struct OpcionQt {
  const char* nombre;
  int valores;
};
constexpr OpcionQt kOpcionesQt[] = {
    {"-platform", 1}, {"-platformpluginpath", 1}, {"-platformtheme", 1}, {"-plugin", 1},
    {"-qwindowgeometry", 1}, {"-qwindowicon", 1}, {"-qwindowtitle", 1}, {"-reverse", 0},
    {"-session", 1}, {"-display", 1}, {"-geometry", 1}, {"-style", 1},
    {"-stylesheet", 1}, {"-widgetcount", 0},
};

// How many arguments a Qt option at `a` spans (itself and its value); 0
// when it is none of Qt's.
int OpcionDeQt(const std::string& a) {
  std::string nombre = a.rfind("--", 0) == 0 ? a.substr(1) : a;
  const size_t igual = nombre.find('=');
  if (igual != std::string::npos) nombre.resize(igual);
  for (const OpcionQt& o : kOpcionesQt)
    if (nombre == o.nombre) return igual != std::string::npos ? 1 : 1 + o.valores;
  return 0;
}

// What the command line asks for.
struct Linea {
  enum { Arrancar, Ayuda, Version, Rechazo } accion = Arrancar;
  std::string motivo;   // of a refusal
  std::optional<std::string> archivo_ini;  // --config
  bool sin_ventanas = false;
};

Linea LeerLinea(int argc, char** argv) {
  Linea l;
  auto rechazar = [&l](std::string motivo) {
    l.accion = Linea::Rechazo;
    l.motivo = std::move(motivo);
    return l;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Neither needs a display, nor the rest of the line to be right.
    if (a == "--help" || a == "-h") l.accion = Linea::Ayuda;
    if (a == "--version") l.accion = Linea::Version;
    if (l.accion != Linea::Arrancar) return l;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--no-gui-errors") {
      l.sin_ventanas = true;
    } else if (a == "--config" || a.rfind("--config=", 0) == 0) {
      std::string archivo;
      if (a == "--config") {
        if (i + 1 < argc && argv[i + 1][0] != '-') archivo = argv[++i];
      } else {
        archivo = a.substr(9);
      }
      if (archivo.empty()) return rechazar("--config needs the settings file after it");
      if (l.archivo_ini) return rechazar("--config is given twice");
      struct stat st {};
      const std::string carpeta = zirko::CarpetaDe(archivo);
      if (::stat(carpeta.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return rechazar("--config " + archivo + ": the folder " + carpeta + " does not exist");
      l.archivo_ini = archivo;
    } else if (const int n = OpcionDeQt(a); n > 0) {
      if (i + n > argc) return rechazar(a + " needs a value");
      i += n - 1;
    } else if (!a.empty() && a[0] == '-') {
      return rechazar("unknown option " + a);
    } else {
      return rechazar("unexpected argument " + a);
    }
  }
  return l;
}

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
  const Linea linea = LeerLinea(argc, argv);
  switch (linea.accion) {
    case Linea::Ayuda:
      std::fputs(kUso, stdout);
      std::fputs(kAyuda, stdout);
      return 0;
    case Linea::Version:
      std::printf("%s\n", zirko::kVersionPrograma);
      return 0;
    case Linea::Rechazo:
      std::fprintf(stderr, "zirko: %s\n%s(zirko --help tells more)\n", linea.motivo.c_str(), kUso);
      return 2;
    case Linea::Arrancar:
      break;
  }
  const bool sin_ventanas = linea.sin_ventanas;
  std::vector<std::string> argumentos;
  if (linea.archivo_ini) argumentos = {"--config", *linea.archivo_ini};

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
