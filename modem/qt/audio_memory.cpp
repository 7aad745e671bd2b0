#include "modem/qt/audio_memory.h"

namespace zirko {

std::vector<DispositivoAudio> ListaDispositivos(const std::vector<std::string>& nombres) {
  std::vector<DispositivoAudio> lista;
  for (size_t i = 0; i < nombres.size(); ++i) lista.push_back({nombres[i], static_cast<int>(i)});
  return lista;
}

bool DispositivosMemoria::IntentarAbrir(int dispositivo) {
  intentos.push_back(dispositivo);
  if (dispositivo < 0 || dispositivo >= static_cast<int>(nombres_.size())) return false;
  return fallan.count(dispositivo) == 0;
}

// ---- EntradaMemoria -------------------------------------------------------

EntradaMemoria::EntradaMemoria(MessageBoxes& cajas, std::vector<std::string> nombres)
    : EntradaAnillo(cajas), DispositivosMemoria(std::move(nombres)) {}

EntradaMemoria::~EntradaMemoria() { Cerrar(); }

void EntradaMemoria::Empujar(const BloqueEstereo& bloque) {
  if (!Abierta()) return;
  espera_.push_back(bloque);
  if (inmediato) Completar(static_cast<int>(espera_.size()));
}

void EntradaMemoria::EmpujarFrames(const int16_t* datos, int frames, int canales) {
  if (!Abierta()) return;
  if (anillo_.Escribir(datos, frames, canales) > 0) BloquesListos();
}

int EntradaMemoria::Completar(int bloques) {
  int hechos = 0;
  int listos = 0;
  while (hechos < bloques && !espera_.empty() && Abierta()) {
    listos += anillo_.Escribir(espera_.front().data(), kFramesBloque, 2);
    espera_.pop_front();
    ++hechos;
  }
  if (listos > 0) BloquesListos();
  return hechos;
}

// ---- SalidaSincrona -------------------------------------------------------

int SalidaSincrona::Reproducir(int n) {
  int hechos = 0;
  BloqueEstereo bloque;
  while (hechos < n && Abierta() && anillo_.ReproducirBloque(bloque)) {
    ++reproducidos_;
    AlReproducir(bloque);
    ++hechos;
  }
  if (hechos > 0) BuffersTerminados();
  return hechos;
}

void SalidaSincrona::DespuesDeEncolar() {
  if (inmediato) Reproducir(kBuffersSalida);
}

// ---- SalidaMemoria --------------------------------------------------------

SalidaMemoria::SalidaMemoria(MessageBoxes& cajas, std::vector<std::string> nombres)
    : SalidaSincrona(cajas), DispositivosMemoria(std::move(nombres)) {}

SalidaMemoria::~SalidaMemoria() { Cerrar(); }

void SalidaMemoria::AlReproducir(const BloqueEstereo& bloque) {
  if (guardar) reproducidos.push_back(bloque);
  if (al_reproducir) al_reproducir(bloque);
}

}  // namespace zirko
