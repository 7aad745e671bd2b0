/*
 * Turns requests into messages for the spot server and its replies into calls on avisos_. A
 * request becomes pendiente_ and goes out at once when the link is up; otherwise it can start a
 * connection, and AlConectar sends the login first and then what waits in cola_. Received bytes
 * pass through lector_, which cuts them into replies that ProcesarMensajeServidor handles by their
 * first character. Requests and replies both write bEstadoServidor_, and tmrOnline shows it on the
 * LEDs a little later.
 */
#include "spots/server_client.h"

#include <algorithm>

#include "radio/callsign.h"
#include "platform/plain_text.h"
#include "platform/cp1252.h"
#include "spots/spot_texts.h"

namespace zirko {

// The order of the rows in kTimers, the indices bound here and the cases in Tick must agree.
// timers_ is declared before the Timer references because members are initialised in declaration
// order and the references bind to its elements.
ServidorIndicativos::ServidorIndicativos(TimerDriver& driver, EnlaceTCP& enlace, const EstacionSpots& estacion,
                                         AvisosSpots& avisos)
    : timers_(driver, kTimers, [this](size_t i) { Tick(i); }),
      tmrOnline(timers_[0]),
      tmrRefrescarSocket(timers_[1]),
      tmrReintento(timers_[2]),
      tmrSilencio(timers_[3]),
      tmrConexionBaseDatosInicial(timers_[4]),
      enlace_(enlace),
      estacion_(estacion),
      avisos_(avisos) {
  enlace_.AlConectar = [this] { AlConectar(); };
  enlace_.AlRecibir = [this](std::string_view b) { AlRecibir(b); };
  enlace_.AlFallar = [this] { AlFallar(); };
}

// The one-shot timers are switched off before their work, so that work may start them again, as
// EmpezarConexion does with tmrReintento. tmrRefrescarSocket is left running, and after a lost
// link its next tick makes RefreshLink start a new connection.
void ServidorIndicativos::Tick(size_t i) {
  switch (i) {
    case 0:
      tmrOnline.SetEnabled(false);
      ActualizarLedsServidor();
      break;
    case 1: RefreshLink(); break;
    case 2:
      tmrReintento.SetEnabled(false);
      if (enlace_.Conectado() || direccion_.Vacia()) return;
      // The wait doubles before the attempt that uses it: 50 s at first, then 100 s, 200 s and 300
      // s, because 400 s is over the limit.
      espera_ = std::min(espera_ * 2, kEsperaMaximaMs);
      EmpezarConexion();
      break;
    case 3:
      tmrSilencio.SetEnabled(false);
      Procesar(lector_.Vaciar());
      break;
    case 4:
      tmrConexionBaseDatosInicial.SetEnabled(false);
      SendStationData();
      break;
  }
}

void ServidorIndicativos::EnviarAlServidor(uint8_t tipo, const std::string& t1, const std::string& t2,
                                           const std::string& t3, const std::string& t4) {
  tmrOnline.Reiniciar(kEsperaLedsMs);
  pendiente_.tipo = tipo;
  pendiente_.campos[0] = IndicativoBase(t1);
  pendiente_.campos[1] = t2;
  pendiente_.campos[2] = t3;
  pendiente_.campos[3] = t4;
  pendiente_.texto = sTextoSpotPublico;
  if (enlace_.Conectado()) {
    DespacharMensajeServidor();
    return;
  }
  bEstadoServidor_ = 0;
  if (direccion_.Vacia()) return;
  // Only these two types are kept for later, copied before the type below becomes 1. With 32
  // waiting, a new one pushes out the oldest.
  if (tipo == 6 || tipo == 16) {
    if (cola_.size() >= kCola) cola_.pop_front();
    cola_.push_back(pendiente_);
  }
  pendiente_.tipo = 1;
  // While tmrReintento runs, an attempt is under way or was made too recently, so this request
  // does not start another.
  if (!tmrReintento.Corriendo()) EmpezarConexion();
}

void ServidorIndicativos::EmpezarConexion() {
  pendiente_.tipo = 1;
  bEstadoServidor_ = 0;
  // Half a reply from the old connection must not be joined to the first bytes of the new one.
  lector_.Descartar();
  tmrSilencio.SetEnabled(false);
  enlace_.Cerrar();
  enlace_.Conectar(direccion_.host, direccion_.puerto);
  tmrReintento.Reiniciar(espera_);
}

void ServidorIndicativos::AlConectar() {
  tmrReintento.SetEnabled(false);
  espera_ = kEsperaMinimaMs;
  DespacharMensajeServidor();
  tmrRefrescarSocket.Reiniciar(kRefrescoMs);
  // What was asked for while the link was down follows the login.
  const std::string texto = sTextoSpotPublico;
  while (!cola_.empty() && enlace_.Conectado()) {
    pendiente_ = std::move(cola_.front());
    cola_.pop_front();
    // EnviarChatServidor reads the shared sTextoSpotPublico, so each queued text is put there for
    // its turn and the current one is restored after the loop.
    sTextoSpotPublico = pendiente_.texto;
    DespacharMensajeServidor();
  }
  sTextoSpotPublico = texto;
}

void ServidorIndicativos::AlRecibir(std::string_view bytes) {
  if (bytes.empty()) return;
  bEstadoServidor_ = 1;
  Procesar(lector_.Agregar(bytes));
  if (lector_.Pendiente())
    tmrSilencio.Reiniciar(kSilencioMs);
  else
    tmrSilencio.SetEnabled(false);
}

void ServidorIndicativos::AlFallar() {
  tmrSilencio.SetEnabled(false);
  Procesar(lector_.Vaciar());
}

void ServidorIndicativos::Procesar(const std::vector<std::string>& respuestas) {
  for (const std::string& r : respuestas) ProcesarMensajeServidor(Cp1252AUtf8(r));
}

void ServidorIndicativos::Cerrar() {
  // Left running, this timer would reopen the link at its next tick. The messages in cola_ are
  // kept.
  tmrRefrescarSocket.SetEnabled(false);
  tmrReintento.SetEnabled(false);
  tmrSilencio.SetEnabled(false);
  lector_.Descartar();
  enlace_.Cerrar();
}

void ServidorIndicativos::Enviar(const std::string& mensaje) { enlace_.Enviar(Utf8ACp1252(mensaje)); }

void ServidorIndicativos::DespacharMensajeServidor() {
  const std::string* c = pendiente_.campos;
  switch (pendiente_.tipo) {
    case 1: EnviarLoginServidor(); break;
    case 2: Enviar(MensajeDatosIndicativo(c[0])); break;
    case 4: Enviar(MensajeDatosDecodificado(c[0])); break;
    case 6: Enviar(MensajeQSO(c[0], c[1], c[2], c[3])); break;
    case 7: Enviar(kMensajeAvisoTX); break;
    case 11: Enviar(kMensajeRefresco); break;
    case 12: Enviar(kMensajeRespuesta); break;
    case 16: EnviarChatServidor(); break;
    default: break;
  }
}

void ServidorIndicativos::EnviarLoginServidor() {
  const DatosPropios d = estacion_.Datos();
  LoginServidor l;
  l.indicativo_base = IndicativoBase(d.indicativo);
  if (l.indicativo_base.empty()) return;
  l.nombre = d.nombre;
  l.qth = d.qth;
  l.locator = d.locator;
  l.potencia = d.potencia;
  l.antena = AntenaParaDial(d, estacion_.DialHz());
  Enviar(MensajeLogin(l));
}

void ServidorIndicativos::EnviarChatServidor() {
  if (estacion_.Datos().indicativo.empty()) return;
  const std::string texto = SinSaltos(sTextoSpotPublico);
  // The own text shows in the panes as a received one would.
  avisos_.LineaSpot(texto + "\r\n");
  Enviar(MensajeChat(texto));
}

void ServidorIndicativos::ProcesarMensajeServidor(const std::string& m) {
  bEstadoServidor_ = 1;
  if (m.empty()) return;
  switch (m[0]) {
    case '1': ComprobarNuevaVersion(m); break;
    case '2': {
      DatosQSOServidor d = LeerDatosQSO(m);
      avisos_.DatosQSO(d.nombre, d.qth, d.locator);
      break;
    }
    case '3':
      if (bRespuestaEnviada_ == 0) {
        EnviarAlServidor(12);
        bRespuestaEnviada_ = 1;
      }
      break;
    case '4': GuardarDatosEstacion(m); break;
    case '5': avisos_.LineaSpot(LeerChat(m) + "\r\n"); break;
    case '6': bEstadoServidor_ = 2; break;
    default: break;
  }
}

void ServidorIndicativos::ComprobarNuevaVersion(const std::string& m) {
  const auto v = LeerVersion(m);
  // With kVersionPropia at 147, a reply "1##1.4.8" gives 148 and asks the user, while "1##1.4.7"
  // stays silent.
  if (!v || kVersionPropia >= v->numero) return;
  if (avisos_.PreguntarDescarga("New Zirko version: v" + v->texto) && !pagina_descarga_.empty())
    avisos_.AbrirPagina(pagina_descarga_);
}

void ServidorIndicativos::GuardarDatosEstacion(const std::string& m) {
  if (!estacion_.EsperandoDecodificado()) return;
  DatosDecodificadoServidor d = LeerDatosDecodificado(m);
  decodificado_.sLocatorDecodificado = d.locator;
  // A reply without power or antenna leaves the values of an earlier answer in place; only the
  // locator is overwritten each time.
  if (d.potencia) decodificado_.sPotenciaDecodificado = *d.potencia;
  if (d.antena) decodificado_.sAntenaDecodificado = *d.antena;
  avisos_.AnswerAboutDecoded(decodificado_);
}

void ServidorIndicativos::ActualizarLedsServidor() {
  avisos_.LedsServidor(bEstadoServidor_ == 0   ? LedServidor::Rojo
                       : bEstadoServidor_ == 2 ? LedServidor::Amarillo
                                               : LedServidor::Verde);
}

void ServidorIndicativos::ConsultarCallsignQSO(const std::string& indicativo) {
  const std::string s = ValidarIndicativo(IndicativoBase(indicativo));
  if (!s.empty()) {
    AskAboutCallsign(s);
  } else if (bEstadoServidor_ == 1) {
    // Only state 1 is changed, so a red LED stays red when the callsign is not valid.
    bEstadoServidor_ = 2;
    tmrOnline.Reiniciar(kEsperaLedsMs);
  }
}

}  // namespace zirko
