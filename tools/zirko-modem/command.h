// Sub-commands of zirko-modem. Each command file registers itself with a
// static Registro object, so adding a command is adding a file. A command
// declares its options with their types and ranges; main.cpp reads the
// command line against them, answers --help, and refuses what does not fit
// (status 2, the reason and the usage on standard error) before the command
// runs.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zirko::tools {

enum class TipoOpcion {
  Interruptor,  // no value
  Texto,        // any text
  Dial,         // a dial frequency in Hz inside a band of the sub-mode table
  Real,         // a number within [minimo, maximo]
  Entero,       // a whole number within [minimo, maximo]
};

struct Opcion {
  std::string nombre;  // "--dial"
  std::string alias;   // "-o", or empty
  TipoOpcion tipo = TipoOpcion::Interruptor;
  std::string valor;   // what the usage calls its value: "HZ", "DB", "FILE.wav"
  std::string ayuda;   // what it does, with its range and default
  bool obligatoria = false;
  double minimo = 0, maximo = 0;
};

// The options of one run, read and checked. Every getter takes the option's
// name (not its alias).
class Valores {
 public:
  bool Tiene(const std::string& nombre) const { return textos_.count(nombre) > 0; }
  std::string Texto(const std::string& nombre, const std::string& def = "") const;
  double Real(const std::string& nombre, double def = 0) const;
  int64_t Entero(const std::string& nombre, int64_t def = 0) const;
  int32_t Dial() const { return static_cast<int32_t>(Entero("--dial")); }
  const std::vector<std::string>& Posicionales() const { return posicionales_; }

 private:
  friend class Lector;
  std::map<std::string, std::string> textos_;
  std::map<std::string, double> numeros_;
  std::vector<std::string> posicionales_;
};

struct ComandoInfo {
  std::string resumen;      // one line of the command list
  std::string descripcion;  // the paragraph of its own help
  std::vector<Opcion> opciones;
  std::string posicional;   // "FILE.wav" when it takes one file, else empty
  std::function<int(const Valores&)> run;
};

std::map<std::string, ComandoInfo>& Comandos();

struct Registro {
  Registro(const std::string& nombre, ComandoInfo c) { Comandos()[nombre] = std::move(c); }
};

// The options several commands share.
Opcion OpcionDial();
Opcion OpcionLargo();
Opcion OpcionTono(const std::string& ayuda);
Opcion OpcionMinutos();

// A dial frequency in Hz: a number from 0 to 2147483647 (a fraction of a Hz
// is rounded, halves to even); nullopt for anything else.
std::optional<int32_t> LeerDial(const std::string& texto);

// Whether the dial lies in a band of the sub-mode table or above the
// highest (the VHF and UHF sub-modes).
bool DialEnBanda(int32_t hz);

// Why a file for the dial's sub-mode would be too long: its transmission
// (in whole minutes, rounded up) runs longer than --max-minutes allows.
// Empty when it fits.
std::string DemasiadoLargo(const Valores& v);

// Prints "<command>: <message>", the command's usage and where its help is,
// on standard error; returns 2.
int Rechazar(const std::string& comando, const std::string& mensaje);

}  // namespace zirko::tools
