// The message box with a relabelled button, the about and shortcut windows,
// the callsign-code window and the donation window, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "modem/code.h"
#include "ui/qt/about_window.h"
#include "ui/qt/code_window.h"
#include "ui/qt/donate_window.h"
#include "ui/qt/message_box_button.h"

namespace zirko {
namespace {

// Drives the windows through their real buttons and checks the effects: the answer returned, the
// boxes recorded, the programs launched, the clipboard text, the pages opened and whether the
// window is still visible. Modal boxes are answered by a callback queued before the blocking call.
// The about, code and donation windows receive their outside actions as lambdas that write to
// locals of the test, so nothing is really launched or browsed. The fixture holds no state; each
// test builds its own windows.
class SmallWindows : public ::testing::Test {};

// Sorted, so the expected lists do not depend on the order in which the box lays out its buttons.
QStringList Textos(const QMessageBox& box) {
  QStringList t;
  for (QAbstractButton* b : box.buttons()) t << b->text();
  t.sort();
  return t;
}

// Presses, once the box is up, the button reading `texto` (or closes the box
// when `texto` is empty).
void Responder(const QString& texto) {
  // The zero timer fires only once an event loop runs, which here is the one of the modal box.
  // Responder must therefore be called before each MsgBoxBoton, which blocks until the box is
  // answered, and each call answers one box.
  QTimer::singleShot(0, [texto] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    if (texto.isEmpty()) {
      box->reject();
      return;
    }
    // The text must match exactly, relabelling included. If no button matches, nothing is clicked
    // and the box stays open, so the test hangs instead of failing.
    for (QAbstractButton* b : box->buttons())
      if (b->text() == texto) b->click();
  });
}

TEST_F(SmallWindows, DownloadInPlaceOfOKAnswers1AndCancel2) {
  auto box = CrearMsgBoxBoton("A new version is available", 65, "Zirko", kIdOK, "Download");
  EXPECT_EQ(Textos(*box), (QStringList{"Cancel", "Download"}));
  EXPECT_EQ(box->icon(), QMessageBox::Information);

  Responder("Download");
  // The new label changes only what is read: the button still answers with the id it had as OK.
  EXPECT_EQ(MsgBoxBoton("A new version is available", 65, "Zirko", kIdOK, "Download"), kIdOK);
  Responder("Cancel");
  EXPECT_EQ(MsgBoxBoton("A new version is available", 65, "Zirko", kIdOK, "Download"), kIdCancel);
  Responder("");  // the close box
  EXPECT_EQ(MsgBoxBoton("A new version is available", 65, "Zirko", kIdOK, "Download"), kIdCancel);
}

TEST_F(SmallWindows, AButtonTheBoxLacksChangesNothing) {
  auto solo_ok = CrearMsgBoxBoton("x", 0, "t", kIdRetry, "Again");
  EXPECT_EQ(Textos(*solo_ok), (QStringList{"OK"}));
  Responder("OK");
  EXPECT_EQ(MsgBoxBoton("x", 0, "t", kIdRetry, "Again"), kIdOK);
  Responder("");
  // With OK as its single button, closing the box also answers kIdOK, unlike the box with Cancel
  // above.
  EXPECT_EQ(MsgBoxBoton("x", 0, "t", kIdRetry, "Again"), kIdOK);
  // Yes/No/Cancel with the second button as default, No relabelled.
  auto box = CrearMsgBoxBoton("x", 3 + 256, "t", kIdNo, "Later");
  EXPECT_EQ(box->defaultButton()->text(), "Later");
  Responder("Later");
  EXPECT_EQ(MsgBoxBoton("x", 3 + 256, "t", kIdNo, "Later"), kIdNo);
}

// Records what the about window tries to launch; resultado is the success or failure reported back
// to it.
struct Arranques {
  QStringList lanzados;
  bool resultado = true;
};

// The setting and the path list are copied into the lambdas, but cajas and a are held by address,
// so both must outlive the window built from these parts.
frmAbout::Partes PartesAbout(CajasMensajeGrabadas& cajas, Arranques& a, std::string ajuste, QStringList en_path) {
  frmAbout::Partes p;
  p.cajas = &cajas;
  p.programa_ajustes = [ajuste] { return ajuste; };
  p.buscar = [en_path](const QString& n) { return en_path.contains(n) ? "/usr/bin/" + n : QString(); };
  p.lanzar = [&a](const QString& programa) {
    a.lanzados << programa;
    return a.resultado;
  };
  return p;
}

TEST_F(SmallWindows, SystemInformationFromTheSettingThePathOrNone) {
  struct Caso {
    const char* nombre;
    std::string ajuste;
    QStringList en_path;
    bool arranca;
    QStringList lanzados;
    bool mensaje;
  };
  // In the third case the path lists kinfocenter first and hardinfo is still launched, so the
  // preference belongs to the window and not to the list. In the second, the setting wins though
  // hardinfo could be found.
  const Caso casos[] = {
      {"none anywhere", "", {}, true, {}, true},
      {"the setting first, untested", "/opt/sysinfo", {"hardinfo"}, true, {"/opt/sysinfo"}, false},
      {"hardinfo before kinfocenter", "", {"kinfocenter", "hardinfo"}, true, {"/usr/bin/hardinfo"}, false},
      {"kinfocenter alone", "", {"kinfocenter"}, true, {"/usr/bin/kinfocenter"}, false},
      {"a start that fails", "/opt/missing", {}, false, {"/opt/missing"}, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CajasMensajeGrabadas cajas;
    Arranques a;
    a.resultado = c.arranca;
    frmAbout about(PartesAbout(cajas, a, c.ajuste, c.en_path));
    about.show();
    about.cmdSysInfo->click();
    EXPECT_EQ(a.lanzados, c.lanzados);
    // Fatal on a mismatch, because the checks below index the first box.
    ASSERT_EQ(cajas.cajas.size(), c.mensaje ? 1u : 0u);
    if (c.mensaje) {
      EXPECT_EQ(cajas.cajas[0].texto, "System Information Is Unavailable At This Time");
      EXPECT_EQ(cajas.cajas[0].botones, Botones::Ok);
    }
    EXPECT_FALSE(about.isVisible());  // closed whether it started or not
  }
}

TEST_F(SmallWindows, AboutAndShortcuts) {
  CajasMensajeGrabadas cajas;
  Arranques a;
  frmAbout about(PartesAbout(cajas, a, "", {}));
  EXPECT_EQ(about.windowTitle(), "About Zirko");
  EXPECT_EQ(about.Label1->text(), "Zirko");
  EXPECT_EQ(about.Label4->text(), "QEL");
  EXPECT_EQ(about.Label4->font().family(), "Times New Roman");
  EXPECT_TRUE(about.cmdOK->isDefault());
  about.show();
  about.cmdOK->click();
  EXPECT_FALSE(about.isVisible());

  frmShortcuts atajos;
  EXPECT_EQ(std::string(kTextoAtajos), "\r\nESC: Emergency STOP\r\n\r\nF12: PTT ON/OFF\r\n");
  // The constant has CR LF line ends; the text widget gives back plain LF, hence the two expected
  // strings.
  EXPECT_EQ(atajos.txtShortcuts->toPlainText(), "\nESC: Emergency STOP\n\nF12: PTT ON/OFF\n");
  EXPECT_EQ(atajos.txtShortcuts->font().family(), "Arial");
}

TEST_F(SmallWindows, TheCodeIsCopiedAsItIsAndTheWindowOnlyHides) {
  frmCodigoPIC w;
  // Counts the requests to show the station data: still 0 after both good codes, and 1 once OK is
  // pressed on a wrong one.
  int datos = 0;
  w.MostrarDatosEstacion = [&] { ++datos; };
  EXPECT_EQ(w.windowTitle(), "PIC");
  EXPECT_EQ(w.Text1->toPlainText().split('\n').size(), 6);

  struct Caso {
    Composicion c;
    size_t chips;
    const char* fin;
  };
  for (const Caso& k : {Caso{ComponerCodigo("EA4ABC"), 239, "' (239 bits)"},
                        Caso{ComponerCodigoCB("14AT123"), 267, "' (267 bits)"}}) {
    SCOPED_TRACE(k.c.lblCodigo);
    ASSERT_TRUE(k.c.ok);
    w.MostrarCodigo(k.c.txtCodigo, k.c.lblCodigo);
    w.show();
    // The code text has one character per bit, so its length equals the count in the label: 239
    // for EA4ABC, 267 for 14AT123.
    EXPECT_EQ(w.txtCodigo().size(), k.chips);
    EXPECT_TRUE(w.lblCodigo().ends_with(k.fin));
    w.cmdCopy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), k.c.txtCodigo);
    EXPECT_FALSE(w.isVisible());
    w.show();  // shown again: the same code
    EXPECT_EQ(w.txtCodigo(), k.c.txtCodigo);
    w.cmdOK->click();
    EXPECT_FALSE(w.isVisible());
  }
  EXPECT_EQ(datos, 0);

  const Composicion mala = ComponerCodigo("??");
  ASSERT_FALSE(mala.ok);
  w.MostrarCodigo(mala.txtCodigo, mala.lblCodigo);
  EXPECT_EQ(w.lblCodigo(), "Callsign wrong");
  w.show();
  w.cmdOK->click();
  EXPECT_EQ(datos, 1);
  w.show();
  w.cmdCopy->click();
  // Copying after a failed composition replaces the previous code on the clipboard with empty
  // text, and unlike OK it does not ask for the station data.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
  EXPECT_EQ(datos, 1);
}

TEST_F(SmallWindows, DonationOpensThePageOfTheSetting) {
  std::string pagina = "https://donate.invalid/zirko";
  std::vector<std::string> abiertas;
  // The page is read through a reference at each click, so clearing the variable below affects the
  // window already built.
  frmDonar w({[&] { return pagina; }, [&](const std::string& u) { abiertas.push_back(u); }});
  w.Command1->click();
  w.Image64_Click();
  EXPECT_EQ(abiertas, (std::vector<std::string>{pagina, pagina}));
  pagina.clear();  // no page set: nothing opens
  w.Command1->click();
  EXPECT_EQ(abiertas.size(), 2u);
  w.show();
  w.cmdOK->click();
  EXPECT_FALSE(w.isVisible());
}

}  // namespace
}  // namespace zirko
