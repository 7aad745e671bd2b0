#include "station/qt/rig_host.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <functional>
#include <memory>

#include "platform/numbers.h"
#include "rig/qt/rig_program.h"
#include "station/qt/main_window.h"
#include "station/qt/program.h"
#include "ui/qt/languages.h"

namespace zirko {

namespace {

class RigEnPrograma final : public RigHost, private RigSettingsLink {
 public:
  RigEnPrograma(RigDelPrograma& rig, Programa& programa) : rig_(rig), programa_(programa), ventana_(programa.ventana()) {
    rig_.Manipulacion().SetEstado(&programa_.estado());
    ventana_.ventanas().Poner(VentanaPrograma::frmTransverter, &rig_.transverter());
    // The modem's SDR paths take their corrections from the rig.
    programa_.ajustes_salida_sdr = [this](AjustesSalida a) { return rig_.AjustesSalidaSDR(a); };
    ventana_.ventanas().Poner(VentanaPrograma::frmRig, &rig_.ventana_rig());
    // The remote switch shares keying's serial lines.
    programa_.remoto().SetLineasRig(&rig_.Manipulacion());
    // The remote switch's port list: the serial ports the rig window lists,
    // as they are when the remote window opens.
    programa_.configuracion_remota().puertos_presentes = [this] { return rig_.ventana_rig().PuertosListados(); };
    mostrar_antes_ = ventana_.AlMostrarVentana;
    ventana_.AlMostrarVentana = [this](VentanaPrograma v) {
      if (mostrar_antes_) mostrar_antes_(v);
      if (v == VentanaPrograma::frmRemoto) programa_.configuracion_remota().ListarPuertosConmutador();
    };
    // The adjustment frames' titles follow the language.
    VentanasIdioma& idiomas = programa_.idiomas();
    idioma_antes_ = idiomas.AlAplicar;
    idiomas.AlAplicar = [this, &idiomas](const Idioma& m) {
      if (idioma_antes_) idioma_antes_(m);
      rig_.PonerIdioma(idiomas.Texto(TextoIdioma::AjusteRX), idiomas.Texto(TextoIdioma::AjusteTX),
                       idiomas.Texto(TextoIdioma::PuertoNoExiste));
    };
    if (AjustesDelPrograma* a = programa_.ajustes()) {
      a->AlLeerRig = [this, a] { LeerSeccion(a->Config().Store(), rig_.SeccionRig()); };
      a->AlGuardarRig = [this, a] { GuardarSeccion(a->Config().Store(), rig_.SeccionRig()); };
      a->AlLeerTransverter = [this, a] { LeerSeccion(a->Config().Store(), rig_.SeccionTransverter()); };
      a->Config().Registrar(ParAjustes::Rig, &rig_.SeccionRig());
      a->Config().Registrar(ParAjustes::Transverter, &rig_.SeccionTransverter());
      // The sound levels' keys follow the PTT method and the SDR type.
      a->Config().PonerRig(this);
    }
  }

  ~RigEnPrograma() override {
    if (AjustesDelPrograma* a = programa_.ajustes()) {
      a->AlLeerRig = nullptr;
      a->AlGuardarRig = nullptr;
      a->AlLeerTransverter = nullptr;
      a->Config().Registrar(ParAjustes::Rig, nullptr);
      a->Config().Registrar(ParAjustes::Transverter, nullptr);
      a->Config().PonerRig(nullptr);
    }
    programa_.ajustes_salida_sdr = nullptr;
    programa_.configuracion_remota().puertos_presentes = nullptr;
    ventana_.AlMostrarVentana = std::move(mostrar_antes_);
    programa_.idiomas().AlAplicar = std::move(idioma_antes_);
    programa_.remoto().SetLineasRig(nullptr);
    rig_.Manipulacion().SetEstado(nullptr);
  }

  EventosRig& Events() override { return programa_.eventos(); }
  bool Transmitting() const override { return programa_.estacion().modem().Transmitiendo(); }
  int32_t DialHz() const override { return ventana_.DialHz(); }

  // A stopped transmission releases PTT before its sound has drained: the
  // warning waits until the transmission has ended and tmrSquelch has run.
  bool SquelchHeld() const override {
    return Transmitting() || programa_.estacion().timers()[Temporizadores::tmrSquelch].Corriendo();
  }

  bool DataModeCallsign() const override { return programa_.estacion().operacion().IndicativoModoDatos(); }

  void SetTxLevel(int nivel) override {
    if (MezcladorTarjeta* m = programa_.modem().mezclador()) m->FijarNivelTX(nivel);
  }

  void SdrReceive(const AjustesSDR& a) override { programa_.modem().receptor().SetAjustesSDR(a); }

  void SdrTypeChosen(const ControlesTipoSDR& c) override {
    if (MezcladorTarjeta* m = programa_.modem().mezclador()) {
      m->CargarVolumenes();
      m->IniciarBarrasVolumen();
    }
    using C = ControlPrincipal;
    for (C n : {C::vsbAF, C::lblAF, C::vsbPotencia, C::lblPWR, C::lblPotencia}) {
      if (QWidget* w = ventana_.Control(n)) w->setVisible(false);
    }
    ventana_.HabilitarMenuTV(false);
    for (C n : {C::vsbAF, C::lblAF}) {
      if (QWidget* w = ventana_.Control(n); w && c.af_visible) w->setVisible(true);
    }
    MostrarATT10(c.att10_visible);
  }

  void SdrMonitor(bool on) override {
    for (ControlPrincipal n : {ControlPrincipal::vsbAF, ControlPrincipal::lblAF}) {
      if (QWidget* w = ventana_.Control(n)) w->setVisible(on);
    }
  }

  // A PTT method's effects on the other windows: the stored levels and the
  // attenuator (the SDR type choice decides both under SDR), the CAT power
  // option and the AF bars hidden. Leaving the SDR method gives the power
  // bar back as the program starts with it (the SDR type choice and the
  // dropped CAT link hid it), and a client this station serves is shown it
  // again; a remote client shows the base station's instead.
  void PttMethodApplied(bool sdr) override {
    if (!sdr) {
      if (MezcladorTarjeta* mezclador = programa_.modem().mezclador()) mezclador->CargarVolumenes();
      MostrarATT10(true);
      if (!programa_.estado().RemotoCliente()) {
        for (ControlPrincipal c : {ControlPrincipal::vsbPotencia, ControlPrincipal::lblPotencia, ControlPrincipal::lblPWR})
          ventana_.MostrarControl(c, true);
        civ::BarraPotencia b;
        ventana_.BarraPotencia(b.Min, b.Max, b.Valor);
        AvisarBarraPotencia(programa_.estado(), b);
      }
    }
    HideCatPower();
    ventana_.MostrarControl(ControlPrincipal::vsbAF, false);
    ventana_.MostrarControl(ControlPrincipal::lblAF, false);
    ventana_.MostrarControl(ControlPrincipal::vsbAFTenTec, false);
  }

  void TransverterMenu(bool enabled) override { ventana_.HabilitarMenuTV(enabled); }

  void HideCatPower() override {
    if (VentanasDatosEstacion* d = programa_.datos_estacion()) d->datos().OcultarCATpower();
  }

  void PowerBar(const civ::BarraPotencia& b) override {
    if (auto* barra = qobject_cast<QScrollBar*>(ventana_.Control(ControlPrincipal::vsbPotencia))) {
      // The rig's own setting: shown, not sent back.
      const QSignalBlocker bloqueo(barra);
      barra->setRange(b.Min, b.Max);
      barra->setValue(b.Valor);
    }
    for (ControlPrincipal c : {ControlPrincipal::vsbPotencia, ControlPrincipal::lblPotencia, ControlPrincipal::lblPWR})
      ventana_.MostrarControl(c, true);
    AvisarBarraPotencia(programa_.estado(), b);
  }

  void RigFound(const ControlesEmisora& c) override {
    if (c.ganancia_af) {
      ventana_.MostrarControl(ControlPrincipal::vsbAFTenTec, true);
      ventana_.MostrarControl(ControlPrincipal::lblAF, true);
    }
    if (c.barra) PowerBar(*c.barra);
    // The saved power goes to the rig now, as the bar's own handler sends it.
    if (c.aplicar_potencia) programa_.estacion().operacion().vsbPotencia_Change();
  }

  int AfGainBar() const override { return ventana_.ValorBarra(ControlPrincipal::vsbAFTenTec); }

  void SetAfGainBar(int valor) override {
    if (auto* barra = qobject_cast<QScrollBar*>(ventana_.Control(ControlPrincipal::vsbAFTenTec))) {
      // A stored position: nothing is sent until the rig is found.
      const QSignalBlocker bloqueo(barra);
      barra->setValue(valor);
    }
  }

  int PowerBarValue() const override {
    int minimo = 0, maximo = 0, valor = 0;
    ventana_.BarraPotencia(minimo, maximo, valor);
    return valor;
  }

 private:
  // RigSettingsLink
  bool EnlaceCATActivo() const override { return rig_.rig().EstadoCAT() == EstadoEnlace::Activo; }
  void optVOX_Click() override { rig_.rig().ElegirMetodoPTT(MetodoRemoto::VOX); }
  bool optSDR() const override { return rig_.rig().SDRSeleccionado(); }
  uint8_t TipoSDRSeleccionado() const override {
    return static_cast<uint8_t>(rig_.Manipulacion().Elecciones().tipo_sdr);
  }

  void MostrarATT10(bool ver) {
    if (VentanasDatosEstacion* d = programa_.datos_estacion()) d->tarjeta().MostrarATT10(ver);
  }

  RigDelPrograma& rig_;
  Programa& programa_;
  MainWindow& ventana_;
  std::function<void(const Idioma&)> idioma_antes_;  // the language pass's hook before ours
  std::function<void(VentanaPrograma)> mostrar_antes_;  // the window opening's hook before ours
};

}  // namespace

void ConectarRig(RigDelPrograma& rig, Programa& programa, MessageBoxes* cajas) {
  rig.Conectar(std::make_unique<RigEnPrograma>(rig, programa), cajas);
}

}  // namespace zirko
