// frmQSO's logic: the contact being completed, its checks, the forms its
// boxes take (reports, power, locator), distance and bearing, and the export
// dispatch that hands a checked contact to every chosen target in a fixed
// order, with an outcome for each. The window owns the controls and reaches
// this logic through VistaQSO; the neighbours are reached through the
// interfaces of logbook/qso_targets.h and qso_networks.h and the settings
// and remote façades.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "logbook/adif_record.h"
#include "logbook/logbook.h"
#include "logbook/qso_networks.h"
#include "logbook/qso_targets.h"
#include "platform/plain_text.h"
#include "radio/station_state.h"
#include "settings/settings.h"

namespace zirko {

class LogADIF;
class MessageBoxes;
class TablaPaises;

enum class CampoQSO {
  txtCallsign, txtFrecuencia, txtTimeON, txtNombre, txtQTH, txtLocator, txtDistancia, txtDireccion,
  txtRST, txtRST2, txtPower, txtNotas, txtUltimaBanda, txtUltimaFecha,
};
inline constexpr size_t kCamposQSO = 14;

// The nine export targets, in the order of their boxes.
enum class DestinoQSO { chkFile, chkMIXW2, chkCluster, chkEQSL, chkHRDLog, chkHamLog, chkTolvar, chkDXKeeper, chkLogger32 };
inline constexpr size_t kDestinosQSO = 9;

// The QSL route; Ninguna when no option is chosen.
enum class ViaQSL { Ninguna = 0, Bureau = 1, Direct = 2, eQSL = 3, Manager = 4, NOQSL = 5 };

enum class RutaQSO { ADIF, MixW2 };

// The controls of frmQSO.
class VistaQSO {
 public:
  virtual ~VistaQSO() = default;
  virtual std::string Texto(CampoQSO c) const = 0;
  // Sets a box's text; its change handler runs when the text changes.
  virtual void PonerTexto(CampoQSO c, const std::string& texto) = 0;
  virtual void CursorAlFinal(CampoQSO c) = 0;
  virtual bool Casilla(DestinoQSO d) const = 0;
  // chkFile and chkMIXW2 run their click handler when the value changes.
  virtual void PonerCasilla(DestinoQSO d, bool marcada) = 0;
  virtual ViaQSL Via() const = 0;
  virtual void PonerVia(ViaQSL v) = 0;
  virtual std::string Ruta(RutaQSO r) const = 0;  // lblDirectorioADIF, lblDirectorioMixW2
  virtual void PonerRuta(RutaQSO r, const std::string& ruta) = 0;
  virtual void MostrarRuta(RutaQSO r, bool visible) = 0;  // the label and its button
  virtual void SubrayarCallsign(bool on) = 0;
  virtual void ColorFrecuencia(int32_t color) = 0;  // txtFrecuencia's back colour
  // The window's top-left corner in screen pixels; Colocar keeps it on a
  // screen and above other windows.
  virtual void Colocar(int x, int y) = 0;
  virtual double PosicionX() const = 0;
  virtual double PosicionY() const = 0;
  virtual void Mostrar() = 0;
  virtual void Ocultar() = 0;
};

// A report without "+" for the record (SinSaltos takes CR and LF out of
// every value).
std::string SinMas(std::string_view rst);
// The power box rewritten: its number rounded to whole watts, without
// decimals or grouping ("12.6" -> "13", "1500" -> "1500"); "" stays "".
std::string PotenciaEntera(std::string_view texto);
// The leading number of a power caption ("12.6 W") rounded to whole watts.
std::string PotenciaDeCaption(std::string_view caption);
// Only letters A-Z (any case); an empty text passes.
uint8_t ValidarNombre(std::string_view texto);
// "ddd" bearing of a valid pair of locators, and the distance in km or miles.
struct DistanciaRumbo {
  std::string distancia, rumbo;
};
DistanciaRumbo CalcularDistanciaRumbo(std::string propio, std::string otro, bool millas);

// MixW2's 27-field line, CRLF ended. ";" inside a value becomes "," and CR or
// LF a blank, so the line keeps its fields whatever the boxes hold.
std::string LineaMixW2(const DatosRegistroADIF& d);
// The Tolvar logger's clipboard texts.
std::string TextoTolvarLog(const std::string& registro);
std::string TextoTolvarBusqueda(const std::string& base);

// What became of one export target.
enum class Desenlace { Hecho, Fallido, NoDisponible };
enum class DestinoExport { ArchivoADIF, Cluster, EQSL, HRDLog, HAMLog, Tolvar, DXKeeper, MixW2, Logger32, Servidor };
struct SalidaExport {
  DestinoExport destino;
  Desenlace desenlace;
  std::string detalle;  // why it failed or is not available
};
std::string NombreDestino(DestinoExport d);

struct InformeExport {
  // False when a check stopped the export before anything was exported.
  bool comprobado = false;
  // False when a missing ADIF or MixW2 file ended the dispatch early.
  bool completo = false;
  std::vector<SalidaExport> salidas;  // in the order the targets were served
};

class LogicaQSO {
 public:
  struct Partes {
    VistaQSO* vista = nullptr;
    LogADIF* log = nullptr;
    const TablaPaises* paises = nullptr;
    MessageBoxes* cajas = nullptr;
    EstacionQSO* estacion = nullptr;
    const Ajustes* ajustes = nullptr;        // the own station's data
    QsoNetworks* spots = nullptr;
    const RemoteSide* remoto = nullptr;      // which side of a remote link this station is
    LogbooksWeb* web = nullptr;
    Portapapeles* portapapeles = nullptr;
    DialogosQSO* dialogos = nullptr;
    std::function<FechaHoraUTC()> utc;      // UTCActual
    std::function<void()> GuardarLog;        // the form's settings written
    std::function<void()> AbrirAyuda;        // the help page on forwarding QSOs
    EventosLogbook* eventos = nullptr;       // told of each contact written to the log
    std::string contacto;                    // the address the "Bug detected" boxes name
  };
  explicit LogicaQSO(Partes p);

  // Form_Load after LeerLog: power from the main window, path controls.
  void Form_Load();

  // The station's log button and destination changes.
  void ActualizarCamposADIF();
  void txtCallsign_Change();
  void txtCallsign_Click();
  void txtLocator_Change();
  void txtNombre_Change();
  void txtPower_Change();
  void txtFrecuencia_Change();
  // A click into one of these boxes empties it.
  void Vaciar(CampoQSO c);
  void chkFile_Click();
  void chkMIXW2_Click();
  void Command1_Click();
  // True when a file was chosen and is ready for appending.
  bool cmdPathADIF_Click();
  void cmdPathMiXW2_Click();

  // The export dispatch (the export button, and the automatic QSO).
  InformeExport cmdGenerarADIF_Click();

  // The target boxes the dispatch may serve: DXKeeper and Logger32 need
  // Windows' DDE and window messages, so on this system they never are.
  static bool DestinoDisponible(DestinoQSO d);

  const std::string& sRegistro() const { return sRegistro_; }
  const std::string& NombreDestino() const { return nombre_destino_; }
  const std::string& LocatorDestino() const { return locator_destino_; }
  void BorrarDestino() {
    nombre_destino_.clear();
    locator_destino_.clear();
  }
  const FechaHoraUTC& UTCInicioQSO() const { return inicio_; }

  // The record as the boxes hold it now (values without CR or LF).
  DatosRegistroADIF Datos() const;

 private:
  bool Marcado(DestinoQSO d) const;
  bool Comprobar();
  bool Parar(const std::string& texto, const std::string& titulo);
  void Estampar();
  void BugDetectado(int numero);
  void Servir(InformeExport& inf, DestinoExport d, const std::function<Desenlace(std::string&)>& f);
  void InformarFallos(const InformeExport& inf);

  Partes p_;
  NullEstacionQSO sin_estacion_;
  NullAjustes sin_ajustes_;
  NullQsoNetworks sin_spots_;
  StationState sin_remoto_;  // a local station
  NullLogbooksWeb sin_web_;
  NullPortapapeles sin_portapapeles_;
  NullDialogosQSO sin_dialogos_;
  std::string sRegistro_, sRegistroCorto_;
  std::string nombre_destino_, locator_destino_;
  FechaHoraUTC inicio_;
};

}  // namespace zirko
