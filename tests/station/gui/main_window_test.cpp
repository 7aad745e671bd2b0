// The main window offscreen: its size, the layout's anchors on the real
// widgets for both sizes, and a start of the whole station on it.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QMenuBar>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/message_box.h"
#include "rig/rig.h"
#include "station/qt/main_window.h"
#include "station/qt/secondary_windows.h"
#include "station/station.h"
#include "tests/modem/support/fakes.h"
#include "tests/station/support/fakes.h"
#include "tests/station/gui/app_support.h"
#include "tests/support/station_builder.h"

namespace zirko {
namespace {

// The fixture holds nothing: each test builds its own MainWindow, so a size, switch or text set in
// one test does not reach the next.
class WindowGui : public ::testing::Test {};

using C = ControlPrincipal;

// The rectangle is relative to the control's parent, not to the screen. A missing control fails
// the test by name and yields an empty QRect, so the remaining checks still run instead of
// dereferencing null.
QRect Geometria(const MainWindow& w, C control) {
  QWidget* c = w.Control(control);
  EXPECT_NE(c, nullptr) << NombreControl(control);
  return c ? c->geometry() : QRect();
}

// Size 2 moves the lower controls up by 60 pixels and gives that height to the waterfall, whose
// bottom edge stays put: 580 + 101 and 520 + 161 are both 681.
TEST_F(WindowGui, OuterSizeAndAnchorsForBothSizes) {
  MainWindow w;
  w.show();
  // One window goes through both sizes in turn, so size 2 is laid out over the result of size 1,
  // not from a fresh window.
  for (int tam : {1, 2}) {
    SCOPED_TRACE(tam);
    w.mnuResolucion_Click(tam);
    EXPECT_EQ(w.frameGeometry().size(), QSize(1022, 766));
    EXPECT_TRUE(w.Menu("mnuResolucion(" + std::to_string(tam) + ")")->isChecked());
    // The top of the meter row, from which the neighbouring controls are measured. In size 1 txtVU
    // must start at 480 + 75 = 555 and txtDestination at 480 + 10 + 53 = 543.
    const int vu = tam == 1 ? 480 : 420;
    EXPECT_EQ(Geometria(w, C::pctVumetro), QRect(4, vu, 147, 75));
    EXPECT_EQ(Geometria(w, C::pctCPU).topLeft(), QPoint(159, vu));
    EXPECT_EQ(Geometria(w, C::txtVU).top(), vu + 75);
    EXPECT_EQ(Geometria(w, C::txtTransmitting).topLeft(), QPoint(394, tam == 1 ? 340 : 280));
    EXPECT_EQ(Geometria(w, C::txtPosicionCursor).top(), tam == 1 ? 588 : 528);
    EXPECT_EQ(Geometria(w, C::pctWaterfall).top(), tam == 1 ? 580 : 520);
    EXPECT_EQ(Geometria(w, C::pctWaterfall).height(), tam == 1 ? 101 : 161);
    EXPECT_EQ(Geometria(w, C::pctWaterfall).width(), 1001);
    EXPECT_EQ(Geometria(w, C::cmdTX_RX).topLeft(), QPoint(944, tam == 1 ? 520 : 460));
    // The spot boxes lose the same 60 pixels, from 400 to 340.
    for (C p : {C::rtfRecibidosSpots, C::rtfInternetSpots})
      EXPECT_EQ(Geometria(w, p).height(), tam == 1 ? 400 : 340) << NombreControl(p);
    EXPECT_EQ(Geometria(w, C::rtfInternetSpots).left(), 295);
    EXPECT_EQ(Geometria(w, C::rtfInternetSpots).width(), 714);
    EXPECT_EQ(Geometria(w, C::rtfRecibidosSpots).width(), 280);
    EXPECT_EQ(Geometria(w, C::rtfRecibidosSpotsQSO), Geometria(w, C::rtfRecibidosSpots));
    EXPECT_EQ(Geometria(w, C::vsbPotencia).topLeft(), QPoint(350, vu + 10));
    // QRect::right() is left + width - 1, so the + 1 gives the first column past the slider and
    // the 4 is the gap before the frame.
    EXPECT_EQ(Geometria(w, C::fraTuner).left(), Geometria(w, C::vsbPotencia).right() + 1 + 4);
    EXPECT_EQ(Geometria(w, C::FraBeacon).top(), vu + 10);
    EXPECT_EQ(Geometria(w, C::txtDestination).top(), vu + 10 + 53);
    EXPECT_EQ(Geometria(w, C::txtFrecuencia).left(), 788);
    EXPECT_EQ(Geometria(w, C::txtCAT).topLeft(), QPoint(862, 42));
    EXPECT_EQ(Geometria(w, C::txtMute).topLeft(), QPoint(60, vu + 22));
    // Only the corner is compared: the two sliders share a place, but their sizes are not required
    // to match.
    EXPECT_EQ(Geometria(w, C::vsbAFTenTec).topLeft(), Geometria(w, C::vsbAF).topLeft());
    EXPECT_EQ(Geometria(w, C::rtfClusterComentario).width(), 816);
    EXPECT_EQ(Geometria(w, C::rtfClusterComentario2).width(), 618);
    // The waterfall's top lies iOffsetWaterfallY - 50 below the client area's top.
    EXPECT_EQ(w.disposicion().iOffsetWaterfallY, Geometria(w, C::pctWaterfall).top() + 50);
  }
  // A minimised window is restored by the next pass.
  w.showMinimized();
  w.AjustarResolucion();
  EXPECT_FALSE(w.windowState() & Qt::WindowMinimized);
}

// Every control id names a widget or menu item of the window. (The other
// windows come from their subsystems: tests/station/gui/menu_windows_test.cpp.)
TEST_F(WindowGui, EveryControlIdNamesAControlOfTheWindow) {
  MainWindow w;
  // The loop takes the ids as contiguous, ending at cmdADIF. An id placed after it in the enum
  // would go unchecked.
  for (int c = 0; c <= static_cast<int>(C::cmdADIF); ++c) {
    const auto control = static_cast<C>(c);
    // These two ids are menu lists, looked up through their item 1; the other ids use index 0.
    const bool lista = control == C::mnuFrequenciesList || control == C::mnuListaUsuarios;
    const IdControl id{control, lista ? 1 : 0};
    EXPECT_TRUE(w.Control(id) || w.Menu(id)) << NombreControl(id);
  }
}

// Columns of a grabbed box that hold dark ink, away from its frame:
// first and last, or (-1, -1) when none.
std::pair<int, int> Tinta(const QImage& img) {
  // With no ink both ends stay at -1, which the caller's izq >= 4 check rejects.
  int izq = -1, der = -1;
  for (int x = 2; x < img.width() - 2; ++x)
    for (int y = 3; y < img.height() - 3; ++y)
      if (qGray(img.pixel(x, y)) < 160) {
        // The first inked column fixes izq, while each later one moves der. Ink in columns 10, 11
        // and 40 gives (10, 40), so gaps between digits do not matter.
        if (izq < 0) izq = x;
        der = x;
        // One dark pixel is enough to count the column.
        break;
      }
  return {izq, der};
}

TEST_F(WindowGui, EveryDialTextFitsWholeInTheDialInBothSizes) {
  MainWindow w;
  w.show();
  auto* dial = static_cast<QLineEdit*>(w.Control(C::txtFrecuencia));
  for (int tam : {1, 2}) {
    w.mnuResolucion_Click(tam);
    for (const char* texto : {"0.0", "136.0", "7038.0", "50700.0", "144180.0", "432090.0", "1296000.0",
                              "9999999.0", "-999999.0"}) {
      SCOPED_TRACE(std::to_string(tam) + " " + texto);
      dial->setText(texto);
      const QImage img = dial->grab().toImage();
      const auto [izq, der] = Tinta(img);
      // The whole text is drawn: its ink is as wide as the text's own...
      const int ancho = QFontMetrics(dial->font()).tightBoundingRect(texto).width();
      // Both end columns count, hence the + 1: ink from 10 to 60 is 51 wide. The 3 pixels of slack
      // allow for faint edges that Tinta does not take as ink.
      EXPECT_GE(der - izq + 1, ancho - 3) << "from " << izq << " to " << der;
      // ...and stays clear of the box's border.
      EXPECT_GE(izq, 4);
      // The mirror of the left limit: four columns stay free on each side, as the last column is
      // width - 1.
      EXPECT_LE(der, img.width() - 5);
    }
  }
}

TEST_F(WindowGui, AnEmptyCursorBoxDrawsNothingOverTheWaterfall) {
  MainWindow w;
  w.show();
  // With an all-white source, a grey below 255 at the sampled point must come from the box.
  QImage blanca(1001, 161, QImage::Format_RGB32);
  blanca.fill(Qt::white);
  w.waterfall().SetFuente(&blanca);
  QWidget* caja = w.Control(C::txtPosicionCursor);
  // The box has to be visible while empty; were it hidden, the white pixel would prove nothing
  // about how it draws.
  ASSERT_TRUE(caja->isVisible());
  auto centro = [&] {
    // The whole window is grabbed, not the box alone, so the pixel includes what lies beneath it.
    // The box's centre is therefore mapped to window coordinates.
    const QImage img = w.grab().toImage();
    const QPoint c = caja->mapTo(&w, caja->rect().center());
    return qGray(img.pixel(c.x(), c.y() + 1));
  };
  w.TextoPosicionCursor("");
  EXPECT_EQ(centro(), 255) << "the waterfall shows through";
  w.TextoPosicionCursor("Freq: 1500 Hz");
  EXPECT_LT(centro(), 255) << "a box with text has its own background";
  // Emptying the box again checks that the earlier text and background are cleared.
  w.TextoPosicionCursor("");
  EXPECT_EQ(centro(), 255);
  // blanca is declared after w and is destroyed before it, so the source is detached while the
  // image still exists.
  w.waterfall().SetFuente(nullptr);
}

// A country name comes from a data file: markup in it is shown, not obeyed.
TEST_F(WindowGui, CountryNameIsPlainText) {
  MainWindow w;
  w.show();
  auto* pais = static_cast<QLabel*>(w.Control(C::lblPais));
  pais->setText("<font color=#00ff00>Atlantis</font>");
  // The label grows to its text first, so the grab is not cut short.
  pais->adjustSize();
  const QImage img = pais->grab().toImage();
  int verdes = 0, tinta = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      if (c.green() > 180 && c.red() < 100 && c.blue() < 100) ++verdes;
      // The corner pixel serves as background. Without this count, a label that drew nothing would
      // pass the check for no green.
      if (c != img.pixelColor(0, 0)) ++tinta;
    }
  EXPECT_EQ(verdes, 0);
  EXPECT_GT(tinta, 0);
  EXPECT_GE(pais->sizeHint().width(), QFontMetrics(pais->font()).horizontalAdvance(pais->text()) - 2)
      << "the tags are part of the shown text";
}

TEST_F(WindowGui, MenusInTheirOrderAndTheSwitches) {
  MainWindow w;
  std::vector<std::string> barra;
  for (QAction* a : w.menuBar()->actions()) barra.push_back(a->objectName().toStdString());
  EXPECT_EQ(barra, (std::vector<std::string>{"mnuConfigure", "mnuBeacon", "mnuFrequencies", "mnuPIC", "mnuTV",
                                             "mnuSkeds", "mnuQSO", "mnuVoacap", "mnuUsuario", "mnuHelp",
                                             "mnuDonate"}));
  EXPECT_EQ(w.Menu({ControlPrincipal::mnuFrequenciesList, 19})->text().toStdString(),
            "432.090 MHz USB Zk1 (432091.2-432091.6) Zk05 (432091.6-432092.0)");
  EXPECT_EQ(w.Menu("mnuTipoIdioma(9)")->text().toStdString(), "Česky ");
  // A name with no menu item gives null.
  EXPECT_EQ(w.Menu("mnuHelpA(5)"), nullptr);
  for (C s : {C::fraTuner, C::fraTune, C::fraAlarma, C::fraModo, C::fraWaterFall, C::FraBeacon}) {
    EXPECT_FALSE(w.interruptor(s).On()) << NombreControl(s);
    w.interruptor(s).Poner(true);
    EXPECT_TRUE(w.interruptor(s).On()) << NombreControl(s);
  }
  // Both are read with the six switches left on by the loop above.
  EXPECT_TRUE(w.ModoCortoVisible());
  EXPECT_TRUE(w.BeaconON());
}

TEST_F(WindowGui, TheStationStartsOnTheWindowAndCloses) {
  const prueba::CarpetaDatosPrueba datos("zirko-gui");
  prueba::Traza t;
  RelojFalso reloj;
  NullAjustes ajustes;
  prueba::ModemFalso audio(t);
  prueba::HoraFalsa hora;
  // 5 March 2027, 09:07: the clock digits and the date headings checked below come from this
  // value.
  hora.t = {2027, 3, 5, 5, 9, 7, 0, 0};
  MainWindow w;
  // -1 marks that AlTerminar has not run, so the final 0 can only come from the callback.
  int fin = -1;
  w.AlTerminar = [&](int e) { fin = e; };
  ajustes.SetPantalla(&w);
  Estacion::Servicios s;
  s.ventana = &w, s.ajustes = &ajustes, s.audio = &audio, s.hora = &hora;
  RutasDatos rutas;
  rutas.entorno = datos.string();
  prueba::ConstructorEstacion constructor;
  // The station is declared after the window and the services lent to it by pointer, so it is
  // destroyed before them.
  std::unique_ptr<Estacion> estacion = constructor.Construir(reloj, s, rutas);
  Estacion& e = *estacion;
  // The window is given its station before Main() runs the start.
  w.SetEstacion(&e);
  ASSERT_EQ(e.Main(), 0);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.windowTitle().toStdString(), "Zirko v1.4.7");
  EXPECT_EQ(w.TextoDial(), "136.0");
  EXPECT_TRUE(w.Menu({ControlPrincipal::mnuListaUsuarios, 1})->isChecked());
  EXPECT_FALSE(w.Menu(ControlPrincipal::mnuTV)->isEnabled());
  // A station without the program's subsystems has none of their windows.
  EXPECT_EQ(w.ventanas()[VentanaPrograma::frmQSO], nullptr);
  EXPECT_EQ(w.reloj().Digitos(), (std::array<int, 4>{0, 9, 0, 7}));
  EXPECT_TRUE(w.spots().rtfRecibidosSpots->toPlainText().startsWith("    ***********  05/03/2027  ***********  "));
  EXPECT_TRUE(w.spots().rtfInternetSpots->toPlainText().startsWith(QString(53, ' ') + "***********  05/03/2027"));
  EXPECT_EQ(static_cast<QLabel*>(w.Control(C::lblModoBeacon))->text().toStdString(), "Zk8");
  EXPECT_EQ(static_cast<QLabel*>(w.Control(C::lblModoQSO))->text().toStdString(), "Zk32");
  // The level meter follows the peak.
  audio.pico = 32767;
  // Time passes only when the test advances the fake clock. The peak of 32767 is the 16-bit
  // maximum, full scale, and so reads 0 dB.
  reloj.Avanzar(128);
  EXPECT_EQ(static_cast<QLineEdit*>(w.Control(C::txtVU))->text().toStdString(), "Volume: 0 dB");
  EXPECT_GT(w.medidor(kMedidorVU).UltimaAguja().x, 130);
  // A typed dial text runs the hook.
  w.EscribirDial("14066.5");
  // The dial text is in kHz and the stored value in Hz: 14066.5 x 1000 = 14066500.
  EXPECT_EQ(e.modem().PendingSubmode(), 14066500);
  // Closing runs the unload and ends the program.
  w.close();
  // The fake clock has to run on after close() before the exit code is read.
  reloj.Avanzar(2000);
  EXPECT_EQ(fin, 0);
}

}  // namespace
}  // namespace zirko
