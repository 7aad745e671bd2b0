#include "remote/client.h"

#include <cctype>

#include "radio/callsign.h"
#include "platform/cp1252.h"
#include "remote/bands.h"

namespace zirko {

namespace {
bool Digito(char c) { return c >= '0' && c <= '9'; }
constexpr int32_t kVerde = 0xFF00, kAmarillo = 0xFFFF, kRojo = 255;

}  // namespace

std::optional<std::string> IndicativoConPrefijo(const std::string& b, const std::string& c) {
  if (b.size() <= 3) return std::nullopt;
  std::string p;
  if (Digito(b[1]))
    p = b.substr(0, 2);
  else if (Digito(b[2]))
    p = b.substr(0, 3);
  else
    return std::nullopt;
  const bool con_prefijo = (c.size() > 2 && c[2] == '/') || (c.size() > 3 && c[3] == '/');
  const std::string base = IndicativoBase(c);
  if (base.empty()) return std::nullopt;
  const std::string con = p + "/" + base;
  auto distinto = [&](const std::string& x) { return x.size() < 3 || b[0] != x[0] || b[2] != x[2]; };
  std::string nuevo = c;
  if (p.size() == 2) {
    if ((con_prefijo ? base : c).rfind(p, 0) != 0) nuevo = con;
  } else if (!con_prefijo) {
    if (distinto(c)) nuevo = con;
  } else {
    nuevo = distinto(base) ? con : base;
  }
  if (nuevo == c) return std::nullopt;
  return nuevo;
}

ClienteRemoto::ClienteRemoto(TimerDriver& reloj, EnlaceTCP& enlace, BaseView& vista, StationControl& control,
                             MessageBoxes& cajas)
    : reloj_(reloj),
      enlace_(enlace),
      vista_(vista),
      control_(control),
      cajas_(cajas),
      timers_(reloj, kTimers, [this](size_t i) { Tick(i); }),
      tmrEsperarUnTiempo_(timers_[0]),
      tmrControlarConexionCliente_(timers_[1]),
      tmrUsuario_(timers_[2]),
      tmrPresencia_(timers_[3]) {
  enlace_.AlConectar = [this] {
    lector_.Reiniciar();
    Color(kAmarillo);
    EnviarPasswordAlServidor();
  };
  enlace_.AlRecibir = [this](std::string_view b) {
    tmrEsperarUnTiempo_.SetEnabled(false);
    ProcesarDatosDelServidor(b);
  };
  enlace_.AlFallar = [this] { enlace_.Cerrar(); };
}

void ClienteRemoto::Tick(size_t i) {
  switch (i) {
    case 0:
      tmrEsperarUnTiempo_.SetEnabled(false);
      Color(kRojo);
      vista_.ConnectShown(true);
      vista_.NoAnswer(host_ + ":" + puerto_);
      break;
    case 1: VigilarConexion(); break;
    case 2:
      tmrUsuario_.SetEnabled(false);
      if (bRemotoCliente_) EnviarUsuarioAlServidor();
      break;
    case 3:
      if (login_) EnviarPresenciaAlServidor();
      break;
  }
}

ClienteRemoto::~ClienteRemoto() {
  enlace_.AlConectar = nullptr;
  enlace_.AlRecibir = nullptr;
  enlace_.AlFallar = nullptr;
}

void ClienteRemoto::Color(int32_t c) {
  color_ = c;
  vista_.LinkColour(c);
}

void ClienteRemoto::SetModoCliente(bool on) {
  if (!on) Cerrar();
  bRemotoCliente_ = on;
}

bool ClienteRemoto::BandaPermitidaRemoteSwitch(int32_t dial_hz) const {
  return BandaPermitida(bandas_mostradas_, flags_, dial_hz);
}

void ClienteRemoto::ConectarCliente() {
  enlace_.Cerrar();
  const auto puerto = LeerEnteroTrama(puerto_, 1, 65535);
  if (!puerto || host_.empty()) {
    Color(kRojo);
    return;
  }
  enlace_.Conectar(host_, static_cast<uint16_t>(*puerto));
  tmrEsperarUnTiempo_.Reiniciar(kRespuestaMs);
}

void ClienteRemoto::Cerrar() {
  tmrEsperarUnTiempo_.SetEnabled(false);
  tmrControlarConexionCliente_.SetEnabled(false);
  tmrUsuario_.SetEnabled(false);
  tmrPresencia_.SetEnabled(false);
  enlace_.Cerrar();
  if (login_) vista_.Linked(false);
  login_ = false;
}

void ClienteRemoto::DetenerVigilancia() { tmrControlarConexionCliente_.SetEnabled(false); }

void ClienteRemoto::ApagarBandas() {
  bandas_mostradas_ = false;
  vista_.BandsOff();
}

void ClienteRemoto::PararLocal() {
  if (vista_.Tuning()) {
    control_.StopTune();
  } else {
    control_.ReleasePtt();
  }
}

void ClienteRemoto::VigilarConexion() {
  if (enlace_.Conectado()) {
    if (color_ == kRojo) {
      vista_.Linked(true);
      Color(kVerde);
    }
    return;
  }
  Color(kRojo);
  vista_.ConnectShown(true);
  vista_.BaseControlsHidden();
  vista_.Linked(false);
  ApagarBandas();
  // What the base was asked to send has stopped with the link.
  if (login_) PararLocal();
  login_ = false;
  tmrPresencia_.SetEnabled(false);
  ConectarCliente();
}

// --- receiving ---

void ClienteRemoto::ProcesarDatosDelServidor(std::string_view bytes) {
  lector_.Recibir(bytes, [this](const TramaRecibida& t) { Despachar(t); });
}

void ClienteRemoto::Despachar(const TramaRecibida& t) {
  const std::string_view c = t.Carga();
  const char k = c.empty() ? '\0' : c[0];
  const std::string_view resto = c.empty() ? std::string_view{} : c.substr(1);
  switch (t.Codigo()) {
    case 4: {
      const auto v = LeerNumeroTrama(resto);
      if (!v) return;
      if (k == '4') {
        if (*v == -1)
          vista_.CpuUnavailable();
        else
          vista_.Needle(Meter::Cpu, static_cast<float>(*v));
      } else if (k == '6') {
        vista_.Needle(Meter::Volume, static_cast<float>(*v));
      }
      return;
    }
    case 5:
      if (const auto m = IndicadorDeNumero(k)) vista_.MeterText(*m, Cp1252AUtf8(resto));
      return;
    case 6: {
      const auto m = IndicadorDeNumero(k);
      if (!m) return;
      const char x = resto.empty() ? '\0' : resto[0];
      const int32_t color = x == '0' ? 0xDFDFDF : x == '1' ? 0xFF00 : x == '2' ? 0xFFFF : x == '3' ? 255 : 0;
      vista_.MeterColour(*m, color);
      return;
    }
    case 7: {
      const auto nn = LeerEnteroTrama(c.substr(0, 2), 0, 99);
      const auto s = nn ? InterruptorDeCodigo(*nn) : std::nullopt;
      if (c.size() != 3 || !s) return;
      vista_.SwitchShown(*s, c[2] != '0');
      return;
    }
    case 8: {
      const std::string f = Cp1252AUtf8(c);
      const auto khz = LeerNumeroTrama(f);
      if (!khz || *khz < 0 || f.size() >= 8 || f.find(',') != std::string::npos) return;
      if (f != vista_.Dial()) vista_.TuneDial(f);
      return;
    }
    case 9:
    {
      const auto grupo = ControlDeGrupo(k);
      if (c.size() != 2 || !grupo) return;
      if (grupo == ShownControl::Swr && c[1] == '1') control_.StopForSwr();
      vista_.ControlShown(*grupo, c[1] == '1');
      return;
    }
    case 10: {
      const auto n = LeerEnteroTrama(resto, 0, 255);
      if (n && k >= '1' && k <= '3') vista_.PowerBarSet(static_cast<PowerBarPart>(k - '0'), *n);
      return;
    }
    case 11: RecibirRespuestaLogin(c); return;
    case 12: RecibirConmutadorBandas(c); return;
    case 13: RecibirErrorTX(c); return;
    case 14: {
      if (c == "R") {
        vista_.WaterfallScrolled();
        return;
      }
      const auto nn = LeerEnteroTrama(c.substr(0, 2), 1, 24);
      if (!nn || c.size() < 2) return;
      vista_.WaterfallSegment((*nn - 1) * 32, c.substr(2, 32));
      return;
    }
    case 15:
      vista_.TunerOnLine(c == "1");
      return;
    case 16:
      bUnidadPotenciaRemota_ = k == '1' ? 1 : 2;
      vista_.PowerUnit(bUnidadPotenciaRemota_ == 1);
      return;
    case 17: RecibirDatosEstacion(c); return;
    default: return;
  }
}

void ClienteRemoto::RecibirRespuestaLogin(std::string_view r) {
  if (r == "1") {
    bRemotoCliente_ = true;
    login_ = true;
    vista_.ConnectShown(false);
    Color(kVerde);
    PararLocal();
    vista_.Linked(true);
    EnviarUsuarioAlServidor();
    tmrControlarConexionCliente_.Reiniciar(kVigilanciaMs);
    tmrPresencia_.Reiniciar(kPresenciaMs);
    return;
  }
  Color(kAmarillo);
  if (r == "2")
    cajas_.Mostrar("Server is transmitting", "Server Busy", Botones::Ok, Icono::Exclamacion);
  else
    cajas_.Mostrar("Wrong Password", "Password Error", Botones::Ok, Icono::Exclamacion);
  vista_.ConnectShown(true);
}

void ClienteRemoto::RecibirErrorTX(std::string_view e) {
  PararLocal();
  if (e == "1")
    cajas_.Mostrar("Remote CAT disconnected", "TX aborted", Botones::Ok, Icono::Critico);
  else if (e == "2")
    cajas_.Mostrar("Remote Port error", "TX aborted", Botones::Ok, Icono::Critico);
  else if (e == "3")
    cajas_.Mostrar("Remote Station was transmitting", "TX aborted", Botones::Ok, Icono::Exclamacion);
}

void ClienteRemoto::RecibirConmutadorBandas(std::string_view c) {
  if (c.empty()) return;
  const std::string_view datos = c.substr(1);
  switch (c[0]) {
    case '2':
      if (datos.size() <= 10) sLocatorRemoto_ = Cp1252AUtf8(datos);
      break;
    case '4':
      if (!FlagsBandasValidos(datos)) break;
      bandas_mostradas_ = true;
      flags_ = std::string(datos);
      vista_.Bands(flags_);
      break;
    case '5': ApagarBandas(); break;
    case '6':
      vista_.SwitchOffered(!datos.empty() && datos[0] == '1');
      if (!datos.empty() && datos[0] == '1') EnviarRemoteSwitchAlServidor();
      break;
    default: break;
  }
}

void ClienteRemoto::RecibirDatosEstacion(std::string_view c) {
  const auto nuevo = IndicativoConPrefijo(Cp1252AUtf8(c), vista_.Callsign());
  if (nuevo) vista_.SetCallsign(*nuevo);
}

// --- senders ---

void ClienteRemoto::EnviarDatosAlServidor(std::string_view trama) {
  if (!trama.empty() && enlace_.Conectado()) enlace_.Enviar(trama);
}

void ClienteRemoto::EnviarPulsacionAlServidor(const std::string& prefijo, const std::string& s) {
  const auto codigo = LeerEnteroTrama(std::string_view(prefijo).substr(0, 2), 0, 99);
  if (prefijo.size() < 2 || !codigo) return;
  EnviarDatosAlServidor(TramaRemota(*codigo, prefijo.substr(2) + s));
}

void ClienteRemoto::EnviarPTTAlServidor(const std::string& r) { EnviarDatosAlServidor(TramaRemota(3, r)); }
void ClienteRemoto::EnviarTuneAlServidor() { EnviarDatosAlServidor(TramaRemota(4)); }
void ClienteRemoto::EnviarFrecuenciaAlServidor(const std::string& khz) {
  EnviarDatosAlServidor(TramaRemota(5, Utf8ACp1252(khz)));
}
void ClienteRemoto::EnviarTXRXAlServidor() { EnviarDatosAlServidor(TramaRemota(6)); }
void ClienteRemoto::EnviarPotenciaAlServidor(int valor) {
  if (valor >= 0 && valor <= 255) EnviarDatosAlServidor(TramaRemota(7, ByteTrama(valor)));
}
void ClienteRemoto::EnviarPasswordAlServidor() { EnviarDatosAlServidor(TramaRemota(8, Utf8ACp1252(password_))); }
void ClienteRemoto::EnviarUsuarioAlServidor() {
  const std::string c = vista_.Callsign();
  EnviarDatosAlServidor(TramaRemota(9, c.empty() ? std::string("Unknown") : Utf8ACp1252(c)));
}
void ClienteRemoto::EnviarPresenciaAlServidor() {
  EnviarDatosAlServidor(TramaRemota(static_cast<int>(CodigoAlServidor::Presencia)));
}
void ClienteRemoto::EnviarRemoteSwitchAlServidor() {
  EnviarDatosAlServidor(TramaRemota(10, vista_.SwitchTaken() ? "1" : "0"));
}

}  // namespace zirko
