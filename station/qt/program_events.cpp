#include "station/qt/program_events.h"

#include "station/qt/main_window.h"
#include "station/qt/hearing.h"
#include "station/station.h"

namespace zirko {

void EventosDelPrograma::FrecuenciaLeida(const FrecuenciaRig& f) { estacion_.dial().RigReading(f.hz); }

void EventosDelPrograma::EnlaceCambiado(const CambioEnlace& c) {
  switch (c.estado) {
    case EstadoEnlace::NoUsado: ventana_.ColorCAT(kColorVerdeOscuro); break;
    case EstadoEnlace::Buscando: ventana_.ColorCAT(kColorAmarillo); break;
    case EstadoEnlace::Activo: ventana_.ColorCAT(kColorVerde); break;
    case EstadoEnlace::Perdido: ventana_.ColorCAT(kColorRojo); break;
  }
  if (c.lecturas_fuera) estacion_.operacion().OcultarLecturasRig();
  // Dropped (not a scan that starts): the rig's own controls go too.
  if (c.lecturas_fuera && c.estado == EstadoEnlace::NoUsado) estacion_.operacion().OcultarMandosRig();
  if (c.estado == EstadoEnlace::Activo) estacion_.operacion().MostrarMandosRig();
  // A scan that starts or a rig lost takes the TenTec AF gain bar away, and
  // its title unless the receive AF bar still shows.
  if (c.lecturas_fuera || c.estado == EstadoEnlace::Perdido) {
    ventana_.MostrarControl(ControlPrincipal::vsbAFTenTec, false);
    if (ventana_.Control(ControlPrincipal::vsbAF)->isHidden()) ventana_.MostrarControl(ControlPrincipal::lblAF, false);
  }
}

// Two high readings in a row while keyed: txtSWR shown and tmrSWR restarted
// with 2000 ms; its tick ends the transmission when protection is on.
void EventosDelPrograma::SWRAlto(const AvisoSWR&) {
  ventana_.MostrarControl(ControlPrincipal::txtSWR, true);
  estacion_.timers()[Temporizadores::tmrSWR].Reiniciar(2000);
}

void EventosDelPrograma::SquelchLeido(const AvisoSquelch& a) { estacion_.operacion().MostrarSquelch(a.mostrar); }

// Keying refused: imgTuneON hidden, imgTuneOFF shown; a port refusal also
// switches the beacon off (imgONBeacon_Click). Keying lost ends what is on
// the air first.
void EventosDelPrograma::ManipulacionRechazada(const RechazoPTT& r) {
  if (r.perdida) estacion_.operacion().ManipulacionPerdida();
  if (r.puerto) estacion_.operacion().imgONBeacon_Click();
  ventana_.PonerInterruptor(ControlPrincipal::fraTune, false);
}

void EventosDelPrograma::LineaRecibida(const LineaSpot& l) { escucha_.InsertarLinea(l.panel, l.texto, l.color); }

void EventosDelPrograma::AnswerAboutDecoded(const RespuestaDecodificado& answer) {
  escucha_.informe().AnswerAboutDecoded(answer);
}

void EventosDelPrograma::ContactoAnotado(const ContactoGuardado&) {
  escucha_.otra_estacion().logica().RefrescarSubrayado();
}

void EventosDelPrograma::AlarmaCambiada(const EstadoAlarma& e) {
  ventana_.MostrarControl(ControlPrincipal::pctDetenerAlarma, e.sonando);
}

}  // namespace zirko
