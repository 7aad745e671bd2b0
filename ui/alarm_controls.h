// The alarm window's controls, one id each: the ones its logic reads and
// writes, then the language table's captions. No dependencies.
#pragma once

namespace zirko {

enum class ControlAlarma {
  chkClusterSpot, chkCallsign, chkDXCC,
  optSpeaker, optArchivoSonido,
  txtArchivoSonido, txtDeviceOutput,
  cmdPathAlarma,
  imgAltavozAlarma, imgAltavozCallsign, imgAltavozDXCC, imgAltavozCluster,
  fraSonidos, fraAlarma, lblDeviceOutput,
  // The note's texts, hidden ("%1" stands for a name): the alarms muted on
  // the modem's output, or where that cannot be told; where the test
  // buttons play meanwhile, or that they have nowhere to play.
  lblNotaModem, lblNotaDesconocida, lblNotaPrueba, lblNotaSinPrueba,
};

}  // namespace zirko
