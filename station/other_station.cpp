/*
 * Turns each edit of the callsign box into a refresh of the country panel, the contact form and
 * the spot form. txtDestination_Change does the work: it upper-cases the text through a nested
 * change event, then looks up the country and restarts the timer of the outside-log look-up. The
 * contact form and the clock have built-in substitutes; the view must be supplied, and the other
 * neighbours may be null.
 */
#include "station/other_station.h"

#include <stdexcept>

#include "logbook/adif_log.h"
#include "radio/callsign.h"
#include "logbook/country_table.h"
#include "platform/numbers.h"
#include "platform/timer.h"
#include "spots/spots.h"

namespace zirko {

namespace {
constexpr int32_t kNegro = 0;
constexpr int32_t kRojo = 255;
constexpr int kEsperaLogExternoMs = 2000;
}  // namespace

// Works byte by byte, so accented letters vanish along with punctuation: "Cote d'Ivoire" gives
// "Cote dIvoire".
std::string NombreArchivoBandera(const std::string& pais) {
  std::string r;
  for (char c : pais) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-')
      r.push_back(c);
  }
  return r;
}

std::string RutaBandera(const std::string& carpeta, const std::string& pais) {
  const std::string nombre = NombreArchivoBandera(pais);
  if (carpeta.empty() || nombre.find_first_not_of(' ') == std::string::npos) return {};
  return carpeta + "/" + nombre + ".ico";
}

OtraEstacion::OtraEstacion(Vecinos v) : v_(std::move(v)) {
  if (!v_.qso) v_.qso = &qso_nulo_;
  if (!v_.utc) v_.utc = [] { return RelojDelSistema().AhoraUTC(); };
}

void OtraEstacion::Limpiar() {
  VistaOtraEstacion& w = *v_.vista;
  w.Pais("", kNegro);
  w.Direccion("");
  w.MostrarQRZ(false);
  w.Bandera("");
}

bool OtraEstacion::Trabajado(const std::string& indicativo) const {
  if (!v_.log) return false;
  return v_.log->TrabajadoEnBanda(IndicativoBase(indicativo), v_.vista->DialHz() / 1'000'000.0) == 1;
}

void OtraEstacion::txtDestination_Change() {
  VistaOtraEstacion& w = *v_.vista;
  try {
    v_.qso->BorrarDestino();
    w.OcultarVoacap();
    const std::string texto = w.Texto();
    if (texto.empty()) return;
    const std::string mayusculas = Mayusculas(texto);
    // Setting the upper-case text re-enters this method before PonerTexto returns, so the outer
    // call must stop here or the forms and the timer would be handled twice.
    if (texto != mayusculas) {
      // The nested change event does the rest.
      w.PonerTexto(mayusculas);
      w.CursorAlFinal();
      return;
    }
    if (texto.size() < 4) {
      w.Subrayado(false);
      Limpiar();
      return;
    }
    inicio_ = v_.utc();
    v_.qso->ActualizarCamposADIFDestino(texto, Formato(inicio_.wHour, 2, 0) + ":" + Formato(inicio_.wMinute, 2, 0));
    if (v_.spot) v_.spot->CallsignSpotInterno(texto);
    const std::string pais = v_.paises ? v_.paises->BuscarPais(texto, 1) : std::string();
    if (pais.empty()) {
      Limpiar();
      return;
    }
    w.MostrarQRZ(true);
    // The last five characters are cut to get the bare name, so "Spain (EU)" would give "Spain"; a
    // text of five or fewer gives no name and so no flag.
    const std::string nombre = pais.size() > 5 ? pais.substr(0, pais.size() - 5) : std::string();
    // A country without a flag file keeps its name; only the picture stays empty.
    w.Bandera(RutaBandera(v_.carpeta_flags, nombre));
    w.Pais(pais, v_.log && v_.log->EstaEnLogADIF(nombre) ? kNegro : kRojo);
    w.Subrayado(Trabajado(texto));
    if (v_.qso->LocatorVacio()) w.Direccion("");
    // Restarted on each edit that finds a country, so the look-up waits for a pause in typing.
    if (v_.tmrBuscarQSOenLogExterno) v_.tmrBuscarQSOenLogExterno->Reiniciar(kEsperaLogExternoMs);
  } catch (const std::exception&) {
    Limpiar();
  }
}

void OtraEstacion::txtDestination_Click() {
  VistaOtraEstacion& w = *v_.vista;
  // The nested change event returns early on empty text, so the underline, country, timer and
  // picture have to be reset here.
  w.PonerTexto("");
  w.Subrayado(false);
  w.Pais("", kNegro);
  if (v_.tmrBuscarQSOenLogExterno) v_.tmrBuscarQSOenLogExterno->SetEnabled(false);
  w.Direccion("");
  w.MostrarQRZ(false);
  w.Bandera("");
  v_.qso->BorrarDestino();
  w.OcultarVoacap();
}

void OtraEstacion::RefrescarSubrayado() {
  const std::string texto = v_.vista->Texto();
  // Same four-character threshold as in txtDestination_Change, so a dial move does not underline a
  // fragment.
  v_.vista->Subrayado(texto.size() >= 4 && Trabajado(texto));
}

}  // namespace zirko
