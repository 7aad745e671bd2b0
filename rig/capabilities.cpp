#include "rig/capabilities.h"

namespace zirko {

// The Elecraft K3 tunes from the main window's tune button without a tuner switch.
constexpr int kModeloK3 = 91;

CapacidadesRig CapacidadesDe(const RegistroEmisora& r, int modelo) {
  CapacidadesRig c;
  if (r.Vacio()) return c;
  c.modelo = modelo;
  c.familia = r.Protocolo;
  c.antenas = !r.ComandoAntena[0].empty();
  c.potencia_en_porcentaje = r.PotenciaEnPorcentaje == 1;
  c.letra_ganancia_af.assign(r.ComandoGananciaAF.begin(), r.ComandoGananciaAF.end());
  c.ganancia_af_mitad = r.GananciaAFMitad;
  c.sintonizador = !r.ComandoSintonizadorOn.empty();
  c.boton_tune = modelo == kModeloK3;
  return c;
}

}  // namespace zirko
