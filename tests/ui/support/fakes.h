// An alarm player that records what it is asked to play, for the alarm tests,
// and the ui façade's alarm as the station raises it, written to a trace.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/trace_order.h"
#include "ui/alarm_player.h"
#include "ui/ui.h"

namespace zirko::prueba {

class ReproductorGrabado : public ReproductorAlarma {
 public:
  void Tonos(const std::vector<Tono>& t) override { tonos.push_back(t); }
  std::string ReproducirArchivo(const std::string& ruta) override {
    archivos.push_back(ruta);
    return error;
  }
  void DetenerArchivo() override { ++paradas; }
  std::string NombreSalida() const override { return nombre; }
  void TonosEn(const std::string& salida, const std::vector<Tono>& t) override { tonos_en.push_back({salida, t}); }
  DestinoAlarma Destino() override {
    ++preguntas;
    return destino;
  }

  std::vector<std::vector<Tono>> tonos;
  std::vector<std::pair<std::string, std::vector<Tono>>> tonos_en;  // on another output
  std::vector<std::string> archivos;
  int paradas = 0;
  std::string error;              // what ReproducirArchivo answers
  std::string nombre = "default";  // the output's name
  DestinoAlarma destino;           // what Destino answers
  int preguntas = 0;               // Destino calls
};

class UiOpGrabada : public NullUi {
 public:
  explicit UiOpGrabada(Traza& t) : t_(t) {}
  void AlarmaHiSWR() override { t_.push_back("AlarmaHiSWR"); }

 private:
  Traza& t_;
};

}  // namespace zirko::prueba
