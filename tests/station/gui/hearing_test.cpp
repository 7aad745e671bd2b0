// What the station hears, on the real window offscreen: the other station's
// box with Debian's cty.dat, the flags and a fixture log; the spot panes and
// cluster rows under the mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QTextBlock>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "modem/qt/audio_memory.h"
#include "station/qt/program.h"
#include "station/qt/cluster_rows.h"
#include "tests/station/support/fakes.h"
#include "tests/station/support/program_support.h"
#include "tests/support/program_builder.h"

namespace zirko {
namespace {

namespace fs = std::filesystem;

// Records in its own members instead of a shared list: how often the rig window was asked for, and
// each frequency in the order it was set.
class RigVentanaGrabado : public NullRig {
 public:
  void MostrarVentana() override { ++ventanas; }
  void EstablecerFrecuencia(int32_t hz) override { sintonias.push_back(hz); }
  int ventanas = 0;
  std::vector<int32_t> sintonias;
};

class Hearing : public ::testing::Test, protected prueba::ProgramaPrueba {
 protected:
  Hearing() : ProgramaPrueba("zirko-hearing") {}
  // The country file, the flags and the rig must be in place before Arrancar, which starts the
  // program on them.
  void SetUp() override {
    // Without overwrite_existing, fs::copy fails on a file that is already in the folder.
    constexpr auto over = fs::copy_options::overwrite_existing | fs::copy_options::recursive;
    fs::copy("/usr/share/hamradio-files/cty.dat", dir / "cty.dat", over);
    fs::copy(fs::path(ZIRKO_SOURCE_DIR) / "data" / "Flags", dir / "Flags", over);
    // The third field is the day of the week: this is Wednesday 16 December 2026, 21:04, the same
    // day that PonerHoy gives the log below.
    hora.t = {2026, 12, 3, 16, 21, 4, 0, 0};
    p.rig = &rig;
    ASSERT_EQ(Arrancar(), 0);
  }
  void TearDown() override { Cerrar(); }

  // The cast is not checked at run time, so W must be the control's real class or a base of it.
  template <typename W>
  W* Control(ControlPrincipal control) {
    return static_cast<W*>(programa->ventana().Control(control));
  }
  // Types the text into txtDestination one key at a time.
  void Teclear(const QString& texto) {
    // Each insert changes the text and so triggers the box's handlers, which see every partial
    // callsign as they would with a real keyboard.
    auto* d = Control<QLineEdit>(ControlPrincipal::txtDestination);
    for (QChar c : texto) d->insert(QString(c));
  }
  // Both events are delivered directly, and their handlers have run by the time this returns. The
  // release names the left button as its cause but lists no button as still held.
  void Clic(QWidget* w, QPoint p) {
    QMouseEvent pulsar(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &pulsar);
    QMouseEvent soltar(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &soltar);
  }
  // Packs the colour with red in the lowest byte: pure red gives 255, black 0 and pure blue
  // 16711680.
  int32_t ColorPais() {
    QColor c = Control<QLabel>(ControlPrincipal::lblPais)->palette().color(QPalette::WindowText);
    return c.red() + 256 * c.green() + 65536 * c.blue();
  }

  RigVentanaGrabado rig;
};

TEST_F(Hearing, TypedCallsignShowsCountryFlagLogStateAndUnderline) {
  programa->ventana().EscribirDial("7038.0");
  auto* destino = Control<QLineEdit>(ControlPrincipal::txtDestination);
  Teclear("dl1abc");
  EXPECT_EQ(destino->text(), "DL1ABC");
  // The text was turned to capitals while it was typed; the cursor must still stand after the
  // sixth character, or the next key would land in the wrong place.
  EXPECT_EQ(destino->cursorPosition(), 6);
  EXPECT_EQ(Control<QLabel>(ControlPrincipal::lblPais)->text(), "Fed. Rep. of Germany (EU)");
  EXPECT_EQ(ColorPais(), 255);  // the log is empty
  EXPECT_FALSE(Control<QLabel>(ControlPrincipal::imgBandera)->pixmap().isNull());
  EXPECT_FALSE(Control<QWidget>(ControlPrincipal::imgQRZ)->isHidden());
  EXPECT_FALSE(destino->font().underline());

  // A log with DL1ABC on 40 m two weeks ago.
  const std::string adi = (dir / "log.adi").string();
  // Each number is the length of its value: "Fed. Rep. of Germany" has 20 characters. A wrong
  // count would make the reader cut the field or run past it.
  std::ofstream(adi) << "<EOH>\n<CALL:6>DL1ABC <BAND:3>40M <QSO_DATE:8>20261202 <COUNTRY:20>Fed. Rep. of Germany <EOR>\n";
  LogADIF& log = programa->escucha().log();
  // Fixes the log's idea of today, so the contact of 2 December is 14 days old whenever the test
  // runs.
  log.PonerHoy([] { return std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{12}, std::chrono::day{16}}; });
  log.CargarLogADIF(adi);
  // Empties the box, so that typing the same callsign again looks it up in the log just loaded.
  programa->escucha().otra_estacion().logica().txtDestination_Click();
  EXPECT_EQ(destino->text(), "");
  EXPECT_EQ(Control<QLabel>(ControlPrincipal::lblPais)->text(), "");
  EXPECT_TRUE(Control<QLabel>(ControlPrincipal::imgBandera)->pixmap().isNull());
  Teclear("dl1abc");
  EXPECT_EQ(ColorPais(), 0);
  EXPECT_TRUE(destino->font().underline());
  // Another band: the country stays black, the underline goes.
  programa->ventana().EscribirDial("14065.0");
  // The callsign in the box has not changed, so the handler is called by hand to judge it again on
  // the new band.
  programa->escucha().otra_estacion().logica().txtDestination_Change();
  EXPECT_FALSE(destino->font().underline());

  // A country whose flag the set lacks keeps its name without a picture.
  programa->escucha().otra_estacion().logica().txtDestination_Click();
  Teclear("1A0KM");
  EXPECT_EQ(Control<QLabel>(ControlPrincipal::lblPais)->text(), "Sov Mil Order of Malta (EU)");
  EXPECT_TRUE(Control<QLabel>(ControlPrincipal::imgBandera)->pixmap().isNull());
}

TEST_F(Hearing, PanesInsertOnTopKeepTheNewestLinesCopyClearAndPick) {
  PanelesSpots& s = programa->ventana().spots();
  s.cmdClearRecibidos_Click();
  EXPECT_EQ(s.LineasMaximas(), 5000);
  s.SetLineasMaximas(50);
  for (int i = 1; i <= 53; ++i) s.InsertarLinea(0, "line " + std::to_string(i) + "\r\n", 0);
  QTextDocument* d = s.rtfRecibidosSpots->document();
  EXPECT_EQ(d->blockCount(), 51);  // the 50 lines and the empty one after the last break
  EXPECT_EQ(d->firstBlock().text(), "line 53");
  EXPECT_EQ(d->findBlockByNumber(49).text(), "line 4");

  s.cmdClearInternet_Click();
  // The colour has red in its lowest byte, so 0xFF0000 is blue, as the check below expects.
  s.InsertarLinea(1, "21:04   7038 DL1ABC de EA1AAA Zk2  -21 dB in Madrid\r\n", 0xFF0000);
  QTextCursor c(s.rtfInternetSpots->document());
  // A cursor reports the format of the character before it; position 1 reads the first one of the
  // line.
  c.setPosition(1);
  EXPECT_EQ(c.charFormat().foreground().color(), QColor(0, 0, 255));
  s.cmdCopyInternet_Click();
  EXPECT_EQ(QApplication::clipboard()->text(), s.rtfInternetSpots->toPlainText());
  s.cmdClearInternet_Click();
  // Copying an empty pane must also replace what the earlier copy left on the clipboard.
  s.cmdCopyInternet_Click();
  EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());

  // A click on the callsign of a received line makes it the other station.
  s.cmdClearRecibidos_Click();
  s.InsertarLinea(0, "21:04   7038 G4XYZ Zk2 -21 dB\r\n", 255);
  programa->ventana().show();
  s.rtfRecibidosSpots->resize(280, 200);
  QTextCursor en(s.rtfRecibidosSpots->document());
  // The callsign takes up characters 13 to 17 of the line, so position 15 lies inside it, between
  // "4" and "X".
  en.setPosition(15);
  s.rtfRecibidosSpots->setTextCursor(en);
  const QRect r = s.rtfRecibidosSpots->cursorRect();
  // cursorRect is given in the viewport's coordinates, so the click goes to the viewport and not
  // to the text box around it.
  Clic(s.rtfRecibidosSpots->viewport(), r.center() + QPoint(1, 0));
  EXPECT_EQ(Control<QLineEdit>(ControlPrincipal::txtDestination)->text(), "G4XYZ");
  EXPECT_EQ(s.rtfRecibidosSpots->textCursor().selectedText(), "G4XYZ");
}

TEST_F(Hearing, ClusterRowsPickClearAndTune) {
  FilasCluster& f = programa->escucha().filas();
  f.MostrarFila(0, "2104", "7039.6", "EA4ABC: cq de EA4ABC", "EA4ABC");
  f.MostrarFila(1, "2105", "14066", "SWL-G4XYZ heard DL1ABC", "G4XYZ", "DL1ABC");
  EXPECT_FALSE(f.filas[0].pctBorrarMensaje->isHidden());
  QTextCursor c(f.filas[0].rtfClusterComentario->document());
  c.setPosition(2);
  f.filas[0].rtfClusterComentario->setTextCursor(c);
  // The handler takes the word at the text cursor, which was put inside "EA4ABC" just before; no
  // mouse event is needed.
  f.rtfClusterComentario_MouseUp(0);
  EXPECT_EQ(Control<QLineEdit>(ControlPrincipal::txtDestination)->text(), "EA4ABC");
  c = QTextCursor(f.filas[1].rtfClusterComentario->document());
  // Position 3 lies in the "SWL-" prefix, yet the pick must give G4XYZ without it.
  c.setPosition(3);
  f.filas[1].rtfClusterComentario->setTextCursor(c);
  f.rtfClusterComentario_MouseUp(1);
  EXPECT_EQ(Control<QLineEdit>(ControlPrincipal::txtDestination)->text(), "G4XYZ");

  f.pctBorrarMensaje_Click(0);
  for (QWidget* w : std::initializer_list<QWidget*>{f.filas[0].txtClusterFrecuencia, f.filas[0].rtfClusterComentario,
                                                   f.filas[0].txtClusterHora, f.filas[0].pctClusterLink,
                                                   f.filas[0].pctBorrarMensaje})
    EXPECT_TRUE(w->isHidden());
  // Clearing a row hides its controls but leaves their text, so a hidden row still holds its old
  // frequency.
  EXPECT_EQ(f.filas[0].txtClusterFrecuencia->text(), "7039.6");

  // A reference, so it also shows what the later clicks add.
  const std::vector<int32_t>& sintonias = rig.sintonias;
  f.txtClusterFrecuencia_Click(1);
  // The row holds kHz and the rig takes Hz: 14066 becomes 14066000, while the dial shows it with
  // one decimal.
  EXPECT_EQ(sintonias, std::vector<int32_t>{14066000});
  EXPECT_EQ(programa->ventana().TextoDial(), "14066.0");
  f.txtClusterFrecuencia_Click(1);  // the dial is there already
  EXPECT_EQ(sintonias.size(), 1u);
}

TEST_F(Hearing, CATBoxOpensTheRigWindow) {
  QWidget* cat = programa->ventana().Control(ControlPrincipal::txtCAT);
  Clic(cat, QPoint(5, 5));
  // One press and release must open the window once, not once for each event.
  EXPECT_EQ(rig.ventanas, 1);
}

}  // namespace
}  // namespace zirko
