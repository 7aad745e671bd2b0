#include "station/layout.h"

#include <stdexcept>

namespace zirko {

namespace {
using C = ControlPrincipal;

// Design places (Left, Top, Width, Height) of the main window's controls:
// the sizes every pass reads and the places no pass sets.
const std::map<IdControl, Rect> kDiseno = {
    // cluster rows
    {C::txtClusterFrecuencia, {2, 2, 52, 20}},
    {C::rtfClusterComentario, {54, 2, 816, 20}},
    {C::txtClusterHora, {870, 2, 40, 20}},
    {C::pctClusterLink, {911, 4, 16, 16}},
    {C::pctBorrarMensaje, {928, 4, 16, 16}},
    {C::txtClusterFrecuencia2, {2, 23, 52, 20}},
    {C::rtfClusterComentario2, {54, 23, 618, 20}},
    {C::txtClusterHora2, {672, 23, 40, 20}},
    {C::pctClusterLink2, {713, 25, 16, 16}},
    {C::pctBorrarMensaje2, {730, 25, 16, 16}},
    {C::txtClusterFrecuencia3, {2, 44, 52, 20}},
    {C::rtfClusterComentario3, {54, 44, 618, 20}},
    {C::txtClusterHora3, {672, 44, 40, 20}},
    {C::pctClusterLink3, {713, 46, 16, 16}},
    {C::pctBorrarMensaje3, {730, 46, 16, 16}},
    // dial, status boxes, clock
    {C::txtFrecuencia, {788, 21, 62, 20}},
    {C::pctFlechaArriba, {851, 21, 12, 10}},
    {C::pctFlechaAbajo, {851, 31, 12, 10}},
    {C::txtCAT, {862, 42, 40, 18}},
    {C::txtRemote, {810, 42, 48, 18}},
    {C::txtTemporizadorBeacon, {753, 42, 52, 18}},
    {C::pctReloj, {910, 24, 100, 32}},
    {{C::imgFondo, 0}, {4, 2, 20, 28}},
    {{C::imgFondo, 1}, {26, 2, 20, 28}},
    {{C::imgFondo, 2}, {54, 2, 20, 28}},
    {{C::imgFondo, 3}, {76, 2, 20, 28}},
    {{C::imgFondo, 8}, {4, 66, 1010, 2}},
    {{C::imgFondo, 9}, {1030, 0, 16, 16}},
    {{C::imgFondo, 11}, {1050, 0, 16, 16}},
    // spot panes and their buttons
    {C::rtfRecibidosSpots, {8, 70, 280, 400}},
    {C::rtfRecibidosSpotsQSO, {8, 70, 280, 400}},
    {C::rtfInternetSpots, {295, 70, 714, 400}},
    {C::rtfInternetSpotsQSO, {295, 70, 714, 400}},
    {C::cmdClearRecibidos, {0, 0, 40, 18}},
    {C::cmdCopyRecibidos, {0, 0, 40, 18}},
    {C::cmdClearInternet, {0, 0, 40, 18}},
    {C::cmdCopyInternet, {0, 0, 40, 18}},
    {C::chkAllSpots, {0, 0, 95, 14}},
    {C::chkAutoQSO, {0, 0, 95, 14}},
    // transmitting box and what sits around it
    {C::txtTransmitting, {394, 340, 400, 56}},
    {C::ProgressBar, {394, 400, 400, 16}},
    {C::txtSWR, {394, 420, 400, 18}},
    {C::txtEmail, {394, 316, 400, 18}},
    {C::txtHRDLog, {394, 294, 400, 18}},
    {C::txtHAMLog, {394, 272, 400, 18}},
    {C::WebBrowserEQSL, {0, 0, 300, 200}},
    {C::cmdTX_RX, {944, 520, 66, 52}},
    {C::lblCuentaAtras, {944, 498, 66, 18}},
    // meters, power and AF
    {C::pctVumetro, {4, 480, 147, 75}},
    {C::pctCPU, {159, 480, 147, 75}},
    {C::txtVU, {4, 555, 147, 20}},
    {C::txtCPU, {159, 555, 147, 20}},
    {C::txtMute, {60, 502, 40, 16}},
    {C::txtSquelch, {56, 502, 56, 16}},
    {C::vsbPotencia, {350, 490, 17, 80}},
    {C::lblPotencia, {309, 520, 36, 14}},
    {C::lblPWR, {344, 476, 30, 14}},
    {C::cmdTune, {308, 545, 36, 20}},
    {C::vsbAF, {380, 490, 17, 80}},
    {C::lblAF, {378, 476, 24, 14}},
    {C::vsbAFTenTec, {380, 490, 17, 80}},
    // the six switches
    {C::fraTuner, {371, 490, 66, 48}},
    {C::fraTune, {441, 490, 66, 48}},
    {C::fraAlarma, {511, 490, 66, 48}},
    {C::fraModo, {581, 490, 66, 48}},
    {C::fraWaterFall, {651, 490, 66, 48}},
    {C::FraBeacon, {721, 490, 66, 48}},
    // the other station
    {C::txtDestination, {792, 543, 90, 22}},
    {C::lblPais, {792, 527, 148, 14}},
    {C::imgBandera, {884, 545, 26, 18}},
    {C::imgQRZ, {912, 545, 18, 18}},
    {C::lblDireccion, {792, 567, 148, 12}},
    {C::cmdVoacapShort, {792, 490, 46, 18}},
    {C::cmdVoacapLong, {840, 490, 46, 18}},
    {C::cmdADIF, {888, 490, 50, 18}},
    {C::pctDetenerAlarma, {920, 472, 20, 16}},
    // waterfall
    {C::pctWaterfall, {8, 580, 1001, 101}},
    {C::txtPosicionCursor, {884, 588, 120, 16}},
};

// Fixed Lefts and gaps of the tail.
constexpr int kGapPanelBoton = 2;
}  // namespace

Disposicion::Disposicion() : c_(kDiseno) {}

Rect& Disposicion::operator[](IdControl control) {
  auto it = c_.find(control);
  if (it == c_.end()) throw std::out_of_range("unknown control " + NombreControl(control));
  return it->second;
}

const Rect& Disposicion::operator[](IdControl control) const {
  auto it = c_.find(control);
  if (it == c_.end()) throw std::out_of_range("unknown control " + NombreControl(control));
  return it->second;
}

void Disposicion::AjustarResolucion() {
  auto& c = *this;
  // Head.
  restaurar = true;
  c[C::pctWaterfall].Width = 1001;

  // Per-size block.
  if (iResolucion == 1 || iResolucion == 2) {
    bool grande = iResolucion == 1;
    iOffsetWaterfallY = grande ? 630 : 570;
    c[C::pctVumetro].Top = grande ? 480 : 420;
    c[C::txtTransmitting].Top = grande ? 340 : 280;
    c[C::txtPosicionCursor].Top = grande ? 588 : 528;
    c[C::pctWaterfall].Top = grande ? 580 : 520;
    c[C::pctWaterfall].Height = grande ? 101 : 161;
    c[C::cmdTX_RX].Top = grande ? 520 : 460;
    c[C::rtfRecibidosSpots].Height = grande ? 400 : 340;
    c[C::rtfRecibidosSpotsQSO].Height = grande ? 400 : 340;
  }

  // Common tail.
  // Spot panes.
  c[C::rtfRecibidosSpotsQSO].Top = c[C::rtfRecibidosSpots].Top;
  c[C::rtfInternetSpotsQSO].Top = c[C::rtfInternetSpots].Top;
  c[C::rtfInternetSpots].Left = 295;
  c[C::rtfRecibidosSpots].Width = 280;
  c[C::rtfInternetSpots].Width = 714;
  c[C::rtfRecibidosSpotsQSO].Left = c[C::rtfRecibidosSpots].Left;
  c[C::rtfRecibidosSpotsQSO].Width = c[C::rtfRecibidosSpots].Width;
  c[C::rtfInternetSpotsQSO].Left = c[C::rtfInternetSpots].Left;
  c[C::rtfInternetSpotsQSO].Width = c[C::rtfInternetSpots].Width;

  // Meters.
  c[C::pctVumetro].Left = 4;
  c[C::pctCPU].Top = c[C::pctVumetro].Top;
  c[C::pctCPU].Left = c[C::pctVumetro].Right() + 8;
  c[C::txtVU].Left = c[C::pctVumetro].Left;
  c[C::txtCPU].Left = c[C::pctCPU].Left;

  // TX button, TRANSMITTING box and what sits around it.
  c[C::cmdTX_RX].Left = 944;
  c[C::txtTransmitting].Left = 394;
  c[C::lblCuentaAtras].Left = c[C::cmdTX_RX].Left;
  c[C::lblCuentaAtras].Top = c[C::cmdTX_RX].Top - c[C::lblCuentaAtras].Height - 4;
  c[C::ProgressBar].Left = c[C::txtTransmitting].Left;
  c[C::ProgressBar].Top = c[C::txtTransmitting].Bottom() + 4;
  c[C::txtSWR].Left = c[C::txtTransmitting].Left;
  c[C::txtSWR].Top = c[C::ProgressBar].Bottom() + 4;
  c[C::txtEmail].Left = c[C::txtTransmitting].Left;
  c[C::txtEmail].Top = c[C::txtTransmitting].Top - c[C::txtEmail].Height - 6;
  c[C::txtHRDLog].Left = c[C::txtTransmitting].Left;
  c[C::txtHRDLog].Top = c[C::txtEmail].Top - c[C::txtHRDLog].Height - 4;
  c[C::txtHAMLog].Left = c[C::txtTransmitting].Left;
  c[C::txtHAMLog].Top = c[C::txtHRDLog].Top - c[C::txtHAMLog].Height - 4;
  c[C::WebBrowserEQSL].Left =
      c[C::txtTransmitting].Left + (c[C::txtTransmitting].Width - c[C::WebBrowserEQSL].Width) / 2;
  c[C::WebBrowserEQSL].Top =
      c[C::txtTransmitting].Top + (c[C::txtTransmitting].Height - c[C::WebBrowserEQSL].Height) / 2;

  // Power column.
  c[C::vsbPotencia].Top = c[C::pctVumetro].Top + 10;
  c[C::vsbPotencia].Left = 350;
  c[C::lblPotencia].Top = c[C::vsbPotencia].Top + 30;
  c[C::lblPotencia].Left = c[C::vsbPotencia].Left - c[C::lblPotencia].Width - 5;
  c[C::lblPWR].Left = c[C::vsbPotencia].Left - 6;
  c[C::lblPWR].Top = c[C::vsbPotencia].Top - 14;
  c[C::cmdTune].Left = c[C::vsbPotencia].Left - c[C::cmdTune].Width - 6;
  c[C::cmdTune].Top = c[C::vsbPotencia].Top + 55;

  // Switch frames in a row.
  const C marcos[] = {C::fraTuner, C::fraTune, C::fraAlarma, C::fraModo, C::fraWaterFall, C::FraBeacon};
  int izquierda = c[C::vsbPotencia].Right() + 4;
  for (C m : marcos) {
    c[m].Left = izquierda;
    c[m].Top = c[C::vsbPotencia].Top;
    izquierda = c[m].Right() + 4;
  }

  // The other station.
  c[C::txtDestination].Top = c[C::vsbPotencia].Top + 53;
  c[C::txtDestination].Left = 792;
  c[C::lblPais].Left = c[C::txtDestination].Left;
  c[C::lblPais].Top = c[C::txtDestination].Top - c[C::lblPais].Height - 2;
  c[C::imgBandera].Left = c[C::txtDestination].Right() + 2;
  c[C::imgBandera].Top = c[C::txtDestination].Top + 2;
  c[C::imgQRZ].Left = c[C::imgBandera].Right() + 2;
  c[C::imgQRZ].Top = c[C::imgBandera].Top;
  c[C::lblDireccion].Left = c[C::txtDestination].Left;
  c[C::lblDireccion].Top = c[C::txtDestination].Bottom() + 2;
  c[C::cmdVoacapShort].Left = c[C::txtDestination].Left;
  c[C::cmdVoacapShort].Top = c[C::vsbPotencia].Top;
  c[C::cmdVoacapLong].Left = c[C::cmdVoacapShort].Right() + 2;
  c[C::cmdVoacapLong].Top = c[C::cmdVoacapShort].Top;
  c[C::cmdADIF].Left = c[C::cmdVoacapLong].Right() + 2;
  c[C::cmdADIF].Top = c[C::cmdVoacapShort].Top;

  // Dial and the boxes beside it.
  c[C::txtFrecuencia].Left = 788;
  c[{C::imgFondo, 0}].Left = 4;
  c[{C::imgFondo, 1}].Left = 26;
  c[{C::imgFondo, 2}].Left = 54;
  c[{C::imgFondo, 3}].Left = 76;
  c[{C::imgFondo, 8}].Left = 4;
  c[{C::imgFondo, 9}].Left = 1030;
  c[{C::imgFondo, 11}].Left = 1050;
  c[C::pctReloj].Left = 910;
  c[C::pctFlechaArriba].Left = c[C::txtFrecuencia].Right() + 1;
  c[C::pctFlechaAbajo].Left = c[C::txtFrecuencia].Right() + 1;
  c[C::txtCAT].Left = 862;
  c[C::txtCAT].Top = 42;
  c[C::txtRemote].Left = c[C::txtCAT].Left - c[C::txtRemote].Width - 4;
  c[C::txtRemote].Top = c[C::txtCAT].Top;
  c[C::txtTemporizadorBeacon].Left = c[C::txtRemote].Left - c[C::txtTemporizadorBeacon].Width - 5;
  c[C::txtTemporizadorBeacon].Top = c[C::txtCAT].Top;
  c[C::pctDetenerAlarma].Left = 940 - c[C::pctDetenerAlarma].Width;

  // Overlays on the receive meter.
  c[C::txtMute].Left = c[C::pctVumetro].Left + 56;
  c[C::txtMute].Top = c[C::pctVumetro].Top + 22;
  c[C::txtSquelch].Left = c[C::pctVumetro].Left + 52;
  c[C::txtSquelch].Top = c[C::pctVumetro].Top + 22;

  // Cluster rows: time box, link and clear pictures after the comment pane;
  // rows 2 and 3 aligned on row 1.
  struct Fila {
    C frecuencia, comentario, hora, enlace, borrar;
    int ancho;
  };
  const Fila filas[] = {
      {C::txtClusterFrecuencia, C::rtfClusterComentario, C::txtClusterHora, C::pctClusterLink, C::pctBorrarMensaje,
       816},
      {C::txtClusterFrecuencia2, C::rtfClusterComentario2, C::txtClusterHora2, C::pctClusterLink2, C::pctBorrarMensaje2,
       618},
      {C::txtClusterFrecuencia3, C::rtfClusterComentario3, C::txtClusterHora3, C::pctClusterLink3, C::pctBorrarMensaje3,
       618},
  };
  for (const Fila& f : filas) {
    c[f.comentario].Left = c[C::txtClusterFrecuencia].Right();
    c[f.comentario].Top = c[f.frecuencia].Top;
    c[f.comentario].Width = f.ancho;
    c[f.hora].Left = c[f.frecuencia].Right() + f.ancho;
    c[f.hora].Top = c[f.frecuencia].Top;
    if (f.frecuencia != C::txtClusterFrecuencia) c[f.frecuencia].Left = c[C::txtClusterFrecuencia].Left;
    c[f.enlace].Left = c[f.hora].Right() + 1;
    c[f.enlace].Top = c[f.frecuencia].Top + 2;
    c[f.borrar].Left = c[f.enlace].Right() + 1;
    c[f.borrar].Top = c[f.frecuencia].Top + 2;
  }

  // The window.
  AnchoTwips = kAnchoVentana * kTwipsPorPixel;
  AltoTwips = kAltoVentana * kTwipsPorPixel;

  // Meter texts under their meters; pane heights; pane buttons and boxes.
  c[C::txtVU].Top = c[C::pctVumetro].Bottom();
  c[C::txtCPU].Top = c[C::pctCPU].Bottom();
  c[C::rtfInternetSpots].Height = c[C::rtfRecibidosSpots].Height;
  c[C::rtfInternetSpotsQSO].Height = c[C::rtfRecibidosSpotsQSO].Height;
  auto esquina = [&](C panel, C borrar, C copiar) {
    const Rect& p = c[panel];
    c[borrar].Left = p.Right() - c[borrar].Width - 18;  // clear of the pane's scroll bar
    c[borrar].Top = p.Bottom() - c[borrar].Height - kGapPanelBoton;
    c[copiar].Left = c[borrar].Left - c[copiar].Width - kGapPanelBoton;
    c[copiar].Top = c[borrar].Top;
  };
  esquina(C::rtfRecibidosSpots, C::cmdClearRecibidos, C::cmdCopyRecibidos);
  esquina(C::rtfInternetSpots, C::cmdClearInternet, C::cmdCopyInternet);
  c[C::chkAllSpots].Left = c[C::rtfInternetSpots].Right() - c[C::chkAllSpots].Width;
  c[C::chkAllSpots].Top = c[C::rtfInternetSpots].Top - c[C::chkAllSpots].Height - 1;
  c[C::chkAutoQSO].Left = c[C::rtfInternetSpots].Left + 420;
  c[C::chkAutoQSO].Top = c[C::rtfInternetSpots].Bottom() + 2;

  // Last: the AF bars on the power bar's right.
  c[C::vsbAF].Left = c[C::vsbPotencia].Left + 30;
  c[C::vsbAF].Top = c[C::vsbPotencia].Top;
  c[C::lblAF].Left = c[C::lblPWR].Left + 34;
  c[C::lblAF].Top = c[C::lblPWR].Top;
  c[C::vsbAFTenTec].Top = c[C::vsbAF].Top;
  c[C::vsbAFTenTec].Left = c[C::vsbAF].Left;
}

}  // namespace zirko
