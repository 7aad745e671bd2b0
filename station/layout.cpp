#include "station/layout.h"

#include <stdexcept>

namespace zirko {

namespace {
// Design places (Left, Top, Width, Height) of the main window's controls:
// the sizes every pass reads and the places no pass sets.
const std::map<std::string, Rect> kDiseno = {
    // cluster rows
    {"txtClusterFrecuencia", {2, 2, 52, 20}},
    {"rtfClusterComentario", {54, 2, 816, 20}},
    {"txtClusterHora", {870, 2, 40, 20}},
    {"pctClusterLink", {911, 4, 16, 16}},
    {"pctBorrarMensaje", {928, 4, 16, 16}},
    {"txtClusterFrecuencia2", {2, 23, 52, 20}},
    {"rtfClusterComentario2", {54, 23, 618, 20}},
    {"txtClusterHora2", {672, 23, 40, 20}},
    {"pctClusterLink2", {713, 25, 16, 16}},
    {"pctBorrarMensaje2", {730, 25, 16, 16}},
    {"txtClusterFrecuencia3", {2, 44, 52, 20}},
    {"rtfClusterComentario3", {54, 44, 618, 20}},
    {"txtClusterHora3", {672, 44, 40, 20}},
    {"pctClusterLink3", {713, 46, 16, 16}},
    {"pctBorrarMensaje3", {730, 46, 16, 16}},
    // dial, status boxes, clock
    {"txtFrecuencia", {788, 21, 62, 20}},
    {"pctFlechaArriba", {851, 21, 12, 10}},
    {"pctFlechaAbajo", {851, 31, 12, 10}},
    {"txtCAT", {862, 42, 40, 18}},
    {"txtRemote", {810, 42, 48, 18}},
    {"txtTemporizadorBeacon", {753, 42, 52, 18}},
    {"pctReloj", {910, 24, 100, 32}},
    {"imgFondo(0)", {4, 2, 20, 28}},
    {"imgFondo(1)", {26, 2, 20, 28}},
    {"imgFondo(2)", {54, 2, 20, 28}},
    {"imgFondo(3)", {76, 2, 20, 28}},
    {"imgFondo(8)", {4, 66, 1010, 2}},
    {"imgFondo(9)", {1030, 0, 16, 16}},
    {"imgFondo(11)", {1050, 0, 16, 16}},
    // spot panes and their buttons
    {"rtfRecibidosSpots", {8, 70, 280, 400}},
    {"rtfRecibidosSpotsQSO", {8, 70, 280, 400}},
    {"rtfInternetSpots", {295, 70, 714, 400}},
    {"rtfInternetSpotsQSO", {295, 70, 714, 400}},
    {"cmdClearRecibidos", {0, 0, 40, 18}},
    {"cmdCopyRecibidos", {0, 0, 40, 18}},
    {"cmdClearInternet", {0, 0, 40, 18}},
    {"cmdCopyInternet", {0, 0, 40, 18}},
    {"chkAllSpots", {0, 0, 95, 14}},
    {"chkAutoQSO", {0, 0, 95, 14}},
    // transmitting box and what sits around it
    {"txtTransmitting", {394, 340, 400, 56}},
    {"ProgressBar", {394, 400, 400, 16}},
    {"txtSWR", {394, 420, 400, 18}},
    {"txtEmail", {394, 316, 400, 18}},
    {"txtHRDLog", {394, 294, 400, 18}},
    {"txtHAMLog", {394, 272, 400, 18}},
    {"WebBrowserEQSL", {0, 0, 300, 200}},
    {"cmdTX_RX", {944, 520, 66, 52}},
    {"lblCuentaAtras", {944, 498, 66, 18}},
    // meters, power and AF
    {"pctVumetro", {4, 480, 147, 75}},
    {"pctCPU", {159, 480, 147, 75}},
    {"txtVU", {4, 555, 147, 20}},
    {"txtCPU", {159, 555, 147, 20}},
    {"txtMute", {60, 502, 40, 16}},
    {"txtSquelch", {56, 502, 56, 16}},
    {"vsbPotencia", {350, 490, 17, 80}},
    {"lblPotencia", {309, 520, 36, 14}},
    {"lblPWR", {344, 476, 30, 14}},
    {"cmdTune", {308, 545, 36, 20}},
    {"vsbAF", {380, 490, 17, 80}},
    {"lblAF", {378, 476, 24, 14}},
    {"vsbAFTenTec", {380, 490, 17, 80}},
    // the six switches
    {"fraTuner", {371, 490, 66, 48}},
    {"fraTune", {441, 490, 66, 48}},
    {"fraAlarma", {511, 490, 66, 48}},
    {"fraModo", {581, 490, 66, 48}},
    {"fraWaterFall", {651, 490, 66, 48}},
    {"FraBeacon", {721, 490, 66, 48}},
    // the other station
    {"txtDestination", {792, 543, 90, 22}},
    {"lblPais", {792, 527, 148, 14}},
    {"imgBandera", {884, 545, 26, 18}},
    {"imgQRZ", {912, 545, 18, 18}},
    {"lblDireccion", {792, 567, 148, 12}},
    {"cmdVoacapShort", {792, 490, 46, 18}},
    {"cmdVoacapLong", {840, 490, 46, 18}},
    {"cmdADIF", {888, 490, 50, 18}},
    {"pctDetenerAlarma", {920, 472, 20, 16}},
    // waterfall
    {"pctWaterfall", {8, 580, 1001, 101}},
    {"txtPosicionCursor", {884, 588, 120, 16}},
};

// Fixed Lefts and gaps of the tail.
constexpr int kGapPanelBoton = 2;
}  // namespace

Disposicion::Disposicion() : c_(kDiseno) {}

Rect& Disposicion::operator[](const std::string& control) {
  auto it = c_.find(control);
  if (it == c_.end()) throw std::out_of_range("unknown control " + control);
  return it->second;
}

const Rect& Disposicion::operator[](const std::string& control) const {
  auto it = c_.find(control);
  if (it == c_.end()) throw std::out_of_range("unknown control " + control);
  return it->second;
}

void Disposicion::AjustarResolucion() {
  auto& c = *this;
  // Head.
  restaurar = true;
  c["pctWaterfall"].Width = 1001;

  // Per-size block.
  if (iResolucion == 1 || iResolucion == 2) {
    bool grande = iResolucion == 1;
    iOffsetWaterfallY = grande ? 630 : 570;
    c["pctVumetro"].Top = grande ? 480 : 420;
    c["txtTransmitting"].Top = grande ? 340 : 280;
    c["txtPosicionCursor"].Top = grande ? 588 : 528;
    c["pctWaterfall"].Top = grande ? 580 : 520;
    c["pctWaterfall"].Height = grande ? 101 : 161;
    c["cmdTX_RX"].Top = grande ? 520 : 460;
    c["rtfRecibidosSpots"].Height = grande ? 400 : 340;
    c["rtfRecibidosSpotsQSO"].Height = grande ? 400 : 340;
  }

  // Common tail.
  // Spot panes.
  c["rtfRecibidosSpotsQSO"].Top = c["rtfRecibidosSpots"].Top;
  c["rtfInternetSpotsQSO"].Top = c["rtfInternetSpots"].Top;
  c["rtfInternetSpots"].Left = 295;
  c["rtfRecibidosSpots"].Width = 280;
  c["rtfInternetSpots"].Width = 714;
  c["rtfRecibidosSpotsQSO"].Left = c["rtfRecibidosSpots"].Left;
  c["rtfRecibidosSpotsQSO"].Width = c["rtfRecibidosSpots"].Width;
  c["rtfInternetSpotsQSO"].Left = c["rtfInternetSpots"].Left;
  c["rtfInternetSpotsQSO"].Width = c["rtfInternetSpots"].Width;

  // Meters.
  c["pctVumetro"].Left = 4;
  c["pctCPU"].Top = c["pctVumetro"].Top;
  c["pctCPU"].Left = c["pctVumetro"].Right() + 8;
  c["txtVU"].Left = c["pctVumetro"].Left;
  c["txtCPU"].Left = c["pctCPU"].Left;

  // TX button, TRANSMITTING box and what sits around it.
  c["cmdTX_RX"].Left = 944;
  c["txtTransmitting"].Left = 394;
  c["lblCuentaAtras"].Left = c["cmdTX_RX"].Left;
  c["lblCuentaAtras"].Top = c["cmdTX_RX"].Top - c["lblCuentaAtras"].Height - 4;
  c["ProgressBar"].Left = c["txtTransmitting"].Left;
  c["ProgressBar"].Top = c["txtTransmitting"].Bottom() + 4;
  c["txtSWR"].Left = c["txtTransmitting"].Left;
  c["txtSWR"].Top = c["ProgressBar"].Bottom() + 4;
  c["txtEmail"].Left = c["txtTransmitting"].Left;
  c["txtEmail"].Top = c["txtTransmitting"].Top - c["txtEmail"].Height - 6;
  c["txtHRDLog"].Left = c["txtTransmitting"].Left;
  c["txtHRDLog"].Top = c["txtEmail"].Top - c["txtHRDLog"].Height - 4;
  c["txtHAMLog"].Left = c["txtTransmitting"].Left;
  c["txtHAMLog"].Top = c["txtHRDLog"].Top - c["txtHAMLog"].Height - 4;
  c["WebBrowserEQSL"].Left =
      c["txtTransmitting"].Left + (c["txtTransmitting"].Width - c["WebBrowserEQSL"].Width) / 2;
  c["WebBrowserEQSL"].Top =
      c["txtTransmitting"].Top + (c["txtTransmitting"].Height - c["WebBrowserEQSL"].Height) / 2;

  // Power column.
  c["vsbPotencia"].Top = c["pctVumetro"].Top + 10;
  c["vsbPotencia"].Left = 350;
  c["lblPotencia"].Top = c["vsbPotencia"].Top + 30;
  c["lblPotencia"].Left = c["vsbPotencia"].Left - c["lblPotencia"].Width - 5;
  c["lblPWR"].Left = c["vsbPotencia"].Left - 6;
  c["lblPWR"].Top = c["vsbPotencia"].Top - 14;
  c["cmdTune"].Left = c["vsbPotencia"].Left - c["cmdTune"].Width - 6;
  c["cmdTune"].Top = c["vsbPotencia"].Top + 55;

  // Switch frames in a row.
  const char* marcos[] = {"fraTuner", "fraTune", "fraAlarma", "fraModo", "fraWaterFall", "FraBeacon"};
  int izquierda = c["vsbPotencia"].Right() + 4;
  for (const char* m : marcos) {
    c[m].Left = izquierda;
    c[m].Top = c["vsbPotencia"].Top;
    izquierda = c[m].Right() + 4;
  }

  // The other station.
  c["txtDestination"].Top = c["vsbPotencia"].Top + 53;
  c["txtDestination"].Left = 792;
  c["lblPais"].Left = c["txtDestination"].Left;
  c["lblPais"].Top = c["txtDestination"].Top - c["lblPais"].Height - 2;
  c["imgBandera"].Left = c["txtDestination"].Right() + 2;
  c["imgBandera"].Top = c["txtDestination"].Top + 2;
  c["imgQRZ"].Left = c["imgBandera"].Right() + 2;
  c["imgQRZ"].Top = c["imgBandera"].Top;
  c["lblDireccion"].Left = c["txtDestination"].Left;
  c["lblDireccion"].Top = c["txtDestination"].Bottom() + 2;
  c["cmdVoacapShort"].Left = c["txtDestination"].Left;
  c["cmdVoacapShort"].Top = c["vsbPotencia"].Top;
  c["cmdVoacapLong"].Left = c["cmdVoacapShort"].Right() + 2;
  c["cmdVoacapLong"].Top = c["cmdVoacapShort"].Top;
  c["cmdADIF"].Left = c["cmdVoacapLong"].Right() + 2;
  c["cmdADIF"].Top = c["cmdVoacapShort"].Top;

  // Dial and the boxes beside it.
  c["txtFrecuencia"].Left = 788;
  c["imgFondo(0)"].Left = 4;
  c["imgFondo(1)"].Left = 26;
  c["imgFondo(2)"].Left = 54;
  c["imgFondo(3)"].Left = 76;
  c["imgFondo(8)"].Left = 4;
  c["imgFondo(9)"].Left = 1030;
  c["imgFondo(11)"].Left = 1050;
  c["pctReloj"].Left = 910;
  c["pctFlechaArriba"].Left = c["txtFrecuencia"].Right() + 1;
  c["pctFlechaAbajo"].Left = c["txtFrecuencia"].Right() + 1;
  c["txtCAT"].Left = 862;
  c["txtCAT"].Top = 42;
  c["txtRemote"].Left = c["txtCAT"].Left - c["txtRemote"].Width - 4;
  c["txtRemote"].Top = c["txtCAT"].Top;
  c["txtTemporizadorBeacon"].Left = c["txtRemote"].Left - c["txtTemporizadorBeacon"].Width - 5;
  c["txtTemporizadorBeacon"].Top = c["txtCAT"].Top;
  c["pctDetenerAlarma"].Left = 940 - c["pctDetenerAlarma"].Width;

  // Overlays on the receive meter.
  c["txtMute"].Left = c["pctVumetro"].Left + 56;
  c["txtMute"].Top = c["pctVumetro"].Top + 22;
  c["txtSquelch"].Left = c["pctVumetro"].Left + 52;
  c["txtSquelch"].Top = c["pctVumetro"].Top + 22;

  // Cluster rows: time box, link and clear pictures after the comment pane;
  // rows 2 and 3 aligned on row 1.
  auto fila = [&](const std::string& n, const std::string& freq, int ancho) {
    c["rtfClusterComentario" + n].Left = c["txtClusterFrecuencia"].Right();
    c["rtfClusterComentario" + n].Top = c[freq].Top;
    c["rtfClusterComentario" + n].Width = ancho;
    c["txtClusterHora" + n].Left = c[freq].Right() + ancho;
    c["txtClusterHora" + n].Top = c[freq].Top;
    if (freq != "txtClusterFrecuencia") c[freq].Left = c["txtClusterFrecuencia"].Left;
    c["pctClusterLink" + n].Left = c["txtClusterHora" + n].Right() + 1;
    c["pctClusterLink" + n].Top = c[freq].Top + 2;
    c["pctBorrarMensaje" + n].Left = c["pctClusterLink" + n].Right() + 1;
    c["pctBorrarMensaje" + n].Top = c[freq].Top + 2;
  };
  fila("", "txtClusterFrecuencia", 816);
  fila("2", "txtClusterFrecuencia2", 618);
  fila("3", "txtClusterFrecuencia3", 618);

  // The window.
  AnchoTwips = kAnchoVentana * kTwipsPorPixel;
  AltoTwips = kAltoVentana * kTwipsPorPixel;

  // Meter texts under their meters; pane heights; pane buttons and boxes.
  c["txtVU"].Top = c["pctVumetro"].Bottom();
  c["txtCPU"].Top = c["pctCPU"].Bottom();
  c["rtfInternetSpots"].Height = c["rtfRecibidosSpots"].Height;
  c["rtfInternetSpotsQSO"].Height = c["rtfRecibidosSpotsQSO"].Height;
  auto esquina = [&](const std::string& panel, const std::string& borrar, const std::string& copiar) {
    const Rect& p = c[panel];
    c[borrar].Left = p.Right() - c[borrar].Width - 18;  // clear of the pane's scroll bar
    c[borrar].Top = p.Bottom() - c[borrar].Height - kGapPanelBoton;
    c[copiar].Left = c[borrar].Left - c[copiar].Width - kGapPanelBoton;
    c[copiar].Top = c[borrar].Top;
  };
  esquina("rtfRecibidosSpots", "cmdClearRecibidos", "cmdCopyRecibidos");
  esquina("rtfInternetSpots", "cmdClearInternet", "cmdCopyInternet");
  c["chkAllSpots"].Left = c["rtfInternetSpots"].Right() - c["chkAllSpots"].Width;
  c["chkAllSpots"].Top = c["rtfInternetSpots"].Top - c["chkAllSpots"].Height - 1;
  c["chkAutoQSO"].Left = c["rtfInternetSpots"].Left + 420;
  c["chkAutoQSO"].Top = c["rtfInternetSpots"].Bottom() + 2;

  // Last: the AF bars on the power bar's right.
  c["vsbAF"].Left = c["vsbPotencia"].Left + 30;
  c["vsbAF"].Top = c["vsbPotencia"].Top;
  c["lblAF"].Left = c["lblPWR"].Left + 34;
  c["lblAF"].Top = c["lblPWR"].Top;
  c["vsbAFTenTec"].Top = c["vsbAF"].Top;
  c["vsbAFTenTec"].Left = c["vsbAF"].Left;
}

}  // namespace zirko
