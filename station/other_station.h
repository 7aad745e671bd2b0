// The other station's callsign (frmPrincipal.txtDestination): kept in upper
// case; from four characters on it stamps the start of the contact, fills
// the QSO form and the internal-spot form, shows the country with its
// continent and flag, black when the country is in the log, red when not,
// underlines a station worked on this band within 150 days, and schedules
// the outside-logger look-up. A click into the box clears it all.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "logbook/logbook.h"
#include "station/clock.h"
#include "radio/dial.h"

namespace zirko {

class Spots;
class LogADIF;
class TablaPaises;
class Timer;

// The controls of the other station's group on the main window.
class VistaOtraEstacion : public virtual VistaDial {
 public:
  virtual std::string Texto() const = 0;
  // Sets txtDestination's text; the box's change event runs (nested).
  virtual void PonerTexto(const std::string& texto) = 0;
  virtual void CursorAlFinal() = 0;
  virtual void Subrayado(bool on) = 0;
  virtual void Pais(const std::string& texto, int32_t color) = 0;  // lblPais
  virtual void Direccion(const std::string& texto) = 0;            // lblDireccion
  virtual void MostrarQRZ(bool visible) = 0;  // imgQRZ, and lblDireccion with it
  // imgBandera: the picture of the file, "" to empty it; false when the file
  // cannot be loaded (the picture is then empty).
  virtual bool Bandera(const std::string& ruta) = 0;
  virtual void OcultarVoacap() = 0;  // cmdVoacapShort, cmdVoacapLong
};

// The flag file's name for a country: the name with every character that is
// not a letter, digit, blank or hyphen dropped, so it stays inside the
// Flags folder.
std::string NombreArchivoBandera(const std::string& pais);
// <flags folder>/<name>.ico; "" when there is no folder or no name.
std::string RutaBandera(const std::string& carpeta, const std::string& pais);

class OtraEstacion {
 public:
  struct Vecinos {
    VistaOtraEstacion* vista = nullptr;
    Logbook* qso = nullptr;
    Spots* spot = nullptr;
    const TablaPaises* paises = nullptr;
    const LogADIF* log = nullptr;
    Timer* tmrBuscarQSOenLogExterno = nullptr;
    std::function<TiempoSistema()> utc;  // UTCActual
    std::string carpeta_flags;           // the Flags folder found at start
  };
  explicit OtraEstacion(Vecinos v);

  void SetCarpetaFlags(const std::string& c) { v_.carpeta_flags = c; }
  void SetFormularioQSO(Logbook* q) { v_.qso = q ? q : &qso_nulo_; }
  // The spot forms the callsign is copied to (frmSpotInterno); none: nowhere.
  void SetSpots(Spots* s) { v_.spot = s; }

  void txtDestination_Change();
  void txtDestination_Click();
  // The dial moved: the underline follows the new band.
  void RefrescarSubrayado();

  const TiempoSistema& UTCInicioQSO() const { return inicio_; }

 private:
  void Limpiar();
  bool Trabajado(const std::string& indicativo) const;

  Vecinos v_;
  NullLogbook qso_nulo_;
  TiempoSistema inicio_;
};

}  // namespace zirko
