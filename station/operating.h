// Operating the station from the main window: the transmit button, the dial
// and its menus, the six switches, the menus and buttons around them and the
// power and AF controls. `Operacion` holds their handlers and the state they
// own (the button's STOP state, the last accepted dial frequency); the
// window (VistaOperacion) owns the controls and shows that state.
//
// It is also the transmitter's view of the window (EventosModem), and it owns
// the return to receive: when the transmitter reports that its output has
// ended, or a start is refused or fails, one ordered sequence gives the
// controls, the rig and the neighbours back.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "modem/modem_api.h"
#include "station/main_controls.h"
#include "station/meters.h"  // colours
#include "ui/ui.h"
#include "station/station_dial.h"

namespace zirko {

class Modem;
class MessageBoxes;
class Rig;
class ServiciosModem;
class Logbook;
class Spots;
class Remoto;
class Ajustes;
class Temporizadores;

// The main window's controls as the handlers see them, by their ids
// (main_controls.h); the window owns them. The dial's text is the
// StationDial's; the box only shows it.
class VistaOperacion : public virtual DialBox {
 public:
  // cmdTX_RX: its caption and colour show the button's state.
  virtual void BotonTX(const std::string& caption, int32_t color) = 0;
  virtual void BotonTXHabilitar(bool on) = 0;
  virtual void MostrarControl(IdControl control, bool visible) = 0;
  virtual void Habilitar(IdControl control, bool on) = 0;
  virtual bool Habilitado(IdControl control) const = 0;
  virtual void Texto(IdControl control, const std::string& texto) = 0;
  virtual void Color(IdControl control, int32_t color) = 0;
  virtual int32_t ColorDe(IdControl control) const = 0;
  virtual void Marcar(IdControl menu, bool marcado) = 0;
  virtual bool Marcado(IdControl menu) const = 0;
  virtual std::string CaptionDe(IdControl control) const = 0;
  virtual void PonerCaption(IdControl menu, const std::string& texto) = 0;
  // Switches by their frame (FraBeacon, fraTune, ...): the ON picture's
  // visibility is the state.
  virtual bool InterruptorOn(ControlPrincipal marco) const = 0;
  virtual void PonerInterruptor(ControlPrincipal marco, bool on) = 0;
  // The dial's colour.
  virtual void ColorDial(int32_t color) = 0;  // txtFrecuencia and both arrows
  virtual int32_t ColorDelDial() const = 0;
  virtual std::string Destination() const = 0;  // txtDestination
  virtual void SubrayarDestination(bool on) = 0;
  virtual void ValorProgreso(double valor) = 0;
  virtual void BorrarWaterfall() = 0;  // pctWaterfall cleared
  // The level bars: vsbPotencia (Min, Max, Value), vsbAF and vsbAFTenTec (Value).
  virtual void BarraPotencia(int& minimo, int& maximo, int& valor) const = 0;
  virtual int ValorBarra(ControlPrincipal barra) const = 0;
  // Other windows, modeless: frmRig, frmDatosEstacion, frmTemporizadorBeacon, ...
  virtual void MostrarVentana(VentanaPrograma ventana) = 0;
  // frmTarjetaSonido.cmdOK
  virtual void HabilitarTarjetaSonidoOK(bool on) = 0;
  // frmDatosEstacion: chkCATpower shown, its state, txtPower.
  virtual void MostrarCATpower() = 0;
  virtual bool CATpowerMarcado() const = 0;
  virtual void PotenciaDatosEstacion(const std::string& texto) = 0;
};


// Stand-in until a window carries the controls: switches and marks kept in
// memory.
class VistaOperacionNula : public VistaOperacion {
 public:
  void BotonTX(const std::string&, int32_t) override {}
  void BotonTXHabilitar(bool) override {}
  void MostrarControl(IdControl, bool) override {}
  void Habilitar(IdControl c, bool on) override { deshabilitados_[NombreControl(c)] = !on; }
  bool Habilitado(IdControl c) const override;
  void Texto(IdControl, const std::string&) override {}
  void Color(IdControl, int32_t) override {}
  int32_t ColorDe(IdControl) const override { return 0; }
  void Marcar(IdControl, bool) override {}
  bool Marcado(IdControl) const override { return false; }
  std::string CaptionDe(IdControl m) const override;
  void PonerCaption(IdControl m, const std::string& t) override { captions_[NombreControl(m)] = t; }
  bool InterruptorOn(ControlPrincipal m) const override;
  void PonerInterruptor(ControlPrincipal m, bool on) override { interruptores_[NombreControl(m)] = on; }
  void MostrarDial(const std::string&) override {}
  void ColorDial(int32_t) override {}
  int32_t ColorDelDial() const override { return 0; }
  std::string Destination() const override { return {}; }
  void SubrayarDestination(bool) override {}
  void ValorProgreso(double) override {}
  void BorrarWaterfall() override {}
  void BarraPotencia(int& mn, int& mx, int& v) const override { mn = 0, mx = 100, v = 0; }
  int ValorBarra(ControlPrincipal) const override { return 0; }
  void MostrarVentana(VentanaPrograma) override {}
  void HabilitarTarjetaSonidoOK(bool) override {}
  void MostrarCATpower() override {}
  bool CATpowerMarcado() const override { return false; }
  void PotenciaDatosEstacion(const std::string&) override {}

 private:
  std::map<std::string, bool> deshabilitados_, interruptores_;
  std::map<std::string, std::string> captions_;
};

// Opens a web page in the user's browser.
class AbridorURL {
 public:
  virtual ~AbridorURL() = default;
  virtual void Abrir(const std::string& url) = 0;
};

class NullAbridorURL : public AbridorURL {
 public:
  void Abrir(const std::string&) override {}
};

// Setting keys of the web addresses, of the callsign exempt from the spot
// server's "transmits" notice and of the one operator for whom the FT-9000MP
// is set to its alternate data mode (section kSeccionDirecciones; empty, the
// default, matches nobody).
inline constexpr const char* kClaveGrupo = "Grupo";
inline constexpr const char* kClaveRedSocial = "RedSocial";
inline constexpr const char* kClaveBlog = "Blog";
inline constexpr const char* kClavePSKReporter = "PSKReporter";
inline constexpr const char* kClaveBusqueda = "Busqueda";
inline constexpr const char* kClaveIndicativoExento = "IndicativoExento";
inline constexpr const char* kClaveIndicativoModoDatos = "IndicativoModoDatos";
// The look-up page when none is set: a web callsign database's "/db/" path.
inline constexpr const char* kBusquedaPorDefecto = "https://www.qrz.com/db/";
inline constexpr const char* kPaginaPSKReporter =
    "pskmapn.html?preset&callsign=ZZZZZ&what=all&mode=ZIRKO&timerange=3600&hideunrec=1";

// Power bar: the number the upside-down bar stands for, and its caption.
int NumeroPotencia(int minimo, int maximo, int valor);
// "50" for 100 W: half the watts, format "0" (halves up); "" for a percent text.
std::string PotenciaQSODeCaption(const std::string& caption);


class Operacion : public EventosModem {
 public:
  struct Partes {
    VistaOperacion* vista = nullptr;
    StationDial* dial = nullptr;
    Modem* modem = nullptr;
    Temporizadores* timers = nullptr;
    MessageBoxes* cajas = nullptr;
    Rig* rig = nullptr;
    ServiciosModem* tx = nullptr;
    Logbook* log = nullptr;
    Spots* spots = nullptr;
    Remoto* remoto = nullptr;
    StationState* estado = nullptr;  // what the remote link follows
    Ajustes* ajustes = nullptr;
    AbridorURL* url = nullptr;
    Ui* ui = nullptr;  // the high-SWR alarm; none sounds when null
    // frmDatosEstacion.txtCallsign
    std::function<DatosOperador()> operador;
  };
  explicit Operacion(Partes p);

  // --- transmit button ---
  void cmdTX_RX_Click();
  bool BotonEsStop() const { return bStop_; }
  bool BotonHabilitado() const { return bHabilitado_; }
  // The button back to "TX", enabled (the end of a transmission, a sub-mode set-up).
  void BotonEnReposo();
  // The transmitter's keying went down under a running transmission (its
  // rig's link lost): the transmission ends as its STOP ends it.
  void ManipulacionPerdida();
  void HabilitarBoton();
  // txtSquelch shown or hidden (the rig's busy answers, a scan, a dropped
  // link, a transmission's start), and the remote client told ("21"/"20").
  void MostrarSquelch(bool mostrar);
  // A scan that starts or a CAT link that is dropped: the power bar with its
  // labels, the squelch warning and the SWR warning hidden, and a remote
  // client told each ("10", "20", "30").
  void OcultarLecturasRig();
  // A rig come on line: the K3's tune button; a rig with a tuner shows the
  // tuner switch (its client told so) and the tune button while it is on.
  void MostrarMandosRig();
  // The CAT link dropped: the tune button and the tuner switch go (the
  // client told so).
  void OcultarMandosRig();
  // The operator's base callsign is the one set as kClaveIndicativoModoDatos.
  bool IndicativoModoDatos() const;

  // --- dial and frequency menus ---
  // The dial hook: an accepted move of the dial reaches the rest of the
  // station, and the one place that tells the rig: it records the dial,
  // is tuned to a tuning, and is not handed back its own reading.
  void txtFrecuencia_Change(const DialMove& m);
  void ChequearMenuFrecuencias(int32_t f);
  void mnuFrequenciesList_Click(int indice);
  void pctFlechaArriba_Click();
  void pctFlechaAbajo_Click();
  int32_t lFrecuenciaDial() const { return p_.dial->DialHz(); }
  void mnuHelpA_Click(int indice);

  // --- switches ---
  void imgONBeacon_Click();
  void imgOFFBeacon_Click();
  void imgTuneON_Click();
  void imgTuneOFF_Click();
  void imgONMode_Click();
  void imgOFFMode_Click();
  void imgONTuner_Click();
  void imgOFFTuner_Click();
  void imgONAlarm_Click();
  void imgOFFAlarm_Click();
  void imgONWaterFall_Click();
  void imgOFFWaterFall_Click();
  // frmAlarma.txtDeviceOutput and the sound-card window's chosen output.
  std::function<std::string()> DispositivoAlarma;
  std::function<std::string()> DispositivoSalida;
  // The receive chain draws waterfall lines only while the switch is ON.
  std::function<void(bool)> AlConmutarWaterfall;

  // --- menus and buttons ---
  void mnuListaUsuarios_Click(int indice);
  void mnuSkedsOpcion_Click(int indice);
  void mnuVoacapA_Click(int indice);
  void cmdVoacapShort_Click();
  void cmdVoacapLong_Click();
  void cmdTune_Click();
  void cmdADIF_Click();
  void imgQRZ_Click();
  std::string TooltipQRZ() const;  // imgQRZ_MouseMove
  void pctDetenerAlarma_Click();
  std::function<void()> DetenerArchivoAlarma;  // the alarms stop and close the sound
  // Items that only show their window (mnuRig, mnuBeacon, mnuAlarma, ...).
  void MostrarVentanaDeMenu(ControlPrincipal menu);

  // --- power and AF ---
  void vsbAF_Change();
  void vsbAF_Scroll() { vsbAF_Change(); }
  void vsbAFTenTec_Scroll();
  void vsbPotencia_Change();
  void vsbPotencia_Scroll();
  // Writes lblPotencia; a different text runs lblPotencia_Change.
  void PonerCaptionPotencia(const std::string& texto);
  void lblPotencia_Change();
  void txtMute_Click();
  void txtRemote_Click();
  void txtTemporizadorBeacon_Click();

  // --- EventosModem ---
  void MostrarNivel(int32_t db) override;
  int32_t ColorIndicadorTX() const override;
  void SetColorIndicadorTX(int32_t color) override;
  void IniciarCuentaAtras(int16_t minutos, int16_t segundos) override;
  void ValorProgreso(double valor) override;
  DatosOperador DatosEstacion() const override { return p_.operador ? p_.operador() : DatosOperador{}; }
  void SalidaTerminada(const FinSalida& fin) override { VolverARecepcion(fin); }

  // --- the window's side of the return to receive ---
  bool BeaconActivo() const;
  bool TuneActivo() const;
  bool WaterfallActivo() const;
  void ReiniciarSWL();
  void BotonTXEnReposo() { BotonEnReposo(); }
  void HabilitarTarjetaSonidoOK();
  void HabilitarInterruptoresModo();
  void HabilitarMenuFrecuencias();
  void HabilitarMenuUsuarios();
  void TerminarCuentaAtras();
  void OcultarProgreso();
  void RecargarCuentaBeacon();  // iCuentaBeacon = frmTemporizadorBeacon.TiempoBeacon

  std::function<void(int32_t)> AlMostrarNivel;  // the level display

 private:
  void Detener();
  void Iniciar();
  // The transmitter keyed: the message or the tune tone starts.
  void ArrancarSalida();
  // The answer of a keying that finished later (a USB board's transmit
  // request): the start goes on, or it is aborted.
  void PTTListo(uint64_t inicio, bool manipulado);
  // Runs a step of the start; an error ends the start with its box.
  template <class F>
  void PasoInicio(F paso);
  void FalloInicio(const std::string& texto, bool puerto);
  // The one path of a start that cannot go on: the transmitter stops what it
  // started, then the station returns to receive.
  void AbortarInicio();
  // The one ordered return to receive, for a message and for the tune tone.
  void VolverARecepcion(const FinSalida& fin);
  void HabilitarMenuLista(ControlPrincipal menu, int items, bool on);
  std::string Indicativo() const { return DatosEstacion().indicativo; }
  void ConfigurarModoDelDial();
  // The hook's steps for a new dial text.
  void DialChanged(const DialMove& m);

  Partes p_;
  bool bStop_ = false;
  bool bHabilitado_ = true;
  bool ptt_ = false;  // the start being run has keyed the transmitter
  bool tune_ = false;  // the transmission started is the tune tone
  bool spot_al_iniciar_ = false;  // the start sends the "transmits" notice
  // A start waiting for the transmitter to be keyed, and which start it is;
  // the keying's answer finds this object only while it lives.
  bool esperando_ptt_ = false;
  uint64_t inicio_ = 0;
  std::shared_ptr<bool> vivo_ = std::make_shared<bool>(true);
  int32_t lUltimaChequeada_ = 0;
  int32_t color_indicador_ = kColorRojo;
  NullUi ui_nulo_;
};

}  // namespace zirko
