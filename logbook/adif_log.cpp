#include "logbook/adif_log.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "logbook/adif_record.h"
#include "radio/callsign.h"
#include "logbook/file_append.h"
#include "platform/cp1252.h"
#include "platform/program_log.h"
#include "ui/language.h"

namespace zirko {

namespace {

bool Empieza(std::string_view s, size_t p, std::string_view prefijo) {
  return s.size() - p >= prefijo.size() && s.compare(p, prefijo.size(), prefijo) == 0;
}

// n characters of UTF-8 text from byte `pos` (fewer at the end of the text).
std::string Caracteres(std::string_view t, size_t pos, size_t n) {
  if (pos >= t.size()) return "";
  size_t k = pos;
  for (size_t c = 0; c < n && k < t.size(); ++c) {
    ++k;
    while (k < t.size() && (static_cast<unsigned char>(t[k]) & 0xC0) == 0x80) ++k;
  }
  return std::string(t.substr(pos, k - pos));
}

// Like a Mid() of 1-based position and length, safe past the end.
std::string Trozo(const std::string& s, size_t desde, size_t n) {
  return desde - 1 < s.size() ? s.substr(desde - 1, n) : "";
}

std::string Recortado(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

bool LeerArchivo(const std::string& ruta, std::string& bytes) {
  int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bytes.clear();
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  while (true) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

bool EscribirTodo(int fd, const std::string& bytes) {
  size_t hecho = 0;
  while (hecho < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + hecho, bytes.size() - hecho);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    hecho += static_cast<size_t>(n);
  }
  return true;
}

bool ExisteArchivo(const std::string& ruta) {
  std::error_code ec;
  return std::filesystem::exists(ruta, ec);
}

void QuitarTodo(std::string& s, char letra) {
  size_t escrito = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == ':' && i + 1 < s.size() && s[i + 1] == letra) {
      ++i;
      continue;
    }
    s[escrito++] = s[i];
  }
  s.resize(escrito);
}

std::chrono::year_month_day HoyLocal() {
  std::time_t ahora = std::time(nullptr);
  std::tm t{};
  localtime_r(&ahora, &t);
  return std::chrono::year_month_day{std::chrono::year{t.tm_year + 1900},
                                     std::chrono::month{static_cast<unsigned>(t.tm_mon + 1)},
                                     std::chrono::day{static_cast<unsigned>(t.tm_mday)}};
}

constexpr const char* kTituloArchivo = "ADIF File Error";
constexpr const char* kOrigenRegistro = "ADIF log";

char Minuscula(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// "<EOR>" or "<EOH>" in any case at p.
bool FinDeBloque(std::string_view t, size_t p) {
  if (t.size() - p < 5 || t[p] != '<' || Minuscula(t[p + 1]) != 'e' || Minuscula(t[p + 2]) != 'o' || t[p + 4] != '>')
    return false;
  const char c = Minuscula(t[p + 3]);
  return c == 'r' || c == 'h';
}

// The length of a tag's text "NAME:LENGTH[:TYPE]"; none for a tag without
// one (or whose length is no number).
std::optional<uint64_t> LargoDeEtiqueta(std::string_view etiqueta) {
  const size_t dos = etiqueta.find(':');
  if (dos == std::string_view::npos) return std::nullopt;
  std::string_view largo = etiqueta.substr(dos + 1);
  largo = largo.substr(0, largo.find(':'));
  if (largo.empty()) return std::nullopt;
  uint64_t n = 0;
  for (char c : largo) {
    if (c < '0' || c > '9') return std::nullopt;
    n = std::min<uint64_t>(n * 10 + static_cast<uint64_t>(c - '0'), uint64_t{1} << 40);
  }
  return n;
}

// Far above any country name: a longer COUNTRY value is damage, not a name.
constexpr size_t kLargoMaximoPais = 255;

// The farthest a field's scan reads from its "<": the ">" of "<CALL:" within
// 16 characters, then the callsign within 26.
constexpr size_t kAlcanceCampo = 16 + 26;

}  // namespace

std::string NormalizarLogADIF(std::string texto) {
  size_t escrito = 0;
  for (size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == ' ' && i + 1 < texto.size() && texto[i + 1] == '<') continue;
    char c = texto[i];
    texto[escrito++] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  texto.resize(escrito);
  for (char letra : {'C', 'N', 'T', 'D', 'M'}) QuitarTodo(texto, letra);
  return texto;
}

std::string CierreADIF(std::string_view cola, bool principio) {
  // Read as a reader of length-prefixed fields does: a tag runs from "<" to
  // its ">" (a "<" before it means the first was no tag), its data are the
  // bytes its length says, text between fields is skipped.
  bool campos = false;
  std::string cierre;
  size_t p = 0;
  while ((p = cola.find('<', p)) != std::string_view::npos) {
    const size_t g = cola.find_first_of("<>", p + 1);
    if (g == std::string_view::npos) {
      // Cut inside a tag: closed, and its value, if it has a length, filled.
      campos = true;
      cierre = ">";
      if (auto largo = LargoDeEtiqueta(cola.substr(p + 1)); largo && *largo <= kRellenoMaximo)
        cierre.append(static_cast<size_t>(*largo), ' ');
      break;
    }
    if (cola[g] == '<') {
      p = g;
      continue;
    }
    const auto largo = LargoDeEtiqueta(cola.substr(p + 1, g - p - 1));
    p = g + 1;
    if (!largo) continue;
    campos = true;
    const uint64_t hay = cola.size() - p;
    if (*largo > hay) {
      // A value cut short.
      if (*largo - hay <= kRellenoMaximo) cierre.append(static_cast<size_t>(*largo - hay), ' ');
      break;
    }
    p += static_cast<size_t>(*largo);
  }
  const bool cabecera_abierta = principio && !cola.empty() && cola[0] != '<';
  if (cabecera_abierta) return cierre + "<EOH>\r\n";
  if (campos) return cierre + "<EOR>\r\n";
  return {};
}

std::string CierreArchivoADIF(const std::string& ruta) {
  int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return {};
  }
  // Back from the end in blocks until the last "<EOR>" or "<EOH>": the
  // blocks are kept in the order read and joined once.
  constexpr size_t kBloque = 65536;
  std::vector<std::string> bloques;
  size_t pos = static_cast<size_t>(st.st_size);
  size_t desde = std::string::npos;  // in the joined tail
  std::string borde;                 // the first 4 bytes of the block read before
  bool leido = true;
  while (pos > 0 && desde == std::string::npos) {
    const size_t n = std::min(kBloque, pos);
    pos -= n;
    std::string b(n, '\0');
    size_t hecho = 0;
    while (hecho < n) {
      ssize_t r = ::pread(fd, b.data() + hecho, n - hecho, static_cast<off_t>(pos + hecho));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) break;
      hecho += static_cast<size_t>(r);
    }
    if (hecho < n) {
      leido = false;
      break;
    }
    // A tag that spans two blocks is seen through the next block's edge.
    const std::string mira = b + borde;
    for (size_t k = mira.size() >= 5 ? mira.size() - 5 + 1 : 0; k-- > 0;) {
      if (FinDeBloque(mira, k)) {
        desde = k + 5;
        break;
      }
    }
    borde = b.substr(0, std::min<size_t>(4, b.size()));
    bloques.push_back(std::move(b));
  }
  ::close(fd);
  if (!leido) return {};
  std::string cola;
  for (auto it = bloques.rbegin(); it != bloques.rend(); ++it) cola += *it;
  if (desde == std::string::npos) return CierreADIF(cola, true);
  return CierreADIF(std::string_view(cola).substr(desde), false);
}

LogADIF::LogADIF(MessageBoxes& cajas, std::string contacto)
    : cajas_(cajas), contacto_(std::move(contacto)), indicativo_propio_([] { return std::string(); }),
      hoy_(HoyLocal) {}

void LogADIF::Vaciar() {
  carga_.reset();
  texto_.clear();
  contactos_.clear();
  por_indicativo_.clear();
  paises_.clear();
  ilegibles_ = 0;
  registro_ = Registro{};
  indexado_ = 0;
}

void LogADIF::CargarLogADIF(const std::string& ruta) {
  EmpezarCarga(ruta);
  Completar();
}

void LogADIF::EmpezarCarga(const std::string& ruta) {
  Vaciar();
  if (!RutaADIValida(ruta) || !ExisteArchivo(ruta)) return;
  Carga c;
  c.ruta = ruta;
  if (!LeerArchivo(ruta, c.bytes)) {
    cajas_.Mostrar("Error in ADIF file", "ADIF Error", Botones::Ok, Icono::Exclamacion);
    return;
  }
  c.ascii = std::all_of(c.bytes.begin(), c.bytes.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; });
  texto_.reserve(c.bytes.size());
  carga_ = std::move(c);
}

bool LogADIF::PasoCarga(size_t bytes) { return Avanzar(bytes); }

bool LogADIF::Avanzar(size_t bytes) const {
  if (!carga_) return true;
  Carga& c = *carga_;
  const std::string_view todo = c.bytes;
  // A piece ends right after an "<EOR>" (any case): normalising never joins
  // characters across it, and every record of the piece is whole when it is
  // indexed. The fields of the piece's last characters wait for the next
  // piece, since a damaged one can read on past its record's end; so the
  // pieces give the text and index of one load.
  size_t fin = todo.size();
  if (bytes < todo.size() - c.hecho) {
    for (size_t p = todo.find('<', c.hecho + bytes); p != std::string_view::npos; p = todo.find('<', p + 1)) {
      if (todo.size() - p >= 5 && (todo[p + 1] | 0x20) == 'e' && (todo[p + 2] | 0x20) == 'o' &&
          (todo[p + 3] | 0x20) == 'r' && todo[p + 4] == '>') {
        fin = p + 5;
        break;
      }
    }
  }
  std::string trozo(todo.substr(c.hecho, fin - c.hecho));
  texto_ += NormalizarLogADIF(c.ascii ? std::move(trozo) : Cp1252AUtf8(trozo));
  c.hecho = fin;
  if (c.hecho < todo.size()) {
    if (texto_.size() > kAlcanceCampo) Indexar(indexado_, texto_.size() - kAlcanceCampo);
    return false;
  }
  const std::string ruta = std::move(c.ruta);
  carga_.reset();
  texto_.shrink_to_fit();
  Indexar(indexado_);
  AvisarIlegibles(ruta);
  return true;
}

void LogADIF::AvisarIlegibles(const std::string& ruta) const {
  if (ilegibles_ == 0) return;
  const std::string cuantos = std::to_string(ilegibles_) + (ilegibles_ == 1 ? " record" : " records");
  Registrar(kOrigenRegistro, ruta + ": " + cuantos + " whose callsign cannot be read skipped; the file is kept as it is");
  cajas_.Mostrar(TextoPrograma(TextoIdioma::ADIFDanado, std::to_string(ilegibles_)) + "\n" + ruta,
                 "ADIF Error", Botones::Ok, Icono::Exclamacion);
}

void LogADIF::Indexar(size_t desde, size_t hasta) const {
  const std::string_view t = texto_;
  hasta = std::min(hasta, t.size());
  if (desde < hasta) indexado_ = hasta;
  // The end of the record the scan is in: its "<EOR>", or the text's end.
  size_t eor = 0;
  bool eor_visto = false;
  auto FinRegistro = [&](size_t p) {
    if (!eor_visto || (eor != std::string_view::npos && eor < p)) {
      eor = t.find("<EOR>", p);
      eor_visto = true;
    }
    return eor == std::string_view::npos ? t.size() : eor;
  };
  for (size_t p = t.find('<', desde); p < hasta; p = t.find('<', p + 1)) {
    if (Empieza(t, p, "<EOR>") || Empieza(t, p, "<EOH>")) {
      // Fields are read by name within their record, in any order.
      registro_ = Registro{};
    } else if (Empieza(t, p, "<CALL:")) {
      // The ">" within the 16 characters that begin at "<", the callsign up
      // to a "<" or a control or blank within the 26 that begin at ">".
      size_t g = t.substr(p, 16).find('>');
      size_t fin = std::string_view::npos;
      if (g != std::string_view::npos) {
        g += p;
        for (size_t k = g + 1; k < t.size() && k < g + 26; ++k) {
          if (t[k] == '<' || static_cast<unsigned char>(t[k]) < 33) {
            fin = k;
            break;
          }
        }
      }
      if (fin == std::string_view::npos) {
        // Damage, not a contact: the tests answer from the other records.
        ++ilegibles_;
        continue;
      }
      uint32_t n = static_cast<uint32_t>(contactos_.size());
      contactos_.emplace_back();
      registro_.contactos.push_back(n);
      Contacto& c = contactos_.back();
      if (registro_.banda) c.banda = *registro_.banda, c.con_banda = true;
      if (registro_.fecha) c.fecha = *registro_.fecha, c.con_fecha = true;
      if (registro_.fecha8) c.fecha_banda = *registro_.fecha8, c.con_fecha_banda = true;
      std::string base = IndicativoBase(t.substr(g + 1, fin - g - 1));
      if (!base.empty()) por_indicativo_[base].push_back(n);
    } else if (Empieza(t, p, "<BAND:")) {
      if (registro_.banda) continue;
      char d = p + 6 < t.size() ? t[p + 6] : '\0';
      size_t largo = (d >= '0' && d <= '9') ? static_cast<size_t>(d - '0') : 0;
      registro_.banda = Caracteres(t.substr(0, FinRegistro(p)), p + 8, largo);
      for (uint32_t n : registro_.contactos) {
        contactos_[n].banda = *registro_.banda;
        contactos_[n].con_banda = true;
      }
    } else if (Empieza(t, p, "<QSO_DATE:")) {
      const std::string fecha = Caracteres(t.substr(0, FinRegistro(p)), p + 12, 8);
      if (!registro_.fecha) {
        registro_.fecha = fecha;
        for (uint32_t n : registro_.contactos) {
          contactos_[n].fecha = fecha;
          contactos_[n].con_fecha = true;
        }
      }
      if (!registro_.fecha8 && Empieza(t, p, "<QSO_DATE:8>")) {
        registro_.fecha8 = fecha;
        for (uint32_t n : registro_.contactos) {
          contactos_[n].fecha_banda = fecha;
          contactos_[n].con_fecha_banda = true;
        }
      }
    } else if (Empieza(t, p, "<COUNTRY:")) {
      // The length is capped before it can overflow, and a value that would
      // run past its record's end is not a value: nothing is copied.
      const size_t fin = FinRegistro(p);
      size_t k = p + 9;
      size_t largo = 0;
      while (k < t.size() && t[k] >= '0' && t[k] <= '9') {
        if (largo <= t.size()) largo = largo * 10 + static_cast<size_t>(t[k] - '0');
        ++k;
      }
      size_t g = t.substr(k, 8).find('>');  // an optional type indicator
      if (g == std::string_view::npos) continue;
      const size_t valor = k + g + 1;
      if (valor > fin || largo > fin - valor || largo > kLargoMaximoPais) continue;
      paises_.insert(Mayusculas(Recortado(Caracteres(t.substr(0, fin), valor, largo))));
    }
  }
}

uint8_t LogADIF::ModificarArchivoADIF(const std::string& ruta, const std::string& registro) {
  if (!RutaADIValida(ruta) || !ExisteArchivo(ruta)) {
    cajas_.Mostrar("ADI file not found", kTituloArchivo, Botones::Ok, Icono::Critico);
    return 0;
  }
  if (registro.empty()) return 1;
  Completar();
  // A last record cut short (a crash, a full disk, another program) is
  // closed first, or a reader would take the new record's first bytes as
  // the cut value and lose the contact.
  const std::string cierre = CierreArchivoADIF(ruta);
  switch (AnadirEntero(ruta, cierre + Utf8ACp1252(registro + "\r\n"))) {
    case ResultadoAnadir::Hecho: break;
    case ResultadoAnadir::NoExiste:
      cajas_.Mostrar("ADI file not found", kTituloArchivo, Botones::Ok, Icono::Critico);
      return 0;
    case ResultadoAnadir::SoloLectura:
      cajas_.Mostrar(TextoPrograma(TextoIdioma::ADIFSoloLectura, ruta), kTituloArchivo,
                     Botones::Ok, Icono::Critico);
      return 0;
    case ResultadoAnadir::DiscoLleno:
      cajas_.Mostrar(TextoPrograma(TextoIdioma::ADIFDiscoLleno, ruta), kTituloArchivo, Botones::Ok,
                     Icono::Critico);
      return 0;
    case ResultadoAnadir::Error:
      cajas_.Mostrar("Error 9. Please, notify this error to " + contacto_, "Bug detected", Botones::Ok,
                     Icono::Critico);
      return 0;
  }
  if (!cierre.empty())
    Registrar(kOrigenRegistro, ruta + ": its last record was cut short and was closed before the new contact");
  // The new record is one of its own, whatever the file's last one left open.
  size_t desde = texto_.size();
  texto_ += cierre;
  texto_ += registro;
  registro_ = Registro{};
  Indexar(desde);
  return 1;
}

uint8_t LogADIF::AbrirArchivoADIF(const std::string& ruta) {
  if (ruta.empty()) return 0;
  if (!ExisteArchivo(ruta)) {
    int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    bool ok = fd >= 0 && EscribirTodo(fd, Utf8ACp1252(CabeceraADIF() + "\r\n"));
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    if (!ok) {
      cajas_.Mostrar("The ADI file cannot be created: " + ruta, kTituloArchivo, Botones::Ok, Icono::Critico);
      return 0;
    }
  }
  CargarLogADIF(ruta);
  return 1;
}

std::string LogADIF::BasePropia() const { return IndicativoBase(indicativo_propio_()); }

uint8_t LogADIF::EstaEnLogADIF(std::string_view pais) const {
  Completar();
  if (texto_.empty()) return 0;
  std::string clave = Mayusculas(Recortado(pais));
  if (clave.empty()) return 1;
  return paises_.count(clave) ? 1 : 0;
}

TipoUltimoQSO LogADIF::UltimoQSO(std::string_view indicativo) const {
  Completar();
  TipoUltimoQSO r;
  if (texto_.empty()) return r;
  std::string_view parte = ParteBase(indicativo);
  std::string clave = Mayusculas(parte);
  bool hay_minusculas = clave != parte;
  bool hay_mayusculas = std::any_of(parte.begin(), parte.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  if (!clave.empty() && !(hay_minusculas && hay_mayusculas) && clave != BasePropia()) {
    auto it = por_indicativo_.find(clave);
    if (it != por_indicativo_.end()) {
      for (uint32_t n : it->second) {
        const Contacto& c = contactos_[n];
        r.Indicativo = clave;
        if (c.con_banda) r.Banda = c.banda;
        if (c.con_fecha) r.Fecha = c.fecha;
      }
    }
  }
  r.Fecha = Trozo(r.Fecha, 7, 2) + "/" + Trozo(r.Fecha, 5, 2) + "/" + Trozo(r.Fecha, 1, 4);
  return r;
}

uint8_t LogADIF::TrabajadoEnBanda(std::string_view base, double mhz) const {
  Completar();
  if (base == BasePropia() || texto_.empty()) return 0;
  std::string banda = BandaADIF(mhz);
  auto it = por_indicativo_.find(std::string(base));
  if (it != por_indicativo_.end()) {
    for (uint32_t n : it->second) {
      const Contacto& c = contactos_[n];
      if (c.con_banda && c.con_fecha_banda && c.banda == banda && FechaReciente(c.fecha_banda)) return 1;
    }
  }
  return 0;
}

uint8_t LogADIF::FechaReciente(std::string_view fecha) const {
  if (fecha.size() != 8) return 0;
  for (char c : fecha)
    if (c < '0' || c > '9') return 0;
  auto num = [&](size_t a, size_t n) {
    int v = 0;
    for (size_t k = a; k < a + n; ++k) v = v * 10 + (fecha[k] - '0');
    return v;
  };
  using namespace std::chrono;
  year_month_day f{year{num(0, 4)}, month{static_cast<unsigned>(num(4, 2))}, day{static_cast<unsigned>(num(6, 2))}};
  year_month_day hoy = hoy_();
  if (!f.ok() || !hoy.ok()) return 0;
  return (sys_days{hoy} - sys_days{f}).count() <= 150 ? 1 : 0;
}

}  // namespace zirko
