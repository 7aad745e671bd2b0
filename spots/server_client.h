// The client of the program's own spot server (modServidorIndicativos): it
// builds and sends every outgoing message, connects on demand with the login
// as the first message of every connection, keeps the link alive, reads the
// replies and acts on them, and keeps the answer state that the QSO form's
// LEDs show.
//
// Beyond the plain request-driven protocol:
//  - a logged contact's notice (type 6) and a chat text (type 16) asked for
//    while the link is down wait in a bounded queue and go out after the
//    login of the next connection;
//  - connection attempts are spaced: after an attempt, no new one starts for
//    50 s (then 100 s, 200 s, up to 5 minutes while attempts keep failing);
//    when that time is over and the link is still down, the next attempt
//    starts by itself;
//  - replies are cut out of the byte stream by LectorRespuestas, so two
//    replies in one read, or one reply over two reads, are each handled once;
//  - an empty server address leaves the network off: red LED, no attempts.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/timer.h"
#include "spots/link.h"
#include "spots/server_protocol.h"
#include "spots/spots.h"
#include "spots/station_view.h"

namespace zirko {

inline constexpr uint16_t kPuertoServidorSpots = 8001;

class ServidorIndicativos {
 public:
  static constexpr int kEsperaLedsMs = 650;
  static constexpr int kRefrescoMs = 50000;
  static constexpr int kEsperaMinimaMs = 50000;
  static constexpr int kEsperaMaximaMs = 300000;
  static constexpr int kSilencioMs = 150;  // a reply without an end is complete after this quiet
  static constexpr size_t kCola = 32;

  ServidorIndicativos(TimerDriver& driver, EnlaceTCP& enlace, const EstacionSpots& estacion, AvisosSpots& avisos);

  // The server's address (empty: the network is off) and the download page
  // that the new-version box opens.
  void SetDireccion(DireccionRed d) { direccion_ = std::move(d); }
  void SetPaginaDescarga(std::string url) { pagina_descarga_ = std::move(url); }

  // The requests. Each is stored as the pending message and sent now when
  // the link is up; otherwise the next connection's login takes its place
  // (a contact and a chat line wait in a queue for it).
  void SendStationData() { EnviarAlServidor(1); }  // the login
  void AskAboutCallsign(const std::string& indicativo) { EnviarAlServidor(2, indicativo); }
  // The answers that come while the station waits for them build up one
  // answer, raised to AvisosSpots each time; a new question starts it empty.
  void AskAboutDecoded(const std::string& indicativo) {
    decodificado_ = {};
    EnviarAlServidor(4, indicativo);
  }
  void SendQso(const std::string& indicativo, const std::string& nombre, const std::string& qth,
               const std::string& locator) {
    EnviarAlServidor(6, indicativo, nombre, qth, locator);
  }
  void AnnounceTransmitting() { EnviarAlServidor(7); }
  void RefreshLink() { EnviarAlServidor(11); }
  void SendChat() { EnviarAlServidor(16); }  // sTextoSpotPublico
  // Sends the pending message by its type.
  void DespacharMensajeServidor();
  // One reply, as cut from the link.
  void ProcesarMensajeServidor(const std::string& mensaje);
  void ActualizarLedsServidor();
  // The QSO form's callsign, 650 ms after it last changed: its name, QTH and
  // locator are asked for when it is a valid callsign; otherwise an answer
  // state "answered" turns "no data" (yellow).
  void ConsultarCallsignQSO(const std::string& indicativo);
  // The station data (message 1) once the program's start is over: 1 ms
  // from now (tmrConexionBaseDatosInicial).
  void ConexionInicial() { tmrConexionBaseDatosInicial.SetEnabled(true); }

  bool Conectado() const { return enlace_.Conectado(); }
  bool RedActiva() const { return !direccion_.Vacia(); }  // an address is set
  size_t EnCola() const { return cola_.size(); }
  // Closes the link (the main window's unload); nothing is sent.
  void Cerrar();

  // The text that the next message type 16 carries.
  std::string sTextoSpotPublico;

  static constexpr std::array<FilaTimer, 5> kTimers = {{{"tmrOnline", 0, false},
                                                        {"tmrRefrescarSocket", 0, false},
                                                        {"tmrReintentoServidor", 0, false},
                                                        {"tmrSilencioServidor", 0, false},
                                                        {"tmrConexionBaseDatosInicial", 1, false}}};

 private:
  // One message by its wire type, with its fields.
  void EnviarAlServidor(uint8_t tipo, const std::string& t1 = {}, const std::string& t2 = {},
                        const std::string& t3 = {}, const std::string& t4 = {});
  void Tick(size_t i);
  TablaTimers timers_;

 public:
  Timer& tmrOnline;           // LEDs 650 ms after each request
  Timer& tmrRefrescarSocket;  // keep-alive, every 50 s once connected
  Timer& tmrReintento;        // no new attempt while it runs
  Timer& tmrSilencio;         // the link fell quiet: a waiting reply is complete
  Timer& tmrConexionBaseDatosInicial;

 private:
  struct Mensaje {
    uint8_t tipo = 0;
    std::string campos[4];
    std::string texto;  // type 16: the text it carries
  };

  void EmpezarConexion();
  void AlConectar();
  void AlRecibir(std::string_view bytes);
  void AlFallar();
  void Procesar(const std::vector<std::string>& respuestas);
  void Enviar(const std::string& mensaje);
  void EnviarLoginServidor();
  void EnviarChatServidor();
  void ComprobarNuevaVersion(const std::string& m);
  void GuardarDatosEstacion(const std::string& m);

  EnlaceTCP& enlace_;
  const EstacionSpots& estacion_;
  AvisosSpots& avisos_;
  DireccionRed direccion_;
  std::string pagina_descarga_;

  Mensaje pendiente_;
  std::deque<Mensaje> cola_;
  uint8_t bEstadoServidor_ = 0;
  uint8_t bRespuestaEnviada_ = 0;
  RespuestaDecodificado decodificado_;
  LectorRespuestas lector_;
  int espera_ = kEsperaMinimaMs;
};

}  // namespace zirko
