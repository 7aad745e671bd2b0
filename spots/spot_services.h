// What the station asks of the spot networks: the program's spot server
// (queries, the answer about a decoded station, the messages it sends), the
// DX cluster's data, the automatic report spot, PSK Reporter and the internal
// spot form. The spots subsystem implements it; NullServidorSpots stands in
// until then: it sends nothing and the server never answers.
#pragma once

#include <cstdint>
#include <string>

#include "modem/submodes.h"

namespace zirko {

// The spot server's answer about a decoded station ("4##" locator "##" power
// "##" antenna), filled when it arrives.
struct RespuestaDecodificado {
  std::string sLocatorDecodificado;
  std::string sPotenciaDecodificado;
  std::string sAntenaDecodificado;
};

class ServidorSpots {
 public:
  virtual ~ServidorSpots() = default;

  // EnviarAlServidor: queues one message for the spot server (connecting
  // first when needed). Type 4 asks for a decoded station's data.
  virtual void EnviarAlServidor(uint8_t tipo, const std::string& t1, const std::string& t2,
                                const std::string& t3, const std::string& t4) = 0;
  // The answer variables; the decode report reads and empties them.
  virtual RespuestaDecodificado& Decodificado() = 0;

  // The socket events of the main window hand their text here.
  virtual void ProcesarMensajeServidor(const std::string& texto) = 0;
  virtual void DespacharMensajeServidor() = 0;
  virtual void ProcesarLineaSpot(const std::string& texto) = 0;
  virtual void ConectarCluster() = 0;

  // The automatic report spot of a decoded station (sent only while the dial
  // stands on a calling frequency).
  virtual void EnviarReporteAutomatico(const TipoModo& modo, const std::string& indicativo,
                                       const std::string& km, const std::string& snr,
                                       const std::string& potencia, const std::string& antena) = 0;
  // A heard station to PSK Reporter.
  virtual void ReportarPSKReporter(const std::string& propio, const std::string& indicativo,
                                   const std::string& locator_propio, const std::string& locator,
                                   const std::string& frecuencia_hz, const std::string& antena,
                                   const std::string& version, float snr) = 0;
};

class NullServidorSpots : public ServidorSpots {
 public:
  void EnviarAlServidor(uint8_t, const std::string&, const std::string&, const std::string&,
                        const std::string&) override {}
  RespuestaDecodificado& Decodificado() override { return respuesta_; }
  void ProcesarMensajeServidor(const std::string&) override {}
  void DespacharMensajeServidor() override {}
  void ProcesarLineaSpot(const std::string&) override {}
  void ConectarCluster() override {}
  void EnviarReporteAutomatico(const TipoModo&, const std::string&, const std::string&, const std::string&,
                               const std::string&, const std::string&) override {}
  void ReportarPSKReporter(const std::string&, const std::string&, const std::string&, const std::string&,
                           const std::string&, const std::string&, const std::string&, float) override {}

 private:
  RespuestaDecodificado respuesta_;
};

// frmSpotInterno: the internal spot form (a spot, chat line or QSY request).
class FormularioSpotInterno {
 public:
  virtual ~FormularioSpotInterno() = default;
  virtual void PonerCallsign(const std::string& indicativo) = 0;  // txtCallsign
  virtual void PonerFrecuencia(const std::string& khz, int32_t color_fondo) = 0;  // txtFrecuencia
  virtual void Mostrar() = 0;  // shown modeless
};

class NullSpotInterno : public FormularioSpotInterno {
 public:
  void PonerCallsign(const std::string&) override {}
  void PonerFrecuencia(const std::string&, int32_t) override {}
  void Mostrar() override {}
};

}  // namespace zirko
