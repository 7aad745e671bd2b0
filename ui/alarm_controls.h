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
};

}  // namespace zirko
