/*
 * Turns a style word into a message box with one relabelled button, and Qt's answer back into a
 * button identifier. MsgBoxBoton runs the whole path: build, place over the owner, wait,
 * translate. kBotones serves both the relabelling and the translation.
 */
#include "ui/qt/message_box_button.h"

#include <QAbstractButton>
#include <QPushButton>
#include <array>
#include <vector>

#include "platform/qt/message_boxes.h"
#include "platform/qt/title_width.h"
#include "platform/qt/window_front.h"

namespace zirko {

namespace {

struct BotonEstandar {
  QMessageBox::StandardButton boton;
  int32_t id;
};
// Needs an entry for each button Conjunto can return, or that button could not be relabelled or
// matched to its answer. The order also decides the last fallback in IdRespuesta.
constexpr std::array<BotonEstandar, 7> kBotones = {{{QMessageBox::Ok, kIdOK},
                                                    {QMessageBox::Cancel, kIdCancel},
                                                    {QMessageBox::Abort, kIdAbort},
                                                    {QMessageBox::Retry, kIdRetry},
                                                    {QMessageBox::Ignore, kIdIgnore},
                                                    {QMessageBox::Yes, kIdYes},
                                                    {QMessageBox::No, kIdNo}}};

// The buttons of a style's set, in the order the box shows them.
std::vector<QMessageBox::StandardButton> Conjunto(int32_t estilo) {
  // Style 292 (256 + 32 + 4) gives 4 here, the Yes/No set. The values 6 and 7 fall to OK alone.
  switch (estilo & 7) {
    case 1: return {QMessageBox::Ok, QMessageBox::Cancel};
    case 2: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case 3: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case 4: return {QMessageBox::Yes, QMessageBox::No};
    case 5: return {QMessageBox::Retry, QMessageBox::Cancel};
    default: return {QMessageBox::Ok};
  }
}

QMessageBox::Icon IconoDe(int32_t estilo) {
  // The field is compared whole because 48 contains the bits of both 16 and 32. Style 292 gives
  // 32, the question icon.
  switch (estilo & 0x70) {
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    case 64: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

}  // namespace

std::unique_ptr<QMessageBox> CrearMsgBoxBoton(const std::string& prompt, int32_t estilo, const std::string& titulo,
                                              int32_t id_boton, const std::string& texto) {
  auto box = std::make_unique<QMessageBox>(IconoDe(estilo), QString::fromStdString(titulo),
                                           QString::fromStdString(prompt), QMessageBox::NoButton);
  const auto conjunto = Conjunto(estilo);
  // Style 292 gives 1, so the second button, No, is the default. A position beyond the set matches
  // no button, and no default is set here.
  const size_t defecto = static_cast<size_t>((estilo >> 8) & 3);  // 0, 256, 512: first, second, third
  for (size_t i = 0; i < conjunto.size(); ++i) {
    QPushButton* boton = box->addButton(conjunto[i]);
    for (const BotonEstandar& b : kBotones)
      if (b.boton == conjunto[i] && b.id == id_boton) boton->setText(QString::fromStdString(texto));
    if (i == defecto) box->setDefaultButton(boton);
  }
  return box;
}

int32_t IdRespuesta(const QMessageBox& box, int resultado) {
  // For a standard button, exec() returns its StandardButton value, which the table maps to the
  // identifier.
  for (const BotonEstandar& b : kBotones)
    if (resultado == b.boton) return b.id;
  // Reached when the result is no button of the table. Without Cancel, the first button in table
  // order that the box has is the answer, so a box with OK alone gives 1.
  if (box.button(QMessageBox::Cancel)) return kIdCancel;
  for (const BotonEstandar& b : kBotones)
    if (box.button(b.boton)) return b.id;
  return kIdOK;
}

int32_t MsgBoxBoton(const std::string& prompt, int32_t estilo, const std::string& titulo, int32_t id_boton,
                    const std::string& texto) {
  auto box = CrearMsgBoxBoton(prompt, estilo, titulo, id_boton, texto);
  // Over the window the operator is in, as the program's other boxes: a box
  // of no window opens behind the QSO window, which stays on top.
  if (QWidget* duenno = QtMessageBoxes::Duenno()) box->setParent(duenno, box->windowFlags());
  PorEncimaDeLasFijas(*box);
  AnchoDelTitulo(*box);
  // The box must still exist after exec(), since IdRespuesta may look up its buttons.
  return IdRespuesta(*box, box->exec());
}

}  // namespace zirko
