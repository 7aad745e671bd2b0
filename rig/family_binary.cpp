#include "rig/family_binary.h"

#include "rig/drivers/tentec/tentec_codec.h"

namespace zirko {

namespace {

Peticion DeBinaria(const PeticionBinaria& p, ClasePeticion clase) { return Peticion{p.bytes, p.longitud, clase}; }

}  // namespace

// ---- Binary Yaesu ----

ComandosRanura FamiliaYaesu::AplicarComandos(const RegistroEmisora& r, const OpcionesAjuste& o) {
  return yaesu::AplicarComandosYaesu(r, o.bloqueo, o.sintonizador);
}

ComandosRanura FamiliaYaesu::ComandoFrecuencia(const RegistroEmisora& r, int64_t rig_hz, const OpcionesAjuste&,
                                               bool ptt) {
  rig_hz_ = rig_hz;
  return yaesu::ComandoFrecuenciaYaesu(r, rig_hz, ptt);
}

ComandosRanura FamiliaYaesu::ComandoPotencia(const RegistroEmisora& r, int nivel, int64_t rig_hz) {
  if (auto c = yaesu::ComandoPotenciaYaesu(r, nivel, rig_hz, memoria_)) return {*c};
  return {};
}

std::optional<Peticion> FamiliaYaesu::Pedir(const RegistroEmisora& r, ClasePeticion tipo, int64_t rig_hz) {
  rig_hz_ = rig_hz;
  switch (tipo) {
    case ClasePeticion::Estado:
      return DeBinaria(yaesu::PedirEstadoYaesu(r), tipo);
    case ClasePeticion::Potencia:
      return DeBinaria(yaesu::PedirPotenciaYaesu(r, rig_hz), tipo);
    case ClasePeticion::Ocupado:
      return DeBinaria(yaesu::PedirSquelchYaesu(r), tipo);
    case ClasePeticion::Medidor:
      return DeBinaria(yaesu::PedirMedidorYaesu(r), tipo);
    case ClasePeticion::Memoria:
      return DeBinaria(yaesu::PedirMemoriaYaesu(r), tipo);
    default:
      return FamiliaDeFila::Pedir(r, tipo, rig_hz);
  }
}

bool FamiliaYaesu::MemoriaPendiente(const RegistroEmisora& r) const {
  return !r.PeticionMemoria1.empty() && !memoria1_;
}

void FamiliaYaesu::Reiniciar() {
  memoria_.reset();
  memoria1_ = false;
}

void FamiliaYaesu::Recibir(const RegistroEmisora& r, ClasePeticion tipo, const Bytes& respuesta,
                           EnlaceFamilia& enlace) {
  switch (tipo) {
    case ClasePeticion::Estado:
      if (!enlace.RetencionFrecuencia()) {
        if (auto hz = yaesu::LeerFrecuenciaYaesu(r, respuesta)) enlace.FrecuenciaLeida(*hz);
      }
      break;
    case ClasePeticion::Potencia:
      if (auto p = yaesu::LeerPotenciaYaesu(r, respuesta, rig_hz_)) {
        memoria_ = p->memoria;
        if (!enlace.RetencionPotencia()) enlace.PotenciaLeida(p->barra);
      }
      break;
    case ClasePeticion::Ocupado:
      if (auto a = yaesu::AvisoSquelchYaesu(r, respuesta, enlace.PTTActivo(), enlace.SquelchRetenido())) {
        enlace.AvisoSquelch(*a);
      }
      break;
    case ClasePeticion::Medidor:
      if (auto s = yaesu::LecturaSWRYaesu(r, respuesta, enlace.PTTActivo())) enlace.LecturaSWR(*s);
      break;
    case ClasePeticion::Memoria:
      memoria1_ = true;
      break;
    default:
      break;
  }
  enlace.RespuestaRecibida();
}

// ---- TenTec ----

ComandosRanura FamiliaTenTec::AplicarComandos(const RegistroEmisora& r, const OpcionesAjuste& o) {
  return tentec::AplicarComandosTentec(r, o.ganancia_af_tentec, o.potencia_tentec, o.bloqueo, o.sintonizador).comandos;
}

ComandosRanura FamiliaTenTec::ComandoFrecuencia(const RegistroEmisora& r, int64_t rig_hz, const OpcionesAjuste&,
                                                bool) {
  return tentec::ComandoFrecuenciaTentec(r, rig_hz);
}

ComandosRanura FamiliaTenTec::ComandoPotencia(const RegistroEmisora& r, int nivel, int64_t) {
  return {tentec::ComandoPotenciaTentec(r, nivel)};
}

std::optional<Peticion> FamiliaTenTec::Pedir(const RegistroEmisora& r, ClasePeticion tipo, int64_t rig_hz) {
  switch (tipo) {
    case ClasePeticion::Estado:
      return DeBinaria(tentec::PedirEstadoTentec(r), tipo);
    case ClasePeticion::PotenciaDirecta:
      if (r.PeticionPotenciaDirecta.empty()) return std::nullopt;
      return DeBinaria(tentec::PedirPotenciaDirectaTentec(r), tipo);
    case ClasePeticion::PotenciaReflejada:
      if (r.PeticionPotenciaReflejada.empty()) return std::nullopt;
      return DeBinaria(tentec::PedirPotenciaReflejadaTentec(r), tipo);
    default:
      return FamiliaDeFila::Pedir(r, tipo, rig_hz);
  }
}

void FamiliaTenTec::Recibir(const RegistroEmisora& r, ClasePeticion tipo, const Bytes& respuesta,
                            EnlaceFamilia& enlace) {
  switch (tipo) {
    case ClasePeticion::Estado:
      if (!enlace.RetencionFrecuencia()) {
        if (auto hz = tentec::LeerFrecuenciaTentec(r, respuesta)) enlace.FrecuenciaLeida(*hz);
      }
      break;
    case ClasePeticion::PotenciaDirecta:
      if (auto v = tentec::LeerPotenciaTentec(respuesta)) directa_ = *v;
      break;
    case ClasePeticion::PotenciaReflejada:
      if (auto v = tentec::LeerPotenciaTentec(respuesta)) {
        enlace.LecturaSWR(enlace.PTTActivo() && tentec::SWRExcesivo(directa_, *v));
      }
      break;
    default:
      break;
  }
  enlace.RespuestaRecibida();
}

}  // namespace zirko
