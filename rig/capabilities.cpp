#include "rig/capabilities.h"

namespace zirko {

CapacidadesRig CapacidadesDe(const RegistroEmisora& r, int modelo) {
  CapacidadesRig c;
  if (r.Vacio()) return c;
  c.modelo = modelo;
  c.familia = r.Protocolo;
  c.antenas = !r.ComandoAntena[0].empty();
  c.potencia_en_porcentaje = r.PotenciaEnPorcentaje == 1;
  c.letra_ganancia_af.assign(r.ComandoGananciaAF.begin(), r.ComandoGananciaAF.end());
  c.ganancia_af_mitad = r.GananciaAFMitad;
  return c;
}

}  // namespace zirko
