// modMsgBox: a standard message box with one of its buttons carrying another
// text. The relabelled button keeps its identity, so it answers what the
// plain button would ("Download" in place of OK answers 1).
#pragma once

#include <QMessageBox>
#include <cstdint>
#include <memory>
#include <string>

namespace zirko {

// Button identifiers as the answer gives them.
enum IdBoton : int32_t { kIdOK = 1, kIdCancel = 2, kIdAbort = 3, kIdRetry = 4, kIdIgnore = 5, kIdYes = 6, kIdNo = 7 };

// The box MsgBoxBoton shows, built but not shown: the style word's button set
// (its low three bits: 0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore,
// 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel) and icon (16 critical,
// 32 question, 48 exclamation, 64 information), with the button `id_boton`
// reading `texto`. An identifier the set lacks changes nothing.
std::unique_ptr<QMessageBox> CrearMsgBoxBoton(const std::string& prompt, int32_t estilo, const std::string& titulo,
                                              int32_t id_boton, const std::string& texto);

// The identifier of the button a box's answer stands for; the close box
// counts as Cancel where the box has one, else as its only button.
int32_t IdRespuesta(const QMessageBox& box, int resultado);

// Shows the box over the window the operator is in and waits for the answer.
int32_t MsgBoxBoton(const std::string& prompt, int32_t estilo, const std::string& titulo, int32_t id_boton,
                    const std::string& texto);

}  // namespace zirko
