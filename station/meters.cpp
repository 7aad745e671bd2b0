/*
 * Turns the received peak level and the processor times of /proc/stat into a needle, a text and a
 * colour for each meter. The refresh methods read a source, convert it with the free functions and
 * pass the result to the view; a server also sends it to the remote side. IniciarMedidorCPU must
 * take the first reading, since load is the difference between two readings; until then the CPU
 * meter shows as not available. A remote client refreshes neither meter from its own sources.
 */
#include "station/meters.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "modem/modem.h"
#include "platform/numbers.h"
#include "platform/timer.h"
#include "logbook/logbook.h"
#include "modem/modem_api.h"
#include "remote/remote.h"
#include "rig/rig.h"
#include "settings/settings.h"
#include "spots/spots.h"
#include "ui/ui.h"

namespace zirko {

float Log10(float x) {
  // The negated test also catches NaN, which compares false with everything.
  if (!(x > 0)) return 0;
  float r = std::log10(x);
  return std::isfinite(r) ? r : 0;
}

float DecibeliosPico(float pico) {
  if (pico == 0) return -40;
  // A peak of 32767 gives 0 dB and a tenth of it -20 dB.
  float db = 20 * Log10(pico / 32767.0f);
  return db > 0 ? 0 : db;
}

int32_t ColorVU(float db) {
  if (db < -35) return kColorAmarillo;
  if (db > -5) return kColorRojo;
  return kColorGris;
}

// Each dB is worth 2.5 points: -40 gives 0, -10 gives 75 and 0 gives 100.
float AgujaVU(float db) { return db >= -40 ? 100 - db * 100 / -40 : 0; }

int32_t ColorCPU(float carga) { return carga < 87.5f ? kColorGris : kColorRojo; }

int CodigoColor(int32_t color) {
  switch (color) {
    case kColorVerde: return 1;
    case kColorAmarillo: return 2;
    case kColorRojo: return 3;
    default: return 0;
  }
}

Aguja GeometriaAguja(int ancho, int alto, float valor) {
  Aguja a;
  a.cx = static_cast<int>(RedondearPar(ancho / 2.0));
  a.cy = static_cast<int>(RedondearPar(alto - 2.0));
  int r = std::min(a.cx, a.cy) - 5;
  int k = static_cast<int>(RedondearPar(r * 0.1));
  double s = (30.0 - 0.0) / (100.0 - 0.0) * valor + 0.0;
  // The angle runs from 270 degrees (left) at 0 through 180 (straight up) at 50 to 90 (right) at
  // 100. A 110 x 60 picture has its hub at (55, 58) and a needle of 50 - 5 = 45, so value 50 ends
  // at (55, 13).
  double theta = (270.0 - 6.0 * s) * 3.141592654 / 180.0;
  a.x = a.cx + std::sin(theta) * (r - k);
  a.y = a.cy + std::cos(theta) * (r - k);
  return a;
}

bool LectorProcStat::Leer(std::string& texto) {
  std::ifstream f("/proc/stat");
  if (!f) return false;
  std::ostringstream ss;
  ss << f.rdbuf();
  texto = ss.str();
  return !texto.empty();
}

std::vector<ContadoresCPU::Tiempos> ContadoresCPU::Analizar(const std::string& texto, size_t maximo) {
  std::vector<Tiempos> v;
  std::istringstream in(texto);
  std::string linea;
  while (std::getline(in, linea) && v.size() < maximo) {
    // "cpuN user nice system idle iowait irq softirq steal ..." (not the "cpu " total)
    if (linea.size() < 4 || linea.compare(0, 3, "cpu") != 0 || !std::isdigit(static_cast<unsigned char>(linea[3])))
      continue;
    std::istringstream campos(linea.substr(linea.find(' ')));
    uint64_t x, total = 0, inactivo = 0;
    int i = 0;
    while (campos >> x) {
      // Later fields are guest times, which Linux already counts in user and nice; adding them
      // would count them twice.
      if (i < 8) total += x;
      if (i == 3 || i == 4) inactivo += x;  // idle, iowait
      ++i;
    }
    if (i < 4) continue;
    v.push_back({total - inactivo, total, true});
  }
  return v;
}

bool ContadoresCPU::Abrir(const std::string& texto) {
  previo_ = Analizar(texto, 4);
  for (auto& t : previo_) t.valido = false;  // the first reading has nothing to compare with
  return !previo_.empty();
}

float ContadoresCPU::Carga(const std::string& texto) {
  std::vector<Tiempos> ahora = Analizar(texto, previo_.size());
  float mayor = 0;
  for (size_t n = 0; n < previo_.size(); ++n) {
    if (n >= ahora.size()) continue;
    const Tiempos& a = previo_[n];
    const Tiempos& b = ahora[n];
    // Guards the unsigned subtractions and the division. Busy 150 to 180 while total goes 1000 to
    // 1100 gives 30 %.
    if (b.total > a.total && b.ocupado >= a.ocupado) {
      float carga = 100.0f * static_cast<float>(b.ocupado - a.ocupado) / static_cast<float>(b.total - a.total);
      mayor = std::max(mayor, std::min(carga, 100.0f));
    }
    // Must follow the calculation, because a refers to this same element.
    previo_[n] = b;
  }
  return mayor;
}

void Medidores::EscribirTexto(int codigo, const std::string& texto, int32_t color) {
  std::string& previo = codigo == kMedidorVU ? texto_vu_ : texto_cpu_;
  vista_.TextoMedidor(codigo, texto, color);
  if (texto == previo) return;  // the box's change handler runs only for a new text
  previo = texto;
  if (estado_.RemotoServidor()) estado_.MeterText(codigo == kMedidorVU ? Meter::Volume : Meter::Cpu, texto, CodigoColor(color));
}

void Medidores::RefrescarVumetro() {
  if (estado_.RemotoCliente() || modem_.Transmitiendo()) return;
  float db = DecibeliosPico(audio_.NivelPico());
  // While the timer runs, the text keeps its last colour.
  if (!margen_colores_.Corriendo()) color_vu_ = ColorVU(db);
  EscribirTexto(kMedidorVU, sTextoVolumen + Formato(db, 1, 0) + " dB", color_vu_);
  DibujarAguja(kMedidorVU, AgujaVU(db));
  // Clearing the peak makes the next refresh measure only newer sound.
  audio_.BorrarNivelPico();
}

void Medidores::RefrescarCPU() {
  if (estado_.RemotoCliente()) return;
  if (bCPUDisponible == 1) {
    // A failed read returns 0 and clears bCPUDisponible, so the unavailable text appears on the
    // next refresh.
    float carga = LeerCPU();
    DibujarAguja(kMedidorCPU, carga);
    color_cpu_ = ColorCPU(carga);
    EscribirTexto(kMedidorCPU, sTextoUsoCPU + Formato(carga, 1, 0) + " %", color_cpu_);
  } else {
    color_cpu_ = kColorAmarillo;
    EscribirTexto(kMedidorCPU, sTextoCPUNoDisponible, color_cpu_);
    if (estado_.RemotoServidor()) estado_.MeterNeedle(Meter::Cpu, -1);
  }
}

void Medidores::MostrarNivel() { EscribirTexto(kMedidorVU, sTextoVolumen + "-40 dB", color_vu_); }

void Medidores::IniciarMedidorCPU() {
  bCPUDisponible = 1;
  refresco_cpu_.SetInterval(1000);
  // Enabled before the first reading, so the timer keeps running even if that fails.
  refresco_cpu_.SetEnabled(true);
  std::string texto;
  if (!lector_.Leer(texto) || !contadores_.Abrir(texto)) {
    bCPUDisponible = 0;
    return;
  }
  bNumeroProcesadores = contadores_.Procesadores();
}

float Medidores::LeerCPU() {
  std::string texto;
  if (!lector_.Leer(texto)) {
    bCPUDisponible = 0;
    return 0;
  }
  return contadores_.Carga(texto);
}

void Medidores::DibujarAguja(int codigo, float valor) {
  int w = 0, h = 0;
  vista_.TamanoMedidor(codigo, w, h);
  vista_.DibujarLinea(codigo, GeometriaAguja(w, h, valor));
  // The needle is redrawn each time, but sent only when its value changes.
  if (estado_.RemotoServidor() && valor != sngUltimoValorAguja[codigo])
    estado_.MeterNeedle(codigo == kMedidorCPU ? Meter::Cpu : Meter::Volume, valor);
  sngUltimoValorAguja[codigo] = valor;
}

}  // namespace zirko
