#include "modem/qt/audio_device.h"

namespace zirko {

namespace {

constexpr const char* kTituloError = "SoundCard Error";

// Holds back the same-thread wake-up during one of the device's own calls.
class Retencion {
 public:
  explicit Retencion(DespertadorDirecto* d) : d_(d) {
    if (d_) d_->Retener();
  }
  ~Retencion() {
    if (d_) d_->Soltar();
  }

 private:
  DespertadorDirecto* d_;
};

}  // namespace

// ---- AvisoDispositivo -----------------------------------------------------

AvisoDispositivo::AvisoDispositivo() { Usar(std::make_unique<DespertadorDirecto>()); }

void AvisoDispositivo::Usar(std::unique_ptr<Despertador> d) {
  directo_ = dynamic_cast<DespertadorDirecto*>(d.get());
  despertador_ = std::move(d);
  despertador_->SetAviso(aviso_);
}

void AvisoDispositivo::SetAviso(std::function<void()> aviso) {
  aviso_ = std::move(aviso);
  despertador_->SetAviso(aviso_);
}

// ---- EntradaAnillo --------------------------------------------------------

EntradaAnillo::EntradaAnillo(MessageBoxes& cajas) : cajas_(cajas) {}

void EntradaAnillo::SetAvisoBloque(std::function<void()> aviso) { aviso_.SetAviso(std::move(aviso)); }

int EntradaAnillo::Abrir(int dispositivo) {
  if (abierta_) return dispositivo_;
  Retencion r(aviso_.Directo());
  anillo_.Reiniciar();
  if (AbrirDispositivo(dispositivo)) {
    dispositivo_ = dispositivo;
  } else if (dispositivo != 0 && AbrirDispositivo(0)) {
    dispositivo_ = 0;
  } else {
    cajas_.Mostrar("Audio Device Input not available", kTituloError, Botones::Ok, Icono::Critico);
    return -1;
  }
  abierta_ = true;
  return dispositivo_;
}

void EntradaAnillo::Cerrar() {
  if (abierta_) CerrarDispositivo();
  abierta_ = false;
}

bool EntradaAnillo::LeerBloque(BloqueEstereo& destino) {
  if (!abierta_) return false;
  Retencion r(aviso_.Directo());
  if (!anillo_.Leer(destino)) return false;
  DespuesDeLeer();
  return true;
}

// ---- SalidaAnillo ---------------------------------------------------------

SalidaAnillo::SalidaAnillo(MessageBoxes& cajas) : cajas_(cajas) {}

void SalidaAnillo::SetAvisoBuffer(std::function<void()> aviso) { aviso_.SetAviso(std::move(aviso)); }

int SalidaAnillo::Abrir(int dispositivo) {
  // Opening an open output starts again with a fresh ring rather than
  // leaving the first device open behind it.
  Cerrar();
  Retencion r(aviso_.Directo());
  anillo_.Abrir();
  bIndiceSalida = 0;
  if (AbrirDispositivo(dispositivo)) {
    dispositivo_ = dispositivo;
  } else if (dispositivo != 0 && AbrirDispositivo(0)) {
    dispositivo_ = 0;
  } else {
    anillo_.Vaciar();
    cajas_.Mostrar("Audio Device Output not available", kTituloError, Botones::Ok, Icono::Critico);
    return -1;
  }
  abierta_ = true;
  return dispositivo_;
}

void SalidaAnillo::Cerrar() {
  if (abierta_) {
    CerrarDispositivo();
    anillo_.Vaciar();
  }
  abierta_ = false;
  bIndiceSalida = 0;
}

bool SalidaAnillo::EscribirBloque(const BloqueEstereo& bloque) {
  if (!abierta_) return false;
  Retencion r(aviso_.Directo());
  AntesDeEncolar();
  if (!anillo_.Libre(bIndiceSalida)) return false;
  anillo_.Encolar(bIndiceSalida, bloque);
  bIndiceSalida = (bIndiceSalida + 1) % kBuffersSalida;
  DespuesDeEncolar();
  return true;
}

void SalidaAnillo::Reiniciar() {
  Retencion r(aviso_.Directo());
  if (abierta_) {
    DetenerDispositivo();
    anillo_.Vaciar();
    ReanudarDispositivo();
    BuffersTerminados();  // every buffer came back as finished
  }
  bIndiceSalida = 0;
}

void SalidaAnillo::Monitor(const std::array<int16_t, kFramesBloque>& muestras) {
  if (!abierta_) return;
  Retencion r(aviso_.Directo());
  AntesDeEncolar();
  if (!anillo_.Libre(bIndiceSalida)) {
    // The buffer still plays: the monitor is behind the receiver; drop this
    // block rather than overwrite what the device is reading.
    ++monitor_descartados_;
    return;
  }
  anillo_.EncolarMono(bIndiceSalida, muestras);
  bIndiceSalida = (bIndiceSalida + 1) % kBuffersSalida;
  DespuesDeEncolar();
}

}  // namespace zirko
