/*
 * Creates the operator, sound-card and beacon windows and connects them to the station. Entrada,
 * Niveles and Interruptor implement the interfaces the windows call, and pass each call to the
 * parts in p_ or to the public hooks. Hooks are looked up at the moment of the call, so the
 * station can assign them after construction; until then a call does nothing or gets a neutral
 * answer such as false or -1.
 */
#include "station/qt/station_data_windows.h"

#include <QComboBox>
#include <QPushButton>
#include <algorithm>

#include "modem/modem.h"

namespace zirko {

// The sound input opens the device chosen in the sound-card window.
class VentanasDatosEstacion::Entrada : public EntradaSonido {
 public:
  explicit Entrada(VentanasDatosEstacion& v) : v_(v) {}
  bool bEntradaAbierta() const override { return v_.EntradaAbierta && v_.EntradaAbierta(); }
  int DispositivoAbierto() const override { return v_.EntradaAbiertaEn ? v_.EntradaAbiertaEn() : -1; }
  void AbrirEntradaAudio() override {
    // The device is handed over before the open call below, so that the choice is in place by
    // then. A negative list index becomes 0, the first device.
    if (v_.DispositivoEntrada) v_.DispositivoEntrada(std::max(v_.tarjeta().IndiceEntrada(), 0));
    v_.p_.audio->AbrirEntradaAudio();
  }
  void CerrarEntradaAudio() override { v_.p_.audio->CerrarEntradaAudio(); }

 private:
  VentanasDatosEstacion& v_;
};

class VentanasDatosEstacion::Niveles : public MixerLevels {
 public:
  // Keeps no levels of its own: each read asks the audio services, so the window sees the volumes
  // as they are now.
  explicit Niveles(VentanasDatosEstacion& v) : v_(v) {}
  int32_t lVolumenRX() const override { return v_.p_.audio->VolumenRX(); }
  int32_t lVolumenTX() const override { return v_.p_.audio->VolumenTX(); }
  void CargarVolumenes() override {
    if (v_.CargarVolumenes) v_.CargarVolumenes();
  }

 private:
  VentanasDatosEstacion& v_;
};

MixerLevels& VentanasDatosEstacion::niveles() { return *niveles_; }

class VentanasDatosEstacion::Interruptor : public InterruptorBeacon {
 public:
  explicit Interruptor(VentanasDatosEstacion& v) : v_(v) {}
  // Without the hook the beacon counts as off.
  bool imgONBeaconVisible() const override { return v_.BeaconActivo && v_.BeaconActivo(); }
  void imgONBeacon_Click() override {
    if (v_.ApagarBeacon) v_.ApagarBeacon();
  }
  void imgOFFBeacon_Click() override {
    if (v_.EncenderBeacon) v_.EncenderBeacon();
  }
  void txtTemporizadorBeacon(const std::string& texto) override {
    if (v_.CajaBeacon) v_.CajaBeacon(texto);
  }

 private:
  VentanasDatosEstacion& v_;
};

// The adapters are built before the windows that receive their raw pointers, and are declared
// before them in the class, so they also outlive them on destruction. Their constructors just
// store the reference, as this object is still incomplete then.
VentanasDatosEstacion::VentanasDatosEstacion(Partes p)
    : p_(std::move(p)),
      entrada_(std::make_unique<Entrada>(*this)),
      niveles_(std::make_unique<Niveles>(*this)),
      interruptor_(std::make_unique<Interruptor>(*this)) {
  frmDatosEstacion::Partes d;
  d.config = p_.config;
  d.cajas = p_.cajas;
  d.spots = p_.spots;
  d.estado = p_.estado;
  d.lblPotencia = [this] { return lblPotencia ? lblPotencia() : std::nullopt; };
  d.ComponerCodigo = [this] { p_.modem->ComponerCodigo(); };
  datos_ = std::make_unique<frmDatosEstacion>(*p_.reloj, d, p_.padre);
  // Qt::Window makes it a separate top-level window although it is given a parent.
  datos_->setWindowFlag(Qt::Window);

  frmTarjetaSonido::Partes t;
  t.logica.config = p_.config;
  t.logica.entrada = entrada_.get();
  t.logica.mezclador = niveles_.get();
  t.logica.bRemotoCliente = [this] { return p_.estado->RemotoCliente(); };
  t.logica.optArchivoSonido = [this] { return optArchivoSonido && optArchivoSonido(); };
  t.logica.imgONAlarm_Click = [this] {
    if (imgONAlarm_Click) imgONAlarm_Click();
  };
  t.logica.ActivarPasoRX = [this](bool on) {
    if (ActivarPasoRX) ActivarPasoRX(on);
  };
  t.entradas = p_.entradas;
  t.salidas = p_.salidas;
  t.buscar = p_.buscar;
  t.mezclador = ProgramaMezcladorEscritorio();
  tarjeta_ = std::make_unique<frmTarjetaSonido>(t, p_.padre);
  tarjeta_->setWindowFlag(Qt::Window);
  // A combo box reports -1 when its list is emptied, which is no device and is not passed on. With
  // the window as context, the connection ends when the window goes.
  QObject::connect(tarjeta_->cboTarjetaSonidoEntrada, &QComboBox::currentIndexChanged, tarjeta_.get(), [this](int i) {
    if (DispositivoEntrada && i >= 0) DispositivoEntrada(i);
  });
  QObject::connect(tarjeta_->cboTarjetaSonidoSalida, &QComboBox::currentIndexChanged, tarjeta_.get(), [this](int i) {
    if (DispositivoSalida && i >= 0) DispositivoSalida(i);
  });

  // Reads ModoActual on each call, so the beacon window gets the cycle of the current sub-mode,
  // not the one at construction.
  auto ciclo = [this] {
    return CicloModo{p_.modem->ModoActual.iMinutosCiclo, p_.modem->ModoActual.bSegundosCiclo};
  };
  beacon_ = std::make_unique<frmTemporizadorBeacon>(p_.config, ciclo, interruptor_.get(), p_.padre);
  beacon_->setWindowFlag(Qt::Window);
}

// Defaulted here because deleting through the unique_ptr members needs the adapter classes
// complete, and the header just declares them.
VentanasDatosEstacion::~VentanasDatosEstacion() = default;

void VentanasDatosEstacion::HabilitarTarjetaSonidoOK(bool on) { tarjeta_->cmdOK->setEnabled(on); }

void VentanasDatosEstacion::Cargar() {
  datos_->Referencia();
  tarjeta_->Referencia();
  beacon_->Referencia();
}

}  // namespace zirko
