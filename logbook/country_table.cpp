#include "logbook/country_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <iterator>
#include <limits>

#include "radio/callsign.h"
#include "platform/cp1252.h"

namespace zirko {

namespace {

// The eight records the station always replaces: header line and alias line.
struct Integrado {
  const char* nombre;
  const char* cabecera;
  const char* alias;
};

constexpr Integrado kIntegrados[] = {
    {"Argentina", "Argentina:                13:  14:  SA:  -34.60:    58.40:     3.0:  LU:",
     "    AY,AZ,L2,L3,L4,L5,L6,L7,L8,L9,LO,LP,LQ,LR,LS,LT,LU,LV,LW;"},
    {"United States", "United States:            05:  08:  NA:   43.00:    87.90:     5.0:  K:",
     "     AA,AB,AC,AD,AE,AF,AG,AI,AJ,AK,K,N,W,4U1WB;"},
    {"China", "China:                    24:  44:  AS:   40.00:  -116.40:    -8.0:  BY:",
     "    3H,3I,3J,3K,3L,3M,3N,3O,3P,3Q,3R,3S,3T,3U,B1,B2,B3,BA,BG,BI,BL,BY,XS;"},
    {"Antarctica", "Antarctica:               13:  74:  SA:  -65.00:    64.00:    -4.0:  CE9:",
     "   ANT,AX0,R1AN,RI1AN;"},
    {"Brazil", "Brazil:                   11:  15:  SA:  -23.00:    43.20:     3.0:  PY:",
     "    PP,PQ,PR,PS,PT,PU,PV,PW,PX,PY,ZV,ZW,ZX,ZY,ZZ;"},
    {"European Russia", "European Russia:          16:  29:  EU:   55.80:   -37.60:    -3.0:  UA:",
     "    R,U,R7C,R90K;"},
    {"Asiatic Russia", "Asiatic Russia:           17:  30:  AS:   55.00:   -83.00:    -7.0:  UA9:",
     "   R0,R8,R9,RA0,RA8,RA0,RA8,RA9,RB0,RB8,RB9,RC0,RC8,RC9,RD0,RD8,RD9,RE0,RE8,RE9,RF0,RF8,RF9,"
     "RG0,RG8,RG9,RH0,RH8,RH9,RI0,RI8,RI9,RJA0,RJ8,RJ9,RK0,RK8,RK9,RL0,RL8,RL9,RM0,RM8,RM9,RN0,"
     "RN8,RN9,RO0,RO8,RO9,RP0,RP8,RP9,RQ0,RQ8,RQ9,RR0,RR8,RR9,RS0,RS8,RS9,RT0,RT8,RT9,RV0,RV8,"
     "RV9,RW0,RW8,RW9,RX0,RX8,RX9,RY0,RY8,RY9,RZ0,RZ8,RZ9,U0,U8,U9,UA0,UA8,UA9,UB0,UB8,UB9,UC0,"
     "UC8,UC9,UD0,UD8,UD9,UE0,UE8,UE9,UF0,UF8,UF9,UG0,UG8,UG9,UH0,UH8,UH9,UI0,UI8,UI9;"},
    {"Canada", "Canada:                   05:  09:  NA:   45.00:    80.00:     4.0:  VE:",
     "    CF,CG,CJ,CK,VA,VB,VC,VE,VG,VX,XL,XM,CH1,CI2,CY1,CZ2,VD1,VF2,VO1,VY2,XJ1,XK2,XN1,XO2;"},
};

std::string_view SinBlancosIniciales(std::string_view s) {
  size_t k = 0;
  while (k < s.size() && static_cast<unsigned char>(s[k]) <= 32) ++k;
  return s.substr(k);
}

// One record from the text between two ";" (the closing ";" not included).
// False when the text carries no name.
bool LeerRegistro(std::string_view texto, RegistroPais& r) {
  texto = SinBlancosIniciales(texto);
  size_t dos_puntos = texto.find(':');
  if (dos_puntos == std::string_view::npos) return false;
  r.Nombre = std::string(texto.substr(0, dos_puntos));
  // The continent stands just before the fourth ":".
  r.Continente.clear();
  size_t k = dos_puntos;
  for (int n = 1; n < 4 && k != std::string_view::npos; ++n) k = texto.find(':', k + 1);
  if (k != std::string_view::npos && k >= 2) r.Continente = std::string(texto.substr(k - 2, 2));
  r.Alias.clear();
  size_t lf = texto.find('\n', dos_puntos);
  if (lf == std::string_view::npos) return true;
  std::string_view lista = texto.substr(lf + 1);
  size_t desde = 0;
  while (true) {
    size_t coma = lista.find(',', desde);
    std::string_view item = lista.substr(desde, coma == std::string_view::npos ? std::string_view::npos : coma - desde);
    r.Alias.emplace_back(SinBlancosIniciales(item));
    if (coma == std::string_view::npos) break;
    desde = coma + 1;
  }
  return true;
}

// A record as a country file holds them: a name, a continent's two letters
// and at least one prefix.
bool EsRegistroDePais(const RegistroPais& r) {
  static constexpr std::string_view kContinentes[] = {"AF", "AN", "AS", "EU", "NA", "OC", "SA"};
  if (r.Nombre.empty() || std::find(std::begin(kContinentes), std::end(kContinentes), r.Continente) == std::end(kContinentes))
    return false;
  return std::any_of(r.Alias.begin(), r.Alias.end(), [](const std::string& a) { return !a.empty(); });
}

bool PuedeCoincidir(std::string_view item) {
  return item.find('(') == std::string_view::npos && item.find('[') == std::string_view::npos;
}

}  // namespace

uint8_t CoincidePrefijo(std::string_view item, std::string_view clave) {
  item = SinBlancosIniciales(item);
  if (item.empty() || !PuedeCoincidir(item)) return 0;
  return clave.substr(0, item.size()) == item && clave.size() >= item.size() ? 1 : 0;
}

bool TablaPaises::CargarCtyDat(const std::filesystem::path& ruta) {
  registros_.clear();
  prefijos_.clear();
  // Only a regular file: a FIFO would block the start, a device never end.
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  std::string bytes;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return false;
    }
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  CargarTexto(Cp1252AUtf8(bytes));
  if (EsArchivoDePaises()) return true;
  registros_.clear();
  prefijos_.clear();
  return false;
}

void TablaPaises::CargarTexto(std::string_view texto) {
  registros_.clear();
  prefijos_.clear();
  leidos_ = de_paises_ = 0;
  // Records end in ";"; text after the last one is not a record. The table
  // holds them from the file's last record to its first.
  size_t fin = texto.rfind(';');
  while (fin != std::string_view::npos) {
    size_t inicio = fin == 0 ? std::string_view::npos : texto.rfind(';', fin - 1);
    size_t desde = inicio == std::string_view::npos ? 0 : inicio + 1;
    RegistroPais r;
    if (LeerRegistro(texto.substr(desde, fin - desde), r)) {
      ++leidos_;
      if (EsRegistroDePais(r)) ++de_paises_;
      registros_.push_back(std::move(r));
    }
    fin = inicio;
  }
  // The built-in records replace, in their order, the first record whose name
  // holds theirs. Those the file lacks are looked up last, as if they stood
  // at the head of the file in the order of the list.
  std::vector<RegistroPais> faltan;
  for (const Integrado& i : kIntegrados) {
    RegistroPais nuevo;
    std::string_view alias = i.alias;
    alias.remove_suffix(1);  // the closing ";" is not part of the last item
    LeerRegistro(std::string(i.cabecera) + "\r\n" + std::string(alias), nuevo);
    bool puesto = false;
    for (RegistroPais& r : registros_) {
      if (r.Nombre.find(i.nombre) != std::string::npos) {
        r = nuevo;
        puesto = true;
        break;
      }
    }
    if (!puesto) faltan.push_back(std::move(nuevo));
  }
  registros_.insert(registros_.end(), std::make_move_iterator(faltan.rbegin()), std::make_move_iterator(faltan.rend()));
  for (uint32_t n = 0; n < registros_.size(); ++n)
    for (const std::string& item : registros_[n].Alias)
      if (!item.empty() && PuedeCoincidir(item)) prefijos_.emplace(item, n);  // keeps the first record
}

std::string TablaPaises::BuscarPais(std::string_view indicativo, uint8_t continente) const {
  if (indicativo.size() < 4) return "";
  if (!ComprobarIndicativo(indicativo).empty()) return "";
  if (ValidarIndicativo(indicativo).empty()) return "";
  std::string clave = Mayusculas(PrefijoBusqueda(indicativo));
  uint32_t mejor = std::numeric_limits<uint32_t>::max();
  for (size_t n = 0; n <= clave.size(); ++n) {
    auto it = prefijos_.find(clave.substr(0, n));
    if (it != prefijos_.end() && it->second < mejor) mejor = it->second;
  }
  if (mejor == std::numeric_limits<uint32_t>::max()) return "";
  const RegistroPais& r = registros_[mejor];
  return continente == 1 ? r.Nombre + " (" + r.Continente + ")" : r.Nombre;
}

}  // namespace zirko
