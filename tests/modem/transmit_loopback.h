// A transmitting station and a receiving station joined by a cable: the
// transmitter's memory output plays each block straight into the receiver's
// memory input, and the receive step reads it. After the transmission the
// receiver listens to silence for a while, as a station does.
#pragma once

#include <string>
#include <vector>

#include "modem/decoder_output.h"
#include "modem/modem.h"
#include "modem/qt/audio_memory.h"
#include "modem/receiver.h"
#include "modem/transmitter.h"
#include "platform/message_box.h"
#include "platform/timer.h"
#include "tests/modem/support/recorded_report.h"

namespace zirko::prueba {

struct Enlace {
  std::string indicativo;
  int32_t dial;
  bool corto;
  bool cw_id;
};

// Sends one message over the cable; returns every callsign decoded.
inline std::vector<std::string> TransmitirYDecodificar(const Enlace& c, float azar = 0.37f) {
  CajasMensajeGrabadas cajas;
  RelojFalso reloj;

  Modem emisor;
  NullModemWindow ventana_emisor;
  ventana_emisor.corto = c.corto;
  emisor.SetWindow(&ventana_emisor);
  emisor.SetFuenteIndicativo([&] { return c.indicativo; });
  emisor.ConfigurarModo(c.dial);

  Modem receptor_modem;
  NullModemWindow ventana_receptor;
  ventana_receptor.corto = c.corto;
  receptor_modem.SetWindow(&ventana_receptor);
  receptor_modem.ConfigurarModo(c.dial);

  EntradaMemoria entrada(cajas);
  entrada.Abrir(0);
  SalidaMemoria salida(cajas);
  salida.inmediato = true;
  salida.guardar = false;
  salida.al_reproducir = [&](const BloqueEstereo& b) { entrada.Empujar(b); };

  Receptor rx(receptor_modem, reloj, cajas);
  InformeGrabado informe(receptor_modem);
  rx.SetEntrada(&entrada);
  rx.SetInforme(&informe);

  NullEventosModem eventos;
  eventos.datos.indicativo = c.indicativo;
  eventos.datos.cw_id = c.cw_id;
  Transmisor tx(emisor, salida, reloj);
  tx.SetEventos(&eventos);
  tx.SetAzar([azar] { return azar; });

  if (!tx.IniciarTransmision()) return {};
  while (emisor.Transmitiendo()) {
    reloj.Avanzar(1);
    while (rx.CicloRX()) {
    }
  }
  const BloqueEstereo silencio{};
  for (int i = 0; i < 16 * emisor.ModoActual.iBloquesSimbolo; ++i) {
    entrada.Empujar(silencio);
    while (rx.CicloRX()) {
    }
  }
  if (entrada.BloquesPerdidos() != 0) return {"lost blocks"};
  return informe.indicativos;
}

}  // namespace zirko::prueba
