#include "ui/language.h"

#include <atomic>

namespace zirko {

std::string& Idioma::MensajeDe(TextoIdioma m) {
  switch (m) {
    case TextoIdioma::Volumen: return sTextoVolumen;
    case TextoIdioma::UsoCPU: return sTextoUsoCPU;
    case TextoIdioma::CPUNoDisponible: return sTextoCPUNoDisponible;
    case TextoIdioma::PuertoNoExiste: return sTextoPuertoNoExiste;
    case TextoIdioma::AjusteRX: return sTextoAjusteRX;
    case TextoIdioma::AjusteTX: return sTextoAjusteTX;
    case TextoIdioma::AbrirArchivoSonido: return TxtAbrirArchivoSonido;
    default: break;
  }
  return propios_[static_cast<size_t>(m)];
}

const std::string& Idioma::Mensaje(TextoIdioma m) const { return const_cast<Idioma*>(this)->MensajeDe(m); }

namespace {
// The language of the last pass: the texts the program shows away from a
// window's captions follow it. One program runs per process.
std::atomic<int> g_idioma_vigente{1};
}  // namespace

std::string TextoPrograma(TextoIdioma t, std::string_view a) {
  const auto& fila = kTablaMensajes[static_cast<size_t>(t)];
  std::string texto = fila.textos[static_cast<size_t>(g_idioma_vigente.load() - 1)];
  if (const size_t en = texto.find("%1"); en != std::string::npos) texto.replace(en, 2, a);
  return texto;
}

void Idioma::AplicarIdioma(DestinosIdioma& destinos) {
  const bool con_idioma = bIdiomaActual >= 1 && bIdiomaActual <= kNumeroIdiomas;
  g_idioma_vigente = con_idioma ? bIdiomaActual : 1;
  if (con_idioma) {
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
