// The CAT engine: the CAT port, the detection scan over the candidates
// (variant, port, baud rate), the judges of each family's first answer, the
// connection with the saved candidate, the link watchdog, the rig on line
// with its 44 command slots and the poll rotation of its family, the
// hold-offs after a frequency or power change, and the shutdown drain.
//
// Plain C++ over the port and timer interfaces: QSerialPort and Qt timers in
// the program and the harness, a fake port and a fake clock in tests. The
// windows follow the link through EventosCAT.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/timer.h"
#include "rig/family_hooks.h"
#include "rig/model_table.h"
#include "rig/serial/serial_port.h"
#include "rig/transverter.h"

namespace zirko {

// The link states with their captions and colours (the setup window's status
// label and the main window's CAT box).
enum class EstadoCAT { SinEnlace, Buscando, EnLinea, NoEncontrada };
const char* TextoEstadoCAT(EstadoCAT e);     // "", "SCANNING......", "ON LINE", "RIG NOT FOUND"
uint32_t ColorEstadoCAT(EstadoCAT e);        // 0xRRGGBB: dark green, yellow, green, red
const char* NombreEstadoCAT(EstadoCAT e);    // "off", "scanning", "online", "notfound"

// A candidate: port number (1-based in the port list), baud index (1-based in
// the row's list), serial-line variant (1-based); 0 = none.
struct CandidatoCAT {
  int puerto = 0;
  int velocidad = 0;
  int variante = 0;
  bool operator==(const CandidatoCAT&) const = default;
};

class EventosCAT {
 public:
  virtual ~EventosCAT() = default;
  // The link state changed; `detalle` is "PORT, BAUD bps" once on line.
  virtual void EstadoCambiado(EstadoCAT e, const std::string& detalle) = 0;
  // The rig's frequency reached the dial (band frequency in Hz, to 100 Hz).
  virtual void DialLeido(int64_t hz) = 0;
  virtual void PotenciaLeida(const civ::BarraPotencia& b) = 0;
  // The rig has just come on line: what its set-up shows on the main window.
  virtual void ControlesEncontrada(const ControlesEmisora& c) = 0;
  virtual void SWRLeido(bool alta) = 0;
  // The SWR protection option shown (an SWR reading came) or hidden again
  // (the family's showing time ran out).
  virtual void OpcionSWR(bool mostrar) = 0;
  virtual void Squelch(bool mostrar) = 0;
  // A saved port that is missing or held: "PORT" + sTextoPuertoNoExiste.
  virtual void PuertoNoExiste(const std::string& puerto) = 0;
  // A lost port's path is back but not taken: another program holds it, or
  // (otro_dispositivo) it leads to another device than the rig's.
  virtual void PuertoAjeno(const std::string& puerto, bool otro_dispositivo) {
    (void)otro_dispositivo;
    PuertoNoExiste(puerto);
  }
};

class NullEventosCAT : public EventosCAT {
 public:
  void EstadoCambiado(EstadoCAT, const std::string&) override {}
  void DialLeido(int64_t) override {}
  void PotenciaLeida(const civ::BarraPotencia&) override {}
  void ControlesEncontrada(const ControlesEmisora&) override {}
  void SWRLeido(bool) override {}
  void OpcionSWR(bool) override {}
  void Squelch(bool) override {}
  void PuertoNoExiste(const std::string&) override {}
};

// The settings the engine reads: what the setup window and the settings
// store hold.
struct ConfiguracionCAT {
  int modelo = 0;                      // bEmisoraSeleccionada
  std::vector<std::string> puertos;    // the setup window's port list, numbered from 1
  CandidatoCAT guardado;               // bPuertoCAT, bVelocidadCAT, bVarianteCAT
  Osciladores osciladores{};           // transverter oscillators
  bool usar_calibracion = true;        // chkQELOffset
  float ppm_calibracion = 0.0f;        // the imported calibration
  float modelo_calibracion = 0.0f;     // the model it belongs to
  int deslizador_ppm = 0;              // sldOffsetCAT
  OpcionesAjuste opciones;             // lock, SWR protection, tuner image, rear connector
  std::array<int, 14> antenas{};       // chosen antenna 1..4 per band row, 0 = none
  bool cat_seleccionado = true;        // optCAT (else VOX or lines without CAT)
};

class MotorCAT : private EnlaceFamilia {
 public:
  // Whether a port may be used for the CAT link (not held by another
  // program); by default the port probe of rig/serial/port_list.h.
  using Disponible = std::function<bool(const std::string&)>;
  // Which device a path leads to ("" when it cannot be told); by default
  // IdentidadPuerto of rig/serial/port_list.h.
  using Identidad = std::function<std::string(const std::string&)>;

  MotorCAT(TimerDriver& reloj, PuertoSerie& puerto, const TablaEmisoras& tabla, EventosCAT& eventos);
  ~MotorCAT() override;

  ConfiguracionCAT& Configuracion() { return cfg_; }
  const ConfiguracionCAT& Configuracion() const { return cfg_; }
  void SetDisponible(Disponible d) { disponible_ = std::move(d); }
  void SetIdentidad(Identidad i) { identidad_ = std::move(i); }
  // Whether the squelch warning waits: the station's hold-off after a
  // transmission or the tune tone (none given: it never waits).
  void SetSquelchRetenido(std::function<bool()> f) { squelch_retenido_ = std::move(f); }
  // Whether the operator is the one a model's alternate data mode is for,
  // asked each time a rig comes on line (none given: nobody is).
  void SetIndicativoModoDatos(std::function<bool()> f) { indicativo_modo_datos_ = std::move(f); }
  // The main window's TenTec AF bar (0..255), read each time a rig comes on
  // line (none given: the value the settings gave).
  void SetValorAF(std::function<int()> f) { valor_af_ = std::move(f); }

  // ConectarEmisora: the saved candidate first; BuscarEmisora: the scan (or
  // its stop while a stop was asked); IniciarCAT: the connection 200 ms
  // later, ending as "RIG NOT FOUND" when the saved candidate fails.
  void ConectarEmisora();
  void BuscarEmisora();
  void IniciarCAT();
  void PedirParada() { busqueda_en_curso_ = true; }
  // The rescan button: "Connect" drops the link and connects, where a failed
  // saved candidate goes on into the full scan; "Re-Scan" starts the scan.
  void BotonReScan(bool conectar);
  void DesconectarEmisora();
  // The CAT port's device went away while the port was open (its backend
  // closed it): on line, or while the saved candidate was being tried, the
  // link ends at once as "RIG NOT FOUND" with nothing keyed (a rig the
  // watchdog lost stays so), and the device is looked for every second;
  // each time it is back, free and the same device the rig was on line at,
  // the rig is connected again as "Connect" does (the saved candidate, then
  // the scan). Something else under the path (held by another program, or
  // another device) is told once (PuertoAjeno) and never opened, and the
  // watch goes on. During a scan the candidate's own time-out moves on.
  void PuertoPerdido(const std::string& motivo);
  // The lost port that is being waited for; empty when none.
  const std::string& PuertoEsperado() const { return puerto_esperado_; }

  // The operator's dial (band frequency in Hz), read by the translations.
  void SetDial(int64_t hz) { dial_hz_ = hz; }
  int64_t Dial() const { return dial_hz_; }

  // Commands.
  void EstablecerFrecuencia(int64_t dial_hz);
  void EstablecerPotencia(int nivel);
  // The power hold-off alone (a power setting that does not go to the rig).
  void RetenerPotencia() { margen_potencia_.Reiniciar(400); }
  void SintonizadorOn();
  void SintonizadorOff();
  // The model's tune command, in its family's form.
  void Sintonizar();
  void SeleccionarAntena(const std::string& banda);
  // Keying by CAT: the PTT command into its slot, the waits abandoned.
  void ActivarPTT();
  void DesactivarPTT();
  // Keyed or released by another path (serial lines, the CW key, a USB
  // board): keyed, the answer time-outs stop and the polls send no busy
  // requests; released, the poll restarts a full interval later and the
  // watchdog waits for the next answer.
  void Manipulado(bool activo);
  // The compensation option clicked or the slider moved.
  void OpcionCompensacion(bool usar_calibracion);
  void DeslizadorCompensacion(int ppm);
  // A raw command into a slot (the main window's AF gain, the tune command).
  void PonerComando(int ranura, const Bytes& bytes);

  // Shutdown: PTT off first, then the exit command and whatever is queued,
  // one slot per tick; `hecho` runs once the poll has stopped, or after
  // `limite_ms` at the latest (a rig that never lets the poll go on).
  void Apagar(std::function<void()> hecho, int limite_ms = 3000);

  EstadoCAT Estado() const { return estado_; }
  bool EnLinea() const override { return estado_ == EstadoCAT::EnLinea; }
  bool PTTActivo() const override { return ptt_; }
  bool RetencionFrecuencia() const override { return margen_frecuencia_.Corriendo(); }
  bool RetencionPotencia() const override { return margen_potencia_.Corriendo(); }
  bool SondeoActivo() const { return sondeo_.Enabled(); }
  // The detection scan steps over the candidates (not the saved candidate's attempt).
  bool Escaneando() const { return buscar_.Enabled(); }
  float Compensacion() const { return compensacion_; }
  // The last "RIG NOT FOUND" came from a scan that tried every candidate.
  bool BusquedaAgotada() const { return agotada_; }
  const Bytes& Ranura(int i) const { return ranuras_.at(i); }
  // The CAT port object, the device it holds (or the saved candidate's when
  // closed) and the settings it was opened with (handshake, held lines).
  PuertoSerie& Puerto() { return puerto_; }
  std::string PuertoCAT() const;
  const AjustesPuerto& AjustesAbiertos() const { return ajustes_abiertos_; }
  const RegistroEmisora& Registro() const { return tabla_[cfg_.modelo]; }
  // The receive buffer (what detection judges), capped at kMaxBufferCAT.
  const Bytes& BufferCAT() const { return buffer_; }
  static constexpr size_t kMaxBufferCAT = 1024;

  // The dial frequency after the translations, as the rig is sent it.
  int64_t FrecuenciaRig(int64_t dial_hz) const;

 private:
  // EnlaceFamilia
  bool SquelchRetenido() const override { return squelch_retenido_ && squelch_retenido_(); }
  void RespuestaRecibida() override;
  void EmisoraEncontrada() override;
  void FrecuenciaLeida(int64_t hz) override;
  void PotenciaLeida(const civ::BarraPotencia& barra) override;
  void AvisoSquelch(bool mostrar) override { eventos_.Squelch(mostrar); }
  void LecturaSWR(bool alta) override;

  FamiliaCAT& Familia();
  const FamiliaCAT& Familia() const;
  // The chosen row's family object (FamiliaSinCodec for none).
  size_t IndiceFamilia() const;
  void CambiarEstado(EstadoCAT e, const std::string& detalle = {});
  bool PuertoDisponible(int n);
  bool AbrirPuertoCAT(int puerto, const std::string& velocidad);
  void Escribir(const Bytes& b);
  void Poner(const ComandosRanura& c);
  void PasoBusqueda();
  void Rechazar();
  void Reconocer() { EmisoraEncontrada(); }
  void DetenerTodo();
  void CerrarPuertoCAT();
  void AlRecibir(const Bytes& trozo);
  void SenalDeVida(const Bytes& trozo);
  void AnadirBuffer(const Bytes& trozo);
  void JuzgarPronto();
  void TimeOutRespuesta();
  void TimeOutPuertoIcom();
  void Vigilancia();
  void TickSondeo();
  void Rotacion();
  void HuecoIcom();
  bool RanuraEsperando() const;
  void Adelantar();
  void FinApagado();
  void BuscarPuertoPerdido();
  int IntervaloSondeo() const;
  int IntervaloTimeOut() const;

  const TablaEmisoras& tabla_;
  TimerDriver& reloj_;
  PuertoSerie& puerto_;
  EventosCAT& eventos_;
  ConfiguracionCAT cfg_;
  Disponible disponible_;
  Identidad identidad_;
  std::function<bool()> squelch_retenido_;
  std::function<bool()> indicativo_modo_datos_;
  std::function<int()> valor_af_;
  std::array<std::unique_ptr<FamiliaCAT>, std::size(kFamiliasProtocolo)> familias_;

  static constexpr std::array<FilaTimer, 12> kTimers = {{{"tmrBuscarEmisora", 0, false},
                                                         {"tmrIniciarCAT", 0, false},
                                                         {"tmrDetectarCorteEmisora", 15000, false},
                                                         {"tmrTimeOut", 0, false},
                                                         {"tmrTimeOutPuertoIcom", 0, false},
                                                         {"tmrSistema", 0, false},
                                                         {"tmrMargenTranquilidadIcom", 0, false},
                                                         {"tmrMargenCambioFrecuencia", 400, false},
                                                         {"tmrMargenCambioPotencia", 0, false},
                                                         {"limiteApagado", 0, false},
                                                         {"tmrVolverPuerto", 1000, false},
                                                         {"tmrSWR", 0, false}}};
  void Tick(size_t i);
  TablaTimers timers_;
  Timer& buscar_;            // scan step, 50 ms
  Timer& iniciar_;           // one-shot connection, 200 ms
  Timer& vigilancia_;        // link watchdog, 15 s
  Timer& timeout_;           // the family's answer time-out
  Timer& timeout_puerto_;    // a silent candidate port, as long as the family says
  Timer& sondeo_;            // the family's poll
  Timer& hueco_;             // a stream family's quiet gap, 50 ms
  Timer& margen_frecuencia_; // frequency hold-off, 400 ms
  Timer& margen_potencia_;   // power hold-off, 400 ms
  Timer& limite_apagado_;    // shutdown bound
  Timer& volver_puerto_;     // a lost port looked for, every second
  Timer& opcion_swr_;        // the SWR option shown after a reading, as the family says

  EstadoCAT estado_ = EstadoCAT::SinEnlace;
  int estado_busqueda_ = 2;
  bool busqueda_en_curso_ = false;
  bool intento_directo_ = false;
  CandidatoCAT prueba_;

  Bytes buffer_;
  size_t bytes_cat_ = 0;
  int longitud_respuesta_ = 0;
  ClasePeticion tipo_peticion_ = ClasePeticion::Ninguna;

  std::array<Bytes, kNumeroRanuras> ranuras_;

  bool ptt_ = false;
  bool cerrando_ = false;
  AjustesPuerto ajustes_abiertos_;
  std::function<void()> al_apagar_;
  float compensacion_ = 0.0f;
  bool agotada_ = false;
  int64_t dial_hz_ = 0;
  std::string puerto_esperado_;
  // The device the CAT port was last opened on, the one the rig was last on
  // line at, and what stood under a lost port's path when it was last told.
  std::string identidad_abierta_, identidad_rig_, ajeno_avisado_;

  // Pace. The poll interval is the pace of the poll requests; a command
  // waiting in a slot goes as soon as the line is free: no answer awaited,
  // the rig's reply to the last write in (`respondido_`; a terminated
  // family's commands get none), and on a streamed line (CI-V) the quiet gap
  // over. A command the rig does not reply to is followed a poll interval
  // later, as before.
  bool respondido_ = true;
  // An answer framed by its length is judged once the line has been quiet
  // this long after its last expected byte; `fin_respuesta_` is when the
  // candidate's answer time-out ends (the clock's time).
  static constexpr int kAsentamientoMs = 50;
  int64_t fin_respuesta_ = 0;
};

}  // namespace zirko
