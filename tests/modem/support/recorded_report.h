// A decode report that keeps every decoded callsign and clears the
// neighbouring bins' differences, as the station's own report does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "modem/decoder_output.h"
#include "modem/modem.h"

namespace zirko::prueba {

class InformeGrabado : public InformeDecodificacion {
 public:
  bool InformePendiente() const override { return false; }
  explicit InformeGrabado(Modem& m) : modem_(m) {}
  void InformarDecodificacion(int16_t bin, const TipoModo& modo, const Decodificacion& d) override {
    indicativos.push_back(d.sIndicativo);
    modem_.ForgetDecoded(modo, bin);
    if (al_decodificar) al_decodificar();
  }
  std::vector<std::string> indicativos;
  std::function<void()> al_decodificar;  // called after each decode when set

 private:
  Modem& modem_;
};

}  // namespace zirko::prueba
