/*
 * Turns an accepted spot message into the content of a main-window row and, for a report, into a
 * line of the spots pane. MostrarMensaje picks the row, builds the coloured text with TextoFila,
 * fills the row through the view and ends a type 3 message in LineaReporte. That method filters by
 * dial frequency and sender, then hands the line on through the callbacks in v_. bFilaCluster is
 * the state carried from one message to the next.
 */
#include "spots/message_rows.h"

#include "radio/callsign.h"
#include "platform/numbers.h"

namespace zirko {

namespace {

// A row's text built piece by piece, with a colour and weight per byte;
// Tramos() joins equal neighbours.
class TextoFila {
 public:
  // The three containers grow by the same number of bytes, so that one index fits them all in
  // Tramos().
  void Anadir(std::string_view t, int32_t color) {
    texto_ += t;
    color_.insert(color_.end(), t.size(), color);
    negrita_.insert(negrita_.end(), t.size(), false);
  }
  void Negrita(size_t inicio, size_t largo) {
    for (size_t i = inicio; i < inicio + largo && i < negrita_.size(); ++i) negrita_[i] = true;
  }
  const std::string& Texto() const { return texto_; }
  std::vector<TramoTexto> Tramos() const {
    std::vector<TramoTexto> r;
    for (size_t i = 0; i < texto_.size(); ++i) {
      // Example: " AB: hi" in one colour with bytes 1 and 2 bold gives the runs " ", "AB" and ":
      // hi".
      if (r.empty() || r.back().color != color_[i] || r.back().negrita != negrita_[i])
        r.push_back({std::string(), color_[i], negrita_[i]});
      r.back().texto += texto_[i];
    }
    return r;
  }

 private:
  std::string texto_;
  std::vector<int32_t> color_;
  std::vector<bool> negrita_;
};

// "0915" and "09:15" both give "09:15"; a text under two characters comes back unchanged.
std::string HoraConPuntos(const std::string& hhmm) {
  if (hhmm.size() < 2) return hhmm;
  return hhmm.substr(0, 2) + ":" + hhmm.substr(hhmm.size() - 2);
}

std::string SinBlancos(std::string_view t) {
  std::string r;
  for (char c : t)
    if (c != ' ') r += c;
  return r;
}

template <typename F, typename... A>
auto Llamar(const F& f, A&&... a) {
  using R = decltype(f(std::forward<A>(a)...));
  // An unset callback answers with the empty value of its type: "", 0 or false.
  return f ? f(std::forward<A>(a)...) : R{};
}

}  // namespace

std::string TextoLimpio(std::string_view t) {
  // The cast matters: as a signed char, a UTF-8 byte of 0x80 or more would be negative and end the
  // text.
  size_t i = 0;
  while (i < t.size() && static_cast<unsigned char>(t[i]) >= 32) ++i;
  return std::string(t.substr(0, i));
}

std::string PrimerosCaracteres(std::string_view t, size_t n) {
  size_t i = 0;
  for (size_t caracteres = 0, seguidos = 0; i < t.size(); ++i) {
    // A character starts at every byte that is not a continuation byte, and
    // none runs past four bytes.
    const bool continuacion = (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80 && seguidos < 3;
    seguidos = continuacion ? seguidos + 1 : 0;
    // Stops at the start of character n + 1, so no character is split. With n = 1 and the bytes C3
    // B1 41, the first two are kept and 41 breaks the loop.
    if (!continuacion && caracteres++ == n) break;
  }
  return std::string(t.substr(0, i));
}

MensajesSpots::MensajesSpots(VistaFilasMensajes& vista, Vecinos v) : vista_(vista), v_(std::move(v)) {}

std::string MensajesSpots::Propio() const { return Llamar(v_.indicativo_propio); }

bool MensajesSpots::Trabajado(const std::string& indicativo, double mhz) const {
  return v_.trabajado && v_.trabajado(indicativo, mhz);
}

void MensajesSpots::MostrarMensaje(const MensajeSpot& m) {
  // The substr below takes two from the length, which would wrap around for a shorter text.
  if (m.frecuencia.size() < 2) return;
  std::string texto = TextoLimpio(m.texto);
  const std::string propio = Propio();
  const std::string base_propia = IndicativoBase(propio);
  // The field is in kHz: "14074.0" is shown as "14074" and gives 14.074 MHz.
  const std::string frecuencia = m.frecuencia.substr(0, m.frecuencia.size() - 2);
  const double mhz = Val(m.frecuencia) / 1000.0;

  // Rows 2 and 3 keep one frequency each; a new one takes a hidden row, else
  // the one not chosen last time. Chosen for every message.
  int fila;
  if (vista_.FilaVisible(2) && vista_.FrecuenciaFila(2) == frecuencia)
    fila = 2;
  else if (vista_.FilaVisible(3) && vista_.FrecuenciaFila(3) == frecuencia)
    fila = 3;
  else if (!vista_.FilaVisible(2))
    fila = 2;
  else if (!vista_.FilaVisible(3))
    fila = 3;
  else
    fila = bFilaCluster == 2 ? 3 : 2;
  // Stored before the type is looked at, so a message that goes to row 1 also moves the
  // alternation.
  bFilaCluster = static_cast<uint8_t>(fila);

  ContenidoFila c;
  c.hora = HoraConPuntos(m.hora);
  c.frecuencia = frecuencia;
  c.color_frecuencia = Llamar(v_.color_banda, mhz);
  c.indicativo = m.remitente;

  if (m.tipo == 2 && m.remitente != base_propia) {
    TextoFila t;
    t.Anadir(" " + m.remitente + ": " + texto, kNegro);
    // Offset 1 skips the leading blank.
    if (Trabajado(m.remitente, mhz)) t.Negrita(1, m.remitente.size());
    c.tramos = t.Tramos();
    vista_.LlenarFila(1, c);
    if (Llamar(v_.alarma_activa) && v_.alarma) v_.alarma();
    return;
  }
  if (m.tipo != 3) return;

  const std::string pais = Llamar(v_.pais, m.remitente);
  const bool oyente = texto.starts_with("SWL-");
  // The prefix moves from the text to the front of the sender's name, and LineaReporte gets the
  // text without it.
  if (oyente) texto.erase(0, 4);
  TextoFila t;
  t.Anadir(" " + m.destino + (oyente ? " de SWL-" : " de ") + m.remitente + " (", kNegro);
  // Red marks a country that is not in the log; without the callback it stays black.
  t.Anadir(pais, v_.pais_en_log && !v_.pais_en_log(pais) ? kRojo : kNegro);
  t.Anadir("): " + texto, kNegro);
  const std::string base_destino = IndicativoBase(m.destino);
  if (base_propia == base_destino || Trabajado(base_destino, mhz)) t.Negrita(1, m.destino.size());
  if (base_propia == m.remitente || Trabajado(m.remitente, mhz)) {
    const size_t p = t.Texto().find(m.remitente);
    if (p != std::string::npos) t.Negrita(p, m.remitente.size());
  }
  c.tramos = t.Tramos();
  c.fondo = oyente ? kFondoOyente : kFondoMensaje;
  c.otro = base_destino;
  vista_.LlenarFila(fila, c);

  if (IndicativoBase(m.remitente) != base_propia && texto.find("+CAT") != std::string::npos &&
      v_.corregir_falso_spot)
    v_.corregir_falso_spot(m.destino, frecuencia);
  LineaReporte(c.hora, frecuencia, m.destino, m.remitente, texto);
}

void MensajesSpots::LineaReporte(const std::string& hora, const std::string& frecuencia, const std::string& destino,
                                 const std::string& remitente, const std::string& texto) {
  if (destino == "ALL") return;
  // The frequency goes from kHz to Hz to meet the dial: "14074" gives 14074000. Other frequencies
  // are listed only when all spots are wanted.
  if (RedondearPar(Val(frecuencia) * 1000.0) != Llamar(v_.dial_hz) && !Llamar(v_.todos_los_spots)) return;
  const std::string propio = Propio();
  if (remitente == propio) return;
  auto campos = LeerCamposReporte(texto);
  // A text that does not parse as a report has its row already and is not listed.
  if (!campos) return;

  std::string f = frecuencia;
  if (f.size() == 3) f = "   " + f;
  // A three-character frequency is six long by now, so it is not padded twice.
  if (f.size() == 4) f = "  " + f;
  std::string linea = hora + " " + f + " " + destino + " de " + remitente + " " + campos->modo + " ";
  // A distance with neither unit is listed as it came.
  if (!campos->distancia.empty())
    linea += campos->distancia + (campos->unidad.empty() ? std::string(" ") : campos->unidad);
  linea += campos->informe + " in " + campos->resto;
  const bool sobre_mi = destino == propio;
  // The limit counts characters, not bytes, and the line end is added after the cut so it is never
  // lost.
  if (v_.insertar_reporte) v_.insertar_reporte(PrimerosCaracteres(linea, kLargoLineaReporte) + "\r\n", sobre_mi ? kRojo : kNegro);
  // Only a report from a station that could have been decoded counts
  // towards a contact.
  if (sobre_mi && !ValidarIndicativo(IndicativoBase(remitente)).empty() && v_.anotar_reporte)
    v_.anotar_reporte(remitente, SinBlancos(frecuencia), Llamar(v_.ahora), campos->informe);
}

}  // namespace zirko
