/*
 * Builds the operator dialog from two tables and serves its boxes as the station data behind the
 * StationDataWindow interface. Typed text first passes TecleoCampo, then Change puts it into the
 * form its field requires. The accessors load the controls on first use through Referencia(). OK
 * lets logica_ check the data and, if it agrees, hides the window with its contents still loaded;
 * another way of closing unloads it, so the stored values come back at the next reference.
 */
#include "settings/qt/station_data_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QValidator>

#include "platform/qt/screen_fit.h"
#include "settings/configuration.h"

namespace zirko {

namespace {

// What the user may type into a box: at most its length, and none of the
// characters the box refuses. Texts set by the program are not limited in
// length (a stored QTH may be longer than the user may type).
class TecleoCampo : public QValidator {
 public:
  TecleoCampo(CampoEstacion campo, int maximo, QObject* padre) : QValidator(padre), campo_(campo), maximo_(maximo) {}
  // Answers Invalid or Acceptable, never Intermediate, so unfinished input is accepted while it is
  // being typed. In the locator box, limited to 6, a seventh character is refused.
  State validate(QString& texto, int&) const override {
    if (maximo_ > 0 && texto.size() > maximo_) return Invalid;
    for (QChar c : texto) {
      // Only ASCII is put to the field's own rule, as the cast to char would not preserve a larger
      // code. Other characters pass, except for control characters, tested next.
      if (c.unicode() < 0x80 && !CaracterPermitido(campo_, static_cast<char>(c.unicode()))) return Invalid;
      // Control characters also exist above ASCII, such as U+0085, which the test above lets
      // through. All of them are judged by whether the field permits \x01, which stands for the
      // whole group.
      if (c.category() == QChar::Other_Control && !CaracterPermitido(campo_, '\x01')) return Invalid;
    }
    return Acceptable;
  }

 private:
  CampoEstacion campo_;
  int maximo_;
};

struct DefCaja {
  CampoEstacion campo;
  const char* nombre;
  const char* etiqueta;
  const char* nombre_etiqueta;
  int maximo;  // 0: no limit
};

// Table order is the order of the rows on screen. Each CampoEstacion value needs an entry, because
// cajas_ has a slot for each and CargarControles dereferences them all; a new field also needs a
// larger cajas_.
constexpr DefCaja kCajas[] = {
    {CampoEstacion::txtCallsign, "txtCallsign", "Callsign", "lblCallSign", 0},
    {CampoEstacion::txtName, "txtName", "Name", "lblName", 0},
    {CampoEstacion::txtQTH, "txtQTH", "QTH", "lblQTH", 50},
    {CampoEstacion::txtLocator, "txtLocator", "Locator", "lblLocator", 6},
    {CampoEstacion::txtPower, "txtPower", "Mean Power", "lblPower", 6},
    {CampoEstacion::txtLFAntena, "txtLFAntena", "LF Antenna", "lblLFAntena", 30},
    {CampoEstacion::txtMFAntena, "txtMFAntena", "MF Antenna", "lblMFAntena", 30},
    {CampoEstacion::txtHFAntena, "txtHFAntena", "Antenna", "lblHFAntena", 30},
    {CampoEstacion::txtVHFAntena, "txtVHFAntena", "VHF Antenna", "lblVHFAntena", 30},
    {CampoEstacion::txtUHFAntena, "txtUHFAntena", "UHF Antenna", "lblUHFAntena", 30},
};

// The labels the language table writes, by their box.
constexpr std::pair<CampoEstacion, ControlDatosEstacion> kEtiquetasIdioma[] = {
    {CampoEstacion::txtCallsign, ControlDatosEstacion::lblCallSign},
    {CampoEstacion::txtName, ControlDatosEstacion::lblName},
    {CampoEstacion::txtLFAntena, ControlDatosEstacion::lblLFAntena},
    {CampoEstacion::txtMFAntena, ControlDatosEstacion::lblMFAntena},
    {CampoEstacion::txtHFAntena, ControlDatosEstacion::lblHFAntena},
    {CampoEstacion::txtVHFAntena, ControlDatosEstacion::lblVHFAntena},
    {CampoEstacion::txtUHFAntena, ControlDatosEstacion::lblUHFAntena},
};

struct DefMarca {
  CasillaEstacion casilla;
  const char* nombre;
  const char* caption;
};

// The same holds here for CasillaEstacion and marcas_: a value without an entry would leave a null
// pointer in its slot.
constexpr DefMarca kMarcas[] = {
    {CasillaEstacion::chkCWID, "chkCWID", "CW ID"},
    {CasillaEstacion::chkCWLocator, "chkCWLocator", "CW Locator"},
    {CasillaEstacion::chkMillas, "chkMillas", "Distance in Miles"},
    {CasillaEstacion::chkCATpower, "chkCATpower", "CAT Power"},
};

}  // namespace

frmDatosEstacion::frmDatosEstacion(TimerDriver& reloj, Partes p, QWidget* parent)
    : QDialog(parent),
      logica_(reloj, DatosEstacion::Partes{this, p.config, p.cajas, p.spots, p.estado, p.lblPotencia, p.ComponerCodigo}),
      config_(p.config) {
  setObjectName(QStringLiteral("frmDatosEstacion"));
  setWindowTitle(QStringLiteral("Operator"));
  setModal(false);
  auto* rejilla = new QGridLayout(this);
  TamanoDeSuContenido(*this);
  int fila = 0;
  for (const DefCaja& d : kCajas) {
    auto* etiqueta = new QLabel(QString::fromLatin1(d.etiqueta), this);
    etiqueta->setObjectName(QString::fromLatin1(d.nombre_etiqueta));
    for (auto [campo, id] : kEtiquetasIdioma)
      if (campo == d.campo) MapearControl(id, etiqueta);
    auto* caja = new QLineEdit(this);
    caja->setObjectName(QString::fromLatin1(d.nombre));
    caja->setValidator(new TecleoCampo(d.campo, d.maximo, caja));
    // textChanged is also emitted for setText(), so texts set through PonerTexto go through Change
    // like typed ones. The field is captured by value because d ends with the loop pass.
    connect(caja, &QLineEdit::textChanged, this, [this, c = d.campo] { Change(c); });
    cajas_[static_cast<size_t>(d.campo)] = caja;
    rejilla->addWidget(etiqueta, fila, 0);
    rejilla->addWidget(caja, fila, 1);
    // The power box takes two rows, its own with the unit in column 2 and one for the note. With
    // the callsign in row 0, power is in row 4, the note in row 5 and the LF antenna in row 6; the
    // check boxes follow in rows 11 to 14 and OK in row 15.
    if (d.campo == CampoEstacion::txtPower) {
      rejilla->addWidget(new QLabel(QStringLiteral("w"), this), fila, 2);
      ++fila;
      auto* nota = new QLabel(QStringLiteral("Mean power: half the peak envelope power (PEP/2)"), this);
      nota->setObjectName(QStringLiteral("lblNotaPotencia"));
      nota->setWordWrap(true);
      MapearControl(ControlDatosEstacion::lblNotaPotencia, nota);
      rejilla->addWidget(nota, fila, 0, 1, 3);
    }
    ++fila;
  }
  for (const DefMarca& d : kMarcas) {
    auto* marca = new QCheckBox(QString::fromLatin1(d.caption), this);
    marca->setObjectName(QString::fromLatin1(d.nombre));
    marcas_[static_cast<size_t>(d.casilla)] = marca;
    rejilla->addWidget(marca, fila++, 0, 1, 2);
  }
  MapearControl(ControlDatosEstacion::chkMillas, Marca(CasillaEstacion::chkMillas));
  // Hidden until a load or MostrarCATpower decides otherwise.
  Marca(CasillaEstacion::chkCATpower)->setHidden(true);
  connect(Marca(CasillaEstacion::chkCATpower), &QCheckBox::toggled, this, [this] { logica_.chkCATpower_Click(); });
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  rejilla->addWidget(cmdOK, fila, 1);
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  if (config_) config_->PonerDatosEstacion(this);
}

void frmDatosEstacion::Referencia() const {
  carga_.Usar([this] { const_cast<frmDatosEstacion*>(this)->Form_Load(); });
}

void frmDatosEstacion::Form_Load() {
  carga_.Cargar([this] { CargarControles(); });
}

void frmDatosEstacion::CargarControles() {
  // A fresh load starts from empty controls, as a newly created window does.
  for (QLineEdit* caja : cajas_) {
    // Blocked so that emptying a box does not run Change, which for the power box would call
    // txtPower_Change with an empty text.
    QSignalBlocker bloqueo(caja);
    caja->clear();
  }
  for (QCheckBox* marca : marcas_) {
    QSignalBlocker bloqueo(marca);
    marca->setChecked(false);
  }
  // The logic's load runs after the clearing, which would otherwise wipe what it sets. Its result
  // tells whether the CAT power box is shown.
  Marca(CasillaEstacion::chkCATpower)->setHidden(!logica_.Form_Load());
}

bool frmDatosEstacion::Casilla(CasillaEstacion c) const {
  Referencia();
  return Marca(c)->isChecked();
}

// Of the four boxes only chkCATpower has a handler connected here, and it runs only if the state
// really changes.
void frmDatosEstacion::PonerCasilla(CasillaEstacion c, bool marcada) {
  Referencia();
  Marca(c)->setChecked(marcada);  // a change runs chkCATpower_Click
}

std::string frmDatosEstacion::Texto(CampoEstacion c) const {
  Referencia();
  return Caja(c)->text().toStdString();
}

void frmDatosEstacion::PonerTexto(CampoEstacion c, const std::string& texto) {
  Referencia();
  QString nuevo = QString::fromStdString(texto);
  // setText() moves the caret to the end and drops the undo history even for an equal text, so an
  // unchanged text is not set again.
  if (Caja(c)->text() != nuevo) Caja(c)->setText(nuevo);  // runs the box's change handler
}

// The reference comes first because a load sets this box's visibility itself and would undo a
// change made before it.
void frmDatosEstacion::MostrarCATpower() {
  Referencia();
  Marca(CasillaEstacion::chkCATpower)->setHidden(false);
}

void frmDatosEstacion::OcultarCATpower() { Marca(CasillaEstacion::chkCATpower)->setHidden(true); }

bool frmDatosEstacion::CATpowerMarcado() const { return Casilla(CasillaEstacion::chkCATpower); }

// Rewrites the text when TextoCampoEstacion returns a different one. Signals are blocked
// meanwhile, so the correction does not call Change again.
void frmDatosEstacion::Change(CampoEstacion c) {
  QLineEdit* caja = Caja(c);
  std::string antes = caja->text().toStdString();
  std::string despues = TextoCampoEstacion(c, antes);
  if (despues != antes) {
    // Read before setText(), which moves the caret. If the caret was at 5 and the corrected text
    // has 3 characters, it is placed at 3. The callsign box keeps its caret at the end in every
    // case.
    int caret = c == CampoEstacion::txtCallsign ? static_cast<int>(despues.size()) : caja->cursorPosition();
    QSignalBlocker bloqueo(caja);
    caja->setText(QString::fromStdString(despues));
    caja->setCursorPosition(c == CampoEstacion::txtCallsign ? caja->text().size()
                                                            : std::min<int>(caret, caja->text().size()));
  } else if (c == CampoEstacion::txtCallsign) {
    caja->setCursorPosition(caja->text().size());
  }
  // Called after any correction, so the logic finds the final text in the box.
  if (c == CampoEstacion::txtPower) logica_.txtPower_Change();
}

void frmDatosEstacion::cmdOK_Click() {
  Referencia();
  // When the logic refuses, the window stays open with the user's entries.
  if (!logica_.cmdOK_Click()) return;
  // The boxes now hold what was stored: hidden, they stay the station data.
  por_ok_ = true;
  // accept() calls done() at once, so por_ok_ has to be set before it.
  accept();
}

// After an OK the window is still loaded, so opening it again shows the boxes as they were; only
// after another kind of close does this load them.
void frmDatosEstacion::showEvent(QShowEvent* evento) {
  Referencia();
  QDialog::showEvent(evento);
}

void frmDatosEstacion::done(int resultado) {
  if (!por_ok_) {
    // Closed without OK: the edits and a pending power notice are dropped;
    // the next reference loads the stored values again.
    logica_.Descargar();
    carga_.Descargar();
  }
  // The flag covers a single close. Left set, a later cancel would keep its edits as station data.
  por_ok_ = false;
  QDialog::done(resultado);
}

}  // namespace zirko
