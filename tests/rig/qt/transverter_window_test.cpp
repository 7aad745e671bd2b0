// The transverter window offscreen: typed values normalised and applied, the
// six bands written through the "TV" section and read back into a new window,
// and a value out of range refused without touching its band.
#include "rig/qt/transverter_window.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "platform/message_box.h"
#include "settings/settings_store.h"
#include "tests/support/temp_folder.h"

namespace zirko {
namespace {

TEST(VentanaTransverter, SixBandsRoundTripThroughTheSettings) {
  prueba::CarpetaTemporal dir;
  CajasMensajeGrabadas cajas;
  SettingsStore store{dir / "Zirko.ini", dir / "key", &cajas};
  VentanaTransverterQt v;
  Osciladores ultimo{};
  v.al_aplicar = [&](const ResultadoTransverter& r) { ultimo = r.osciladores; };
  const char* textos[kBandasTransverter] = {"10", "9,5", "22.5", "42", "116,000", "404"};
  for (int b = 0; b < kBandasTransverter; ++b) {
    v.Interruptor(b)->setChecked(b != kTvMF);
    v.Caja(b)->setText(textos[b]);
  }
  EXPECT_EQ(v.Caja(kTv2m)->text(), "116.000");
  EXPECT_EQ(ultimo, (Osciladores{10'000'000, 0, 22'500'000, 42'000'000, 116'000'000, 404'000'000}));
  TransverterSettings escritor(v);
  ASSERT_TRUE(GuardarSeccion(store, escritor));

  VentanaTransverterQt otra;
  TransverterSettings lector(otra);
  LeerSeccion(store, lector);
  EXPECT_EQ(otra.Valores(), v.Valores());
  EXPECT_EQ(otra.OsciladoresActuales(), ultimo);

  v.Caja(kTv70cm)->setText("9999999");  // does not fit in 32-bit Hz
  EXPECT_EQ(ultimo[kTv70cm], 404'000'000);
  EXPECT_FALSE(v.Caja(kTv70cm)->styleSheet().isEmpty());
}

}  // namespace
}  // namespace zirko

