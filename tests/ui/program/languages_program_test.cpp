// The language menu in the whole program: every window that exists follows
// the chosen language at once, the meters' texts with it, the stored
// language comes back at the start, and no text is wider than its control.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "modem/qt/audio_memory.h"
#include "settings/qt/profiles_window.h"
#include "station/qt/program.h"
#include "rig/qt/rig_program.h"
#include "station/qt/rig_host.h"
#include "tests/rig/support/fake_usb.h"
#include "tests/station/support/program_support.h"
#include "tests/support/program_builder.h"

namespace zirko {
namespace {

class LanguagesInTheProgram : public ::testing::Test, protected prueba::ProgramaPrueba {
 protected:
  LanguagesInTheProgram() : ProgramaPrueba("zirko-idiomas") {}
  void SetUp() override {
    p.entrada = &input_card_a;
    ini = ArchivoAjustes();
    std::ofstream(dir / "cty.dat") << "Spain:  14:  37:  EU:   40.32:     3.43:    -1.0:  EA:\n    EA;\n";
  }
  void TearDown() override { Cerrar(); }
  void Escribir(const std::string& ini_texto) { std::ofstream(ini) << ini_texto; }

  std::string ini;
  EntradaMemoria input_card_a{cajas, {"Card A"}};
};

// "window.control(index)" with the control's number in its window's enum.
std::string Clave(const DestinoIdioma& d) {
  std::string k = NombreVentana(d.ventana);
  if (!d.EsVentana()) k += "." + std::to_string(d.control);
  if (d.indice != DestinoIdioma::kSinIndice) k += "(" + std::to_string(d.indice) + ")";
  return k;
}

// The text a target shows, and whether it fits in its control (a window's
// caption in the window's width) at the size the window has. A control the
// window hides in its present mode has no laid-out width to measure.
struct Medida {
  std::string texto;
  int ancho_texto = 0, ancho = 0;
  bool medible = true;
};

Medida Medir(QObject* o, bool ventana) {
  Medida m;
  auto* w = qobject_cast<QWidget*>(o);
  if (w && !ventana) m.medible = w->isVisible();
  if (ventana) {
    m.texto = w->windowTitle().toStdString();
    m.ancho_texto = QFontMetrics(QGuiApplication::font()).horizontalAdvance(w->windowTitle());
    m.ancho = w->width();
  } else if (auto* a = qobject_cast<QAction*>(o)) {
    m.texto = a->text().toStdString();  // menus widen to their items
  } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
    m.texto = g->title().toStdString();
    m.ancho_texto = g->fontMetrics().horizontalAdvance(g->title()) + 2 * g->fontMetrics().averageCharWidth();
    m.ancho = g->width();
  } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
    m.texto = b->text().toStdString();
    m.ancho_texto = b->sizeHint().width();
    m.ancho = b->width();
  } else if (auto* l = qobject_cast<QLabel*>(o)) {
    m.texto = l->text().toStdString();
    if (l->wordWrap()) m.medible = false;  // a note that wraps fits by its lines
    m.ancho_texto = l->fontMetrics().horizontalAdvance(l->text());
    m.ancho = l->contentsRect().width();
  }
  return m;
}

// Every window that exists, shown at its size (the main window at its
// layout's size), so that widths are those the operator sees.
void MostrarVentanas(MainWindow& w, VentanasIdioma& idiomas) {
  w.show();
  for (const FilaIdioma& f : kTablaIdioma)
    if (QWidget* v = idiomas.Ventana(f.destino.ventana); v && v != &w) v->show();
}

void OcultarVentanas(MainWindow& w, VentanasIdioma& idiomas) {
  for (const FilaIdioma& f : kTablaIdioma)
    if (QWidget* v = idiomas.Ventana(f.destino.ventana); v && v != &w) v->hide();
}

TEST_F(LanguagesInTheProgram, EachMenuLanguageReachesEveryExistingWindow) {
  Escribir("[Operador]\r\nCallsign=ea4abc\r\n");
  // The rig and transverter windows come with the rig.
  RigDelPrograma rig(reloj, std::make_unique<prueba::PlacaUSBFalsa>());
  p.rig = &rig.rig();
  // The program closes, and the rig comes off it, before the rig goes.
  const auto cierre = qScopeGuard([&] { Cerrar([&] { rig.Desconectar(); }); });
  ASSERT_EQ(Arrancar([&](Programa& programa) { ConectarRig(rig, programa); }), 0);
  Programa& programa = *ProgramaPrueba::programa;
  MainWindow& w = programa.ventana();
  ASSERT_NE(programa.ajustes(), nullptr);
  ASSERT_TRUE(w.ventanas().Faltan().empty());
  frmPerfiles& perfiles = *programa.perfiles();
  VentanasIdioma& idiomas = programa.idiomas();
  MostrarVentanas(w, idiomas);

  std::set<DestinoIdioma> conectadas;
  for (int idioma = 1; idioma <= kNumeroIdiomas; ++idioma) {
    SCOPED_TRACE(kNombresIdioma[static_cast<size_t>(idioma - 1)]);
    const size_t col = static_cast<size_t>(idioma - 1);
    w.Menu("mnuTipoIdioma(" + std::to_string(idioma) + ")")->trigger();
    QCoreApplication::processEvents();  // layouts take the new texts
    EXPECT_EQ(w.TipoIdiomaMarcado(), idioma);

    for (const FilaIdioma& f : kTablaIdioma) {
      QObject* o = idiomas.destinos().Objeto(f.destino);
      ASSERT_NE(o, nullptr) << Clave(f.destino);  // a window that exists has every target
      conectadas.insert(f.destino);
      const Medida m = Medir(o, f.destino.EsVentana());
      EXPECT_EQ(m.texto, f.textos[col]) << Clave(f.destino);
      if (m.medible) {
        EXPECT_LE(m.ancho_texto, m.ancho) << Clave(f.destino) << " \"" << m.texto << "\" is wider than its control";
      }
    }
    // The top-level menus fit in the menu bar.
    EXPECT_LE(w.menuBar()->sizeHint().width(), w.width());

    const Medidores& medidores = programa.estacion().medidores();
    for (const FilaMensaje& f : kTablaMensajes) EXPECT_EQ(idiomas.Texto(f.mensaje), f.textos[col]) << f.nombre;
    EXPECT_EQ(medidores.sTextoVolumen, kTablaMensajes[0].textos[col]);
    EXPECT_EQ(medidores.sTextoUsoCPU, kTablaMensajes[1].textos[col]);
    EXPECT_EQ(medidores.sTextoCPUNoDisponible, kTablaMensajes[2].textos[col]);

    // The VOACAP map items follow with their band put in.
    for (const auto& [item, fila, banda] : {std::tuple{"mnuVoacapA(2)", TextoIdioma::VoacapMapaCorto, "80m"},
                                            std::tuple{"mnuVoacapA(20)", TextoIdioma::VoacapMapaLargo, "10m"}}) {
      std::string t = kTablaMensajes[static_cast<size_t>(fila)].textos[col];
      t.replace(t.find("%1"), 2, banda);
      EXPECT_EQ(w.Menu(item)->text().toStdString(), t);
    }
    // The common part: the copies hold in every language.
    EXPECT_EQ(w.Menu("mnuHelpA(6)")->text(), idiomas.about().windowTitle());
    EXPECT_EQ(w.Menu("mnuVoacapA(0)")->text(), w.Menu("mnuConfigure")->text());
    EXPECT_EQ(idiomas.donar().windowTitle(), w.Menu(ControlPrincipal::mnuDonate)->text());
    EXPECT_EQ(perfiles.lblUsuario->text(), "Username");
    auto caption = [&](const DestinoIdioma& d) { return idiomas.destinos().Caption(d).value_or("(none)"); };
    EXPECT_EQ(caption(ControlRig::lblTipoSDR), caption(ControlRig::lblModel));
    EXPECT_EQ(caption(ControlRig::lblPuertoCW), caption(ControlRig::lblPuerto));
    EXPECT_EQ(caption(VentanaPrograma::frmRemoto), w.Menu(ControlPrincipal::mnuRemote)->text().toStdString());
    EXPECT_EQ(caption(ControlRemoto::lblPuertoCliente), caption(ControlRemoto::lblPuertoServidor));
    EXPECT_EQ(caption(ControlRemoto::lblCOM), caption(ControlRemoto::lblPuertoServidor));
    EXPECT_EQ(caption(ControlRemoto::fraRemoteSwitchCliente), caption(ControlRemoto::fraRemoteSwitch));
    EXPECT_EQ(caption(ControlRemoto::chkremoteCliente), caption(ControlRemoto::chkRemote));
    // Neither the language names nor the windows' own contents follow.
    EXPECT_EQ(w.Menu("mnuTipoIdioma(9)")->text(), "Česky ");
    EXPECT_EQ(idiomas.about().cmdSysInfo->text(), "&System Info...");
    EXPECT_EQ(idiomas.atajos().txtShortcuts->toPlainText(), "\nESC: Emergency STOP\n\nF12: PTT ON/OFF\n");
  }
  // The common part's targets and the sources it copies are mapped too.
  for (const PasoComun& paso : kParteComun) {
    EXPECT_NE(idiomas.destinos().Objeto(paso.destino), nullptr) << Clave(paso.destino);
    if (!paso.texto) {
      EXPECT_NE(idiomas.destinos().Objeto(paso.origen), nullptr) << Clave(paso.origen);
    }
  }
  // Main window, operator, sound card, beacon timer, profiles, QSO, shortcuts, about,
  // HAMLog account, automatic-QSO list, the internal spot window, alarm, rig,
  // transverter and remote operation.
  EXPECT_EQ(conectadas.size(), 22u + 10u + 3u + 2u + 1u + 16u + 1u + 1u + 1u + 1u + 2u + 11u + 10u + 1u + 13u);
  EXPECT_EQ(programa.spots().spot_interno().lblFrecuencia->text(),
            programa.logbook().Ventana()->findChild<QLabel*>("lblFrecuencia")->text());
  EXPECT_EQ(programa.logbook().Ventana()->findChild<QLabel*>("lblDistancia")->text(), "Distance");
  EXPECT_EQ(programa.logbook().Ventana()->findChild<QLabel*>("lblDireccion")->text(), "Bearing");
  OcultarVentanas(w, idiomas);
}

TEST_F(LanguagesInTheProgram, StoredLanguageComesBackAtStartAndABadValueGivesEnglish) {
  for (auto [valor, idioma] : {std::pair{"7", 7}, {"16", 1}, {"0", 1}, {"Deutsch", 1}, {"", 1}}) {
    SCOPED_TRACE(valor);
    Escribir(std::string("[Idioma]\r\nIdioma=") + valor + "\r\n");
    ASSERT_EQ(Arrancar(), 0);
    Programa& programa = *ProgramaPrueba::programa;
    EXPECT_EQ(programa.idiomas().idioma().bIdiomaActual, idioma);
    EXPECT_EQ(programa.ventana().Menu("mnuLanguage")->text().toStdString(),
              TextoDeIdioma(ControlPrincipal::mnuLanguage, idioma));
    EXPECT_EQ(programa.estacion().medidores().sTextoVolumen, kTablaMensajes[0].textos[static_cast<size_t>(idioma - 1)]);
    Cerrar();
  }
  EXPECT_TRUE(cajas.cajas.empty());
}

// The composed code reaches the code window, and Copy puts on the clipboard
// exactly what `zirko-modem code` prints for the callsign.
TEST_F(LanguagesInTheProgram, CodeWindowCopiesWhatZirkoModemPrints) {
  Escribir("[Operador]\r\nCallsign=ea4abc\r\n");
  ASSERT_EQ(Arrancar(), 0);
  Programa& programa = *ProgramaPrueba::programa;
  ASSERT_TRUE(programa.estacion().modem().ComponerCodigo());
  programa.estacion().operacion().MostrarVentanaDeMenu(ControlPrincipal::mnuPIC);
  frmCodigoPIC& codigo = programa.idiomas().codigo();
  EXPECT_TRUE(codigo.isVisible());
  codigo.cmdCopy->click();
  EXPECT_FALSE(codigo.isVisible());

  QProcess herramienta;
  herramienta.start(QString::fromLatin1(ZIRKO_MODEM_TOOL), {"code", "--call", "EA4ABC"});
  ASSERT_TRUE(herramienta.waitForFinished(10000));
  const QStringList lineas = QString::fromLatin1(herramienta.readAllStandardOutput()).split('\n');
  ASSERT_GE(lineas.size(), 2);
  EXPECT_EQ(lineas[0].size(), 239);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), lineas[0]);
  EXPECT_EQ(QString::fromStdString(codigo.lblCodigo()), lineas[1]);
  programa.ventana().hide();
}

}  // namespace
}  // namespace zirko
