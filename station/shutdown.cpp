#include "station/shutdown.h"

#include <exception>

#include "rig/rig.h"
#include "station/scheduler.h"
#include "logbook/logbook.h"
#include "modem/modem_api.h"
#include "remote/remote.h"
#include "rig/rig.h"
#include "settings/settings.h"
#include "spots/spots.h"
#include "ui/ui.h"
#include "station/tolerant_step.h"

namespace zirko {

Cierre::Cierre(TimerDriver& driver, Partes p, std::function<void(int)> terminar)
    : p_(p), terminar_(std::move(terminar)), espera_(driver, "esperaCierre") {}

void Cierre::LiberarPTT() {
  if (p_.rig->PTTActivo()) p_.rig->DesactivarPTT();
}

void Cierre::Form_Unload() {
  if (en_curso_) return;
  en_curso_ = true;
  Paso([&] { p_.remoto->DetenerVigilancia(); });
  Paso([&] {
    if (p_.rig->EstadoCAT() == EstadoEnlace::Activo) {
      p_.rig->PonerComandoSalida();
      p_.rig->DesactivarPTTCAT();
    }
  });
  // Serial lines, VOX and SDR keying get no CAT command: release them here.
  Paso([&] { LiberarPTT(); });
  Paso([&] { p_.rig->SetCerrandoPrograma(); });
  esperado_ms_ = 0;
  espera_.SetOnTick([this] { EsperarSondeos(); });
  EsperarSondeos();
}

void Cierre::EsperarSondeos() {
  bool activos = false;
  Paso([&] { activos = p_.rig->SondeosActivos(); });
  if (activos && esperado_ms_ < kEsperaMaximaRigMs) {
    if (!espera_.Corriendo()) espera_.Reiniciar(kPasoEsperaMs);
    esperado_ms_ += kPasoEsperaMs;
    return;
  }
  espera_.SetEnabled(false);
  Continuar();
}

void Cierre::Continuar() {
  Temporizadores& t = *p_.timers;
  // Every save from here to the beacon's reaches the settings file in one
  // replacement after the last of them: a close cut short in between leaves
  // the file as it was. The steps between the saves run in their places.
  Paso([&] { p_.ajustes->EmpezarGuardados(); });
  Paso([&] { p_.ajustes->GuardarRig(); });
  Paso([&] { p_.ajustes->GuardarRemoto(); });
  // The step timers stop before the devices close, so no step runs on a
  // released buffer.
  t[Temporizadores::tmrResetTarjetaSonido].SetEnabled(false);
  Paso([&] { p_.audio->CancelarTransmision(); });
  Paso([&] { p_.audio->ActivarPasoRX(false); });
  Paso([&] { p_.audio->CerrarSalidaAudio(); });
  Paso([&] { p_.audio->CerrarEntradaAudio(); });
  Paso([&] { p_.ajustes->GuardarPantalla(); });
  Paso([&] { p_.ajustes->GuardarLog(); });
  Paso([&] { p_.ajustes->GuardarNumeroUsuario(); });
  Paso([&] { p_.ajustes->GuardarTipoWaterfall(); });
  Paso([&] { p_.rig->DetenerTemporizadores(); });
  Paso([&] { p_.remoto->CerrarSockets(); });
  Paso([&] { p_.spots->CerrarSockets(); });
  Paso([&] {
    if (p_.audio->VolumenTX() != 0) p_.ajustes->GuardarVolumenTX();
  });
  Paso([&] {
    if (p_.audio->VolumenRX() != 0) p_.ajustes->GuardarVolumenAF();
  });
  Paso([&] { p_.ajustes->GuardarBeacon(); });
  Paso([&] { p_.ajustes->EscribirGuardados(); });
  // The last wait (at most 1.5 s, events still served) lasts only while the
  // rig still has something to finish: an idle station ends at once.
  Timer& cerrar = t[Temporizadores::tmrCerrarElPrograma];
  cerrar.SetInterval(1500);
  cerrar.SetEnabled(true);
  espera_.SetOnTick([this] { EsperarFinal(); });
  if (Pendiente()) {
    espera_.Reiniciar(kPasoEsperaMs);
  } else {
    EsperarFinal();
  }
}

bool Cierre::Pendiente() {
  bool pendiente = false;
  Paso([&] { pendiente = p_.rig->PTTActivo() || p_.rig->SondeosActivos(); });
  return pendiente;
}

void Cierre::EsperarFinal() {
  Timer& cerrar = (*p_.timers)[Temporizadores::tmrCerrarElPrograma];
  if (cerrar.Enabled() && Pendiente()) return;
  cerrar.SetEnabled(false);
  espera_.SetEnabled(false);
  Paso([&] { LiberarPTT(); });
  if (terminar_) terminar_(0);
}

}  // namespace zirko
