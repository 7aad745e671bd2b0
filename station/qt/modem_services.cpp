#include "station/qt/modem_services.h"

namespace zirko {

ModemDelPrograma::ModemDelPrograma(Modem& modem, TimerDriver& reloj, MessageBoxes& cajas, EntradaAudio& entrada,
                                   SalidaAudio* salida)
    : receptor_(modem, reloj, cajas), entrada_(entrada), salida_(salida), imagen_(1001, 161), lienzo_(imagen_, *this) {
  receptor_.SetEntrada(&entrada_);
  if (salida_) receptor_.SetSalida(salida_);
  receptor_.SetVentana(this);
  receptor_.WaterfallLinea().SetLienzo(&lienzo_);
  receptor_.SetFinPrograma([this] {
    if (FinPrograma) FinPrograma();
  });
}

ModemDelPrograma::~ModemDelPrograma() {
  receptor_.WaterfallLinea().SetLienzo(nullptr);
  receptor_.SetEntrada(nullptr);
}

float ModemDelPrograma::NivelPico() const {
  return const_cast<Receptor&>(receptor_).Cadena().sngNivelPico;
}

void ModemDelPrograma::BorrarNivelPico() { receptor_.Cadena().sngNivelPico = 0; }

bool ModemDelPrograma::IniciarRecepcion() {
  receptor_.IniciarRecepcion();
  return true;
}

bool ModemDelPrograma::ActivarPasoRX(bool on) {
  receptor_.ActivarPasoRX(on);
  return true;
}

void ModemDelPrograma::IntervaloVumetro(int ms) {
  if (IntervaloVumetroVentana) IntervaloVumetroVentana(ms);
}

void ModemDelPrograma::HabilitarBeacon() {
  if (HabilitarBeaconVentana) HabilitarBeaconVentana();
}

bool ModemDelPrograma::AFVisible() const { return AFVisibleVentana ? AFVisibleVentana() : false; }

void ModemDelPrograma::Lienzo::DibujarLinea(const std::array<uint32_t, kColumnasWaterfall + 1>& c) {
  imagen_.DibujarLinea(c);
  if (dueno_.AlDibujarWaterfall) dueno_.AlDibujarWaterfall();
}

}  // namespace zirko
