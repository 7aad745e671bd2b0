// What the subsystems raise back to the station, in one place: each event
// lands on the station part that owns the state it changes. The program
// hands this object to each subsystem when it builds it.
#pragma once

#include "logbook/logbook.h"
#include "rig/rig.h"
#include "spots/spots.h"
#include "ui/ui.h"

namespace zirko {

class EscuchaDelPrograma;
class Estacion;
class MainWindow;

class EventosDelPrograma : public EventosRig,
                           public EventosSpots,
                           public EventosLogbook,
                           public EventosUi {
 public:
  EventosDelPrograma(MainWindow& ventana, Estacion& estacion, EscuchaDelPrograma& escucha)
      : ventana_(ventana), estacion_(estacion), escucha_(escucha) {}

  // EventosRig
  void FrecuenciaLeida(const FrecuenciaRig& f) override;
  void EnlaceCambiado(const CambioEnlace& c) override;
  void SWRAlto(const AvisoSWR& a) override;
  void SquelchLeido(const AvisoSquelch& a) override;
  void ManipulacionRechazada(const RechazoPTT& r) override;
  // EventosSpots
  void LineaRecibida(const LineaSpot& l) override;
  void AnswerAboutDecoded(const RespuestaDecodificado& answer) override;
  // EventosLogbook
  void ContactoAnotado(const ContactoGuardado& c) override;
  // EventosUi
  void AlarmaCambiada(const EstadoAlarma& e) override;

 private:
  MainWindow& ventana_;
  Estacion& estacion_;
  EscuchaDelPrograma& escucha_;
};

}  // namespace zirko
