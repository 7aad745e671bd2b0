#include "ui/language.h"

namespace zirko {

std::string& Idioma::MensajeDe(TextoIdioma m) {
  switch (m) {
    case TextoIdioma::Volumen: return sTextoVolumen;
    case TextoIdioma::UsoCPU: return sTextoUsoCPU;
    case TextoIdioma::CPUNoDisponible: return sTextoCPUNoDisponible;
    case TextoIdioma::PuertoNoExiste: return sTextoPuertoNoExiste;
    case TextoIdioma::AjusteRX: return sTextoAjusteRX;
    case TextoIdioma::AjusteTX: return sTextoAjusteTX;
    case TextoIdioma::AbrirArchivoSonido: break;
  }
  return TxtAbrirArchivoSonido;
}

const std::string& Idioma::Mensaje(TextoIdioma m) const { return const_cast<Idioma*>(this)->MensajeDe(m); }

void Idioma::AplicarIdioma(DestinosIdioma& destinos) {
  if (bIdiomaActual >= 1 && bIdiomaActual <= kNumeroIdiomas) {
    const size_t columna = bIdiomaActual - 1u;
    for (const FilaIdioma& fila : kTablaIdioma) destinos.PonerCaption(fila.destino, fila.textos[columna]);
    for (const FilaMensaje& fila : kTablaMensajes) MensajeDe(fila.mensaje) = fila.textos[columna];
  }
  // Fixed texts, and captions copied as their source shows them now; a
  // source that does not exist yet copies nothing.
  for (const PasoComun& paso : kParteComun) {
    if (paso.texto) {
      destinos.PonerCaption(paso.destino, paso.texto);
    } else if (auto texto = destinos.Caption(paso.origen)) {
      destinos.PonerCaption(paso.destino, *texto);
    }
  }
}

const char* TextoDeIdioma(const DestinoIdioma& destino, int idioma) {
  if (idioma < 1 || idioma > kNumeroIdiomas) return nullptr;
  for (const FilaIdioma& fila : kTablaIdioma)
    if (fila.destino == destino) return fila.textos[static_cast<size_t>(idioma - 1)];
  return nullptr;
}

}  // namespace zirko
