// The interface texts in the program's 15 languages: one row per caption it
// writes (a control of a window, a menu item, or a window's own caption) and
// seven message texts that other windows build their messages from. The
// data is in language_table.cpp; every text is UTF-8 in its language's own
// letters (Cyrillic for Russian).
#pragma once

#include <array>
#include <compare>

// The windows' control enums: headers with no dependencies, in the folders
// of the windows that own them.
#include "logbook/logbook_controls.h"
#include "remote/remote_controls.h"
#include "rig/rig_controls.h"
#include "settings/settings_controls.h"
#include "spots/spots_controls.h"
#include "station/main_controls.h"
#include "ui/alarm_controls.h"
#include "ui/ui.h"
#include "ui/window_ids.h"

namespace zirko {

inline constexpr int kNumeroIdiomas = 15;

// The languages in the order of the language menu (index 1..15). Item 9
// keeps its trailing blank.
extern const std::array<const char*, kNumeroIdiomas> kNombresIdioma;

// Which window each window's control enum belongs to.
template <class Control>
struct VentanaDeControl;
template <> struct VentanaDeControl<ControlPrincipal> { static constexpr auto ventana = VentanaPrograma::frmPrincipal; };
template <> struct VentanaDeControl<ControlRig> { static constexpr auto ventana = VentanaPrograma::frmRig; };
template <> struct VentanaDeControl<ControlTransverter> { static constexpr auto ventana = VentanaPrograma::frmTransverter; };
template <> struct VentanaDeControl<ControlDatosEstacion> { static constexpr auto ventana = VentanaPrograma::frmDatosEstacion; };
template <> struct VentanaDeControl<ControlTarjetaSonido> { static constexpr auto ventana = VentanaPrograma::frmTarjetaSonido; };
template <> struct VentanaDeControl<ControlTemporizadorBeacon> {
  static constexpr auto ventana = VentanaPrograma::frmTemporizadorBeacon;
};
template <> struct VentanaDeControl<ControlPerfiles> { static constexpr auto ventana = VentanaPrograma::frmPerfiles; };
template <> struct VentanaDeControl<ControlQSO> { static constexpr auto ventana = VentanaPrograma::frmQSO; };
template <> struct VentanaDeControl<ControlEQSL> { static constexpr auto ventana = VentanaPrograma::frmEQSL; };
template <> struct VentanaDeControl<ControlHAMLog> { static constexpr auto ventana = VentanaPrograma::frmHAMLog; };
template <> struct VentanaDeControl<ControlAutoQSO> { static constexpr auto ventana = VentanaPrograma::frmAutoQSO; };
template <> struct VentanaDeControl<ControlSpotInterno> { static constexpr auto ventana = VentanaPrograma::frmSpotInterno; };
template <> struct VentanaDeControl<ControlRemoto> { static constexpr auto ventana = VentanaPrograma::frmRemoto; };
template <> struct VentanaDeControl<ControlAlarma> { static constexpr auto ventana = VentanaPrograma::frmAlarma; };

// One caption: a window's own caption (a window id alone), or a control of a
// window (an id of that window's control enum), items of control arrays
// with their index: {ControlPrincipal::mnuHelpA, 1}.
struct DestinoIdioma {
  static constexpr int kCaptionVentana = -1;  // `control` of the window's own caption
  static constexpr int kSinIndice = -1;       // `indice` of a control that is no array item

  VentanaPrograma ventana = VentanaPrograma::frmPrincipal;
  int control = kCaptionVentana;  // the enumerator's value in the window's enum
  int indice = kSinIndice;

  constexpr DestinoIdioma() = default;
  constexpr DestinoIdioma(VentanaPrograma v) : ventana(v) {}  // NOLINT: a window is its caption's target
  template <class Control, auto kVentana = VentanaDeControl<Control>::ventana>
  constexpr DestinoIdioma(Control c, int i = kSinIndice)  // NOLINT: a control is its caption's target
      : ventana(kVentana), control(static_cast<int>(c)), indice(i) {}

  constexpr bool EsVentana() const { return control == kCaptionVentana; }
  auto operator<=>(const DestinoIdioma&) const = default;
};

using TextosIdioma = std::array<const char*, kNumeroIdiomas>;

struct FilaIdioma {
  DestinoIdioma destino;
  TextosIdioma textos;  // English, Spanish, Catalan... as in the menu
};

inline constexpr int kFilasCaption = 95;
extern const std::array<FilaIdioma, kFilasCaption> kTablaIdioma;

// The message texts other windows read (TextoIdioma, ui/ui.h), one row per
// text in the enum's order: the seven the windows build their texts from,
// then the program's own notes, boxes and tool tips.
inline constexpr int kMensajesIdioma = static_cast<int>(TextoIdioma::VoacapMapaLargo) + 1;

struct FilaMensaje {
  TextoIdioma mensaje;
  const char* nombre;
  TextosIdioma textos;
};
extern const std::array<FilaMensaje, kMensajesIdioma> kTablaMensajes;

// The part written after every language's texts (and alone before a
// language is chosen): a fixed English text, or the caption another target
// shows at that moment.
struct PasoComun {
  DestinoIdioma destino;
  const char* texto;      // null: copy `origen`
  DestinoIdioma origen;
};
inline constexpr int kPasosComunes = 17;
extern const std::array<PasoComun, kPasosComunes> kParteComun;

}  // namespace zirko
