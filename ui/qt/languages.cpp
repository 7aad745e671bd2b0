/*
 * Owns four small windows and runs the language passes. A menu choice goes from ElegirIdioma
 * through SetIdiomaActual to AplicarIdioma, which hands destinos_ to the language table; destinos_
 * finds its windows through Ventana.
 */
#include "ui/qt/languages.h"

namespace zirko {

// The lookup calls Ventana only when a target is resolved, so destinos_ can be built before the
// windows exist.
VentanasIdioma::VentanasIdioma(Partes p)
    : p_(std::move(p)), destinos_([this](VentanaPrograma v) { return Ventana(v); }) {
  auto direccion = [this](const char* clave) {
    // Only the pointer to the key is kept, so a key must outlive the windows, as the constants
    // passed here do.
    return [this, clave] { return p_.direccion ? p_.direccion(clave) : std::string(); };
  };
  frmAbout::Partes a;
  a.cajas = p_.cajas;
  a.programa_ajustes = direccion(kClaveInformacionSistema);
  about_ = std::make_unique<frmAbout>(a, p_.principal);
  atajos_ = std::make_unique<frmShortcuts>(p_.principal);
  codigo_ = std::make_unique<frmCodigoPIC>(p_.principal);
  codigo_->MostrarDatosEstacion = [this] {
    if (p_.mostrar_datos_estacion) p_.mostrar_datos_estacion();
  };
  donar_ = std::make_unique<frmDonar>(frmDonar::Partes{direccion(kClaveDonacion),
                                                       [this](const std::string& url) {
                                                         if (p_.abrir_url) p_.abrir_url(url);
                                                       }},
                                      p_.principal);
  // The flag makes each one a top-level window, though it has a parent.
  for (QWidget* w : {static_cast<QWidget*>(about_.get()), static_cast<QWidget*>(atajos_.get()),
                     static_cast<QWidget*>(codigo_.get()), static_cast<QWidget*>(donar_.get())})
    w->setWindowFlag(Qt::Window);
}

VentanasIdioma::~VentanasIdioma() = default;

QWidget* VentanasIdioma::Ventana(VentanaPrograma v) const {
  switch (v) {
    case VentanaPrograma::frmPrincipal: return p_.principal;
    case VentanaPrograma::frmAbout: return about_.get();
    case VentanaPrograma::frmShortcuts: return atajos_.get();
    case VentanaPrograma::frmCodigoPIC: return codigo_.get();
    case VentanaPrograma::frmDonar: return donar_.get();
    default: return p_.buscar ? p_.buscar(v) : nullptr;
  }
}

void VentanasIdioma::ElegirIdioma(int indice) {
  // A wrong index keeps the current language and runs no pass, whereas SetIdiomaActual would store
  // 0.
  if (indice < 1 || indice > kNumeroIdiomas) return;
  SetIdiomaActual(indice);
  AplicarIdioma();
}

void VentanasIdioma::SetIdiomaActual(int indice) {
  // Any value outside the menu's items writes no language text.
  idioma_.bIdiomaActual = indice >= 1 && indice <= kNumeroIdiomas ? static_cast<uint8_t>(indice) : 0;
}

void VentanasIdioma::AplicarIdioma() {
  idioma_.AplicarIdioma(destinos_);
  if (AlAplicar) AlAplicar(idioma_);
}

}  // namespace zirko
