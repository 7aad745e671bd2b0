/*
 * Joins the receive chain, the sound devices, the mixer and the transmitter, and passes their
 * events on to the window. The constructor connects the receiving side; CrearTransmisor adds the
 * rest later, and until then the services that need it do nothing or answer with zero or false. A
 * window callback that is not set is skipped.
 */
#include "modem/qt/modem_services.h"

namespace zirko {

ModemDelPrograma::ModemDelPrograma(Modem& modem, TimerDriver& reloj, MessageBoxes& cajas, EntradaAudio& entrada,
                                   SalidaAudio* salida)
    : modem_(modem), receptor_(modem, reloj, cajas), entrada_(entrada), salida_(salida), imagen_(1001, 161), lienzo_(imagen_, *this) {
  receptor_.SetEntrada(&entrada_);
  if (salida_) receptor_.SetSalida(salida_);
  receptor_.SetVentana(this);
  receptor_.WaterfallLinea().SetLienzo(&lienzo_);
  // The member is looked up when the program ends, so it may be assigned after construction.
  receptor_.SetFinPrograma([this] {
    if (FinPrograma) FinPrograma();
  });
}

void ModemDelPrograma::CrearTransmisor(const PartesTX& p) {
  if (!salida_) return;
  if (p.mixer) {
    MezcladorTarjeta::ListaSalida lista;
    // Read at each call, so a later SetDispositivoSalida takes effect without rebuilding the
    // mixer.
    lista.indice = [this] { return dispositivo_salida_; };
    lista.nombres = [this] {
      std::vector<std::string> n;
      for (const auto& d : salida_->Dispositivos()) n.push_back(d.nombre);
      return n;
    };
    mezclador_ = std::make_unique<MezcladorTarjeta>(*p.mixer, lista);
    mezclador_->SetTransmitiendo([this] { return modem_.Transmitiendo(); });
    // Until the stored levels are read, both levels are the card's present
    // volume, so that a transmission is never sent at volume 0.
    mezclador_->CargarVolumenes();
  }
  // With a sound output present, p.reloj must not be null.
  tx_ = std::make_unique<Transmisor>(modem_, *salida_, *p.reloj);
  tx_->SetRig(p.rig);
  tx_->SetEventos(p.eventos);
  auto ajustes = p.ajustes_salida;
  tx_->SetPreparador([this, ajustes](const BloqueEstereo& muestras, BloqueEstereo& salida) {
    preparador_.PrepararBloqueSalida(muestras, ajustes ? ajustes() : AjustesSalida{});
    salida = preparador_.iBloqueSalida;
  });
  tx_->SetDispositivoSalida([this] { return dispositivo_salida_; });
}

ModemDelPrograma::~ModemDelPrograma() {
  // The transmitter goes first, while the members its functions use still exist. lienzo_ is
  // destroyed before receptor_, so the waterfall must let go of it here, and the input, which is
  // not owned, must drop its aviso into this object.
  tx_.reset();
  receptor_.WaterfallLinea().SetLienzo(nullptr);
  receptor_.SetEntrada(nullptr);
}

float ModemDelPrograma::NivelPico() const {
  return const_cast<Receptor&>(receptor_).Cadena().sngNivelPico;
}

void ModemDelPrograma::BorrarNivelPico() { receptor_.Cadena().sngNivelPico = 0; }

void ModemDelPrograma::IntervaloVumetro(int ms) {
  if (IntervaloVumetroVentana) IntervaloVumetroVentana(ms);
}

void ModemDelPrograma::VumetroConBloque() {
  if (VumetroConBloqueVentana) VumetroConBloqueVentana();
}

void ModemDelPrograma::HabilitarBeacon() {
  if (HabilitarBeaconVentana) HabilitarBeaconVentana();
}

bool ModemDelPrograma::AFVisible() const { return AFVisibleVentana ? AFVisibleVentana() : false; }

void ModemDelPrograma::Lienzo::DibujarLinea(const std::array<uint32_t, kColumnasWaterfall + 1>& c) {
  // Drawn before the notice, so a window that repaints at once finds the new line.
  imagen_.DibujarLinea(c);
  if (dueno_.AlDibujarWaterfall) dueno_.AlDibujarWaterfall();
}

}  // namespace zirko
