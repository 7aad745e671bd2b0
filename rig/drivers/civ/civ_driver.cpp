/*
 * Feeds received chunks to the frame receiver and translates each frame it completes into a call
 * on the link interface. The receiver calls ProcesarTramaIcom synchronously, so all reports for a
 * chunk are made before RecibirIcom returns. An incomplete frame waits in the receiver for the
 * next chunk.
 */
#include "rig/drivers/civ/civ_driver.h"

namespace zirko::civ {

void DriverCIV::RecibirIcom(const RegistroEmisora& registro, const Bytes& trozo) {
  const uint8_t direccion = ParametrosCIV::DeRegistro(registro).direccion;
  receptor_.Recibir(trozo, direccion, [&](const TramaCIV& t) { ProcesarTramaIcom(registro, t); });
}

void DriverCIV::ProcesarTramaIcom(const RegistroEmisora& registro, const TramaCIV& trama) {
  switch (trama.Comando) {
    case 0x00:
    case 0x03:
    case 0x04:
    case 0x14:
    case 0x15:
      break;
    default:
      return;  // replies to set commands (FB, FA) and everything else
  }
  // Reported before the hold-off and data checks, so a frame whose reading is then discarded still
  // proves the rig is alive.
  enlace_.RespuestaRecibida();
  switch (trama.Comando) {
    case 0x00:
    case 0x03: {
      if (!enlace_.EnLinea()) {
        // This first frame only announces the rig; its frequency is not passed on.
        enlace_.EmisoraEncontrada();
        return;
      }
      if (enlace_.RetencionFrecuencia()) return;
      const int bytes = registro.BytesFrecuenciaCIV == 4 ? 4 : 5;
      if (auto hz = LeerFrecuenciaIcom(trama.Datos, bytes)) enlace_.FrecuenciaLeida(*hz);
      return;
    }
    case 0x14: {
      // A power frame without its sub-command carries nothing to show.
      if (enlace_.RetencionPotencia() || trama.Datos.empty()) return;
      // The first data byte is the sub-command and must be skipped, or it would be read as part of
      // the level.
      const Bytes nivel(trama.Datos.begin() + 1, trama.Datos.end());
      enlace_.PotenciaLeida(BarraDesdeNivelIcom(LeerNivelIcom(nivel)));
      return;
    }
    case 0x15: {
      if (trama.Datos.empty()) return;
      const Bytes datos(trama.Datos.begin() + 1, trama.Datos.end());
      if (trama.Datos[0] == 0x01) {
        enlace_.AvisoSquelch(SquelchCerradoIcom(datos) && !registro.SinAvisoSquelch && !enlace_.PTTActivo() &&
                             !enlace_.SquelchRetenido());
      } else if (trama.Datos[0] == 0x12) {
        // A low level is reported too, as false.
        enlace_.LecturaSWR(NivelAltoIcom(datos) && enlace_.PTTActivo());
      }
      return;
    }
    default:
      return;  // 04: the mode, only a sign of life
  }
}

}  // namespace zirko::civ
