/*
 * Reads and writes mute and volume controls on the chosen output device around each transmission,
 * and turns 16-bit volumes into bar positions and back. PrepararMixer and RestaurarMixer form a
 * pair: the first saves the source mutes and the receive level before overwriting them, the second
 * saves the transmit level and writes back what the first kept. SilencioGuardado, lVolumenRX and
 * lVolumenTX carry that state between the calls. Each operation opens the mixer for itself and
 * closes it on return, and a device that does not open or lacks a control is passed over.
 * MixerMemoria serves the same interface from nested maps.
 */
#include "modem/mixer.h"

#include <algorithm>

#include "platform/numbers.h"

namespace zirko {

// ---- MixerMemoria ---------------------------------------------------------

class MixerMemoria::Abierto : public MixerAbierto {
 public:
  // Holds a reference to the MixerMemoria, which must therefore outlive every mixer it opened; the
  // destructor takes back the count added here.
  Abierto(MixerMemoria& m, int dispositivo) : m_(m), dispositivo_(dispositivo) { ++m_.abiertos; }
  ~Abierto() override { --m_.abiertos; }

  bool BuscarControl(LineaMixer linea, ControlMixer control) override {
    return Controles().count({linea, control}) > 0;
  }
  int64_t LeerValor(LineaMixer linea, ControlMixer control) override {
    auto it = Controles().find({linea, control});
    // Widening to 64 bits keeps -1 distinct from every stored 32-bit value.
    return it == Controles().end() ? -1 : static_cast<int64_t>(it->second);
  }
  // Changes existing controls only; a write to a missing one returns false and leaves no entry in
  // escrituras.
  bool EscribirValor(LineaMixer linea, ControlMixer control, uint32_t valor) override {
    auto it = Controles().find({linea, control});
    if (it == Controles().end()) return false;
    it->second = valor;
    m_.escrituras.push_back({dispositivo_, linea, control, valor});
    return true;
  }

 private:
  std::map<Clave, uint32_t>& Controles() { return m_.controles_[dispositivo_]; }
  MixerMemoria& m_;
  int dispositivo_;
};

// A device exists once Poner has given it a control; a refused opening does not count in
// aperturas.
std::unique_ptr<MixerAbierto> MixerMemoria::Abrir(int dispositivo) {
  if (controles_.count(dispositivo) == 0) return nullptr;
  ++aperturas;
  return std::make_unique<Abierto>(*this, dispositivo);
}

std::optional<uint32_t> MixerMemoria::Valor(int dispositivo, LineaMixer linea,
                                             ControlMixer control) const {
  auto d = controles_.find(dispositivo);
  if (d == controles_.end()) return std::nullopt;
  auto c = d->second.find({linea, control});
  if (c == d->second.end()) return std::nullopt;
  return c->second;
}

// ---- Level mapping --------------------------------------------------------

namespace {

int PorcentajeDeVolumen(uint32_t volumen) {
  return static_cast<int>(RedondearPar(static_cast<double>(volumen) * 100.0 / 65535.0));
}

// The four sources muted during a transmission, in the order of SilencioGuardado.
constexpr std::array<LineaMixer, 4> kFuentes = {LineaMixer::Microfono, LineaMixer::Linea,
                                                LineaMixer::CD, LineaMixer::Sintetizador};

// A volume as read: missing controls and failed reads count as 0.
uint32_t VolumenLeido(MixerAbierto* m) {
  if (!m || !m->BuscarControl(LineaMixer::WaveOut, ControlMixer::Volumen)) return 0;
  int64_t v = m->LeerValor(LineaMixer::WaveOut, ControlMixer::Volumen);
  // Levels above 65535 are capped, so the percentage derived from them stays within 0 to 100.
  return v < 0 ? 0u : static_cast<uint32_t>(std::min<int64_t>(v, 65535));
}

void Escribir(MixerAbierto* m, LineaMixer linea, ControlMixer control, uint32_t valor) {
  if (m && m->BuscarControl(linea, control)) m->EscribirValor(linea, control, valor);
}

}  // namespace

// The bar runs downwards: 65535 gives position 0, and 32768 gives 50.
int ValorBarraAF(uint32_t volumen) { return std::clamp(100 - PorcentajeDeVolumen(volumen), 0, 100); }

// Mirrors the percentage within the bar's own range. With a range of 10 to 90, full volume is held
// to 90 and lands on 10, while volume 0 is held to 10 and lands on 90.
int ValorBarraPotencia(uint32_t volumen, int minimo, int maximo) {
  int q = std::clamp(std::min(PorcentajeDeVolumen(volumen), 255), minimo, maximo);
  return minimo + maximo - q;
}

// 50 percent gives 32767.5, which rounds to the even 32768; percentages below 0 or above 100 end
// at 0 or 65535.
uint32_t VolumenDePorcentaje(int porcentaje) {
  int64_t v = RedondearPar(static_cast<double>(porcentaje) * 65535.0 / 100.0);
  return static_cast<uint32_t>(std::clamp<int64_t>(v, 0, 65535));
}

// ---- MezcladorTarjeta -----------------------------------------------------

MezcladorTarjeta::MezcladorTarjeta(SistemaMixer& sistema, ListaSalida salida)
    : sistema_(sistema), salida_(std::move(salida)) {}

int MezcladorTarjeta::Dispositivo(uint8_t selector) const {
  if (selector == 1) return 0;
  return salida_.indice ? salida_.indice() : 0;
}

// An index outside the list counts as not virtual, so callers go on to open it.
bool MezcladorTarjeta::EsVirtual(int indice) const {
  if (!salida_.nombres || indice < 0) return false;
  std::vector<std::string> nombres = salida_.nombres();
  if (indice >= static_cast<int>(nombres.size())) return false;
  return nombres[indice].find("Virtual") != std::string::npos;
}

uint8_t MezcladorTarjeta::LeerSilencioWaveOut(uint8_t selector) {
  auto m = sistema_.Abrir(Dispositivo(selector));
  if (!m || !m->BuscarControl(LineaMixer::WaveOut, ControlMixer::Silencio)) return 0;
  // A failed read (-1) counts as not muted.
  return m->LeerValor(LineaMixer::WaveOut, ControlMixer::Silencio) > 0 ? 1 : 0;
}

uint32_t MezcladorTarjeta::LeerVolumenWaveOut(uint8_t selector) {
  auto m = sistema_.Abrir(Dispositivo(selector));
  return VolumenLeido(m.get());
}

void MezcladorTarjeta::FijarVolumenWaveOut(uint32_t valor, uint8_t selector) {
  auto m = sistema_.Abrir(Dispositivo(selector));
  Escribir(m.get(), LineaMixer::WaveOut, ControlMixer::Volumen, std::min<uint32_t>(valor, 65535));
}

void MezcladorTarjeta::QuitarSilencioWaveOut(uint8_t selector) {
  auto m = sistema_.Abrir(Dispositivo(selector));
  Escribir(m.get(), LineaMixer::WaveOut, ControlMixer::Silencio, 0);
}

void MezcladorTarjeta::PrepararMixer(uint8_t modo) {
  // This branch leaves the saved mutes and both levels untouched, so an alarm needs no
  // RestaurarMixer.
  if (modo == 1) {
    // The alarm sound plays through the alarm's output.
    const int alarma = alarma_ ? alarma_() : 0;
    if (alarma < 0 || EsVirtual(alarma)) return;
    auto m = sistema_.Abrir(alarma);
    Escribir(m.get(), LineaMixer::WaveOut, ControlMixer::Silencio, 0);
    Escribir(m.get(), LineaMixer::Altavoces, ControlMixer::Silencio, 0);
    return;
  }
  int indice = Dispositivo(0);
  if (EsVirtual(indice)) return;
  auto m = sistema_.Abrir(indice);
  MixerAbierto* mx = m.get();
  for (size_t i = 0; i < kFuentes.size(); ++i) {
    if (mx && mx->BuscarControl(kFuentes[i], ControlMixer::Silencio)) {
      // The state must be read before the mute is written, or RestaurarMixer would leave the
      // source muted.
      SilencioGuardado[i] = mx->LeerValor(kFuentes[i], ControlMixer::Silencio) > 0 ? 1 : 0;
      mx->EscribirValor(kFuentes[i], ControlMixer::Silencio, 1);
    }
  }
  Escribir(mx, LineaMixer::WaveOut, ControlMixer::Silencio, 0);
  Escribir(mx, LineaMixer::Altavoces, ControlMixer::Silencio, 0);
  // Taken before the transmit level goes out, since both levels share one wave-out control. A 0,
  // which also stands for a failed read, is not stored.
  lVolumenRX = VolumenLeido(mx);
  if (lVolumenRX != 0) almacen_->GuardarVolumenAF(lVolumenRX);
  Escribir(mx, LineaMixer::WaveOut, ControlMixer::Volumen, lVolumenTX);
}

void MezcladorTarjeta::RestaurarMixer() {
  int indice = Dispositivo(0);
  if (EsVirtual(indice)) return;
  auto m = sistema_.Abrir(indice);
  MixerAbierto* mx = m.get();
  for (size_t i = 0; i < kFuentes.size(); ++i) {
    Escribir(mx, kFuentes[i], ControlMixer::Silencio, SilencioGuardado[i]);
  }
  // The level in force now, including changes made during the transmission, becomes the next
  // transmit level before the receive level replaces it.
  lVolumenTX = VolumenLeido(mx);
  if (lVolumenTX != 0) almacen_->GuardarVolumenTX(lVolumenTX);
  Escribir(mx, LineaMixer::WaveOut, ControlMixer::Volumen, lVolumenRX);
}

// Without a stored receive level the card's current one is used. The receive level must be settled
// first, because it stands in for a missing transmit level.
bool MezcladorTarjeta::CargarVolumenes() {
  if (auto af = almacen_->LeerVolumenAF()) {
    lVolumenRX = *af;
  } else {
    lVolumenRX = LeerVolumenWaveOut(0);
  }
  auto tx = almacen_->LeerVolumenTX();
  lVolumenTX = tx ? *tx : lVolumenRX;
  return tx.has_value();
}

void MezcladorTarjeta::FijarNivelTX(int porcentaje) {
  lVolumenTX = VolumenDePorcentaje(porcentaje);
  // While receiving, the new level only waits in lVolumenTX until PrepararMixer writes it; with no
  // state function set, the station counts as receiving.
  if (transmitiendo_ && transmitiendo_()) FijarVolumenWaveOut(lVolumenTX, 0);
}

void MezcladorTarjeta::FijarNivelRX(int porcentaje) {
  lVolumenRX = VolumenDePorcentaje(porcentaje);
  if (!(transmitiendo_ && transmitiendo_())) FijarVolumenWaveOut(lVolumenRX, 0);
}

// The range is set first because MostrarNivelTX reads the power bar's limits back from the window.
void MezcladorTarjeta::IniciarBarrasVolumen() {
  ventana_->RangoBarras(0, 100);
  MostrarNivelTX(lVolumenTX);
  MostrarNivelRX(lVolumenRX);
  ventana_->CambioBarraAF();
}

void MezcladorTarjeta::MostrarNivelRX(uint32_t volumen) { ventana_->FijarBarraAF(ValorBarraAF(volumen)); }

void MezcladorTarjeta::MostrarNivelTX(uint32_t volumen) {
  // While the rig holds the power, neither the bar nor the remote client's copy moves.
  if (rig_->PotenciaRetenida()) return;
  int minimo = ventana_->MinimoBarraPotencia();
  int maximo = ventana_->MaximoBarraPotencia();
  int valor = ValorBarraPotencia(volumen, minimo, maximo);
  ventana_->FijarBarraPotencia(valor);
  // The limits go along with the value, since the position is mirrored within them.
  if (estado_->RemotoServidor()) estado_->PowerBarChanged({ByteAcotado(maximo), ByteAcotado(minimo), ByteAcotado(valor)});
}

}  // namespace zirko
