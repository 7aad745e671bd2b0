// What the whole-program tests share: the parts given to the program, display
// settings that leave it on a dial with the short sub-mode, running the fake
// clock until something shows, and the end.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextEdit>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "station/qt/program.h"
#include "tests/station/support/fakes.h"
#include "tests/station/gui/app_support.h"
#include "tests/support/temp_folder.h"

namespace zirko::prueba {

// The clock, message boxes, input, CPU reader and hour every test gives the
// program; the rest is the test's to fill.
inline Programa::Partes PartesPrueba(TimerDriver& reloj, MessageBoxes& cajas, EntradaAudio& entrada, LectorCPU& cpu,
                                     const FuenteHora& hora) {
  Programa::Partes p;
  p.reloj = &reloj;
  p.cajas = &cajas;
  p.entrada = &entrada;
  p.cpu = &cpu;
  p.hora = &hora;
  return p;
}

// Display settings of a station left on `frecuencia` kHz with the short
// sub-mode; with `waterfall` the waterfall is switched on too.
class AjustesSubmodoCortoFalsos : public NullAjustes {
 public:
  AjustesSubmodoCortoFalsos(std::string frecuencia, bool waterfall)
      : frecuencia_(std::move(frecuencia)), waterfall_(waterfall) {}
  MainWindow* ventana = nullptr;  // set once the program is built
  void LeerPantalla() override {
    ventana->EscribirDial("136.0");
    ventana->mnuResolucion_Click(1);
    ventana->interruptor(ControlPrincipal::fraModo).Poner(true);
    if (waterfall_) ventana->imgOFFWaterFall_Click();
  }
  std::string UltimaFrecuencia() const override { return frecuencia_; }

 private:
  std::string frecuencia_;
  bool waterfall_;
};

// Runs the fake clock 10 ms at a time, with the Qt events, until `hecho` or
// `pasos` steps.
template <typename F>
void AvanzarHasta(RelojFalso& reloj, F hecho, int pasos = 3000) {
  for (int i = 0; i < pasos && !hecho(); ++i) {
    reloj.Avanzar(10);
    QCoreApplication::processEvents();
  }
}

// The first line of a spots pane that `linea` matches; invalid when none.
inline QTextBlock LineaDelPanel(const QTextEdit* panel, const QRegularExpression& linea) {
  for (QTextBlock bl = panel->document()->firstBlock(); bl.isValid(); bl = bl.next())
    if (linea.match(bl.text()).hasMatch()) return bl;
  return QTextBlock();
}

// Closes the main window and runs the clock until the program has ended
// (`fin` set by AlTerminar) or 3 s have passed.
inline void CerrarPrograma(Programa& programa, RelojFalso& reloj, const int& fin) {
  programa.ventana().close();
  for (int i = 0; i < 300 && fin < 0; ++i) reloj.Avanzar(10);
}

}  // namespace zirko::prueba
