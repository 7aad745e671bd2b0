/*
 * Sends a contact record to eQSL, HRDLog or HAMLog and turns the outcome into the text and colour
 * of that service's status box. Enviar builds the request, hands it to the HTTP client and keeps
 * it in subidas_ under the client's id, with a timer of its own. The reply or the time-out,
 * whichever comes first, removes the entry and ends in Mostrar; a later one finds no entry and
 * does nothing. Mostrar also starts the timer that hides the box. The free functions hold no
 * state: they encode values and classify replies.
 */
#include "logbook/web_logbooks.h"

#include <cctype>

#include "radio/callsign.h"
#include "platform/cp1252.h"
#include "platform/program_log.h"

namespace zirko {

namespace {

// These limits say how much of a reply's beginning is searched for keywords; a word beyond them
// counts as absent.
constexpr size_t kTrozoHRDLog = 128;
constexpr size_t kTrozoHAMLog = 230;
constexpr size_t kTextoEQSL = 200;
constexpr const char* kApp = "ZIRKO";
constexpr int kTimeOutEQSLMs = kCajaEQSLMs;

// In some locales isalnum accepts bytes above 7F. The second test keeps to ASCII, so those bytes
// are percent-coded.
bool Alfanumerico(unsigned char c) { return std::isalnum(c) != 0 && c < 0x80; }

std::string PorCiento(unsigned char c) {
  static const char* kHex = "0123456789ABCDEF";
  return std::string{'%', kHex[c >> 4], kHex[c & 15]};
}

// The first n bytes of the reply, blanks trimmed.
std::string Trozo(const std::string& cuerpo, size_t n) {
  std::string_view t(cuerpo);
  // The cut comes before the trimming, so leading blanks use up part of n. A shorter or empty body
  // is fine.
  t = t.substr(0, n);
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return std::string(t);
}

bool Contiene(const std::string& t, std::string_view s) { return t.find(s) != std::string::npos; }

bool EstadoCorrecto(const RespuestaHTTP& r) { return r.estado >= 200 && r.estado < 300; }

// A 3xx status without an address is not taken as a redirect; being outside 200 to 299, it ends as
// the plain error.
bool Redirigida(const RespuestaHTTP& r) { return r.estado >= 300 && r.estado < 400 && !r.redireccion.empty(); }

// Where a redirect pointed, as the box and the log name it: never its path
// or query, which may carry the request back.
std::string DondeRedirige(const RespuestaHTTP& r) {
  const std::string a = AnfitrionDe(r.redireccion);
  return a.empty() ? "another page" : a;
}

EstadoCaja CajaRedireccion(const RespuestaHTTP& r, const std::string& nombre) {
  return {false, nombre + " Error: redirected to " + DondeRedirige(r)};
}

// The visible text of a page: tags dropped, runs of white space made one
// blank, cut to n characters.
std::string TextoPagina(const std::string& html, size_t n) {
  // Tags and white space only set blanco, so "<b>Result: 1</b> out" gives "Result: 1 out".
  std::string r;
  bool en_etiqueta = false, blanco = false;
  for (char c : html) {
    if (c == '<') {
      en_etiqueta = true;
      blanco = true;
      continue;
    }
    if (c == '>' && en_etiqueta) {
      en_etiqueta = false;
      continue;
    }
    if (en_etiqueta) continue;
    if (std::isspace(static_cast<unsigned char>(c))) {
      blanco = true;
      continue;
    }
    // The pending blank is written only when another character follows, so the text neither begins
    // nor ends with one.
    if (blanco && !r.empty()) r.push_back(' ');
    blanco = false;
    r.push_back(c);
    if (r.size() >= n) break;
  }
  return r;
}

}  // namespace

std::string AnfitrionDe(std::string_view url) {
  const size_t esquema = url.find("://");
  if (esquema == std::string_view::npos || esquema == 0) return {};
  for (char c : url.substr(0, esquema))
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
  std::string_view resto = url.substr(esquema + 3);
  // Must come before the search for "@": in "host/a@b" the sign belongs to the path, and "b" would
  // be taken for the host.
  resto = resto.substr(0, resto.find_first_of("/?#"));
  if (const size_t arroba = resto.rfind('@'); arroba != std::string_view::npos) resto.remove_prefix(arroba + 1);
  if (resto.empty()) return {};
  std::string r(url.substr(0, esquema + 3));
  // Control characters become "?", so an address cannot break the line of the log or the box.
  for (char c : resto)
    r.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c);
  return r;
}

// For example, "A&B 5%" becomes "A%26B+5%25".
std::string CodificarFormulario(std::string_view valor) {
  std::string r;
  for (unsigned char c : valor) {
    if (Alfanumerico(c) || c == '-' || c == '.' || c == '_' || c == '~')
      r.push_back(static_cast<char>(c));
    else if (c == ' ')
      r.push_back('+');
    else
      r += PorCiento(c);
  }
  return r;
}

std::string CodificarConsulta(std::string_view valor) {
  std::string r;
  for (unsigned char c : valor) {
    if (Alfanumerico(c) || c == '-' || c == '~')
      r.push_back(static_cast<char>(c));
    else
      r += PorCiento(c);
  }
  return r;
}

std::string ConstruirURLeQSL(const std::string& base, const std::string& usuario, const std::string& password,
                             const std::string& registro) {
  // Converted before the lengths are taken, because the length in each tag must match the bytes
  // sent: "JOSÉ" is 5 bytes in UTF-8 but 4 in Windows-1252, so the tag reads EQSL_USER:4.
  const std::string u = Utf8ACp1252(usuario), p = Utf8ACp1252(password);
  const std::string datos = "Test upload <ADIF_VER:5>3.1.4\r\n<EQSL_USER:" + std::to_string(u.size()) + ">" + u +
                            "\r\n<EQSL_PSWD:" + std::to_string(p.size()) + ">" + p + "\r\n<EOH>\r\n" +
                            Utf8ACp1252(registro);
  return base + "/qslcard/importADIF.cfm?ADIFData=" + CodificarConsulta(datos);
}

std::string CuerpoHRDLog(const std::string& indicativo_base, const std::string& codigo, const std::string& registro) {
  return "Callsign=" + CodificarFormulario(Utf8ACp1252(indicativo_base)) +
         "&Code=" + CodificarFormulario(Utf8ACp1252(codigo)) + "&App=" + kApp +
         "&ADIFData=" + CodificarFormulario(Utf8ACp1252(registro));
}

std::string CuerpoHAMLog(const std::string& indicativo_base, const std::string& password,
                         const std::string& registro_corto) {
  return "user=" + CodificarFormulario(Utf8ACp1252(indicativo_base)) +
         "&pwd=" + CodificarFormulario(Utf8ACp1252(password)) + "&app=" + kApp +
         "&adif=" + CodificarFormulario(Utf8ACp1252(registro_corto));
}

// Goes from transport to content: an incomplete reply, a redirect and a bad status are settled
// before the body is read. Failure words are searched before "<insert>1", so a reply holding both
// is a failure.
EstadoCaja ClasificarHRDLog(const RespuestaHTTP& r, const std::string& nombre) {
  if (!r.completa) return {false, "Error connecting with " + nombre};
  if (Redirigida(r)) return CajaRedireccion(r, nombre);
  if (!EstadoCorrecto(r)) return {false, nombre + " Error"};
  const std::string t = Trozo(r.cuerpo, kTrozoHRDLog);
  if (Contiene(t, "error")) return {false, "HRD Error: Wrong Upload Code"};
  if (Contiene(t, "<insert>0")) return {false, "HRDLog Error: QSO duplicated"};
  if (Contiene(t, "<insert>1")) return {true, "QSO sent to " + nombre};
  return {false, nombre + " Error"};
}

EstadoCaja ClasificarHAMLog(const RespuestaHTTP& r, const std::string& nombre, std::string* qsoid) {
  // Cleared at once, so each failure return leaves the caller an empty id.
  if (qsoid) qsoid->clear();
  if (!r.completa) return {false, "Error connecting with " + nombre};
  if (Redirigida(r)) return CajaRedireccion(r, nombre);
  if (!EstadoCorrecto(r)) return {false, nombre + " Error"};
  const std::string t = Trozo(r.cuerpo, kTrozoHAMLog);
  if (Contiene(t, "duplicated")) return {false, "HAMLOG Error: QSO duplicated"};
  if (Contiene(t, "<insert>0") || Contiene(t, "<error>")) return {false, nombre + " Error"};
  // Only a reply that says the QSO went in is a success.
  if (!Contiene(t, "<insert>1")) return {false, nombre + " Error"};
  // 7 is the length of "<qsoid>". In "<qsoid>123</qsoid>" a is 0 and b is 10, so substr(7, 3)
  // gives "123". Without the opening tag b takes npos and no id is read.
  const size_t a = t.find("<qsoid>");
  const size_t b = a == std::string::npos ? a : t.find("</qsoid>", a);
  if (qsoid && b != std::string::npos) {
    std::string id = t.substr(a + 7, b - a - 7);
    // The id becomes part of an address, so only digits are accepted. Anything else leaves qsoid
    // empty, while the upload still counts as a success.
    bool digitos = !id.empty();
    for (unsigned char c : id) digitos = digitos && c >= '0' && c <= '9';
    if (digitos) *qsoid = std::move(id);
  }
  return {true, "QSO sent to " + nombre};
}

EstadoCaja ClasificarEQSL(const RespuestaHTTP& r, const std::string& nombre) {
  if (!r.completa) return {false, "Error connecting with " + nombre};
  if (Redirigida(r)) return CajaRedireccion(r, nombre);
  if (!EstadoCorrecto(r)) return {false, nombre + " Error"};
  std::string t = TextoPagina(r.cuerpo, kTextoEQSL);
  // A page that came with a good status still counts as a failure when the text kept from it holds
  // "Error" or "Warning". Text and page are returned in both cases; only the colour changes.
  const bool fallo = Contiene(t, "Error") || Contiene(t, "Warning") || t.empty();
  if (t.empty()) return {false, nombre + " Error"};
  return {!fallo, t, r.cuerpo.substr(0, kTopeRespuesta)};
}

LogbooksWebHTTP::LogbooksWebHTTP(VistaWeb& vista, const Ajustes& ajustes, ClienteHTTP& http, TimerDriver& driver)
    : vista_(vista), ajustes_(ajustes), http_(http), driver_(driver), timers_(driver, kTimers, [this](size_t i) {
        // Row i of kTimers stands for the Web value i, so the two orders must agree.
        const Web w = static_cast<Web>(i);
        tmrCaja(w).SetEnabled(false);
        vista_.OcultarCaja(w);
      }) {}

LogbooksWebHTTP::~LogbooksWebHTTP() {
  // The callbacks held by the client point to this object, so pending requests are dropped before
  // it goes. The client must therefore outlive it.
  for (auto& [id, s] : subidas_) http_.Cancelar(id);
}

size_t LogbooksWebHTTP::Esperando(Web w) const {
  size_t n = 0;
  for (const auto& [id, s] : subidas_) n += s.w == w;
  return n;
}

std::string LogbooksWebHTTP::Nombre(Web w) const {
  switch (w) {
    case Web::EQSL: return "eQSL";
    case Web::HRDLog: return "HRDLog";
    case Web::HAMLog: return "HAMLog";
  }
  return {};
}

bool LogbooksWebHTTP::CuentaLista(Web w) const { return !vista_.Cuenta(w).secreto.empty(); }

std::string LogbooksWebHTTP::PaginaInicio(Web w) const {
  const DireccionesWeb d = vista_.Direcciones();
  // HRDLog has two addresses: this one for its pages, and d.hrdlog for the uploads.
  return w == Web::EQSL ? d.eqsl : w == Web::HRDLog ? d.hrdlog_web : d.hamlog;
}

std::string LogbooksWebHTTP::PaginaAlta(Web w) const {
  const char* pagina = w == Web::EQSL ? "/qslcard/RegisterValidated.cfm" : w == Web::HRDLog ? "/NewUser.aspx" : "/Register";
  return PaginaInicio(w) + pagina;
}

void LogbooksWebHTTP::Mostrar(Web w, const EstadoCaja& e) {
  // Destroys the timers put aside by earlier time-outs. TimeOut adds its own only after this call,
  // so the one now ticking is not among them.
  retirados_.clear();
  vista_.Caja(w, e);
  tmrCaja(w).Reiniciar(w == Web::EQSL ? kCajaEQSLMs : kCajaSubidaMs);
}

// True means only that the upload started; its outcome shows later in the box. HAMLog gets
// registro_corto, the other two registro.
bool LogbooksWebHTTP::Enviar(Web w, const std::string& registro, const std::string& registro_corto) {
  const CuentaWeb cuenta = vista_.Cuenta(w);
  const DireccionesWeb d = vista_.Direcciones();
  const std::string base = IndicativoBase(ajustes_.Propia().indicativo);
  PeticionHTTP p;
  switch (w) {
    case Web::EQSL:
      p = {"GET", ConstruirURLeQSL(d.eqsl, cuenta.usuario, cuenta.secreto, registro), "", ""};
      break;
    case Web::HRDLog:
      p = {"POST", d.hrdlog + "/newentry.aspx", "application/x-www-form-urlencoded",
           CuerpoHRDLog(base, cuenta.secreto, registro)};
      break;
    case Web::HAMLog:
      p = {"POST", d.hamlog + "/zirko.php", "application/x-www-form-urlencoded",
           CuerpoHAMLog(base, cuenta.secreto, registro_corto)};
      break;
  }
  // The callback needs an id that is known only once http_.Enviar returns, so both share this cell
  // and it is filled in afterwards. This relies on the client calling back later: during the call
  // the cell would still be 0 and match no upload.
  auto id_compartido = std::make_shared<uint64_t>(0);
  const uint64_t id = http_.Enviar(p, [this, id_compartido](const RespuestaHTTP& r) { Respuesta(*id_compartido, r); });
  // The client will not call back for a request that did not start, so the failure is shown here
  // and no entry is made.
  if (id == 0) {
    Mostrar(w, {false, "Error connecting with " + Nombre(w)});
    return false;
  }
  *id_compartido = id;
  Subida& s = subidas_[id];
  s.w = w;
  s.tiempo = std::make_unique<Timer>(driver_, w == Web::EQSL ? "tmrEnviarEQSL" : w == Web::HRDLog ? "tmrEnviarHRDLOG" : "tmrEnviarHAMLog",
                                     [this, id] { TimeOut(id); });
  s.tiempo->Reiniciar(w == Web::EQSL ? kTimeOutEQSLMs : kTimeOutSubidaMs);
  return true;
}

void LogbooksWebHTTP::Respuesta(uint64_t id, const RespuestaHTTP& r) {
  auto it = subidas_.find(id);
  if (it == subidas_.end()) return;
  // Copied because erase ends the entry's life. The erase also destroys the upload's timer, so no
  // time-out can follow the reply.
  const Web w = it->second.w;
  subidas_.erase(it);
  if (Redirigida(r))
    Registrar("Web logbooks", Nombre(w) + " answered with a redirect to " + DondeRedirige(r) + ", which is not followed");
  switch (w) {
    case Web::EQSL: Mostrar(w, ClasificarEQSL(r, Nombre(w))); break;
    case Web::HRDLog: Mostrar(w, ClasificarHRDLog(r, Nombre(w))); break;
    case Web::HAMLog: {
      std::string qso;
      Mostrar(w, ClasificarHAMLog(r, Nombre(w), &qso));
      // qso is filled only for an accepted contact with a numeric id, so a failure opens no page.
      if (!qso.empty() && vista_.Cuenta(w).abrir_qso)
        vista_.AbrirPagina(vista_.Direcciones().hamlog + "/qso/" +
                           CodificarConsulta(IndicativoBase(ajustes_.Propia().indicativo)) + "/" + qso + "d0.html");
      break;
    }
  }
}

void LogbooksWebHTTP::TimeOut(uint64_t id) {
  auto it = subidas_.find(id);
  if (it == subidas_.end()) return;
  const Web w = it->second.w;
  // The timer is the one ticking: it goes after this handler.
  std::unique_ptr<Timer> tiempo = std::move(it->second.tiempo);
  tiempo->SetEnabled(false);
  subidas_.erase(it);
  // Drops the request so that its callback is not called after the failure is shown.
  http_.Cancelar(id);
  Mostrar(w, {false, "Impossible to connect with " + Nombre(w)});
  // Must follow Mostrar, which empties retirados_: added earlier, the timer would be destroyed
  // while its own handler runs. It stays here until the next Mostrar or the end of this object.
  retirados_.push_back(std::move(tiempo));
}

}  // namespace zirko
