// The station's side of the rig in the running program: what the rig shows
// and asks of the station (the dial, the main window's bars and transverter
// menu, the sound card's levels, the modem's SDR paths, the operator data's
// CAT power option) and where the station registers the rig (the windows,
// remote operation's serial ports, the language pass, the profile sections).
#pragma once

namespace zirko {

class MessageBoxes;
class Programa;
class RigDelPrograma;

// Once the program is built (before its Main); RigDelPrograma::Desconectar
// takes it all back.
void ConectarRig(RigDelPrograma& rig, Programa& programa, MessageBoxes* cajas = nullptr);

}  // namespace zirko
