#include "station/qt/rig_program.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include "rig/port_list.h"
#include "station/main_window.h"
#include "station/program.h"

namespace zirko {

RigDelPrograma::RigDelPrograma(TimerDriver& reloj) : rig_(reloj, puerto_, Emisoras(), *this) {
  rig_.al_leer_potencia = [this](const civ::BarraPotencia& b) { BarraPotencia(b); };
  transverter_.al_aplicar = [this](const ResultadoTransverter& r) {
    rig_.Motor().Configuracion().osciladores = r.osciladores;
    // A change while the link is up retunes the rig with the new oscillators.
    if (rig_.EnlaceActivo() && rig_.Motor().Dial() > 0) rig_.Motor().EstablecerFrecuencia(rig_.Motor().Dial());
  };
}

RigDelPrograma::~RigDelPrograma() { Desconectar(); }

void RigDelPrograma::Conectar(Programa& programa) {
  programa_ = &programa;
  destino_ = &programa.eventos();
  ventana_ = &programa.ventana();
  ventana_->ventanas().Poner("frmTransverter", &transverter_);
  if (AjustesDelPrograma* a = programa.ajustes()) {
    a->AlLeerRig = [this, a] { LeerSeccion(a->Config().Store(), ajustes_rig_); };
    a->AlGuardarRig = [this, a] { GuardarSeccion(a->Config().Store(), ajustes_rig_); };
    a->AlLeerTransverter = [this, a] { LeerSeccion(a->Config().Store(), ajustes_tv_); };
    a->Config().Registrar(ParAjustes::Rig, &ajustes_rig_);
    a->Config().Registrar(ParAjustes::Transverter, &ajustes_tv_);
  }
}

void RigDelPrograma::Desconectar() {
  if (programa_) {
    if (AjustesDelPrograma* a = programa_->ajustes()) {
      a->AlLeerRig = nullptr;
      a->AlGuardarRig = nullptr;
      a->AlLeerTransverter = nullptr;
      a->Config().Registrar(ParAjustes::Rig, nullptr);
      a->Config().Registrar(ParAjustes::Transverter, nullptr);
    }
  }
  programa_ = nullptr;
  destino_ = nullptr;
  ventana_ = nullptr;
}

void RigDelPrograma::FrecuenciaLeida(const FrecuenciaRig& f) {
  if (destino_) destino_->FrecuenciaLeida(f);
}

void RigDelPrograma::EnlaceCambiado(const CambioEnlace& c) {
  if (destino_) destino_->EnlaceCambiado(c);
  if (ventana_) ventana_->HabilitarMenuTV(c.estado == EstadoEnlace::Activo);
}

void RigDelPrograma::SWRAlto(const AvisoSWR& a) {
  if (destino_) destino_->SWRAlto(a);
}

AjustesRig RigDelPrograma::ValoresRig() const {
  TomarAjustesRig(rig_.Motor().Configuracion(), Emisoras(), valores_);
  return valores_;
}

void RigDelPrograma::PonerValoresRig(const AjustesRig& a) {
  valores_ = a;
  MotorCAT& motor = rig_.Motor();
  std::vector<std::string> guardados;
  if (a.puerto.find('/') != std::string::npos) guardados.push_back(a.puerto);
  motor.DesconectarEmisora();
  motor.Configuracion().puertos = ListarPuertos(PuertosDelSistema(), guardados);
  AplicarAjustesRig(a, Emisoras(), motor.Configuracion());
  // CAT chosen: connect with the saved candidate 200 ms from now.
  if (a.ptt == MetodoPTT::CAT && motor.Configuracion().modelo > 0) motor.IniciarCAT();
}

void RigDelPrograma::BarraPotencia(const civ::BarraPotencia& b) {
  if (!ventana_) return;
  if (auto* barra = qobject_cast<QScrollBar*>(ventana_->Control("vsbPotencia"))) {
    // The rig's own setting: shown, not sent back.
    const QSignalBlocker bloqueo(barra);
    barra->setRange(b.Min, b.Max);
    barra->setValue(b.Valor);
  }
  for (const char* n : {"vsbPotencia", "lblPotencia", "lblPWR"}) {
    if (QWidget* w = ventana_->Control(n)) w->setVisible(true);
  }
  if (programa_) AvisarBarraPotencia(programa_->remoto(), b);
}

}  // namespace zirko
