/*
 * Builds the main window's menus and controls and serves as the view that the station's timers,
 * clock, meters and dial write to. Widgets are found through the register reg_ and menu items by
 * name through menus_, so both must be filled in the constructor before anything else runs. Clicks
 * and typed text go to the station or its operation object once attached; before that they do
 * nothing or act on the window alone. Changes of visibility and of the power bar are published to
 * StationState as one picture of the window. Closing runs through the station's unload, which ends
 * the program.
 */
#include "station/qt/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QToolTip>

#include "logbook/qt/web_page.h"
#include "platform/message_box.h"
#include "platform/program_log.h"
#include "station/qt/artwork.h"
#include "station/station.h"
#include "ui/language.h"
#include "ui/language_table.h"

namespace zirko {

namespace {
// Texts of mnuFrequenciesList(1) to (19). Menu indexes start at 1, so item i shows entry i - 1,
// and the length must match the loop in CrearMenus.
const char* kFrecuencias[19] = {
    "8 kHz USB (9.0-9.025)",
    "136 kHz USB Zk32 (137.5-137.6) Zk8 (137.6-137.7)",
    "477 kHz USB Zk8 (478.5-478.6) Zk4 (478.6-478.8)",
    "500 kHz USB Zk8 (501.5-501.6) Zk4 (501.6-501.8)",
    "1.836 MHz USB Zk8 (1837.5-1837.6) Zk4 (1837.6-1837.8)",
    "3.575 MHz USB Zk4 (3576.4-3576.6) Zk2 (3576.6-3577.0)",
    "5.289 MHz USB Zk4 (5290.4-5290.6) Zk2 (5290.6-5291.0)",
    "7.038 MHz USB Zk4 (7039.4-7039.6) Zk2 (7039.6-7040.0)",
    "10.135 MHz USB Zk4 (10136.4-10136.6) Zk2 (10136.6-10137.0)",
    "14.065 MHz USB Zk4 (14066.4-14066.6) Zk2 (14066.6-14067.0)",
    "18.105 MHz USB Zk1 (18106.2-18106.6) Zk2 (18106.6-18107.0)",
    "21.074 MHz USB Zk1 (21075.2-21075.6) Zk2 (21075.6-21076.0)",
    "24.925 MHz USB Zk1 (24926.2-24926.6) Zk2 (24926.6-24927.0)",
    "27.245 MHz USB Zk1 (27246.2-27246.6) Zk2 (27246.6-27247.0)",
    "28.075 MHz USB Zk1 (28076.2-28076.6) Zk2 (28076.6-28077.0)",
    "50.700 MHz USB Zk1 (50701.2-50701.6) Zk05 (50701.6-50702.0)",
    "70.093 MHz USB Zk1 (70094.2-70094.6) Zk05 (70094.6-70095.0)",
    "144.180 MHz USB Zk1 (144181.2-144181.6) Zk05 (144181.6-144182.0)",
    "432.090 MHz USB Zk1 (432091.2-432091.6) Zk05 (432091.6-432092.0)",
};
// Names of mnuColour(1) to (7), in the same order as the colours of kFondos in mnuColour_Click; a
// change to one list needs the same change in the other.
const char* kColores[7] = {"Brown", "Quartz", "Background", "Medium Goldenrod", "Yellow", "Wheat", "White"};
const char* kBandasVoacap[9] = {"80m", "60m", "40m", "30m", "20m", "17m", "15m", "12m", "10m"};

// Builds the key of an indexed menu item: "mnuColour" and 3 give "mnuColour(3)". ControlPorId
// writes its names in the same form.
std::string Indice(const std::string& nombre, int i) { return nombre + "(" + std::to_string(i) + ")"; }

// Sets both palette roles, since a line edit paints its field with Base while a label fills itself
// with Window. The early return also asks for the automatic fill to be on, so a first call takes
// effect even when the colours already match.
void FondoCaja(QWidget* w, int32_t bgr) {
  const QColor color = ColorDeVB(bgr);
  if (w->autoFillBackground() && w->palette().color(QPalette::Base) == color &&
      w->palette().color(QPalette::Window) == color)
    return;  // unchanged: no repaint
  QPalette p = w->palette();
  p.setColor(QPalette::Base, color);
  p.setColor(QPalette::Window, color);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}
// The power bar, which tells each change of its range or value, also those
// made with its signals blocked.
class BarraVigilada : public QScrollBar {
 public:
  using QScrollBar::QScrollBar;
  std::function<void()> cambiada;

 protected:
  // Qt calls this for range and value changes even while signals are blocked, which is how
  // BarrasNivel moves the bar. The callback may still be empty, as it is set after construction.
  void sliderChange(SliderChange c) override {
    QScrollBar::sliderChange(c);
    if (cambiada) cambiada();
  }
};

// Tells each show and hide of the widgets it watches, whoever made it.
class VigiaVisibilidad : public QObject {
 public:
  VigiaVisibilidad(QObject* padre, std::function<void()> cambio) : QObject(padre), cambio_(std::move(cambio)) {}
  // ShowToParent and HideToParent arrive when a widget is shown or hidden explicitly, even while
  // its window is not on the screen; plain Show and Hide would miss those changes.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) cambio_();
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void()> cambio_;
};
}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmPrincipal");
  setWindowTitle(QString::fromLatin1(kVersionPrograma));
  // The central area must exist before CrearControles, which makes the controls its children. The
  // layout's outer size is set before AplicarTamanoExterior reads it.
  central_ = new QWidget(this);
  central_->setObjectName("frmPrincipalArea");
  setCentralWidget(central_);
  CrearMenus();
  CrearControles();
  disp_.AnchoTwips = kAnchoVentana * kTwipsPorPixel;
  disp_.AltoTwips = kAltoVentana * kTwipsPorPixel;
  AplicarTamanoExterior();
  AlTerminar = [](int estado) { QCoreApplication::exit(estado); };
  ConectarOperacion();
  // The filter sits on the whole application because keys go to whichever child has the focus. It
  // is installed last, when the menus and controls it works with exist.
  qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
  // qApp is null when the application object was destroyed before the window.
  if (qApp) qApp->removeEventFilter(this);
}

// Makes a read-only, centred text box used as a coloured indicator or button-like field, and
// registers it under id so that Control can find it.
QLineEdit* MainWindow::Caja(ControlPrincipal id, const QString& texto, int32_t fondo, bool visible) {
  auto* c = Registrar(reg_, id, new QLineEdit(texto, central_));
  c->setReadOnly(true);
  c->setAlignment(Qt::AlignCenter);
  QFont f = c->font();
  f.setPixelSize(11);
  c->setFont(f);
  FondoCaja(c, fondo);
  c->setVisible(visible);
  return c;
}

QLabel* MainWindow::Etiqueta(ControlPrincipal id, const QString& texto) {
  auto* l = Registrar(reg_, id, new QLabel(texto, central_));
  // Texts from data files (a country name, a bearing) are shown as they are,
  // never read as markup.
  l->setTextFormat(Qt::PlainText);
  QFont f = l->font();
  f.setPixelSize(10);
  l->setFont(f);
  return l;
}

void MainWindow::CrearControles() {
  using C = ControlPrincipal;
  cluster_ = new FilasCluster(central_, reg_);
  dial_ = new PanelDial(central_, reg_);
  // Runs for typed text only, since PanelDial::Mostrar blocks the box's signals when the station
  // writes the dial. That keeps a shown frequency from coming back as an order to tune.
  dial_->txtFrecuencia_Change = [this](const std::string& khz) {
    if (estacion_) estacion_->txtFrecuencia_Change(khz);
  };
  Caja(C::txtCAT, "CAT", kColorVerdeOscuro, true);
  Caja(C::txtRemote, "Remote", kColorRojo, false)->setToolTip("Remote Setup");
  Caja(C::txtTemporizadorBeacon, "Beacon", kColorRojo, true)->setToolTip("Beacon Setup");
  reloj_ = new RelojDigital(central_, reg_);
  // The clock has already registered imgFondo 0 to 3 for its digits, so the indexes used here and
  // in the next loop must stay clear of those.
  auto* separador = Registrar(reg_, {C::imgFondo, 8}, new QLabel(central_));
  FondoCaja(separador, 0x808080);
  for (int i : {9, 11}) Registrar(reg_, {C::imgFondo, i}, new QLabel(central_));

  spots_ = new PanelesSpots(central_, reg_);

  auto* tx = Caja(C::txtTransmitting, "TRANSMITTING", kColorRojo, false);
  QFont grande = tx->font();
  grande.setPixelSize(30);
  grande.setBold(true);
  tx->setFont(grande);
  auto* barra = Registrar(reg_, C::ProgressBar, new QProgressBar(central_));
  barra->setTextVisible(false);
  barra->setVisible(false);
  Caja(C::txtSWR, "", kColorAmarillo, false);
  Caja(C::txtEmail, "", kColorAmarillo, false);
  Caja(C::txtHRDLog, "", kColorAmarillo, false);
  Caja(C::txtHAMLog, "", kColorAmarillo, false);
  auto* eqsl = Registrar(reg_, C::WebBrowserEQSL, new PaginaSinRed(central_));
  eqsl->setVisible(false);
  cmdTX_RX_ = Registrar(reg_, C::cmdTX_RX, new QPushButton("TX", central_));
  QFont fb = cmdTX_RX_->font();
  fb.setBold(true);
  fb.setPixelSize(16);
  cmdTX_RX_->setFont(fb);
  // The countdown label is made only after this call, which is why BotonTXEnReposo checks that
  // label for null.
  BotonTXEnReposo();
  connect(cmdTX_RX_, &QPushButton::clicked, this, [this] { cmdTX_RX_Click(); });
  auto* cuenta = Etiqueta(C::lblCuentaAtras, "");
  cuenta->setAlignment(Qt::AlignCenter);
  cuenta->setVisible(false);

  pctVumetro_ = Registrar(reg_, C::pctVumetro, new Medidor(central_, true));
  pctCPU_ = Registrar(reg_, C::pctCPU, new Medidor(central_, false));
  Caja(C::txtVU, "", kColorGris, false);
  Caja(C::txtCPU, "", kColorGris, true);
  Caja(C::txtMute, "MUTE", kColorRojo, false)->setToolTip("Disable MUTE");
  Caja(C::txtSquelch, "Squelch", kColorAmarillo, false);

  auto* potencia = new BarraVigilada(Qt::Vertical, central_);
  // Can fire as soon as the bar changes, but PublicarFoto returns at once until SetEstado has
  // given it a state, so nothing is read from half-built controls.
  potencia->cambiada = [this] { PublicarFoto(); };
  vsbPotencia_ = Registrar(reg_, C::vsbPotencia, static_cast<QScrollBar*>(potencia));
  Etiqueta(C::lblPotencia, "")->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Etiqueta(C::lblPWR, "PWR");
  auto* tune = Registrar(reg_, C::cmdTune, new QPushButton("ATU", central_));
  tune->setVisible(false);
  auto* af = Registrar(reg_, C::vsbAF, new QScrollBar(Qt::Vertical, central_));
  af->setRange(0, 100);  // percent, 0 at the top
  af->setVisible(false);
  Etiqueta(C::lblAF, "AF")->setVisible(false);
  auto* tentec = Registrar(reg_, C::vsbAFTenTec, new QScrollBar(Qt::Vertical, central_));
  tentec->setRange(0, 255);
  tentec->setVisible(false);

  struct {
    C marco;
    const char* titulo;
    C on;
    C off;
    bool etiquetas;
  } const kInterruptores[] = {
      {C::fraTuner, "Tuner", C::imgONTuner, C::imgOFFTuner, true},
      {C::fraTune, "Tune", C::imgTuneON, C::imgTuneOFF, true},
      {C::fraAlarma, "Alarm", C::imgONAlarm, C::imgOFFAlarm, true},
      {C::fraModo, "Mode", C::imgONMode, C::imgOFFMode, false},
      {C::fraWaterFall, "WFall", C::imgONWaterFall, C::imgOFFWaterFall, true},
      {C::FraBeacon, "Beacon", C::imgONBeacon, C::imgOFFBeacon, true},
  };
  // Switches are kept by their frame's id, the key that TuneON, BeaconON, ModoCortoVisible and
  // PonerWaterfall use. Those look it up with at(), which throws for a frame left out of the
  // table.
  for (const auto& k : kInterruptores)
    interruptores_[k.marco] = new InterruptorDoble(central_, reg_, k.marco, k.titulo, k.on, k.off, k.etiquetas);
  interruptores_[C::FraBeacon]->setToolTip("Beacon Mode");

  auto* destino = Registrar(reg_, C::txtDestination, new QLineEdit(central_));
  QFont fd = destino->font();
  fd.setBold(true);
  fd.setPixelSize(13);
  destino->setFont(fd);
  destino->setAlignment(Qt::AlignCenter);
  Etiqueta(C::lblPais, "");
  Registrar(reg_, C::imgBandera, new Imagen(central_));
  auto* qrz = Registrar(reg_, C::imgQRZ, new Imagen(central_));
  qrz->setPixmap(arte::Lupa(18));
  Etiqueta(C::lblDireccion, "");
  for (auto [id, texto] : {std::pair{C::cmdVoacapShort, "Short"}, std::pair{C::cmdVoacapLong, "Long"},
                           std::pair{C::cmdADIF, "QSO"}}) {
    auto* b = Registrar(reg_, id, new QPushButton(texto, central_));
    QFont f = b->font();
    f.setPixelSize(10);
    b->setFont(f);
    // Only the QSO button starts visible; the two VOACAP buttons stay hidden until
    // LogbookMainWindow::ShowVoacap shows them.
    b->setVisible(id == C::cmdADIF);
  }
  auto* alarma = Registrar(reg_, C::pctDetenerAlarma, new Imagen(central_));
  alarma->setPixmap(arte::Altavoz(20, 16));
  alarma->setVisible(false);

  pctWaterfall_ = Registrar(reg_, C::pctWaterfall, new VistaWaterfall(central_));
  pctWaterfall_->AlMoverRaton = [this] {
    if (estacion_) estacion_->timers().CursorMovido();
  };
  auto* cursor = Caja(C::txtPosicionCursor, "", 0x000000, true);
  QPalette pc = cursor->palette();
  pc.setColor(QPalette::Text, Qt::yellow);
  cursor->setPalette(pc);
  cursor->setFrame(false);
  // The box lies over the waterfall, so it lets the mouse through; otherwise it would cut off the
  // moves that the picture needs to follow the cursor.
  cursor->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Empty (the mouse is off the picture) it draws nothing over the waterfall.
  auto fondo_cursor = [cursor](const QString& t) {
    QPalette p = cursor->palette();
    p.setColor(QPalette::Base, t.isEmpty() ? QColor(Qt::transparent) : QColor(Qt::black));
    cursor->setPalette(p);
    cursor->setAutoFillBackground(!t.isEmpty());
  };
  // Called once by hand because textChanged does not fire for the text the box was created with.
  fondo_cursor(cursor->text());
  connect(cursor, &QLineEdit::textChanged, cursor, fondo_cursor);

  // Every control at its design place until the first layout pass.
  for (const auto& [id, r] : disp_.Controles())
    if (QWidget* w = Control(id)) w->setGeometry(r.Left, r.Top, r.Width, r.Height);
  ColorDial(0xFFFFFF);
}

// Adds a menu under padre, or to the menu bar when padre is null. What menus_ keeps is the menu's
// action, so Menu(name) returns the same type for submenus and plain items.
QMenu* MainWindow::Submenu(QMenu* padre, const std::string& nombre, const QString& texto) {
  QMenu* m = padre ? padre->addMenu(texto) : menuBar()->addMenu(texto);
  m->setObjectName(QString::fromStdString(nombre));
  m->menuAction()->setObjectName(QString::fromStdString(nombre));
  menus_[nombre] = m->menuAction();
  return m;
}

QAction* MainWindow::Accion(QMenu* m, const std::string& nombre, const QString& texto) {
  QAction* a = m ? m->addAction(texto) : menuBar()->addAction(texto);
  a->setObjectName(QString::fromStdString(nombre));
  menus_[nombre] = a;
  return a;
}

// The names given here are the keys used by Menu, Marcado and MarcarUno. Renaming an item or
// changing how many there are must be matched in the handlers that count through them.
void MainWindow::CrearMenus() {
  QMenu* conf = Submenu(nullptr, "mnuConfigure", "&Configure");
  Accion(conf, "mnuOperator", "Operator");
  Accion(conf, "mnuEQSL", "eQSL.cc");
  Accion(conf, "mnuHRDLog", "HRDLog.net");
  Accion(conf, "mnuHAMLog", "HAMLog.online");
  conf->addSeparator()->setObjectName("mnuBarra2");
  Accion(conf, "mnuRig", "Rig");
  Accion(conf, "mnuTarjetaSonido", "SoundCard");
  Accion(conf, "mnuAlarma", "Alarm/Sounds");
  Accion(conf, "mnuRemote", "Remote");
  conf->addSeparator()->setObjectName("mnuBarra3");
  Accion(conf, "mnuUserProfiles", "User Profiles");
  conf->addSeparator()->setObjectName("mnuBarra4");
  QMenu* gui = Submenu(conf, "mnuGUI", "GUI Settings");
  QMenu* pantalla = Submenu(gui, "mnuPantalla", "Size");
  for (int i = 1; i <= 2; ++i) {
    QAction* a = Accion(pantalla, Indice("mnuResolucion", i), i == 1 ? "1024x768" : "1024x600");
    a->setCheckable(true);
    // Both i and this are captured by value, so each item keeps its own index after the loop has
    // ended.
    connect(a, &QAction::triggered, this, [this, i] { mnuResolucion_Click(i); });
  }
  QMenu* color = Submenu(gui, "mnuColor", "Colour");
  for (int i = 1; i <= 7; ++i) Accion(color, Indice("mnuColour", i), kColores[i - 1])->setCheckable(true);
  QMenu* wf = Submenu(gui, "mnuWaterfall", "Waterfall");
  Accion(wf, Indice("mnuColorWaterfall", 1), "Grey Scale")->setCheckable(true);
  Accion(wf, Indice("mnuColorWaterfall", 2), "Green Phosfore")->setCheckable(true);
  QMenu* idioma = Submenu(gui, "mnuLanguage", "Language");
  for (int i = 1; i <= 15; ++i)
    Accion(idioma, Indice("mnuTipoIdioma", i), QString::fromUtf8(kNombresIdioma[static_cast<size_t>(i - 1)]))->setCheckable(true);

  Accion(nullptr, "mnuBeacon", "&Beacon");
  QMenu* frecuencias = Submenu(nullptr, "mnuFrequencies", "&Frequencies");
  for (int i = 1; i <= 19; ++i)
    Accion(frecuencias, Indice("mnuFrequenciesList", i), kFrecuencias[i - 1])->setCheckable(true);
  Accion(nullptr, "mnuPIC", "&PIC");
  Accion(nullptr, "mnuTV", "&Transverter");
  QMenu* skeds = Submenu(nullptr, "mnuSkeds", "S&keds");
  skeds->setToolTipsVisible(true);  // the map's item without its address says why
  Accion(skeds, Indice("mnuSkedsOpcion", 1), "PSK Reporter/Zirko");
  Accion(skeds, Indice("mnuSkedsOpcion", 2), "Cluster Spot");
  Accion(skeds, Indice("mnuSkedsOpcion", 3), "Zirko Chat");
  Accion(nullptr, "mnuQSO", "QSOs ");
  QMenu* voacap = Submenu(nullptr, "mnuVoacap", "VOACAP");
  Accion(voacap, Indice("mnuVoacapA", 0), "Setup");
  // The separators take the places 1 and 11, so the short-path maps run from 2 to 10 and the
  // long-path maps from 12 to 20. The band 20m, entry 4 of kBandasVoacap, is items 6 and 16.
  voacap->addSeparator()->setObjectName("mnuVoacapA(1)");
  for (int i = 0; i < 9; ++i) Accion(voacap, Indice("mnuVoacapA", 2 + i), {});
  voacap->addSeparator()->setObjectName("mnuVoacapA(11)");
  for (int i = 0; i < 9; ++i) Accion(voacap, Indice("mnuVoacapA", 12 + i), {});
  // The eighteen map items were added without text; this fills them in and needs all of them to
  // exist.
  PonerTextosVoacap();
  mnuUsuario_ = Submenu(nullptr, "mnuUsuario", "&User");
  // Profiles count from 1 to 8, and the array is indexed the same way, so its place 0 is not
  // filled here.
  for (int i = 1; i <= 8; ++i) {
    mnuListaUsuarios_[i] = Accion(mnuUsuario_, Indice("mnuListaUsuarios", i), "Vacio");
    mnuListaUsuarios_[i]->setCheckable(true);
  }
  QMenu* ayuda = Submenu(nullptr, "mnuHelp", "&Help");
  ayuda->setToolTipsVisible(true);  // an item without its page says why
  Accion(ayuda, Indice("mnuHelpA", 1), "Shortcuts");
  Accion(ayuda, Indice("mnuHelpA", 2), "Zirko Group");
  Accion(ayuda, Indice("mnuHelpA", 3), "Zirko on Facebook");
  Accion(ayuda, Indice("mnuHelpA", 4), "Zirko Blog");
  // The index goes from 4 to 6: no mnuHelpA(5) is made, and Menu returns null for that name.
  Accion(ayuda, Indice("mnuHelpA", 6), "About Zirko");
  Accion(nullptr, "mnuDonate", "Donate");
}

// Finds a widget or a menu item from plain numbers. Without an index the widget register is tried
// first, then the menus; with one, only the menus are searched, under the name with the index in
// parentheses. The result is null when neither has it.
QObject* MainWindow::ControlPorId(int control, int indice) const {
  const auto c = static_cast<ControlPrincipal>(control);
  if (indice == kSinIndice)
    if (QWidget* w = Control(c)) return w;
  std::string nombre = NombreControl(c);
  if (indice != kSinIndice) nombre += "(" + std::to_string(indice) + ")";
  return Menu(nombre);
}

// Returns null for an id that was never registered. Some callers here cast the result without
// testing it, which relies on CrearControles having made that control.
QWidget* MainWindow::Control(IdControl id) const {
  auto it = reg_.find(id);
  return it == reg_.end() ? nullptr : it->second;
}

QAction* MainWindow::Menu(const std::string& nombre) const {
  auto it = menus_.find(nombre);
  return it == menus_.end() ? nullptr : it->second;
}

// --- PantallaPrincipal ---
void MainWindow::EscribirDial(const std::string& khz) {
  if (estacion_) estacion_->dial().EscribirDial(khz);
}
int32_t MainWindow::DialHz() const { return estacion_ ? estacion_->dial().DialHz() : 0; }
std::string MainWindow::TextoDial() const { return estacion_ ? estacion_->dial().TextoDial() : std::string(); }
void MainWindow::MostrarDial(const std::string& khz) { dial_->Mostrar(khz); }

void MainWindow::mnuResolucion_Click(int indice) {
  // Qt toggles a checkable item before this runs, so clicking the size already in use would clear
  // its mark; MarcarUno puts it back.
  MarcarUno("mnuResolucion", 2, indice);
  disp_.iResolucion = indice;
  AjustarResolucion();
}

// Returns the index of the first checked item, counting from 1, or 0 when none is checked.
int MainWindow::Marcado(const std::string& menu, int items) const {
  for (int i = 1; i <= items; ++i)
    if (QAction* a = Menu(Indice(menu, i)); a && a->isChecked()) return i;
  return 0;
}

// Makes the items act as a group with one mark. An indice that matches none, such as 0, clears
// them all. The caller must pass no more items than CrearMenus made, since each is used without a
// null test.
void MainWindow::MarcarUno(const std::string& menu, int items, int indice) {
  for (int i = 1; i <= items; ++i) menus_[Indice(menu, i)]->setChecked(i == indice);
}

void MainWindow::mnuColour_Click(int indice) {
  static const QColor kFondos[7] = {{254, 219, 160}, {217, 217, 243}, {224, 224, 224}, {234, 234, 174},
                                    {255, 255, 204}, {216, 216, 191}, {255, 255, 255}};
  // Checked before the marks are touched, so an index out of range leaves both the mark and the
  // background as they were. Index 3 picks kFondos[2], a grey of 224, 224, 224.
  if (indice < 1 || indice > 7) return;
  MarcarUno("mnuColour", 7, indice);
  spots_->ColorFondo(kFondos[indice - 1]);
}

void MainWindow::mnuTipoIdioma_Click(int indice) {
  if (indice < 1 || indice > 15) return;
  MarcarUno("mnuTipoIdioma", 15, indice);
  if (AlElegirIdioma) AlElegirIdioma(indice);
}

void MainWindow::mnuColorWaterfall_Click(int indice) {
  MarcarUno("mnuColorWaterfall", 2, indice);
  if (AlCambiarPaleta) AlCambiarPaleta(indice);
}

// A click on the OFF picture asks for the waterfall to go on. The operation object decides when
// there is one; without it the window switches by itself.
void MainWindow::imgOFFWaterFall_Click() {
  if (Op()) {
    Op()->imgOFFWaterFall_Click();
    return;
  }
  PonerWaterfall(true);
}

void MainWindow::imgONWaterFall_Click() {
  if (Op()) {
    Op()->imgONWaterFall_Click();
    return;
  }
  PonerWaterfall(false);
}

void MainWindow::PonerWaterfall(bool on) {
  interruptores_.at(ControlPrincipal::fraWaterFall)->Poner(on);
  if (AlConmutarWaterfall) AlConmutarWaterfall(on);
  if (estacion_) estacion_->timers().SeguirCursor(on);
  // An empty text also makes the cursor box transparent, through the textChanged handler set in
  // CrearControles, so no stale position stays on the picture.
  if (!on) TextoPosicionCursor("");
}

void MainWindow::PonerTextosVoacap() {
  for (int i = 0; i < 9; ++i) {
    Menu(Indice("mnuVoacapA", 2 + i))->setText(QString::fromStdString(TextoPrograma(TextoIdioma::VoacapMapaCorto, kBandasVoacap[i])));
    Menu(Indice("mnuVoacapA", 12 + i))->setText(QString::fromStdString(TextoPrograma(TextoIdioma::VoacapMapaLargo, kBandasVoacap[i])));
  }
}

bool MainWindow::chkAllSpots() const { return spots_->chkAllSpots->isChecked(); }
void MainWindow::PonerAllSpots(bool marcado) { spots_->chkAllSpots->setChecked(marcado); }
bool MainWindow::chkAutoQSO() const { return spots_->chkAutoQSO->isChecked(); }
void MainWindow::PonerAutoQSO(bool marcado) { spots_->chkAutoQSO->setChecked(marcado); }

std::string MainWindow::TituloItem(int i) const {
  // Any index outside 1 to 8 gives an empty title, so the array is never read past its ends.
  return i >= 1 && i <= 8 ? mnuListaUsuarios_[i]->text().toStdString() : std::string();
}

int MainWindow::ItemMarcado() const { return Marcado("mnuListaUsuarios", 8); }

std::string MainWindow::TituloUsuario() const { return mnuUsuario_->title().toStdString(); }

// --- VistaTemporizadores ---
bool MainWindow::Minimizada() const { return isMinimized(); }
bool MainWindow::BotonTXEsStop() const { return Op() && Op()->BotonEsStop(); }
// Without an operation object the button itself tells whether it is enabled; with one, that
// object's own state counts.
bool MainWindow::BotonTXHabilitado() const { return Op() ? Op()->BotonHabilitado() : cmdTX_RX_->isEnabled(); }
void MainWindow::cmdTX_RX_Click() {
  if (Op()) Op()->cmdTX_RX_Click();
}

// Reads a key press once. The result is true only if the key is still down and this press has not
// been read yet; the call then clears the press. While F12 is held, the first call gives true and
// later ones false until F12 is pressed again.
bool MainWindow::TeclaPulsada(int tecla) {
  Tecla& t = teclas_[tecla];
  bool r = t.abajo && t.pulsada;
  t.pulsada = false;
  return r;
}

// Sees the events of every object in the application, so each test must narrow down whose event it
// is. Returning true stops the event there, as for a click that ClickEnCaja has handled; the rest
// goes on to its target.
bool MainWindow::eventFilter(QObject* o, QEvent* e) {
  if (ClickEnCaja(o, e)) return true;
  // A disabled item of the menu bar tells why in its tool tip.
  if (o == menuBar() && e->type() == QEvent::ToolTip) {
    auto* ayuda = static_cast<QHelpEvent*>(e);
    if (QAction* a = menuBar()->actionAt(ayuda->pos()); a && !a->isEnabled() && !a->toolTip().isEmpty()) {
      QToolTip::showText(ayuda->globalPos(), a->toolTip(), menuBar());
      return true;
    }
  }
  // Qt also hands key events to objects that are not widgets; for those destino is null and the
  // press is not counted.
  auto* destino = o->isWidgetType() ? static_cast<QWidget*>(o) : nullptr;
  // Only keys that reach this window while it has the keyboard focus count.
  const bool nuestra = destino && destino->window() == this && isActiveWindow();
  if (nuestra && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
    auto* k = static_cast<QKeyEvent*>(e);
    int tecla = k->key() == Qt::Key_Escape ? kTeclaEsc : k->key() == Qt::Key_F12 ? kTeclaF12 : 0;
    // Automatic repeats are ignored, so a key held down counts as one press. Keys other than Esc
    // and F12 have tecla 0 and stop here.
    if (tecla && !k->isAutoRepeat()) {
      Tecla& t = teclas_[tecla];
      t.abajo = e->type() == QEvent::KeyPress;
      if (t.abajo) {
        // Set on the press and left alone on the release; TeclaPulsada is what clears it.
        t.pulsada = true;
        // After this event, outside the filter: the emergency stop may ask.
        QMetaObject::invokeMethod(
            this, [this] { if (estacion_) estacion_->timers().Teclas(); }, Qt::QueuedConnection);
      }
    }
  }
  return QMainWindow::eventFilter(o, e);
}

void MainWindow::SetEstado(StationState* e) {
  estado_ = e;
  using C = ControlPrincipal;
  // The watcher is made and installed only on the first call, so a later change of state does not
  // make each show or hide report twice.
  if (!vigia_foto_) {
    vigia_foto_ = new VigiaVisibilidad(this, [this] { PublicarFoto(); });
    // These are the widgets whose visibility PublicarFoto reads. One added there must be added
    // here too, or its changes are published only when something else changes. The power bar is
    // not listed because it reports by its own callback.
    for (C c : {C::fraTuner, C::lblPotencia, C::txtSquelch, C::imgTuneON, C::imgONTuner, C::imgONWaterFall,
                C::imgONBeacon})
      if (QWidget* w = Control(c)) w->installEventFilter(vigia_foto_);
  }
  PublicarFoto();
}

// Publishes the whole picture after any watched change instead of working out which part moved.
// With no state attached it does nothing.
void MainWindow::PublicarFoto() {
  if (!estado_) return;
  using C = ControlPrincipal;
  using P = StationPicture;
  auto mostrado = [this](C c) {
    QWidget* w = Control(c);
    // isHidden looks at the widget's own setting, so minimizing the window does not turn these
    // values to false.
    return w && !w->isHidden();
  };
  StationState& e = *estado_;
  e.Publish(&P::tune, mostrado(C::imgTuneON));
  e.Publish(&P::tuner, mostrado(C::imgONTuner));
  e.Publish(&P::waterfall, mostrado(C::imgONWaterFall));
  e.Publish(&P::beacon, mostrado(C::imgONBeacon));
  e.Publish(&P::tuner_shown, mostrado(C::fraTuner));
  e.Publish(&P::power_shown, mostrado(C::lblPotencia));
  e.Publish(&P::squelch_shown, mostrado(C::txtSquelch));
  e.Publish(&P::power_minimum, vsbPotencia_->minimum());
  e.Publish(&P::power_maximum, vsbPotencia_->maximum());
  e.Publish(&P::power_value, vsbPotencia_->value());
  e.Publish(&P::link_colour, ColorDe(C::txtRemote));
}

bool MainWindow::TuneON() const { return interruptores_.at(ControlPrincipal::fraTune)->On(); }

void MainWindow::MostrarCuentaAtras(const std::string& texto) {
  static_cast<QLabel*>(Control(ControlPrincipal::lblCuentaAtras))->setText(QString::fromStdString(texto));
}

void MainWindow::MostrarVU(bool visible) { Control(ControlPrincipal::txtVU)->setVisible(visible); }
void MainWindow::MostrarMute(bool visible) { Control(ControlPrincipal::txtMute)->setVisible(visible); }
bool MainWindow::PotenciaVisible() const { return !vsbPotencia_->isHidden(); }

// Gives the mouse place on the waterfall, or -1, -1 when the mouse is off it. w and h are the last
// valid coordinates, not the size: a picture 800 pixels wide gives 799. The return value says
// whether the window is visible, not whether the mouse is over the picture.
bool MainWindow::CursorWaterfall(int& x, int& y, int& w, int& h) const {
  const QPoint p = pctWaterfall_->Raton().value_or(QPoint(-1, -1));
  x = p.x();
  y = p.y();
  w = pctWaterfall_->width() - 1;
  h = pctWaterfall_->height() - 1;
  return isVisible();
}

void MainWindow::TextoPosicionCursor(const std::string& texto) {
  auto* caja = static_cast<QLineEdit*>(Control(ControlPrincipal::txtPosicionCursor));
  const QString q = QString::fromStdString(texto);
  if (caja->text() != q) caja->setText(q);
}

std::string MainWindow::Destination() const {
  return static_cast<QLineEdit*>(Control(ControlPrincipal::txtDestination))->text().toStdString();
}

// --- VistaReloj ---
void MainWindow::InsertarBanner(int panel, const std::string& texto) {
  spots_->InsertarArriba(panel, texto, QColor(kRojoBanner, kVerdeBanner, kAzulBanner));
}
void MainWindow::MostrarDigitos(const std::array<int, 4>& digitos) { reloj_->Mostrar(digitos); }

// --- VistaMedidores ---
void MainWindow::TamanoMedidor(int codigo, int& ancho, int& alto) const {
  // Any code other than kMedidorVU means the CPU meter; the text and colour methods below choose
  // in the same way.
  const Medidor* m = codigo == kMedidorVU ? pctVumetro_ : pctCPU_;
  ancho = m->width();
  alto = m->height();
}
void MainWindow::DibujarLinea(int codigo, const Aguja& a) { medidor(codigo).Aguja(a); }
void MainWindow::TextoMedidor(int codigo, const std::string& texto, int32_t color_fondo) {
  auto* c = static_cast<QLineEdit*>(Control(codigo == kMedidorVU ? ControlPrincipal::txtVU : ControlPrincipal::txtCPU));
  FondoCaja(c, color_fondo);
  const QString q = QString::fromStdString(texto);
  if (c->text() != q) c->setText(q);
}
void MainWindow::ColorMedidor(int codigo, int32_t color_fondo) {
  FondoCaja(Control(codigo == kMedidorVU ? ControlPrincipal::txtVU : ControlPrincipal::txtCPU), color_fondo);
}

// --- VentanaPrincipal ---
void MainWindow::CrearVentanas() {
  // Creates no window: it writes one log line for each program window that nobody has put into
  // ventanas_. Windows have to be registered before this call, as LogbookMainWindow::AddWindow
  // does, or they are logged as absent.
  for (VentanaPrograma v : ventanas_.Faltan()) Registrar("Windows", std::string("no window for ") + NombreVentana(v));
}
void MainWindow::PasosPotencia(int grande, int pequeno) {
  vsbPotencia_->setPageStep(grande);
  vsbPotencia_->setSingleStep(pequeno);
}
void MainWindow::Caption(const std::string& texto) { setWindowTitle(QString::fromStdString(texto)); }
void MainWindow::MarcarPerfil(int i) {
  // An i outside 1 to 8 leaves no profile marked.
  for (int k = 1; k <= 8; ++k) mnuListaUsuarios_[k]->setChecked(k == i);
}
void MainWindow::CaptionPerfil(int i, const std::string& texto) {
  if (i >= 1 && i <= 8) mnuListaUsuarios_[i]->setText(QString::fromStdString(texto));
}
void MainWindow::CaptionUsuario(const std::string& texto) { mnuUsuario_->setTitle(QString::fromStdString(texto)); }
void MainWindow::ColorDial(int32_t color) {
  // The colour is kept as well as shown, so that it can be read back without asking the widgets.
  color_dial_ = color;
  dial_->Color(color);
}
void MainWindow::ColorCAT(int32_t color) { FondoCaja(Control(ControlPrincipal::txtCAT), color); }
void MainWindow::HabilitarMenuTV(bool on) { Menu(ControlPrincipal::mnuTV)->setEnabled(on); }
bool MainWindow::BeaconON() const { return interruptores_.at(ControlPrincipal::FraBeacon)->On(); }
void MainWindow::ColorBeacon(int32_t color) { FondoCaja(Control(ControlPrincipal::txtTemporizadorBeacon), color); }
void MainWindow::Mostrar() { show(); }

void MainWindow::Terminar(int estado) {
  // Set before the callback, so a close that arrives while the program ends is accepted by
  // closeEvent and does not start the unload again.
  terminado_ = true;
  if (AlTerminar) AlTerminar(estado);
}

bool MainWindow::ModoCortoVisible() const { return interruptores_.at(ControlPrincipal::fraModo)->On(); }

void MainWindow::BotonTXEnReposo() {
  cmdTX_RX_->setText("TX");
  QPalette p = cmdTX_RX_->palette();
  p.setColor(QPalette::Button, ColorDeVB(kColorRojo));
  p.setColor(QPalette::ButtonText, Qt::white);
  cmdTX_RX_->setPalette(p);
  cmdTX_RX_->setAutoFillBackground(true);
  // The countdown belongs to a pending or running transmission, so it is hidden at rest. The label
  // is null on the first call, made from CrearControles.
  if (QWidget* l = Control(ControlPrincipal::lblCuentaAtras)) l->setVisible(false);
}

void MainWindow::EtiquetasModo(const std::string& beacon, const std::string& qso) {
  interruptores_[ControlPrincipal::fraModo]->EtiquetaDerecha()->setText(QString::fromStdString(beacon));
  interruptores_[ControlPrincipal::fraModo]->EtiquetaIzquierda()->setText(QString::fromStdString(qso));
}

void MainWindow::HabilitarBotonTX() { cmdTX_RX_->setEnabled(true); }

// The layout is worked out first, since the window state, the control places and the outer size
// are all taken from its result.
void MainWindow::AjustarResolucion() {
  disp_.AjustarResolucion();
  // A minimized or maximized window is brought back to normal first, because the fixed size set at
  // the end applies to a normal window.
  if (disp_.restaurar && (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
    setWindowState(Qt::WindowNoState);
  for (const auto& [id, r] : disp_.Controles())
    if (QWidget* w = Control(id)) w->setGeometry(r.Left, r.Top, r.Width, r.Height);
  AplicarTamanoExterior();
}

void MainWindow::AplicarTamanoExterior() {
  // The layout gives the outer size, frame included; the frame is known once
  // the window is shown.
  QSize marco(0, 0);
  // Before the window is shown no frame is known and the inner size equals the outer one.
  // Afterwards the frame is taken off: for an outer size of 1024 by 768 and a frame that adds 2 by
  // 30, the inside is fixed at 1022 by 738.
  if (isVisible()) marco = frameGeometry().size() - geometry().size();
  setFixedSize(QSize(disp_.AnchoTwips / kTwipsPorPixel, disp_.AltoTwips / kTwipsPorPixel) - marco);
}

void MainWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  AplicarTamanoExterior();
}

bool MainWindow::event(QEvent* e) {
  const bool r = QMainWindow::event(e);
  // The window manager frames the window after it is shown; the outer size
  // holds the frame from then on, and the window moves inside its screen.
  if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) && isVisible() && !marco_leido_ &&
      frameGeometry() != geometry()) {
    // Set before the resize below, because setFixedSize can send another Resize event that comes
    // back into this method. It also makes the correction happen once, so the window is not moved
    // back each time the user drags it.
    marco_leido_ = true;
    AplicarTamanoExterior();
    EncajarEnPantalla(*this);
  }
  return r;
}

void MainWindow::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  // ActivationChange comes both on gaining and on losing activation; the second test lets only the
  // gain through.
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && AlActivar) AlActivar();
}

void MainWindow::MostrarCodigo(const std::string& texto, const std::string& etiqueta) {
  if (AlMostrarCodigo) AlMostrarCodigo(texto, etiqueta);
}

void MainWindow::closeEvent(QCloseEvent* e) {
  // Two cases close at once: the program has already ended through Terminar, or there is no
  // station to unload.
  if (terminado_ || !estacion_) {
    e->accept();
    return;
  }
  // The unload runs its steps and ends the program itself.
  e->ignore();
  // The close is refused before this call, so the window stays alive while the unload uses it.
  estacion_->Form_Unload();
}

}  // namespace zirko
