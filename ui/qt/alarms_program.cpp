/*
 * Joins the alarm window, its logic, the player and the settings section by plain pointers and
 * callbacks, so build and teardown order matter. With a configuration the section is read, written
 * and registered there.
 */
#include "ui/qt/alarms_program.h"

#include "settings/configuration.h"
#include "ui/qt/alarm_output.h"

namespace zirko {

AlarmasDelPrograma::AlarmasDelPrograma(Partes p) : p_(p) {
  if (p_.reproductor) {
    reproductor_ = p_.reproductor;
  } else {
    auto propio = std::make_unique<ReproductorDelPrograma>();
    // logica_ is read when the callback runs, as the logic is built further down.
    propio->AlFallarArchivo = [this] { logica_->MMControl_Done(); };
    propio_ = std::move(propio);
    reproductor_ = propio_.get();
  }
  ventana_ = std::make_unique<frmAlarma>(p_.principal);
  // frmAlarma is a plain QWidget, which a parent would otherwise draw inside itself.
  ventana_->setWindowFlag(Qt::Window);
  seccion_.PonerVentana(ventana_.get());
  logica_ = std::make_unique<Alarmas>(Alarmas::Partes{p_.reloj, p_.cajas, ventana_.get(), reproductor_});
  ventana_->SetLogica(logica_.get());
  seccion_.AlElegirOpcion = [this](bool speaker) {
    if (speaker)
      logica_->optSpeaker_Click();
    else
      logica_->optArchivoSonido_Click();
  };
  if (Configuracion* c = p_.config) {
    logica_->LeerAlarma = [this, c] { LeerSeccion(c->Store(), seccion_); };
    logica_->GuardarAlarma = [this, c] { GuardarSeccion(c->Store(), seccion_); };
    c->Registrar(ParAjustes::Alarma, &par_);
  } else {
    logica_->LeerAlarma = [this] { seccion_.Aplicar(); };
  }
}

AlarmasDelPrograma::~AlarmasDelPrograma() {
  if (p_.config) p_.config->Registrar(ParAjustes::Alarma, nullptr);
  // logica_ is declared after ventana_ and so destroyed first.
  ventana_->SetLogica(nullptr);
}

}  // namespace zirko
