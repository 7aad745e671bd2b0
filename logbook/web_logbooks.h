// The web logbooks: eQSL (the import address with the whole record),
// HRDLog and HAMLog (form posts), their replies read into the main window's
// status boxes, and the time-outs. The requests go through `ClienteHTTP`
// (QNetworkAccessManager in the program, a loopback server in the tests);
// every value is URL-encoded, so "&", "+", "%" and "#" in a record survive.
// Passwords and upload codes go only to the addresses the settings name,
// never into a text that is logged or shown.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "logbook/qso_targets.h"
#include "platform/timer.h"
#include "settings/settings.h"

namespace zirko {

struct PeticionHTTP {
  std::string metodo;  // "GET" or "POST"
  std::string url;
  std::string tipo;    // Content-Type of the body
  std::string cuerpo;
};

struct RespuestaHTTP {
  RespuestaHTTP() = default;
  RespuestaHTTP(bool c, int e, std::string b, std::string r = {})
      : completa(c), estado(e), cuerpo(std::move(b)), redireccion(std::move(r)) {}
  bool completa = false;  // the reply arrived (its body up to kTopeRespuesta)
  int estado = 0;         // the HTTP status
  std::string cuerpo;
  std::string redireccion;  // the address a redirect points to; never followed
};

// The bytes of a reply body that are read; the rest is not fetched. The
// replies are a few words, the eQSL answer a short page.
inline constexpr size_t kTopeRespuesta = 64 * 1024;

class ClienteHTTP {
 public:
  virtual ~ClienteHTTP() = default;
  using Fin = std::function<void(const RespuestaHTTP&)>;
  // Starts a request; `fin` is called once, later, with the outcome. 0 when
  // the request could not start (then `fin` is never called).
  virtual uint64_t Enviar(const PeticionHTTP& p, Fin fin) = 0;
  // Drops a request: its `fin` is never called.
  virtual void Cancelar(uint64_t id) = 0;
};

// application/x-www-form-urlencoded value: letters, digits and "-._~" stay,
// a blank is "+", every other byte "%XX".
std::string CodificarFormulario(std::string_view valor);
// A query value: letters, digits, "-" and "~" stay, every other byte "%XX"
// ("." is "%2E", ":" is "%3A", a blank "%20").
std::string CodificarConsulta(std::string_view valor);

// The eQSL import address of a record (Windows-1252 on the wire).
std::string ConstruirURLeQSL(const std::string& base, const std::string& usuario, const std::string& password,
                             const std::string& registro);
std::string CuerpoHRDLog(const std::string& indicativo_base, const std::string& codigo, const std::string& registro);
std::string CuerpoHAMLog(const std::string& indicativo_base, const std::string& password,
                         const std::string& registro_corto);

// What a status box shows after a reply.
struct EstadoCaja {
  EstadoCaja() = default;
  EstadoCaja(bool e, std::string t, std::string p = {}) : exito(e), texto(std::move(t)), pagina(std::move(p)) {}
  bool exito = false;  // green, else yellow
  std::string texto;
  std::string pagina;  // eQSL: the service's answer page (HTML), shown in place of the text
};
// "scheme://host[:port]" of an address, without user, path or query; "" for
// a relative one.
std::string AnfitrionDe(std::string_view url);
EstadoCaja ClasificarHRDLog(const RespuestaHTTP& r, const std::string& nombre);
// qsoid: the digits between "<qsoid>" and "</qsoid>" of a success reply, or "".
EstadoCaja ClasificarHAMLog(const RespuestaHTTP& r, const std::string& nombre, std::string* qsoid = nullptr);
// eQSL: the service's page answers; only a failed transfer or an error
// status is told apart. A redirect is a failure of each service that names
// where it pointed: it is never followed, so an account's secret goes only
// to the address the settings give.
EstadoCaja ClasificarEQSL(const RespuestaHTTP& r, const std::string& nombre);

// The services' addresses (settings, the public HTTPS addresses by default).
struct DireccionesWeb {
  std::string eqsl = "https://www.eqsl.cc";
  std::string hrdlog = "https://robot.hrdlog.net";
  std::string hrdlog_web = "https://www.hrdlog.net";
  std::string hamlog = "https://hamlog.online";
};
// Keys of section "Direcciones"; an empty value keeps the default.
inline constexpr const char* kClaveEQSL = "eQSL";
inline constexpr const char* kClaveHRDLog = "HRDLog";
inline constexpr const char* kClaveHRDLogWeb = "HRDLog Web";
inline constexpr const char* kClaveHAMLog = "HAMLog";

inline constexpr int kTimeOutSubidaMs = 5000;
inline constexpr int kCajaSubidaMs = 6000;
inline constexpr int kCajaEQSLMs = 8000;

struct CuentaWeb {
  std::string usuario;  // eQSL only
  std::string secreto;  // eQSL and HAMLog password, HRDLog upload code
  bool abrir_qso = false;  // HAMLog: open the page of each accepted QSO
};

// What the uploads read and show in the program.
class VistaWeb {
 public:
  virtual ~VistaWeb() = default;
  virtual CuentaWeb Cuenta(Web w) const = 0;
  virtual void MostrarCuenta(Web w) = 0;  // the account window, not modal
  virtual DireccionesWeb Direcciones() const = 0;
  // The service's status box (txtHRDLog, txtHAMLog, and WebBrowserEQSL for
  // eQSL) with its text on green or yellow, or hidden.
  virtual void Caja(Web w, const EstadoCaja& e) = 0;
  virtual void OcultarCaja(Web w) = 0;
  virtual void AbrirPagina(const std::string& url) = 0;  // the desktop's browser
};

class LogbooksWebHTTP : public LogbooksWeb {
 public:
  // ajustes: the own callsign the HRDLog and HAMLog uploads carry.
  LogbooksWebHTTP(VistaWeb& vista, const Ajustes& ajustes, ClienteHTTP& http, TimerDriver& driver);
  ~LogbooksWebHTTP() override;

  std::string Nombre(Web w) const override;
  bool CuentaLista(Web w) const override;
  void MostrarCuenta(Web w) override { vista_.MostrarCuenta(w); }
  bool Enviar(Web w, const std::string& registro, const std::string& registro_corto) override;

  // The pages of the account windows.
  std::string PaginaInicio(Web w) const;
  std::string PaginaAlta(Web w) const;

  // Uploads of the service still waiting for their reply.
  size_t Esperando(Web w) const;
  // The status box's display time (tmrHRDLog, tmrHAMLog, tmrEQSL).
  Timer& tmrCaja(Web w) { return timers_[Indice(w)]; }

  // The status boxes' display times, in the order of `Web`.
  static constexpr std::array<FilaTimer, 3> kTimers = {
      {{"tmrEQSL", kCajaEQSLMs, false}, {"tmrHRDLog", kCajaSubidaMs, false}, {"tmrHAMLog", kCajaSubidaMs, false}}};

 private:
  // One upload in flight with its own reply time-out (tmrEnviarHRDLOG,
  // tmrEnviarHAMLog), so a second contact never drops the first one's.
  struct Subida {
    Web w;
    std::unique_ptr<Timer> tiempo;
  };
  static size_t Indice(Web w) { return static_cast<size_t>(w); }
  void Mostrar(Web w, const EstadoCaja& e);
  void Respuesta(uint64_t id, const RespuestaHTTP& r);
  void TimeOut(uint64_t id);

  VistaWeb& vista_;
  const Ajustes& ajustes_;
  ClienteHTTP& http_;
  TimerDriver& driver_;
  std::map<uint64_t, Subida> subidas_;
  TablaTimers timers_;
  std::vector<std::unique_ptr<Timer>> retirados_;  // time-outs that ticked, dropped later
};

}  // namespace zirko
