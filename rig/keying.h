// PTT and CW keying: the transmitter keyed and released by the PTT method of
// the rig window (a CAT command, the RTS/DTR lines of a serial port, a USB
// board, the rig's own VOX, or at a remote client only the base station's band
// permission), the CW key line of a serial port, and the line clash check that
// keeps one physical port carrying CAT data, PTT, CW and the remote band
// switch on different lines.
//
// A line is always set on the port object that already holds the port: the
// CAT port, the remote band-switch port, the PTT port, else the CW port.
// Linux sets modem lines only on an open port, so the PTT port is opened and
// its lines set at once (they may pulse for a moment at the open).
//
// The transmitter keyed (`PTTActivo`) and the CW key down are two flags: a
// key-up in the middle of a transmission never leaves the release of PTT at
// its end undone. Whatever was raised is remembered with the object that
// raised it, so a release drops exactly that, whatever changed meanwhile.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/message_box.h"
#include "radio/station_state.h"
#include "rig/cat_link.h"
#include "rig/rig.h"
#include "rig/serial/serial_port.h"
#include "rig/shared_lines.h"

namespace zirko {

// The PTT method: the selected one of optCAT, optNOCAT, optVOX, optSDR
// (none between the window's load and the settings reader's choice).
enum class MetodoPTT { Ninguno = 0, CAT = 1, LineasSinCAT = 2, VOX = 3, SDR = 4 };

// The SDR type of the LF up-converter, keyed by the PTT port's lines.
inline constexpr int kSDRConversorLF = 6;

// Three line choices (RTS, DTR, RTS+DTR): which are enabled, which one is
// selected (0 none, 1 RTS, 2 DTR, 3 both). To block a choice is to deselect
// and disable it.
struct GrupoLineas {
  std::array<bool, 3> habilitada{true, true, true};
  int elegida = 0;
  bool RTS() const { return elegida == 1 || elegida == 3; }
  bool DTR() const { return elegida == 2 || elegida == 3; }
  void Bloquear(int choice) {
    habilitada[static_cast<size_t>(choice - 1)] = false;
    if (elegida == choice) elegida = 0;
  }
  // The choices that would clash with `linea` (1 RTS, 2 DTR, 3 both) held on
  // the same port.
  void BloquearPor(int linea);
  bool operator==(const GrupoLineas&) const = default;
};

// The USB board's indicator (lblStatusSDR).
enum class IndicadorUSB { Oculto, Abierto, Cerrado };

// What the rig window holds and keying reads at each keying.
struct EleccionesManipulacion {
  MetodoPTT metodo = MetodoPTT::Ninguno;
  std::string puerto_ptt;   // sPuertoPTT
  std::string elegido_ptt;  // the selected item of cboCOM, "" none
  GrupoLineas ptt;
  bool cw = false;          // chkON
  std::string puerto_cw;    // sPuertoCW
  std::string elegido_cw;   // the selected item of cboCOMCW
  GrupoLineas cw_lineas;
  int tipo_sdr = 0;         // bTiposSDR of the chosen board, 0 none
  IndicadorUSB usb = IndicadorUSB::Oculto;
};

class Manipulador : public SharedLines {
 public:
  struct Partes {
    MotorCAT* motor = nullptr;
    PuertoSerie* ptt = nullptr;  // comPTT
    PuertoSerie* cw = nullptr;   // comCW
    StationState* estado = nullptr;  // the remote side and its notices
    MessageBoxes* cajas = nullptr;
    std::function<void(const RechazoPTT&)> al_rechazar;
    // SDRTransmitir (true) / SDRRecibir (false) of a USB board; for the
    // transmit request `hecho` runs once its result is back (true: done).
    std::function<void(bool transmitir, std::function<void(bool)> hecho)> conmutar_sdr;
    // The window mirrors the line check's result.
    std::function<void()> al_cambiar_lineas;
  };

  explicit Manipulador(Partes p);

  EleccionesManipulacion& Elecciones() { return e_; }
  const EleccionesManipulacion& Elecciones() const { return e_; }
  void SetEstado(StationState* e);
  // comPTT and comCW.
  void SetCajas(MessageBoxes* c);
  // Where rig control shows its message boxes (none shown until given).
  MessageBoxes& Cajas() { return *cajas_; }
  void SetPuertos(PuertoSerie* ptt, PuertoSerie* cw) {
    puerto_ptt_ = ptt;
    puerto_cw_ = cw;
  }
  void SetAlRechazar(std::function<void(const RechazoPTT&)> f) { p_.al_rechazar = std::move(f); }
  void SetAlCambiarLineas(std::function<void()> f) { p_.al_cambiar_lineas = std::move(f); }
  void SetConmutarSDR(std::function<void(bool, std::function<void(bool)>)> f) { p_.conmutar_sdr = std::move(f); }

  // ActivarPTT: true when keyed (or allowed, or a USB board's transmit
  // request under way); a refusal shows its message.
  bool ActivarPTT() { return ActivarPTT({}) != InicioPTT::Rechazado; }
  // The same for a start that waits for the transmitter: Pendiente under a
  // USB board, whose transmit request answers later; `listo` then runs once
  // with true when it succeeded and PTT is still keyed, else with false, and
  // a failed request leaves nothing keyed.
  InicioPTT ActivarPTT(std::function<void(bool)> listo);
  // DesactivarPTT: releases PTT (and a CW key still down); never reports.
  void DesactivarPTT();
  bool PulsarCW();
  void SoltarCW();
  void ComprobarLineasPuertos();
  // The end of a transmission: the PTT and CW ports dropped and closed.
  void CerrarPuertosTransmision();
  // The PTT port (a PTT method chosen) or the CW port (CW keying switched
  // off) closed when open, its lines dropped first.
  void CerrarPuerto(bool cw);
  // The band switch sharing these lines (one that does nothing when none).
  BandSwitch& Conmutador() { return *conmutador_; }
  // SharedLines
  void SetBandSwitch(BandSwitch* s) override { conmutador_ = s ? s : &conmutador_nulo_; }
  LineasModem* CatLines(const std::string& device) override;
  void ReleasePttPort(const std::string& device) override;
  // The CAT link went down: whatever was keyed is dropped; true when
  // something was.
  bool EnlacePerdido();
  // The link went down while keyed: what was on the air ends first; then a
  // link lost (not dropped by the operator) is told as a refused keying is:
  // "CAT disconnected" here, or the remote client's notice.
  void AvisarEnlacePerdido(bool perdido);

  bool PTTActivo() const { return ptt_ || cw_; }
  // Lines rather than a CAT command key PTT under the current method.
  bool LineasNecesarias() const;

 private:
  // A raised line and the object it is held on.
  struct Subida {
    LineasModem* lineas = nullptr;
    bool rts = false, dtr = false;
  };
  enum class Objeto { Ninguno, CAT, Remoto, PTT, CW };

  Objeto ObjetoDe(const std::string& puerto, bool para_cw);
  LineasModem* LineasDe(Objeto o);
  bool Subir(LineasModem* l, const GrupoLineas& g, Subida& s);
  void Bajar(Subida& s);
  bool ErrorEnlace(const std::string& texto, const std::string& titulo);
  bool ErrorPuerto(const std::string& texto, Icono icono);
  bool Rechazar(bool cw, const std::string& texto, Icono icono);
  void Soltar();
  std::string PuertoCAT() const;

  MotorCAT* motor_;
  PuertoSerie* puerto_ptt_;
  PuertoSerie* puerto_cw_;
  StationState estado_nulo_;
  NullBandSwitch conmutador_nulo_;
  SilentMessageBoxes cajas_nulas_;
  StationState* estado_;
  BandSwitch* conmutador_ = &conmutador_nulo_;
  MessageBoxes* cajas_;
  Partes p_;
  EleccionesManipulacion e_;
  bool ptt_ = false;
  bool cw_ = false;
  bool sdr_ = false;      // keyed by a USB board
  uint64_t peticion_sdr_ = 0;  // which transmit request a result belongs to
  bool por_cat_ = false;  // keyed by the CAT command
  Subida ptt_subida_, cw_subida_;
};

}  // namespace zirko
