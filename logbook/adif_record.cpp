/*
 * Builds the ADIF text of one contact. Both record functions append fields in a fixed order to one
 * string through Poner and PonerSiHay, which leave the tag, length and line end to CampoADIF, and
 * finish with an EOR line. The full record also looks up both callsigns in the country table. The
 * header and path helpers stand apart; nothing here opens a file or keeps state.
 */
#include "logbook/adif_record.h"

#include "radio/callsign.h"
#include "logbook/country_table.h"
#include "radio/locator.h"
#include "radio/bands.h"
#include "platform/cp1252.h"
#include "platform/message_box.h"
#include "platform/numbers.h"

namespace zirko {

namespace {

constexpr const char* kCRLF = "\r\n";

// The box holds kHz: "7074" gives 7074.000 for flavour 1 and 7.074 for any other value.
std::string Frecuencia(const DatosRegistroADIF& d, uint8_t variante) {
  double khz = Val(d.txtFrecuencia);
  return variante == 1 ? Formato(khz, 1, 3) : Formato(khz / 1000, 1, 3);
}

std::string Banda(const DatosRegistroADIF& d) { return BandaADIF(Val(d.txtFrecuencia) / 1000); }

std::string Fecha(const FechaHoraUTC& t) { return Formato(t.Anio, 4, 0) + Formato(t.Mes, 2, 0) + Formato(t.Dia, 2, 0); }
// FechaHoraUTC carries no seconds, so they go out as 00: 14:05 becomes 140500.
std::string Hora(const FechaHoraUTC& t) { return Formato(t.Hora, 2, 0) + Formato(t.Minuto, 2, 0) + "00"; }

void Poner(std::string& r, std::string_view tag, std::string_view valor) { r += CampoADIF(tag, valor); }
// Poner writes an empty value as a field of length 0; here the whole line is left out.
void PonerSiHay(std::string& r, std::string_view tag, std::string_view valor) {
  if (!valor.empty()) r += CampoADIF(tag, valor);
}

}  // namespace

std::string BandaADIF(double mhz) {
  if (mhz >= 1) return Mayusculas(BandaDeFrecuencia(mhz).Nombre);
  double khz = mhz * 1000;
  // The margin absorbs rounding: Banda divides kHz by 1000 and it is multiplied back here, which
  // could push an edge such as 137.8 just outside.
  auto entre = [&](double a, double b) { return khz >= a - 1e-9 && khz <= b + 1e-9; };
  if (entre(135.7, 137.8)) return "2190M";
  if (entre(472, 479)) return "630M";
  if (entre(501, 504)) return "560M";
  return "";
}

std::string CampoADIF(std::string_view tag, std::string_view valor) {
  std::string r = "<";
  r += tag;
  r += ":";
  // "Peña" counts 4 although r receives five UTF-8 bytes, so the length only fits once the record
  // is converted.
  r += Texto(static_cast<int64_t>(Utf8ACp1252(valor).size()));
  r += ">";
  r += valor;
  r += kCRLF;
  return r;
}

std::string RegistroADIF(const DatosRegistroADIF& d, uint8_t variante, const TablaPaises& paises) {
  std::string pais = paises.BuscarPais(d.txtCallsign, 1);  // "Spain (EU)"
  std::string pais_propio = paises.BuscarPais(d.sIndicativoPropio, 0);
  std::string r;
  Poner(r, "CALL", d.txtCallsign);
  PonerSiHay(r, "NAME", d.txtNombre);
  PonerSiHay(r, "QTH", d.txtQTH);
  Poner(r, "FREQ", Frecuencia(d, variante));
  PonerSiHay(r, "BAND", Banda(d));
  Poner(r, "QSO_DATE", Fecha(d.UTCActual));
  Poner(r, "TIME_ON", Hora(d.UTCInicioQSO));
  Poner(r, "TIME_OFF", Hora(d.UTCActual));
  Poner(r, "MODE", "ZIRKO");
  Poner(r, "OPERATOR", d.sIndicativoPropio);
  Poner(r, "MY_GRIDSQUARE", Mayusculas(d.bRemotoCliente ? d.sLocatorRemoto : d.sLocatorPropio));
  Poner(r, "QSLMSG", d.txtNotas);
  // "Spain (EU)" has 10 characters; dropping the 5 of the continent suffix leaves the country. A
  // callsign not found gives "" and skips the field.
  if (pais.size() >= 5) Poner(r, "COUNTRY", Mayusculas(pais.substr(0, pais.size() - 5)));
  Poner(r, "RST_SENT", d.txtRST2);
  Poner(r, "RST_RCVD", d.txtRST);
  Poner(r, "TX_PWR", d.txtPower);
  if (pais.size() >= 5) Poner(r, "CONT", pais.substr(pais.size() - 3, 2));
  PonerSiHay(r, "MY_COUNTRY", Mayusculas(pais_propio));
  if (!d.txtLocator.empty()) {
    Poner(r, "GRIDSQUARE", Mayusculas(d.txtLocator));
    Poner(r, "DISTANCE", d.chkMillas ? MillasAKm(d.txtDistancia) : d.txtDistancia);
  }
  Poner(r, "EQSL_QSL_SENT", d.chkEQSL ? "Y" : "N");
  Poner(r, "EQSL_QSL_RCVD", "N");
  r += "<EOR>";
  r += kCRLF;
  return r;
}

std::string RegistroADIFCorto(const DatosRegistroADIF& d) {
  std::string r;
  Poner(r, "CALL", d.txtCallsign);
  PonerSiHay(r, "NAME", d.txtNombre);
  PonerSiHay(r, "QTH", d.txtQTH);
  PonerSiHay(r, "BAND", Banda(d));
  Poner(r, "FREQ", Frecuencia(d, 0));
  Poner(r, "QSO_DATE", Fecha(d.UTCActual));
  Poner(r, "TIME_ON", Hora(d.UTCInicioQSO));
  Poner(r, "TIME_OFF", Hora(d.UTCActual));
  Poner(r, "MODE", "ZIRKO");
  Poner(r, "RST_SENT", d.txtRST2);
  Poner(r, "RST_RCVD", d.txtRST);
  r += "<EOR>";
  r += kCRLF;
  return r;
}

std::string CabeceraADIF() {
  std::string r = std::string("ADIF log of ") + kVersionPrograma + kCRLF;
  r += kCRLF;
  r += CampoADIF("ADIF_VER", "3.1.4");
  r += CampoADIF("PROGRAMID", "ZIRKO");
  r += "<EOH>";
  r += kCRLF;
  r += kCRLF;
  r += kCRLF;
  return r;
}

uint8_t RutaADIValida(std::string_view ruta) {
  // The size test comes first because size() - 3 is unsigned and would wrap on a shorter path.
  return ruta.size() >= 3 && Mayusculas(ruta.substr(ruta.size() - 3)) == "ADI" ? 1 : 0;
}

std::string NombreArchivoADI(std::string_view elegido) {
  // Cutting at the first zero before trimming turns blanks ahead of it into trailing ones, which
  // are then removed.
  size_t cero = elegido.find('\0');
  if (cero != std::string_view::npos) elegido = elegido.substr(0, cero);
  while (!elegido.empty() && elegido.front() == ' ') elegido.remove_prefix(1);
  while (!elegido.empty() && elegido.back() == ' ') elegido.remove_suffix(1);
  if (elegido.empty()) return "";
  std::string r(elegido);
  if (r.size() < 4 || Mayusculas(r.substr(r.size() - 4)) != ".ADI") r += ".adi";
  return r;
}

}  // namespace zirko
