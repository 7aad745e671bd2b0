#include "ui/alarm_settings.h"

#include "settings/setting_values.h"

namespace zirko {

using C = ControlAlarma;

void AlarmSettings::Preparar(const SettingsStore& store, const Instantanea& a) {
  const std::string s = store.Seccion("Alarma");
  cluster_ = Interruptor(a.Leer(s, "ClusterSpot", 10), true);
  callsign_ = Interruptor(a.Leer(s, "Callsign", 10), false);
  dxcc_ = Interruptor(a.Leer(s, "DXCC", 10), false);
  archivo_ = a.Leer(s, "Archivo Audio", 200);
  if (archivo_ && archivo_->empty()) archivo_.reset();
  const std::optional<std::string> opcion = a.Leer(s, "Opcion Alarma", 50);
  speaker_ = !opcion || opcion->empty() || NumeroDe(opcion) == 1.0;
}

void AlarmSettings::Aplicar() {
  ventana_->PonerValor(C::chkClusterSpot, cluster_);
  ventana_->PonerValor(C::chkCallsign, callsign_);
  ventana_->PonerValor(C::chkDXCC, dxcc_);
  if (archivo_) ventana_->PonerTexto(C::txtArchivoSonido, *archivo_);
  const C elegida = speaker_ ? C::optSpeaker : C::optArchivoSonido;
  const bool antes = ventana_->Valor(elegida);
  ventana_->PonerValor(C::optSpeaker, speaker_);
  ventana_->PonerValor(C::optArchivoSonido, !speaker_);
  if (!antes && AlElegirOpcion) AlElegirOpcion(speaker_);
}

void AlarmSettings::Guardar(const SettingsStore& store, Lote& l) {
  const std::string s = store.Seccion("Alarma");
  l.Poner(s, "ClusterSpot", TextoInterruptor(ventana_->Valor(C::chkClusterSpot)));
  l.Poner(s, "Callsign", TextoInterruptor(ventana_->Valor(C::chkCallsign)));
  l.Poner(s, "DXCC", TextoInterruptor(ventana_->Valor(C::chkDXCC)));
  l.Poner(s, "Archivo Audio", ventana_->Texto(C::txtArchivoSonido));
  l.Poner(s, "Opcion Alarma", ventana_->Valor(C::optSpeaker) ? "1" : "2");
}

}  // namespace zirko
