// The SDR corrections of a profile: the per-band records and the channel
// order read from the file, missing keys leaving values as they were, values
// held to their slider's range, and a write read back unchanged.
#include "rig/sdr/sdr_settings.h"

#include <gtest/gtest.h>

#include "platform/message_box.h"
#include "settings/settings_store.h"
#include "tests/support/temp_folder.h"

namespace zirko {
namespace {

TEST(AjustesSDR, BandRecordsAndChannelOrderRoundTrip) {
  prueba::CarpetaTemporal dir;
  const std::string ini = dir / "Zirko.ini";
  prueba::EscribirBytes(ini,
                        "[RIG]\nFase RX9=120\nGanancia TX9=-37\nModificado9=1\nFase TX3=9999\nFase RX4=\n"
                        "[Tarjeta Sonido]\nLRInput=0\n");
  CajasMensajeGrabadas cajas;
  SettingsStore store{ini, dir / "key", &cajas};
  CorreccionesIQ iq;
  iq.CorreccionesSDR[4].sngFaseRX = 7;  // a missing or empty key keeps it
  int aplicados = 0;
  SDRSettings seccion(iq, [&] { ++aplicados; });
  LeerSeccion(store, seccion);
  EXPECT_EQ(aplicados, 1);
  EXPECT_EQ(iq.CorreccionesSDR[9], (TipoCorreccionSDR{0, 120, -37, 0, 1}));
  EXPECT_FLOAT_EQ(iq.CorreccionesSDR[3].sngFaseTX, 800);  // held to the slider's range
  EXPECT_FLOAT_EQ(iq.CorreccionesSDR[4].sngFaseRX, 7);
  EXPECT_EQ(iq.bIntercambioLRInput, 2);
  EXPECT_EQ(iq.bIntercambioLROutput, 1);  // missing: as wired

  iq.CorreccionesSDR[17].sngGananciaRX = 12.5f;
  ASSERT_TRUE(GuardarSeccion(store, seccion));
  CorreccionesIQ otra;
  SDRSettings leida(otra);
  LeerSeccion(store, leida);
  for (int n = 1; n <= 19; ++n) EXPECT_EQ(otra.CorreccionesSDR[n], iq.CorreccionesSDR[n]) << n;
  EXPECT_EQ(otra.bIntercambioLRInput, 2);
  EXPECT_EQ(otra.bIntercambioLROutput, 1);
}

}  // namespace
}  // namespace zirko
