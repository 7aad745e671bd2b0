// logbook/qt holds the logbook's windows (the QSO form, the web logbooks'
// accounts and pages, the automatic-QSO list), its HTTP client and the
// logbook as the program runs it, here.
//
// The logbook as the program uses it: the country table, the log in memory
// and the QSO window with its settings, reached by the station through
// its façade `Logbook` (also the other station's box). The
// window is made at Conectar and loaded (its settings read) at its first
// reference. What it needs of the main window and the station comes
// through `LogbookHost`.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "logbook/auto_qso.h"
#include "logbook/log_settings.h"
#include "logbook/qt/http_client.h"
#include "logbook/qt/qso_window.h"
#include "logbook/qt/web_page.h"
#include "logbook/qt/web_windows.h"
#include "logbook/station_logbook.h"
#include "logbook/web_logbooks.h"
#include "ui/window_ids.h"

namespace zirko {

class Configuracion;
class LogADIF;
class MessageBoxes;
class Ajustes;
class RemoteSide;

// The main window and the station as the logbook reaches them.
class LogbookHost {
 public:
  virtual ~LogbookHost() = default;
  virtual QWidget* Owner() = 0;  // the logbook's windows are its children
  // Puts a window in the program's registry; null takes it back.
  virtual void AddWindow(VentanaPrograma id, QWidget* window) = 0;
  virtual std::string Destination() const = 0;            // txtDestination
  virtual void ShowBearing(const std::string& text) = 0;  // lblDireccion
  virtual void ShowVoacap() = 0;                          // cmdVoacapShort, cmdVoacapLong
  virtual int32_t DialHz() const = 0;
  virtual std::optional<std::string> PowerCaption() const = 0;  // lblPotencia; none while hidden
  virtual bool AutoQSO() const = 0;                             // chkAutoQSO
  virtual void SetAutoQSO(bool on) = 0;
  virtual QWidget* WebBox(Web w) const = 0;  // WebBrowserEQSL, txtHRDLog, txtHAMLog
  virtual FechaHoraUTC Utc() const = 0;
  virtual void RestartCallsignLookup(int ms) = 0;  // tmrADIFCallsignChange
};

inline constexpr const char* kClaveAyudaQSO = "Ayuda QSO";

// The account windows as their settings sections see them.
class CuentasWebQt : public WebAccountWindows {
 public:
  VentanaCuentaWeb* eqsl = nullptr;
  VentanaCuentaWeb* hrdlog = nullptr;
  VentanaCuentaWeb* hamlog = nullptr;
  std::string Texto(CampoCuenta c) const override;
  void PonerTexto(CampoCuenta c, const std::string& texto) override;
  bool chkOpenQSO() const override;
  void PonerOpenQSO(bool marcada) override;

 private:
  QLineEdit* Caja(CampoCuenta c) const;
};

class LogDelPrograma : public LogDeEstacion, public EstacionQSO, public VistaWeb, public VistaAutoQSO {
 public:
  struct Partes {
    TimerDriver* reloj = nullptr;             // the uploads' and the automatic QSO's timers
    LogbookHost* ventana = nullptr;
    MessageBoxes* cajas = nullptr;
    LogADIF* log = nullptr;
    Configuracion* config = nullptr;          // no settings file when null
    const RemoteSide* remoto = nullptr;
    QsoNetworks* spots = nullptr;  // nothing sent when null
    Ajustes* ajustes = nullptr;      // the own station and the help page's address
    EventosLogbook* eventos = nullptr;        // a logged contact is told here
    DialogosQSO* dialogos = nullptr;          // the QSO window's file dialogs: Qt's when null
    std::function<void()> MostrarDatosEstacion;
    std::function<void(const std::string&)> AbrirURL;
    std::string carpeta_programa;
    std::string contacto;  // the address the "Bug detected" boxes name
  };
  LogDelPrograma();
  ~LogDelPrograma() override;

  void Conectar(Partes p);
  // Before the main window and the settings go: the window and its section
  // are dropped.
  void Desconectar();
  frmQSO* Ventana() { return w_; }
  frmAutoQSO* ListaAutoQSO() { return lista_; }
  VentanaCuentaWeb* VentanaCuenta(Web w) const;
  LogbooksWebHTTP* Subidas() { return web_.get(); }
  QSOAutomatico* AutoQSO() { return auto_qso_.get(); }
  // The form's sections, read and written through the settings store.
  void GuardarSeccionLog();
  // The spot server's answer about the form's callsign: name, QTH and
  // locator, each with its box's change handler.
  void DatosServidor(const std::string& nombre, const std::string& qth, const std::string& locator);

  // Logbook. The log loads in steps on a timer, a piece of about
  // `kPasoCargaLog` bytes each, so the window stays live under a log of
  // years (without a clock it loads at once).
  static constexpr size_t kPasoCargaLog = 1 << 19;
  void CargarLogADIF() override;
  void VaciarCamposQSO(bool con_callsign) override;
  void EscribirFrecuenciaQSO(const std::string& khz) override;
  std::string CallsignQSO() const override;
  bool ChkTolvar() const override;
  void Portapapeles(const std::string& texto) override;
  void EscribirFechaQSO(const std::string&) override {
    // The form has no date box to write, and nothing reads one: a contact
    // takes its QSO_DATE from the clock at the moment it is exported.
  }
  // DXKeeper is a Windows logger reached through DDE: there is none to link
  // to or command here (the export says so when its box is ticked), so a
  // command for it goes nowhere.
  bool IniciarDXKeeper() override { return false; }
  bool ChkDXKeeper() const override;
  void ComandoDXKeeper(const std::string&) override {}
  void LeerLog() override;
  void ActualizarCamposADIF() override;
  void MostrarQSO() override;
  std::string DirectorioADIF() const override;
  void ComprobarArchivoADIF() override;
  void PotenciaQSO(const std::string& texto) override;

  // EstacionQSO
  void MostrarDatosEstacion() override;
  void QuitarAutoQSO() override;
  std::string Destino() const override;
  void MostrarRumbo(const std::string& rumbo) override;
  void MostrarVoacap() override;
  int32_t ColorDial() const override;
  std::optional<std::string> CaptionPotencia() const override;
  void ReiniciarConsultaCallsign() override;

  // Logbook (automatic QSO)
  void AnotarDecodificado(const Decode& d, const std::string& distancia) override;
  void AnotarReporte(const std::string& indicativo, const std::string& frecuencia, int64_t hora,
                     const std::string& informe) override;

  // VistaWeb
  CuentaWeb Cuenta(Web w) const override;
  void MostrarCuenta(Web w) override;
  DireccionesWeb Direcciones() const override;
  void Caja(Web w, const EstadoCaja& e) override;
  void OcultarCaja(Web w) override;
  void AbrirPagina(const std::string& url) override;

  // VistaAutoQSO
  bool chkAutoQSO() const override;
  void AnadirLineaQSO(const std::string& linea) override;
  void RellenarQSO(const ContactoAutomatico& c) override;
  void ExportarQSO() override;

  // Logbook (the other station's box)
  void BorrarDestino() override;
  void ActualizarCamposADIFDestino(const std::string& indicativo, const std::string& hora) override;
  bool LocatorVacio() const override;
  void PonerNombre(const std::string& nombre) override;

 private:
  // The first reference loads the window: its settings, then its load steps.
  frmQSO& W() const;
  // The account windows' settings sections (none without a settings file).
  ProfileSection* SeccionCuenta(Web w) const;
  void LeerCuenta(Web w) const;

  Partes p_;
  NullAjustes sin_ajustes_;
  frmQSO* w_ = nullptr;  // a child of the main window
  std::unique_ptr<LogSettings> seccion_;
  std::unique_ptr<ClienteHTTPQt> http_;
  std::unique_ptr<LogbooksWebHTTP> web_;
  std::unique_ptr<QSOAutomatico> auto_qso_;
  frmAutoQSO* lista_ = nullptr;  // children of the main window
  CuentasWebQt cuentas_;
  std::unique_ptr<EQSLSettings> seccion_eqsl_;
  std::unique_ptr<HRDLogSettings> seccion_hrdlog_;
  std::unique_ptr<HAMLogSettings> seccion_hamlog_;
  PortapapelesQt portapapeles_;
  mutable bool cargada_ = false;
  // Steps the log's load after the window is up, a piece per tick.
  std::unique_ptr<Timer> tmr_carga_;
};

}  // namespace zirko
