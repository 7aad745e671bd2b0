// frmPrincipal: the station's main window. It holds the controls (in panel
// classes under station/qt/) and carries out what the station's logic asks
// of it; the logic itself lives in Estacion.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "platform/qt/screen_fit.h"
#include "settings/setting_targets.h"
#include "station/layout.h"
#include "station/operating.h"
#include "station/qt/cluster_rows.h"
#include "station/qt/dial_panel.h"
#include "station/qt/digit_clock.h"
#include "station/qt/meter_widget.h"
#include "station/qt/registry.h"
#include "station/qt/spot_panes.h"
#include "station/qt/switch_panel.h"
#include "station/qt/waterfall_view.h"
#include "station/qt/secondary_windows.h"
#include "station/window_interface.h"
#include "radio/station_state.h"
#include "ui/qt/window_controls.h"

namespace zirko {

class Estacion;

class MainWindow : public QMainWindow,
                   public VentanaPrincipal,
                   public MainWindowSettings,
                   public ProfileMenu,
                   public VistaOperacion,
                   public ControlesDeVentana {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  void SetEstacion(Estacion* e) { estacion_ = e; }
  // The station's picture: the window publishes into it what it shows that a
  // remote link mirrors (the switches, the tuner, power and squelch controls,
  // the power bar, the link's lamp), now and wherever it changes.
  void SetEstado(StationState* e);
  // What ending the program does (QCoreApplication::exit by default).
  std::function<void(int)> AlTerminar;

  QWidget* Control(IdControl id) const;
  const Disposicion& disposicion() const { return disp_; }
  QAction* Menu(const std::string& nombre) const;
  QAction* Menu(IdControl id) const { return Menu(NombreControl(id)); }
  // ControlesDeVentana: the language pass's targets, from the registry and
  // the menu items.
  QObject* ControlPorId(int control, int indice = kSinIndice) const override;
  VentanasSecundarias& ventanas() { return ventanas_; }
  PanelesSpots& spots() { return *spots_; }
  RelojDigital& reloj() { return *reloj_; }
  Medidor& medidor(int codigo) { return codigo == kMedidorVU ? *pctVumetro_ : *pctCPU_; }
  VistaWaterfall& waterfall() { return *pctWaterfall_; }
  InterruptorDoble& interruptor(ControlPrincipal marco) { return *interruptores_.at(marco); }

  // Dial and PantallaPrincipal (also reached as VistaOperacion and
  // MainWindowSettings)
  // The station's dial (StationDial); the box only shows it.
  void EscribirDial(const std::string& khz) override;
  int32_t DialHz() const override;
  std::string TextoDial() const override;
  void MostrarDial(const std::string& khz) override;
  void mnuResolucion_Click(int indice) override;
  // MainWindowSettings: the rest of what the display settings read and write.
  void mnuColour_Click(int indice) override;
  void mnuTipoIdioma_Click(int indice) override;
  void mnuColorWaterfall_Click(int indice) override;
  int ColourMarcado() const override { return Marcado("mnuColour", 7); }
  int ResolucionMarcada() const override { return Marcado("mnuResolucion", 2); }
  int TipoIdiomaMarcado() const override { return Marcado("mnuTipoIdioma", 15); }
  int ColorWaterfallMarcado() const override { return Marcado("mnuColorWaterfall", 2); }
  void MostrarAlarma(bool on) override { interruptores_.at(ControlPrincipal::fraAlarma)->Poner(on); }
  bool imgONAlarmVisible() const override { return interruptores_.at(ControlPrincipal::fraAlarma)->On(); }
  void imgOFFWaterFall_Click() override;
  void imgONWaterFall_Click() override;
  bool imgONWaterFallVisible() const override { return interruptores_.at(ControlPrincipal::fraWaterFall)->On(); }
  bool chkAllSpots() const override;
  void PonerAllSpots(bool marcado) override;
  // The VOACAP map items, in the language of the last pass.
  void PonerTextosVoacap();
  bool chkAutoQSO() const override;
  void PonerAutoQSO(bool marcado) override;
  void MostrarModo(bool on) override { interruptores_.at(ControlPrincipal::fraModo)->Poner(on); }
  bool imgONModeVisible() const override { return interruptores_.at(ControlPrincipal::fraModo)->On(); }
  bool imgOFFModeVisible() const override { return !interruptores_.at(ControlPrincipal::fraModo)->On(); }
  // ProfileMenu
  std::string TituloItem(int i) const override;
  void PonerTituloItem(int i, const std::string& titulo) override { CaptionPerfil(i, titulo); }
  int ItemMarcado() const override;
  void MarcarItem(int i) override { MarcarPerfil(i); }
  std::string TituloUsuario() const override;
  void PonerTituloUsuario(const std::string& titulo) override { CaptionUsuario(titulo); }
  // The waterfall palette the receive chain draws with (bColorWaterfall).
  std::function<void(int)> AlCambiarPaleta;
  // The receive chain draws waterfall lines only while the switch is ON.
  std::function<void(bool)> AlConmutarWaterfall;
  // VistaTemporizadores
  bool Minimizada() const override;
  bool BotonTXEsStop() const override;
  bool BotonTXHabilitado() const override;
  void cmdTX_RX_Click() override;
  bool TeclaPulsada(int tecla) override;
  bool TuneON() const override;
  void MostrarCuentaAtras(const std::string& texto) override;
  void MostrarVU(bool visible) override;
  void MostrarMute(bool visible) override;
  bool PotenciaVisible() const override;
  bool CursorWaterfall(int& x, int& y, int& w, int& h) const override;
  void TextoPosicionCursor(const std::string& texto) override;
  std::string Destination() const override;
  // VistaReloj
  void InsertarBanner(int panel, const std::string& texto) override;
  void MostrarDigitos(const std::array<int, 4>& digitos) override;
  // VistaMedidores
  void TamanoMedidor(int codigo, int& ancho, int& alto) const override;
  void DibujarLinea(int codigo, const Aguja& a) override;
  void TextoMedidor(int codigo, const std::string& texto, int32_t color_fondo) override;
  void ColorMedidor(int codigo, int32_t color_fondo) override;
  // VentanaPrincipal
  void CrearVentanas() override;
  void PasosPotencia(int grande, int pequeno) override;
  void Caption(const std::string& texto) override;
  void MarcarPerfil(int i) override;
  void CaptionPerfil(int i, const std::string& texto) override;
  void CaptionUsuario(const std::string& texto) override;
  void ColorDial(int32_t color) override;
  void ColorCAT(int32_t color) override;
  void HabilitarMenuTV(bool on) override;
  bool BeaconON() const override;
  void ColorBeacon(int32_t color) override;
  void Mostrar() override;
  void Terminar(int estado) override;
  bool ModoCortoVisible() const override;
  void BotonTXEnReposo() override;
  void EtiquetasModo(const std::string& beacon, const std::string& qso) override;
  void HabilitarBotonTX() override;
  void AjustarResolucion() override;
  void MostrarCodigo(const std::string& texto, const std::string& etiqueta) override;
  // VistaOperacion (station/qt/operating_view.cpp)
  void BotonTX(const std::string& caption, int32_t color) override;
  void BotonTXHabilitar(bool on) override;
  // The controls by id: a widget, else a menu item of that name.
  void MostrarControl(IdControl c, bool visible) override;
  void Habilitar(IdControl c, bool on) override;
  bool Habilitado(IdControl c) const override;
  void Texto(IdControl c, const std::string& texto) override;
  void Color(IdControl c, int32_t color) override;
  int32_t ColorDe(IdControl c) const override;
  void Marcar(IdControl m, bool marcado) override;
  bool Marcado(IdControl m) const override;
  std::string CaptionDe(IdControl c) const override;
  void PonerCaption(IdControl c, const std::string& texto) override;
  bool InterruptorOn(ControlPrincipal m) const override { return interruptores_.at(m)->On(); }
  void PonerInterruptor(ControlPrincipal m, bool on) override { interruptores_.at(m)->Poner(on); }
  int ValorBarra(ControlPrincipal b) const override;
  void MostrarVentana(VentanaPrograma v) override;
  int32_t ColorDelDial() const override { return color_dial_; }
  void SubrayarDestination(bool on) override;
  void ValorProgreso(double valor) override;
  void BorrarWaterfall() override;
  void BarraPotencia(int& minimo, int& maximo, int& valor) const override;
  void HabilitarTarjetaSonidoOK(bool on) override;
  void MostrarCATpower() override;
  bool CATpowerMarcado() const override;
  void PotenciaDatosEstacion(const std::string& texto) override;
  // The waterfall picture is cleared (the receive chain's image).
  std::function<void()> AlBorrarWaterfall;
  // The window became the active one.
  std::function<void()> AlActivar;
  // Windows of other subsystems that the menus show (modeless).
  std::function<void(VentanaPrograma)> AlMostrarVentana;
  // The operator data and sound-card windows' controls the handlers reach:
  // frmTarjetaSonido.cmdOK, frmDatosEstacion's chkCATpower and txtPower.
  std::function<void(bool)> AlHabilitarTarjetaSonidoOK;
  std::function<void()> AlMostrarCATpower;
  std::function<bool()> AlCATpowerMarcado;
  std::function<void(const std::string&)> AlPotenciaDatosEstacion;
  // The language menu's choice, after its check mark moved (the language texts).
  std::function<void(int)> AlElegirIdioma;
  // The composed callsign code and its title (the callsign-code window).
  std::function<void(const std::string&, const std::string&)> AlMostrarCodigo;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The waterfall switch and what follows it (the view, the cursor position).
  void PonerWaterfall(bool on);
  void CrearControles();
  void AplicarTamanoExterior();
  int Marcado(const std::string& menu, int items) const;
  void MarcarUno(const std::string& menu, int items, int indice);
  void CrearMenus();
  void ConectarOperacion();  // the operating controls to their handlers
  bool ClickEnCaja(QObject* o, QEvent* e);
  void PublicarFoto();
  Operacion* Op() const;
  QLineEdit* Caja(ControlPrincipal id, const QString& texto, int32_t fondo, bool visible);
  QLabel* Etiqueta(ControlPrincipal id, const QString& texto);
  QAction* Accion(QMenu* m, const std::string& nombre, const QString& texto);
  QMenu* Submenu(QMenu* padre, const std::string& nombre, const QString& texto);

  Estacion* estacion_ = nullptr;
  StationState* estado_ = nullptr;
  QObject* vigia_foto_ = nullptr;  // the shows and hides of the mirrored controls
  // Every window of the program opens whole on its screen.
  EncajeEnPantalla encaje_;
  // The window manager's frame was read once the window was shown.
  bool marco_leido_ = false;
  QWidget* central_;
  Registro reg_;
  std::map<std::string, QAction*> menus_;
  Disposicion disp_;
  VentanasSecundarias ventanas_;
  PanelDial* dial_;
  PanelesSpots* spots_;
  FilasCluster* cluster_;
  RelojDigital* reloj_;
  Medidor* pctVumetro_;
  Medidor* pctCPU_;
  VistaWaterfall* pctWaterfall_;
  std::map<ControlPrincipal, InterruptorDoble*> interruptores_;
  QPushButton* cmdTX_RX_;
  QScrollBar* vsbPotencia_;
  std::array<QAction*, 9> mnuListaUsuarios_{};
  QMenu* mnuUsuario_ = nullptr;
  struct Tecla {
    bool abajo = false, pulsada = false;
  };
  std::map<int, Tecla> teclas_;
  bool terminado_ = false;
  int32_t color_dial_ = 0xFFFFFF;
  std::map<IdControl, int32_t> colores_;
};

}  // namespace zirko
