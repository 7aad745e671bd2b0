// frmAlarma offscreen: its controls run the alarm logic's handlers, the
// output choice shows and hides its controls, the speaker icons sound their
// sequences, and closing without OK drops the changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "platform/message_box.h"
#include "tests/ui/support/fakes.h"
#include "ui/qt/alarms_program.h"

namespace zirko {
namespace {

TEST(AlarmWindow, ControlsRunTheirHandlersAndClosingDropsTheChanges) {
  RelojFalso reloj;
  CajasMensajeGrabadas cajas;
  prueba::ReproductorGrabado reproductor;
  // No settings are given, so the window starts from the same defaults as an empty section.
  AlarmasDelPrograma a({&reloj, &cajas, nullptr, nullptr, &reproductor});
  Alarmas& l = a.logica();
  frmAlarma& w = a.ventana();
  l.Mostrar();
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.chkClusterSpot->isChecked());
  EXPECT_FALSE(w.chkCallsign->isChecked());
  EXPECT_TRUE(w.optSpeaker->isChecked());
  EXPECT_EQ(w.optSpeaker->text(), "PC Speaker");
  EXPECT_TRUE(w.optSpeaker->isEnabled());
  EXPECT_EQ(w.txtDeviceOutput->text(), "PC Speaker");
  // isHidden() looks at the control's own hide flag, while isVisible() would also depend on its
  // parents.
  EXPECT_TRUE(w.cmdPathAlarma->isHidden());
  EXPECT_TRUE(w.txtArchivoSonido->isHidden());
  EXPECT_FALSE(w.imgAltavozAlarma->isHidden());

  // click() emits the button's signals as a user's click does, so the handler runs and the other
  // radio button is released without help from the test.
  w.optArchivoSonido->click();
  EXPECT_TRUE(w.optArchivoSonido->isChecked());
  EXPECT_FALSE(w.optSpeaker->isChecked());
  EXPECT_EQ(w.txtDeviceOutput->text(), "default");
  EXPECT_FALSE(w.cmdPathAlarma->isHidden());
  EXPECT_TRUE(w.imgAltavozAlarma->isHidden());
  w.optArchivoSonido->click();  // the chosen option stays chosen
  EXPECT_TRUE(w.optArchivoSonido->isChecked());

  w.imgAltavozCallsign->click();
  w.imgAltavozDXCC->click();
  w.imgAltavozCluster->click();
  // The icons sound their tones even though the file option is chosen.
  ASSERT_EQ(reproductor.tonos.size(), 3u);
  EXPECT_EQ(reproductor.tonos[0], TonosDe(SonidoAlarma::Callsign));
  EXPECT_EQ(reproductor.tonos[1], TonosDe(SonidoAlarma::DXCC));
  EXPECT_EQ(reproductor.tonos[2], TonosDe(SonidoAlarma::ClusterSpot));

  w.chkCallsign->click();
  EXPECT_TRUE(l.chkCallsign());
  // Closing unloads the logic, so the tick just set is lost instead of saved.
  w.close();
  EXPECT_FALSE(l.Cargada());
  EXPECT_FALSE(l.chkCallsign()) << "the next reference reads the settings again";
  // The reference above has loaded the settings again, which also puts the output choice back to
  // the speaker.
  EXPECT_TRUE(w.optSpeaker->isChecked());
  EXPECT_TRUE(cajas.cajas.empty());
}

}  // namespace
}  // namespace zirko
