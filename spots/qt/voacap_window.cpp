/*
 * Builds the VOACAP window and keeps its nine band rows worked out while the user types. A change
 * in a box runs Entero or Decimal, which tidies the text through Ordenar and then recalculates the
 * rows that depend on it. Cargar fills the boxes from the settings before the window is shown or a
 * value is read, and closeEvent stores them and marks the window as unloaded. Poner and Textos
 * carry the texts between the boxes and the settings structure.
 */
#include "spots/qt/voacap_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "platform/qt/screen_fit.h"
#include "settings/settings_store.h"
#include "spots/voacap.h"

namespace zirko {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Indice(const char* nombre, int i) { return QString("%1(%2)").arg(nombre).arg(i); }
}  // namespace

frmVoacap::frmVoacap(QWidget* padre, SettingsStore* store) : QWidget(padre, Qt::Window), store_(store) {
  setObjectName("frmVoacap");
  setWindowTitle("VOACAP");
  CloseOnEscape(*this);
  auto* g = new QGridLayout(this);
  TamanoDeSuContenido(*this);
  auto caja = [this](const QString& nombre) {
    auto* c = new QLineEdit(this);
    c->setObjectName(nombre);
    return c;
  };
  txtPower = caja("txtPower");
  txtLongitud1 = caja("txtLongitud1");
  txtLongitud2 = caja("txtLongitud2");
  g->addWidget(new QLabel("Power:", this), 0, 0);
  g->addWidget(txtPower, 0, 1);
  g->addWidget(new QLabel("Watts", this), 0, 2);
  g->addWidget(new QLabel("L1:", this), 1, 0);
  g->addWidget(txtLongitud1, 1, 1);
  g->addWidget(new QLabel("Meters", this), 1, 2);
  g->addWidget(new QLabel("L2:", this), 2, 0);
  g->addWidget(txtLongitud2, 2, 1);
  g->addWidget(new QLabel("Meters", this), 2, 2);
  int col = 1;
  for (const char* t : {"Ant. Gain (dBi)", "Ant. SWR", "Coax. Loss (dB)", "EIRP (W)"})
    g->addWidget(new QLabel(t, this), 3, col++);
  for (int i = 0; i < 9; ++i) {
    // Grid rows 0 to 2 hold power and lengths and row 3 the headings, so the bands take rows 4 to
    // 12 and the OK button row 13.
    const int fila = 4 + i;
    const BandaVoacap& b = BandasVoacap()[static_cast<size_t>(i)];
    // Object names and band numbers count from 1, the arrays from 0: index 0 is "txtBanda(1)" and
    // band 1.
    txtBanda[i] = caja(Indice("txtBanda", i + 1));
    txtBanda[i]->setText(b.nombre);
    txtBanda[i]->setReadOnly(true);
    txtAntennaGain[i] = caja(Indice("txtAntennaGain", i + 1));
    txtSWR[i] = caja(Indice("txtSWR", i + 1));
    lblCoaxLoss[i] = new QLabel(this);
    lblCoaxLoss[i]->setObjectName(Indice("lblCoaxLoss", i + 1));
    lblEIRP[i] = new QLabel(this);
    lblEIRP[i]->setObjectName(Indice("lblEIRP", i + 1));
    g->addWidget(txtBanda[i], fila, 0);
    g->addWidget(txtAntennaGain[i], fila, 1);
    g->addWidget(txtSWR[i], fila, 2);
    g->addWidget(lblCoaxLoss[i], fila, 3);
    g->addWidget(lblEIRP[i], fila, 4);
    connect(txtAntennaGain[i], &QLineEdit::textChanged, this, [this, i] { Decimal(txtAntennaGain[i], i + 1); });
    connect(txtSWR[i], &QLineEdit::textChanged, this, [this, i] { Decimal(txtSWR[i], i + 1); });
  }
  cmdOK = new QPushButton("OK", this);
  cmdOK->setObjectName("cmdOK");
  g->addWidget(cmdOK, 13, 4);
  for (QLineEdit* c : {txtPower, txtLongitud1, txtLongitud2})
    connect(c, &QLineEdit::textChanged, this, [this, c] { Entero(c); });
  // OK has no saving of its own; the storing is in closeEvent, so closing by the title bar does
  // the same.
  connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);
  // The handlers are already connected, so filling the boxes here also works out rows.
  Poner(TextosInicialesVoacap());
}

void frmVoacap::Cargar() {
  carga_.Usar([this] { carga_.Cargar([this] { LeerCajas(); }); });
}

void frmVoacap::LeerCajas() {
  // Without a store, each load after a close puts these texts back over whatever was typed before.
  TextosVoacap t = TextosInicialesVoacap();
  if (store_) LeerVOACAP(store_->Abrir(), t);
  Poner(t);
  for (int i = 0; i < 9; ++i) {
    const BandaVoacap& b = BandasVoacap()[static_cast<size_t>(i)];
    QPalette p = txtBanda[i]->palette();
    p.setColor(QPalette::Base, QColor(b.r, b.g, b.b));
    txtBanda[i]->setPalette(p);
    txtBanda[i]->setAutoFillBackground(true);
  }
  // setText emits textChanged only when the text differs, so this pass makes the rows independent
  // of which boxes Poner really changed.
  for (int i = 1; i <= 9; ++i) CalcularEIRP(i);
}

std::string frmVoacap::Potencia() {
  // A caller may ask while the window is closed, so the boxes are loaded before one is read.
  Cargar();
  return txtPower->text().toStdString();
}

std::string frmVoacap::EIRP(int banda) {
  Cargar();
  // A band outside 1 to 9 gives an empty text instead of an index outside the array.
  if (banda < 1 || banda > 9) return {};
  return lblEIRP[banda - 1]->text().toStdString();
}

void frmVoacap::CalcularEIRP(int banda) {
  if (banda < 1 || banda > 9) return;
  const size_t i = static_cast<size_t>(banda - 1);
  // The zirko:: prefix is needed because the method of the same name hides the free function.
  const auto r = zirko::CalcularEIRP(
      banda, {txtPower->text().toStdString(), txtLongitud1->text().toStdString(),
              txtLongitud2->text().toStdString(), txtSWR[i]->text().toStdString(),
              txtAntennaGain[i]->text().toStdString()});
  // Without a result, both labels keep the texts they had.
  if (!r) return;
  lblCoaxLoss[i]->setText(Q(r->perdida));
  lblEIRP[i]->setText(Q(r->eirp));
}

void frmVoacap::Ordenar(QLineEdit* c, std::string (*regla)(const std::string&)) {
  const std::string limpio = regla(c->text().toStdString());
  // Leaving when the rule changes nothing also keeps the cursor in place while the user edits in
  // the middle of the text.
  if (limpio == c->text().toStdString()) return;
  // setText emits textChanged at once, which would re-enter Entero or Decimal; both return while
  // this flag is set, and the outer call does the recalculation.
  ordenando_ = true;
  c->setText(Q(limpio));
  c->setCursorPosition(static_cast<int>(c->text().size()));
  ordenando_ = false;
}

void frmVoacap::Entero(QLineEdit* c) {
  if (ordenando_) return;
  Ordenar(c, SoloEnteros);
  // Power and both lengths enter into every band's result, so one change here recalculates all
  // nine rows, while a gain or SWR touches its own row.
  for (int i = 1; i <= 9; ++i) CalcularEIRP(i);
}

void frmVoacap::Decimal(QLineEdit* c, int banda) {
  if (ordenando_) return;
  Ordenar(c, ComaAPunto);
  CalcularEIRP(banda);
}

// The loss and EIRP labels are left out because they are worked out again from these boxes at each
// load.
TextosVoacap frmVoacap::Textos() const {
  TextosVoacap t;
  for (size_t i = 0; i < 9; ++i) {
    t.ganancia[i] = txtAntennaGain[i]->text().toStdString();
    t.swr[i] = txtSWR[i]->text().toStdString();
  }
  t.potencia = txtPower->text().toStdString();
  t.longitud1 = txtLongitud1->text().toStdString();
  t.longitud2 = txtLongitud2->text().toStdString();
  return t;
}

void frmVoacap::Poner(const TextosVoacap& t) {
  for (size_t i = 0; i < 9; ++i) {
    txtAntennaGain[i]->setText(Q(t.ganancia[i]));
    txtSWR[i]->setText(Q(t.swr[i]));
  }
  txtPower->setText(Q(t.potencia));
  txtLongitud1->setText(Q(t.longitud1));
  txtLongitud2->setText(Q(t.longitud2));
}

void frmVoacap::showEvent(QShowEvent* e) {
  Cargar();
  // Each opening puts it where the program's dialogs open.
  if (!e->spontaneous()) CentreOnParent(*this);
  QWidget::showEvent(e);
}

// Form_Unload: the boxes are stored and the next reference loads again.
void frmVoacap::closeEvent(QCloseEvent* e) {
  // An unloaded window still holds the constructor's initial texts, and storing those would
  // overwrite the user's settings.
  if (carga_.Cargada() && store_) {
    const TextosVoacap t = Textos();
    store_->Escribir([&t](Lote& l) { GuardarVOACAP(l, t); });
  }
  // This has to follow the Cargada() test above, which decides whether the texts are stored.
  carga_.Descargar();
  QWidget::closeEvent(e);
}

}  // namespace zirko
