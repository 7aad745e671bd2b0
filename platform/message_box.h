// The one road by which the station shows a message box. Windows show a Qt
// dialog; tests record the boxes and answer them from a script; a run with
// --no-gui-errors writes them to stderr.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace zirko {

enum class Botones { Ok, OkCancelar, SiNo, SiNoCancelar };
enum class Icono { Ninguno, Critico, Pregunta, Exclamacion, Informacion };
enum class Respuesta { Ok, Cancelar, Si, No };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual Respuesta Mostrar(const std::string& texto, const std::string& titulo,
                            Botones botones = Botones::Ok, Icono icono = Icono::Ninguno) = 0;
};

// The program's own title, used by the boxes that carry no title of their own.
inline constexpr const char* kTituloPrograma = "Zirko";
inline constexpr const char* kVersionPrograma = "Zirko v1.4.7";

// Records every box; answers from a queue of scripted answers, else the first
// button (Ok or Si).
class CajasMensajeGrabadas : public MessageBoxes {
 public:
  struct Caja {
    std::string texto, titulo;
    Botones botones;
    Icono icono;
  };
  Respuesta Mostrar(const std::string& texto, const std::string& titulo, Botones botones,
                    Icono icono) override {
    cajas.push_back({texto, titulo, botones, icono});
    if (!respuestas.empty()) {
      Respuesta r = respuestas.front();
      respuestas.pop_front();
      return r;
    }
    return (botones == Botones::SiNo || botones == Botones::SiNoCancelar) ? Respuesta::Si : Respuesta::Ok;
  }
  std::vector<Caja> cajas;
  std::deque<Respuesta> respuestas;
};

// Shows nothing; for code paths run without a window.
class SilentMessageBoxes : public MessageBoxes {
 public:
  Respuesta Mostrar(const std::string&, const std::string&, Botones b, Icono) override {
    return (b == Botones::SiNo || b == Botones::SiNoCancelar) ? Respuesta::Si : Respuesta::Ok;
  }
};

}  // namespace zirko
