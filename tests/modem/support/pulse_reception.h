// A receiving station on the private PulseAudio daemon: a modem configured
// for one dial, the receive step on a Qt timer driver woken by the PortAudio
// input recording the null sink's monitor, and a report that keeps every
// decoded callsign. Used by the real-audio tests that play a transmission
// into the sink.
#pragma once

#include <string>
#include <vector>

#include "modem/decoder_output.h"
#include "modem/modem.h"
#include "modem/qt/audio_portaudio.h"
#include "modem/receiver.h"
#include "platform/message_box.h"
#include "platform/timer.h"
#include "tests/modem/support/pulse_server.h"
#include "tests/modem/support/recorded_report.h"

namespace zirko::test {

class RecepcionPulse {
 public:
  RecepcionPulse(TimerDriver& reloj, MessageBoxes& cajas, int32_t dial, bool corto)
      : rx(modem, reloj, cajas), registro(modem), entrada(cajas) {
    ventana.corto = corto;
    modem.SetWindow(&ventana);
    modem.ConfigurarModo(dial);
    rx.SetInforme(&registro);
  }
  ~RecepcionPulse() { Detener(); }

  // Opens the input on ALSA's "pulse" device and starts reception; false
  // with the reason in `error`.
  bool Escuchar(std::string& error) {
    const int dispositivo = DispositivoPulse(entrada.Dispositivos());
    if (dispositivo < 0) {
      error = "no \"pulse\" input device among " + NombresDispositivos(entrada.Dispositivos());
      return false;
    }
    rx.SetEntrada(&entrada);
    if (entrada.Abrir(dispositivo) != dispositivo) {
      error = "the \"pulse\" input device did not open";
      return false;
    }
    rx.IniciarRecepcion();
    return true;
  }
  void Detener() {
    rx.SetEntrada(nullptr);
    entrada.Cerrar();
  }

  NullModemWindow ventana;
  Modem modem;
  Receptor rx;
  prueba::InformeGrabado registro;
  EntradaPortAudio entrada;
};

}  // namespace zirko::test
