// Recording fakes of the rig façade: ones that write to the station's shared
// trace (a CAT rig, the operating handlers' richer one, one that records the
// frequencies it is sent) and one that writes to the transmitter's journal
// (key line and CW keying); and a recorder of the rig's events.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "rig/drivers/tentec/tentec_codec.h"
#include "rig/command_slots.h"
#include "rig/model_table.h"
#include "rig/rig.h"
#include "tests/support/trace_order.h"

namespace zirko::prueba {

// A CAT rig; with `responde` false its polls never empty their slots.
class RigEstacionFalso : public NullRig {
 public:
  explicit RigEstacionFalso(Traza& t) : t_(t) {}
  EstadoEnlace estado = EstadoEnlace::NoUsado;
  bool responde = true;
  bool ptt = false;
  int ptt_atascado = 0;  // releases of PTT that do not take
  bool proteccion_swr = false;
  bool sdr = false;
  bool ActivarPTT() override { ptt = true; return true; }
  void DesactivarPTT() override {
    t_.push_back("DesactivarPTT");
    if (ptt_atascado > 0)
      --ptt_atascado;
    else
      ptt = false;
  }
  bool PTTActivo() const override { return ptt; }
  EstadoEnlace EstadoCAT() const override { return estado; }
  bool SDRSeleccionado() const override { return sdr; }
  void FrecuenciaSDR(int32_t hz, uint8_t f) override {
    t_.push_back("FrecuenciaSDR " + std::to_string(hz) + " " + std::to_string(f));
  }
  void PonerComandoSalida() override { t_.push_back("PonerComandoSalida"); }
  void DesactivarPTTCAT() override { t_.push_back("DesactivarPTTCAT"); }
  void SetCerrandoPrograma() override { t_.push_back("SetCerrandoPrograma"); }
  bool SondeosActivos() const override { return estado == EstadoEnlace::Activo && !responde; }
  void DetenerTemporizadores() override { t_.push_back("DetenerTemporizadoresRig"); }
  bool ProteccionSWR() const override { return proteccion_swr; }
  void DialCambiado(int32_t hz) override { t_.push_back("DialCambiado " + std::to_string(hz)); }

 private:
  Traza& t_;
};

class RigOpFalso : public RigEstacionFalso {
 public:
  explicit RigOpFalso(Traza& t) : RigEstacionFalso(t), t_(t) {}
  int falla = 0;  // 1 ActivarPTT false, 2 throws a port error, 3 throws another error
  bool cat = false, antenas = false, porcentaje = false, sdr_tx = false;
  int modelo = 0;
  std::string letra = "U";
  bool ActivarPTT() override {
    t_.push_back("ActivarPTT");
    if (falla == 2) throw ErrorPuerto("/dev/ttyUSB0");
    if (falla == 3) throw std::runtime_error("Rig busy");
    ptt = falla == 0;
    return ptt;
  }
  void BloquearControles(bool mensaje) override { t_.push_back(mensaje ? "BloquearControles+offset" : "BloquearControles"); }
  bool CATSeleccionado() const override { return cat; }
  void SeleccionarAntena(const std::string& b) override { t_.push_back("SeleccionarAntena " + b); }
  void EstablecerFrecuencia(int32_t hz) override { t_.push_back("EstablecerFrecuencia " + std::to_string(hz)); }
  CapacidadesRig Capacidades() const override {
    CapacidadesRig c;
    c.modelo = modelo;
    c.antenas = antenas;
    c.potencia_en_porcentaje = porcentaje;
    c.letra_ganancia_af = letra;
    c.sdr_de_transmision = sdr_tx;
    return c;
  }
  // The AF gain command into its slot, as the TenTec driver does.
  void GananciaAF(int valor) override {
    comandos[kRanuraGananciaAF] = tentec::TextoGananciaAF(letra, valor, Emisoras()[modelo].GananciaAFMitad);
  }
  void EstablecerPotencia(int v) override { t_.push_back("EstablecerPotencia " + std::to_string(v)); }
  void SintonizadorOn() override { t_.push_back("SintonizadorOn"); }
  void SintonizadorOff() override { t_.push_back("SintonizadorOff"); }
  void DesbloquearControles() override { t_.push_back("DesbloquearControles"); }
  void ComprobarLineasPuertos() override { t_.push_back("ComprobarLineasPuertos"); }
  void CerrarPuertosTransmision() override { t_.push_back("CerrarPuertosTransmision"); }
  void BorrarContadorSWRAlto() override { t_.push_back("BorrarContadorSWRAlto"); }
  bool EnlaceActivo() const override { return enlace; }
  bool enlace = false;
  std::map<int, std::string> comandos;

 private:
  Traza& t_;
};

class RigCWGrabado : public NullRig {
 public:
  explicit RigCWGrabado(Traza& d) : diario(d) {}
  bool ActivarPTT() override { return true; }
  void DesactivarPTT() override { diario.push_back("DesactivarPTT"); }
  bool PTTActivo() const override { return false; }
  bool PulsarCW() override {
    ++pulsaciones;
    diario.push_back("PulsarCW");
    if (bloques) pulsar_en.push_back(bloques());
    return pulsaciones != falla_pulsacion;
  }
  void SoltarCW() override {
    diario.push_back("SoltarCW");
    if (bloques) soltar_en.push_back(bloques());
  }
  void FrecuenciaSDR(int32_t hz, uint8_t flag) override {
    diario.push_back("FrecuenciaSDR " + std::to_string(hz) + " " + std::to_string(flag));
  }
  bool SDRSeleccionado() const override { return sdr; }
  void BloquearControles(bool) override {}
  void DesbloquearControles() override { diario.push_back("DesbloquearControles"); }
  void ComprobarLineasPuertos() override { diario.push_back("ComprobarLineasPuertos"); }
  EstadoEnlace EstadoCAT() const override { return EstadoEnlace::NoUsado; }
  void CerrarPuertosTransmision() override { diario.push_back("CerrarPuertosTransmision"); }
  bool CWPorLinea() const override { return cw_linea; }
  bool EnlaceActivo() const override { return enlace; }
  void BorrarContadorSWRAlto() override { diario.push_back("BorrarContadorSWRAlto"); }

  Traza& diario;
  bool sdr = false, cw_linea = false, enlace = false;
  int pulsaciones = 0;
  int falla_pulsacion = 0;  // this press (1 = the first) fails; 0 never
  std::function<int()> bloques;  // blocks taken by the ring so far
  std::vector<int> pulsar_en, soltar_en;
};

// A rig on CAT that records the frequencies it is sent (and PTT, RigEstacionFalso's).
class RigCATFalso : public RigEstacionFalso {
 public:
  explicit RigCATFalso(Traza& t) : RigEstacionFalso(t) {}
  bool CATSeleccionado() const override { return true; }
  void EstablecerFrecuencia(int32_t hz) override { frecuencias.push_back(hz); }
  std::vector<int32_t> frecuencias;
};

// The rig's events: the frequencies read, the link's states, the high-SWR
// warnings, the busy answers (true: the squelch warning shown), the keying
// refusals (true: the port's) and how many of them were keying lost under a
// transmission.
struct EventosRigGrabados : EventosRig {
  std::vector<int32_t> diales;
  std::vector<EstadoEnlace> enlaces;
  int swr = 0;
  std::vector<bool> squelch;
  void FrecuenciaLeida(const FrecuenciaRig& f) override { diales.push_back(f.hz); }
  void EnlaceCambiado(const CambioEnlace& c) override { enlaces.push_back(c.estado); }
  void SWRAlto(const AvisoSWR&) override { ++swr; }
  void SquelchLeido(const AvisoSquelch& a) override { squelch.push_back(a.mostrar); }
  void ManipulacionRechazada(const RechazoPTT& r) override {
    rechazos.push_back(r.puerto);
    perdidas += r.perdida;
  }
  std::vector<bool> rechazos;
  int perdidas = 0;
};

}  // namespace zirko::prueba
