// zirko-modem: the command line. Reads each command's options against their
// types and ranges, answers --help for the whole harness and for each
// command, and refuses anything else with status 2.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "modem/submodes.h"
#include "platform/numbers.h"
#include "tools/zirko-modem/command.h"

namespace zirko::tools {

// The map is built on the first call, so even code that runs before main can register a command.
// Its order by name is the order in which the general help lists the commands.
std::map<std::string, ComandoInfo>& Comandos() {
  static std::map<std::string, ComandoInfo> c;
  return c;
}

namespace {

// Shared by the help text of --max-minutes and the check in DemasiadoLargo, so the default shown
// is the one applied.
constexpr int kMinutosPorDefecto = 60;

// A number written the way the command line takes it: digits, an optional
// sign, decimal point and exponent, and nothing after it.
std::optional<double> LeerNumero(const std::string& texto) {
  double v = 0;
  const char* fin = texto.data() + texto.size();
  // std::from_chars takes a leading minus but no plus, so the plus is stepped over here.
  const char* inicio = texto.data() + (!texto.empty() && texto[0] == '+' ? 1 : 0);
  const auto r = std::from_chars(inicio, fin, v, std::chars_format::general);
  // Stopping before the end refuses text such as "12x". The isfinite test is needed because
  // from_chars also reads "inf" and "nan" as numbers.
  if (texto.empty() || r.ec != std::errc() || r.ptr != fin || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string Numero(double v) {
  if (v == std::floor(v) && std::fabs(v) < 1e15) return Texto(static_cast<int64_t>(v));
  std::string t = Formato(v, 1, 4);
  t.erase(t.find_last_not_of('0') + 1);
  if (t.back() == '.') t.pop_back();
  return t;
}

// The highest dial of the bands (the rows before the catch-all one).
int32_t TechoBandas() {
  // A row whose desde is greater than its hasta is the catch-all and is skipped; with no real band
  // the result stays 0.
  int32_t techo = 0;
  for (const BandaDial& b : BandasDial())
    if (b.desde <= b.hasta && b.hasta > techo) techo = b.hasta;
  return techo;
}

// Builds the one-line usage, for example "--dial HZ [--long]" after the command, with optional
// parts in brackets. The name must be registered, as at() throws for an unknown one.
std::string Uso(const std::string& comando) {
  const ComandoInfo& c = Comandos().at(comando);
  std::string u = comando;
  for (const Opcion& o : c.opciones) {
    // The shorter spelling is shown, and the alias wins a tie.
    std::string parte = o.alias.empty() || o.alias.size() > o.nombre.size() ? o.nombre : o.alias;
    if (o.tipo != TipoOpcion::Interruptor) parte += " " + o.valor;
    u += " " + (o.obligatoria ? parte : "[" + parte + "]");
  }
  if (!c.posicional.empty()) u += " " + c.posicional;
  return u;
}

constexpr size_t kAncho = 79;

// Prints `texto` from column `col` on, wrapped at the width with every
// further line starting at `sangria`.
void Envolver(const std::string& texto, size_t col, size_t sangria) {
  size_t i = 0;
  bool primera = true;
  // The test is <= so that an empty text still makes one pass and ends its line; after the last
  // word i is size + 1, which stops the loop.
  while (i <= texto.size()) {
    size_t fin = texto.find(' ', i);
    if (fin == std::string::npos) fin = texto.size();
    const std::string palabra = texto.substr(i, fin - i);
    // The 1 is the blank before the word. From column 70 a word of 8 letters ends at 79 and stays,
    // while one of 9 wraps. The first word never wraps, and a word wider than the line is not
    // split.
    if (!primera && col + 1 + palabra.size() > kAncho) {
      std::printf("\n%*s", static_cast<int>(sangria), "");
      col = sangria;
    } else if (!primera) {
      std::printf(" ");
      ++col;
    }
    std::printf("%s", palabra.c_str());
    col += palabra.size();
    primera = false;
    i = fin + 1;
  }
  std::printf("\n");
}

// "  --dial HZ  text", the text in a column of its own.
void LineaOpcion(const std::string& izquierda, const std::string& texto) {
  constexpr size_t kColumna = 24;
  std::printf("  %s", izquierda.c_str());
  size_t col = 2 + izquierda.size();
  // At least two blanks must separate the columns. A left part of 20 characters ends at column 22
  // and fits; one of 21 gets a line to itself and the text starts on the next.
  if (col + 2 > kColumna) {
    std::printf("\n");
    col = 0;
  }
  std::printf("%*s", static_cast<int>(kColumna - col), "");
  Envolver(texto, kColumna, kColumna);
}

// A paragraph per line of `texto`; a line that starts with blanks keeps them.
void Parrafos(const std::string& texto) {
  size_t i = 0;
  while (i <= texto.size()) {
    size_t fin = texto.find('\n', i);
    if (fin == std::string::npos) fin = texto.size();
    const std::string linea = texto.substr(i, fin - i);
    // npos means an empty or all-blank line, which is printed as an empty line.
    const size_t sangria = linea.find_first_not_of(' ');
    std::printf("%s", linea.substr(0, sangria == std::string::npos ? 0 : sangria).c_str());
    Envolver(sangria == std::string::npos ? "" : linea.substr(sangria), sangria == std::string::npos ? 0 : sangria,
             sangria == std::string::npos ? 0 : sangria);
    i = fin + 1;
  }
}

void TablaDiales() {
  std::printf("\nDials in Hz and the sub-modes they select (Short, Long):\n");
  for (const BandaDial& b : BandasDial()) {
    // The catch-all row has no usable limits of its own, so it is shown as everything above the
    // highest band.
    const std::string rango = b.desde <= b.hasta ? Texto(b.desde) + " to " + Texto(b.hasta)
                                                 : "above " + Texto(TechoBandas());
    // The lowest dial stands for its whole band when the code variant is asked for.
    std::printf("  %-26s%s, %s%s\n", rango.c_str(), b.corto.c_str(), b.largo.c_str(),
                b.desde <= b.hasta && VarianteDeFrecuencia(b.desde) == 2 ? " (CB code)" : "");
  }
  Parrafos("The first band that holds a dial wins; a dial in no band is refused. A frequency in kHz typed as Hz "
           "falls in no band (--dial 14065 for 14065 kHz) or in the 1-10 kHz band of Zk4H (--dial 1836 for 1836 "
           "kHz), whose transmission lasts 260 min: synth and encode refuse it unless --max-minutes allows it.");
}

// The stream is a parameter because requested help goes to stdout, while the same text after a
// mistake goes to stderr.
void AyudaGeneral(FILE* f) {
  std::fprintf(f, "usage: zirko-modem COMMAND [OPTIONS]\n"
                  "       zirko-modem COMMAND --help    what a command does and its options\n"
                  "Runs the modem of the Zirko station without its window, sound card or rig.\n\n"
                  "Commands:\n");
  for (const auto& [n, c] : Comandos()) std::fprintf(f, "  %-10s%s\n", n.c_str(), c.resumen.c_str());
}

void AyudaComando(const std::string& comando) {
  const ComandoInfo& c = Comandos().at(comando);
  std::printf("usage: zirko-modem %s\n", Uso(comando).c_str());
  Parrafos(c.descripcion);
  std::printf("\nOptions:\n");
  bool dial = false;
  for (const Opcion& o : c.opciones) {
    std::string izquierda = o.alias.empty() ? o.nombre : o.alias + ", " + o.nombre;
    if (o.tipo != TipoOpcion::Interruptor) izquierda += " " + o.valor;
    LineaOpcion(izquierda, o.ayuda + (o.obligatoria ? " (required)" : ""));
    // One option of type Dial is enough to have the table of bands printed after the options.
    dial = dial || o.tipo == TipoOpcion::Dial;
  }
  // Leer handles these two spellings itself, so they are in no command's option list and are added
  // here.
  LineaOpcion("-h, --help", "show this help and exit");
  if (dial) TablaDiales();
}

}  // namespace

// Reads one command's arguments against its options.
class Lector {
 public:
  explicit Lector(const ComandoInfo& c) : c_(c) {}

  // Empty when every argument fits; else why not.
  std::string Leer(const std::vector<std::string>& a, Valores& v, bool& ayuda) const {
    for (size_t i = 0; i < a.size(); ++i) {
      const std::string& s = a[i];
      // Help ends the reading at once, before the check for missing options, but a mistake in an
      // earlier argument is still reported first. The empty result looks like success, so the
      // caller must test ayuda before running the command.
      if (s == "--help" || s == "-h") {
        ayuda = true;
        return {};
      }
      // A lone "-" counts as a positional argument, not as an option.
      if (s.size() < 2 || s[0] != '-') {
        if (c_.posicional.empty() || !v.posicionales_.empty()) return "unexpected argument " + s;
        v.posicionales_.push_back(s);
        continue;
      }
      const Opcion* o = Buscar(s);
      if (o == nullptr) return "unknown option " + s;
      // The test uses the main name, so an alias and the full name together also count as twice.
      if (v.Tiene(o->nombre)) return "option " + o->nombre + " is given twice";
      if (o->tipo == TipoOpcion::Interruptor) {
        // The entry itself marks the switch as given; its text stays empty.
        v.textos_[o->nombre] = "";
        continue;
      }
      if (i + 1 >= a.size()) return "option " + s + " needs a value";
      // The next argument is taken as the value whatever it looks like, so a negative number is
      // not mistaken for an option.
      const std::string error = Valor(*o, a[++i], v);
      if (!error.empty()) return error;
    }
    for (const Opcion& o : c_.opciones)
      if (o.obligatoria && !v.Tiene(o.nombre)) return "option " + o.nombre + " is missing";
    if (!c_.posicional.empty() && v.posicionales_.empty()) return c_.posicional + " is missing";
    return {};
  }

 private:
  const Opcion* Buscar(const std::string& s) const {
    for (const Opcion& o : c_.opciones)
      if (s == o.nombre || (!o.alias.empty() && s == o.alias)) return &o;
    return nullptr;
  }

  static std::string Valor(const Opcion& o, const std::string& texto, Valores& v) {
    const std::string dicho = o.nombre + " " + texto;
    switch (o.tipo) {
      // Leer stores switches itself and never passes one here.
      case TipoOpcion::Interruptor:
        break;
      case TipoOpcion::Texto:
        if (texto.empty()) return "option " + o.nombre + " needs a value";
        break;
      case TipoOpcion::Dial: {
        const std::optional<int32_t> hz = LeerDial(texto);
        if (!hz) return dicho + " is not a frequency in Hz";
        if (!DialEnBanda(*hz)) {
          std::string r = dicho + " Hz is in no band of the sub-mode table";
          // Suggests the likely slip of typing kHz: 14065 is in no band, but 14065000 is. The
          // product is compared in 64 bits first, so the 32-bit multiplication after it cannot
          // overflow.
          if (static_cast<int64_t>(*hz) * 1000 <= 2147483647 && DialEnBanda(*hz * 1000))
            r += " (dials are in Hz: " + texto + " kHz is " + Texto(static_cast<int64_t>(*hz) * 1000) + ")";
          return r;
        }
        v.numeros_[o.nombre] = *hz;
        break;
      }
      case TipoOpcion::Real:
      case TipoOpcion::Entero: {
        const std::optional<double> n = LeerNumero(texto);
        const bool entero = o.tipo == TipoOpcion::Entero;
        // The value decides, not the spelling, so "2.0" and "2e1" pass as whole numbers.
        if (!n || (entero && *n != std::floor(*n)))
          return dicho + (entero ? " is not a whole number" : " is not a number");
        if (*n < o.minimo || *n > o.maximo)
          return dicho + " is out of range: from " + Numero(o.minimo) + " to " + Numero(o.maximo);
        v.numeros_[o.nombre] = *n;
        break;
      }
    }
    // Reached only by accepted values. The text is kept as typed for numbers too, so later
    // messages can quote the user's own spelling.
    v.textos_[o.nombre] = texto;
    return {};
  }

  const ComandoInfo& c_;
};

std::string Valores::Texto(const std::string& nombre, const std::string& def) const {
  auto it = textos_.find(nombre);
  return it == textos_.end() ? def : it->second;
}
// Only numeric options and dials fill numeros_, so asking for a text option or a switch gives the
// default.
double Valores::Real(const std::string& nombre, double def) const {
  auto it = numeros_.find(nombre);
  return it == numeros_.end() ? def : it->second;
}
int64_t Valores::Entero(const std::string& nombre, int64_t def) const {
  auto it = numeros_.find(nombre);
  return it == numeros_.end() ? def : static_cast<int64_t>(it->second);
}

Opcion OpcionDial() {
  return {"--dial", "", TipoOpcion::Dial, "HZ",
          "the dial frequency in Hz (14065000 for 14.065 MHz), in a band of the table below; it "
          "selects the sub-mode",
          true};
}
Opcion OpcionLargo() {
  return {"--long", "", TipoOpcion::Interruptor, "", "the Long sub-mode of the dial's band (default: the Short one)"};
}
// The limits are inclusive and stay below 24000 Hz, half the 48 kHz sample rate. The caller
// supplies the start of the help text.
Opcion OpcionTono(const std::string& ayuda) {
  return {"--tone", "", TipoOpcion::Real, "HZ",
          ayuda + "; a 48 kHz file carries tones from 1 to 23999 Hz", false, 1, 23999};
}
Opcion OpcionMinutos() {
  return {"--max-minutes", "", TipoOpcion::Entero, "MIN",
          "the longest transmission to write, in minutes, from 1 to 600 (default " +
              std::to_string(kMinutosPorDefecto) +
              "): every sub-mode but Zk4H fits; Zk4H, the 1-10 kHz band, lasts 260 min, a file of "
              "1.5 GB (3 GB from encode)",
          false, 1, 600};
}

std::optional<int32_t> LeerDial(const std::string& texto) {
  // Letting through only digits and points rules out signs and exponents, which LeerNumero would
  // accept; it still refuses "1.2.3".
  if (texto.empty() || texto.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
  const std::optional<double> v = LeerNumero(texto);
  // The bound is checked before rounding, so a huge value never reaches the integer conversion.
  if (!v || *v > 2147483647.0) return std::nullopt;
  const int64_t hz = RedondearPar(*v);
  if (hz > 2147483647) return std::nullopt;
  return static_cast<int32_t>(hz);
}

bool DialEnBanda(int32_t hz) {
  for (const BandaDial& b : BandasDial())
    if (b.desde <= b.hasta && hz >= b.desde && hz <= b.hasta) return true;
  // Above the highest band the catch-all row applies; a dial in a gap between bands is refused.
  return hz > TechoBandas();
}

// Returns an empty string when the transmission fits, else the reason for refusing it. A command
// without --max-minutes gets the default limit.
std::string DemasiadoLargo(const Valores& v) {
  const TipoModo m = ElegirModo(v.Dial(), !v.Tiene("--long")).modo;
  // Rounds up to whole minutes: 60 s gives 1 and 61 s gives 2. A length equal to the limit is
  // allowed.
  const int64_t minutos = (m.iSegundosTX + 59) / 60;
  const int64_t tope = v.Entero("--max-minutes", kMinutosPorDefecto);
  if (minutos <= tope) return {};
  std::string r = "--dial " + v.Texto("--dial") + " selects " + m.sNombreCorto + ", whose transmission lasts " +
                  Texto(minutos) + " min, more than --max-minutes " + Texto(tope) + " allows";
  if (static_cast<int64_t>(v.Dial()) * 1000 <= 2147483647 && DialEnBanda(v.Dial() * 1000))
    r += " (dials are in Hz: " + v.Texto("--dial") + " kHz is " + Texto(static_cast<int64_t>(v.Dial()) * 1000) + ")";
  return r;
}

// Returns the exit status for the caller to pass on. With an empty message only the usage is
// printed.
int Rechazar(const std::string& comando, const std::string& mensaje) {
  if (!mensaje.empty()) std::fprintf(stderr, "%s: %s\n", comando.c_str(), mensaje.c_str());
  std::fprintf(stderr, "usage: zirko-modem %s\n(zirko-modem %s --help tells more)\n", Uso(comando).c_str(),
               comando.c_str());
  return 2;
}

}  // namespace zirko::tools

int main(int argc, char** argv) {
  using namespace zirko::tools;
  // Without arguments this is empty and matches no command; argc then tells a missing command from
  // an unknown one.
  const std::string primero = argc >= 2 ? argv[1] : "";
  if (primero == "--help" || primero == "-h" || primero == "help") {
    if (argc == 2) {
      AyudaGeneral(stdout);
      return 0;
    }
    if (argc == 3 && Comandos().count(argv[2]) != 0) {
      AyudaComando(argv[2]);
      return 0;
    }
    if (argc == 3) {
      std::fprintf(stderr, "zirko-modem: unknown command %s\n", argv[2]);
    } else {
      std::fprintf(stderr, "zirko-modem: help takes one command\n");
    }
    AyudaGeneral(stderr);
    return 2;
  }
  if (Comandos().count(primero) == 0) {
    if (argc < 2) {
      std::fprintf(stderr, "zirko-modem: a command is missing\n");
    } else {
      std::fprintf(stderr, "zirko-modem: unknown command %s\n", primero.c_str());
    }
    AyudaGeneral(stderr);
    return 2;
  }
  const ComandoInfo& c = Comandos().at(primero);
  Valores v;
  bool ayuda = false;
  // argv + 2 is in range because a known command name means argc is at least 2.
  const std::string error = Lector(c).Leer(std::vector<std::string>(argv + 2, argv + argc), v, ayuda);
  if (ayuda) {
    AyudaComando(primero);
    return 0;
  }
  if (!error.empty()) return Rechazar(primero, error);
  return c.run(v);
}
