// A station around one transmitter: a configured modem, the fake output ring
// and every recording neighbour, on a fake clock, for the transmit tests.
#pragma once

#include <cstdint>
#include <string>

#include "modem/modem.h"
#include "modem/transmitter.h"
#include "platform/timer.h"
#include "tests/modem/support/fakes.h"
#include "tests/rig/support/fakes.h"

namespace zirko::prueba {

struct Estacion {
  explicit Estacion(int32_t dial, bool corto = true, const std::string& indicativo = "EA4ABC")
      : salida(diario), ventana(diario), rig(diario), tx(modem, salida, reloj) {
    datos.indicativo = indicativo;
    datos.locator = "IN80DK";
    ventana_modem.corto = corto;
    modem.SetWindow(&ventana_modem);
    modem.SetFuenteIndicativo([this] { return datos.indicativo; });
    if (dial != 0) modem.ConfigurarModo(dial);
    tx.SetRig(&rig);
    tx.SetEventos(&ventana);
    ventana.modem = &modem;
    tx.SetAzar([this] { return azar; });
    rig.bloques = [this] { return static_cast<int>(salida.escritos.size()); };
  }

  // Real time: every 128 ms the card plays one buffer.
  void Correr(int64_t ms) {
    for (int64_t t = 0; t < ms; t += 128) {
      reloj.Avanzar(128);
      salida.Reproducir();
    }
  }
  // Until the station is back to receive (or the limit).
  void CorrerHastaRecepcion(int64_t limite_ms = 24LL * 3600 * 1000) {
    for (int64_t t = 0; t < limite_ms && modem.Transmitiendo(); t += 128) {
      reloj.Avanzar(128);
      salida.Reproducir();
    }
  }
  // The journal from the given line on.
  Diario Desde(size_t i) const { return Diario(diario.begin() + static_cast<long>(i), diario.end()); }

  Diario diario;
  RelojFalso reloj;
  NullModemWindow ventana_modem;
  Modem modem;
  SalidaFalsa salida;
  VentanaModemGrabada ventana;
  RigCWGrabado rig;
  DatosOperador& datos = ventana.datos;
  float azar = 0.5f;
  Transmisor tx;
};

}  // namespace zirko::prueba
