// The receive level meter (pctVumetro, txtVU) and the processor-load meter
// (pctCPU, txtCPU): a needle on a half-circle face and a text under it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "modem/modem_api.h"  // kColorRojo
#include "radio/station_state.h"

namespace zirko {

class Modem;
class Timer;
class ServiciosModem;
class Remoto;

inline constexpr int kMedidorCPU = 6;     // meter code of pctCPU
inline constexpr int kMedidorVU = 8;      // meter code of pctVumetro
inline constexpr int32_t kColorAmarillo = 0xFFFF;
inline constexpr int32_t kColorGris = 0xDFDFDF;
inline constexpr int32_t kColorVerde = 0xFF00;
inline constexpr int32_t kColorVerdeOscuro = 0x8000;

// Base-10 logarithm for x > 0, else 0.
float Log10(float x);

// The level in dB of a peak (16-bit sample units): -40 for 0, never above 0.
float DecibeliosPico(float pico);
int32_t ColorVU(float db);       // yellow below -35, red above -5, grey between
float AgujaVU(float db);         // 0..100
int32_t ColorCPU(float carga);   // red from 87.5
// Remote colour code of a back colour: 1 green, 2 yellow, 3 red, 0 other.
int CodigoColor(int32_t color);

// The needle of a meter picture w x h for a value 0..100: from the hub
// (cx, cy) to (x, y).
struct Aguja {
  int cx = 0, cy = 0;
  double x = 0, y = 0;
};
Aguja GeometriaAguja(int ancho, int alto, float valor);

// Where the processor times come from: /proc/stat in the program, a fake in tests.
class LectorCPU {
 public:
  virtual ~LectorCPU() = default;
  virtual bool Leer(std::string& texto) = 0;  // the whole text of /proc/stat
};

class LectorProcStat : public LectorCPU {
 public:
  bool Leer(std::string& texto) override;
};

// Per-processor load between two readings of /proc/stat; at most four processors.
class ContadoresCPU {
 public:
  // Parses the processor lines; false when none is found.
  bool Abrir(const std::string& texto);
  int Procesadores() const { return static_cast<int>(previo_.size()); }
  // Load of the busiest watched processor since the previous reading, in
  // percent; a processor without new data counts as 0.
  float Carga(const std::string& texto);

 private:
  struct Tiempos {
    uint64_t ocupado = 0, total = 0;
    bool valido = false;
  };
  static std::vector<Tiempos> Analizar(const std::string& texto, size_t maximo);
  std::vector<Tiempos> previo_;
};

class VistaMedidores {
 public:
  virtual ~VistaMedidores() = default;
  virtual void TamanoMedidor(int codigo, int& ancho, int& alto) const = 0;
  // Clears the previous needle (the face stays) and draws the new one.
  virtual void DibujarLinea(int codigo, const Aguja& a) = 0;
  virtual void TextoMedidor(int codigo, const std::string& texto, int32_t color_fondo) = 0;
  virtual void ColorMedidor(int codigo, int32_t color_fondo) = 0;
};

class Medidores {
 public:
  Medidores(VistaMedidores& vista, Modem& modem, ServiciosModem& audio, StationState& estado,
            LectorCPU& lector, const Timer& margen_colores, Timer& refresco_cpu)
      : vista_(vista), modem_(modem), audio_(audio), estado_(estado), lector_(lector),
        margen_colores_(margen_colores), refresco_cpu_(refresco_cpu) {}

  void RefrescarVumetro();
  void RefrescarCPU();
  void MostrarNivel();
  void IniciarMedidorCPU();
  float LeerCPU();
  void DibujarAguja(int codigo, float valor);

  // Language texts.
  std::string sTextoVolumen = "Volume: ";
  std::string sTextoUsoCPU = "CPU Usage: ";
  std::string sTextoCPUNoDisponible = "CPU Usage: Not available";

  uint8_t bCPUDisponible = 0;
  int bNumeroProcesadores = 0;
  std::array<float, 10> sngUltimoValorAguja{};

 private:
  void EscribirTexto(int codigo, const std::string& texto, int32_t color);

  VistaMedidores& vista_;
  Modem& modem_;
  ServiciosModem& audio_;
  StationState& estado_;
  LectorCPU& lector_;
  const Timer& margen_colores_;
  Timer& refresco_cpu_;
  ContadoresCPU contadores_;
  std::string texto_vu_, texto_cpu_;
  int32_t color_vu_ = kColorGris, color_cpu_ = kColorGris;
};

}  // namespace zirko
