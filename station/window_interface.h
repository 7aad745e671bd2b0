// What the station's logic asks of the main window frmPrincipal: the Qt window
// implements it, tests record it.
#pragma once

#include <cstdint>
#include <string>

#include "station/clock.h"
#include "station/meters.h"
#include "station/scheduler.h"
#include "station/station_dial.h"
#include "logbook/logbook.h"
#include "modem/modem_api.h"
#include "remote/remote.h"
#include "rig/rig.h"
#include "settings/settings.h"
#include "spots/spots.h"
#include "ui/ui.h"

namespace zirko {

class VentanaPrincipal : public virtual PantallaPrincipal,
                         public virtual DialBox,
                         public VistaTemporizadores,
                         public VistaReloj,
                         public VistaMedidores {
 public:
  // The start reaches the point where every other window of the program
  // exists, hidden (each built by its own subsystem); one missing is logged.
  virtual void CrearVentanas() = 0;
  virtual void PasosPotencia(int grande, int pequeno) = 0;  // vsbPotencia LargeChange, SmallChange
  virtual void Caption(const std::string& texto) = 0;
  // mnuListaUsuarios: tick item i (1..8); captions of the items and of mnuUsuario.
  virtual void MarcarPerfil(int i) = 0;
  virtual void CaptionPerfil(int i, const std::string& texto) = 0;
  virtual void CaptionUsuario(const std::string& texto) = 0;
  virtual void ColorDial(int32_t color) = 0;  // txtFrecuencia and the two arrows
  virtual void ColorCAT(int32_t color) = 0;
  virtual void HabilitarMenuTV(bool on) = 0;
  virtual bool BeaconON() const = 0;  // imgONBeacon visible
  virtual void ColorBeacon(int32_t color) = 0;  // txtTemporizadorBeacon
  virtual void Mostrar() = 0;
  // The program ends at once with this status.
  virtual void Terminar(int estado) = 0;

  // The sub-mode set-up's effects on the window.
  virtual bool ModoCortoVisible() const = 0;  // imgONMode visible
  virtual void BotonTXEnReposo() = 0;
  virtual void EtiquetasModo(const std::string& beacon, const std::string& qso) = 0;
  virtual void HabilitarBotonTX() = 0;
  virtual void AjustarResolucion() = 0;
  virtual void MostrarCodigo(const std::string& texto, const std::string& etiqueta) = 0;
};

}  // namespace zirko
