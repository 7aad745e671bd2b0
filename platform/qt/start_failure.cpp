#include "platform/qt/start_failure.h"

#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/program_log.h"

namespace zirko {

namespace {

std::string Variable(const char* nombre) {
  const char* v = std::getenv(nombre);
  return v ? std::string(v) : std::string();
}

// What Qt said while the application was being made.
std::mutex g_cerrojo;
std::vector<std::string> g_dichos;
QtMessageHandler g_anterior = nullptr;

void AlDecirQt(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensaje) {
  const std::string texto = mensaje.toStdString();
  if (tipo != QtFatalMsg) {
    if (tipo != QtDebugMsg && tipo != QtInfoMsg) {
      std::lock_guard<std::mutex> cerrojo(g_cerrojo);
      g_dichos.push_back(texto);
    }
    if (g_anterior) g_anterior(tipo, contexto, mensaje);
    return;
  }
  std::string detalle;
  {
    std::lock_guard<std::mutex> cerrojo(g_cerrojo);
    for (const std::string& d : g_dichos) detalle += d + "\n";
  }
  detalle += texto;
  const std::string display = Variable("DISPLAY"), wayland = Variable("WAYLAND_DISPLAY");
  const std::string motivo =
      texto.find("platform plugin") != std::string::npos
          ? MotivoSinPantalla(display.empty() ? nullptr : display.c_str(), wayland.empty() ? nullptr : wayland.c_str())
          : "the window system could not start: " + texto.substr(0, texto.find('\n'));
  AvisarArranqueFallido(motivo, detalle);
  // Qt would abort now, and the abort says nothing more.
  std::_Exit(kEstadoArranqueFallido);
}

}  // namespace

void AvisarArranqueFallido(const std::string& motivo, const std::string& detalle) {
  EscribirTerminal("zirko: " + motivo + "\n");
  Registrar("start", motivo);
  Registrar("start", detalle);
}

std::string MotivoSinPantalla(const char* display, const char* wayland) {
  const bool x = display && *display, w = wayland && *wayland;
  if (!x && !w)
    return "cannot open a window: neither DISPLAY nor WAYLAND_DISPLAY is set. Start Zirko from a desktop session, "
           "or set DISPLAY to a running X server";
  std::string texto = "cannot open a window: ";
  if (x) texto += "the X display \"" + std::string(display) + "\" (DISPLAY)";
  if (x && w) texto += " and ";
  if (w) texto += "the Wayland display \"" + std::string(wayland) + "\" (WAYLAND_DISPLAY)";
  return texto + " could not be opened: no server answers there, or this user may not use it";
}

VigiliaArranqueQt::VigiliaArranqueQt() {
  {
    std::lock_guard<std::mutex> cerrojo(g_cerrojo);
    g_dichos.clear();
  }
  g_anterior = qInstallMessageHandler(AlDecirQt);
}

VigiliaArranqueQt::~VigiliaArranqueQt() {
  qInstallMessageHandler(g_anterior);
  g_anterior = nullptr;
  std::lock_guard<std::mutex> cerrojo(g_cerrojo);
  g_dichos.clear();
}

}  // namespace zirko
