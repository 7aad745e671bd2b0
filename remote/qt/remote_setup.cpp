/*
 * Runs the remote setup window: it takes what the operator does there to the server, the client
 * and the band switch that `RemotoDelPrograma` holds. A chosen mode goes through `ElegirModo`,
 * which hands `AplicarModo` a set of steps; one of them is the `cmdConectar_Click` that the
 * Connect button also runs. That method checks the fields and arms timers, and `Tick` carries out
 * the delayed steps. The lamp's colour is shared state: the port test turns it green and
 * `IniciarServidor` reads it a moment later. Most settings live in the window's own fields, which
 * `Leer` fills and `Ajustes` reads back.
 */
#include "remote/qt/remote_setup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "platform/numbers.h"
#include "platform/program_log.h"
#include "remote/discovery.h"
#include "rig/serial/port_list.h"
#include "ui/language.h"

namespace zirko {

namespace {
// `c` must name a text field: `Campo` gives null for a label, a frame or a button, and the result
// is used unchecked.
std::string Texto(frmRemoto& w, ControlRemoto c) { return w.Campo(c)->text().toStdString(); }
}  // namespace

// `timers_` is declared before the five `Timer&` members, so its rows exist when the references
// bind to them. The row number is also the case number in `Tick`, so `kTimers`, this list and the
// switch have to change together.
ConfiguracionRemota::ConfiguracionRemota(Partes p)
    : p_(std::move(p)),
      ventana_(std::make_unique<frmRemoto>(p_.padre)),
      timers_(*p_.reloj, kTimers, [this](size_t i) { Tick(i); }),
      tmrStartCliente_(timers_[0]),
      tmrPreguntarIP_(timers_[1]),
      tmrStart1Servidor_(timers_[2]),
      tmrStart2Servidor_(timers_[3]),
      tmrMonitor_(timers_[4]) {
  frmRemoto& w = *ventana_;
  RemotoDelPrograma::VentanaRemota lado;
  lado.encender_bandas = [this](const std::string& flags) { ventana_->EncenderBandas(flags); };
  lado.apagar_bandas = [this] { ventana_->ApagarBandas(); };
  lado.lineas = [this](const LineasConmutador& l) { MostrarLineas(l); };
  p_.remoto->SetVentana(std::move(lado));
  w.AlElegirModo = [this](ModoRemoto m) { ElegirModo(m); };
  w.AlConectar = [this] { cmdConectar_Click(); };
  w.AlEditar = [this](ControlRemoto c) { Editado(c); };
  w.AlPulsarBanda = [this](int n) { PulsarBanda(n); };
  w.AlProbar = [this] { p_.remoto->conmutador().Probar(); };
  // Both signals come from the operator alone: `setChecked` and `setCurrentIndex` don't raise
  // them. `Leer` can therefore fill the controls first and call the two handlers itself, once the
  // values they read are in place.
  QObject::connect(w.chkRemote, &QCheckBox::clicked, &w, [this] { chkRemote_Click(); });
  QObject::connect(w.cboCOM, &QComboBox::activated, &w, [this] { cboCOM_Click(); });
  // optRTS_Click, optDTR_Click, optRTSDTR_Click: the next switching opens
  // comRemote with the new lines.
  for (auto [b, l] : {std::pair{w.optRTS, LineasDelConmutador::RTS}, std::pair{w.optDTR, LineasDelConmutador::DTR},
                      std::pair{w.optRTSDTR, LineasDelConmutador::RTSDTR}}) {
    QObject::connect(b, &QRadioButton::clicked, &w, [this, l = l] {
      p_.remoto->CerrarConmutador();
      p_.remoto->conmutador().SetLineas(l);
    });
  }
  // `cliente()` is null until a client has been made; the box then just keeps its tick, which
  // `Ajustes` stores.
  QObject::connect(w.chkremoteCliente, &QCheckBox::clicked, &w, [this] {
    if (ClienteRemoto* c = p_.remoto->cliente()) c->EnviarRemoteSwitchAlServidor();
  });
  // The answer comes later than the question. `ProbarPuertoServidor` reads the address from this
  // field, so an answer that comes after the test has run doesn't count for that start.
  descubrimiento_.AlDireccion = [this](const std::string& d) {
    ventana_->Campo(ControlRemoto::txtIPPublica)->setText(QString::fromStdString(d));
  };
  // The port was reached: the red or yellow mark goes and the lamp turns green. `IniciarServidor`
  // looks for exactly this colour to tell a confirmed port from an unconfirmed one.
  prueba_.AlConfirmar = [this] {
    ventana_->Campo(ControlRemoto::txtPuertoServidor)->setStyleSheet({});
    Color(0xFF00);
  };
}

// The first four timers fire once: each is switched off before its work, or it would repeat it at
// every interval. The fifth keeps running and reports the rate until `Monitor(false)`.
void ConfiguracionRemota::Tick(size_t i) {
  switch (i) {
    case 0:
      tmrStartCliente_.SetEnabled(false);
      // Dials with the copies `cmdConectar_Click` made, not with what the fields hold now.
      p_.remoto->IniciarCliente(cliente_.host, cliente_.puerto, cliente_.password);
      break;
    case 1:
      tmrPreguntarIP_.SetEnabled(false);
      PreguntarIPPublica();
      break;
    case 2:
      tmrStart1Servidor_.SetEnabled(false);
      ProbarPuertoServidor();
      break;
    case 3:
      tmrStart2Servidor_.SetEnabled(false);
      // A confirmation has had about a second, from the test at 2 s to here at 3 s. The test is
      // closed before the server listens, and the lamp keeps its result.
      prueba_.Cerrar();
      IniciarServidor();
      break;
    case 4: InformeVelocidad(); break;
  }
}

// The three functions given to `SetVentana` hold `this`. Clearing them keeps a later band or line
// change from calling into a destroyed object, so `p_.remoto` has to outlive this one.
ConfiguracionRemota::~ConfiguracionRemota() { p_.remoto->SetVentana({}); }

// Calls the station's own `color_enlace` in `p_.pasos`. `ElegirModo` puts a wrapper around this
// method in a copy of the steps; put into `p_.pasos` itself, it would call itself without end.
void ConfiguracionRemota::Color(int32_t c) {
  ventana_->Lampara(c);
  if (p_.pasos.color_enlace) p_.pasos.color_enlace(c);
}

void ConfiguracionRemota::ElegirModo(ModoRemoto m) {
  // Read before any step runs, because the steps of the change may end client mode and
  // `AplicarModo` needs to know what was being left.
  const bool era_cliente = p_.remoto->RemotoCliente();
  p_.remoto->SetBaseRemota(m == ModoRemoto::Servidor);
  // Starts still pending belong to the mode being left. Without this, choosing the base and then
  // OFF within 3 s would still open the server.
  tmrStartCliente_.SetEnabled(false);
  tmrStart1Servidor_.SetEnabled(false);
  tmrStart2Servidor_.SetEnabled(false);
  prueba_.Cerrar();
  ventana_->Nota({});
  modo_ = m;
  // A copy: the station's steps stay as given, and those this class carries out are replaced for
  // this one change.
  PasosModo pasos = p_.pasos;
  pasos.ventana = [this](ModoRemoto modo) { ventana_->AplicarModo(modo); };
  pasos.preguntar_ip = [this] { tmrPreguntarIP_.Reiniciar(1000); };
  pasos.color_enlace = [this](int32_t c) { Color(c); };
  // The boxes are lit just for a base whose rig can follow a band; a missing `bandas_del_rig`
  // counts as no.
  pasos.bandas = [this](bool servidor) {
    if (servidor && p_.bandas_del_rig && p_.bandas_del_rig())
      p_.remoto->EncenderBandas();
    else
      p_.remoto->ApagarBandas();
  };
  pasos.parar_monitor = [this] { Monitor(false); };
  pasos.recordar_ptt_y_vox = [this] { RecordarPTTYVOX(); };
  pasos.restaurar_ptt = [this] { RestaurarPTT(); };
  // `false` marks a start that came from choosing a mode, so a password not typed yet gives a note
  // and no box.
  pasos.conectar = [this] { cmdConectar_Click(false); };
  AplicarModo(m, era_cliente, pasos);
}

// Goes back to red and drops the pending server starts before checking anything, so a refused
// attempt leaves none of them armed. Nothing connects here: a good base start arms three timers, a
// good client start one, and the work follows in `Tick`. Connect is hidden while the attempt runs
// and shown again wherever it fails.
void ConfiguracionRemota::cmdConectar_Click(bool pulsado) {
  frmRemoto& w = *ventana_;
  Color(255);
  w.Nota({});
  p_.remoto->DetenerVigilancia();
  tmrStart1Servidor_.SetEnabled(false);
  tmrStart2Servidor_.SetEnabled(false);
  if (modo_ == ModoRemoto::Servidor) {
    const auto r = ComprobarServidor(p_.locator ? p_.locator() : std::string(), Texto(w, ControlRemoto::txtPuertoServidor),
                                     Texto(w, ControlRemoto::txtPasswordServidor1),
                                     Texto(w, ControlRemoto::txtPasswordServidor2));
    if (!r.ok) {
      // Choosing the mode comes before typing the password: the window says
      // what is missing, and Connect refuses it with a box.
      if (r.sin_password && !pulsado)
        w.Nota(TextoPrograma(TextoIdioma::NotaSinPassword));
      else
        p_.cajas->Mostrar(r.texto, r.titulo, Botones::Ok, r.icono);
      w.Control(ControlRemoto::cmdConectar)->show();
      return;
    }
    w.Campo(ControlRemoto::txtPuertoServidor)->setStyleSheet({});
    w.Control(ControlRemoto::cmdConectar)->hide();
    p_.remoto->DetenerServidor();
    // All three count from now, and the order matters: the lookup at 1 s fills the public address,
    // the test at 2 s reads it, and listening at 3 s reads the lamp the test may have turned
    // green.
    tmrPreguntarIP_.Reiniciar(1000);
    tmrStart1Servidor_.Reiniciar(2000);
    tmrStart2Servidor_.Reiniciar(3000);
  } else if (modo_ == ModoRemoto::Cliente) {
    // Nothing to dial without the base's address and its password: the
    // window says what to type instead of a red lamp that says nothing.
    if (Texto(w, ControlRemoto::txtIPCliente).empty() || Texto(w, ControlRemoto::txtPasswordCliente).empty()) {
      w.Nota(TextoPrograma(TextoIdioma::NotaSinBase));
      w.Control(ControlRemoto::cmdConectar)->show();
      return;
    }
    w.Control(ControlRemoto::cmdConectar)->hide();
    // Yellow: the attempt is under way but there is no link yet.
    Color(0xFFFF);
    cliente_ = {Texto(w, ControlRemoto::txtIPCliente), Texto(w, ControlRemoto::txtPuertoCliente),
                Texto(w, ControlRemoto::txtPasswordCliente)};
    tmrStartCliente_.Reiniciar(1000);
  }
}

// bRigActual from the rig window's method (or the previous run's), then VOX:
// a client keys nothing of its own.
void ConfiguracionRemota::RecordarPTTYVOX() {
  // The present method has to be read before VOX is chosen below, or VOX would be what gets
  // remembered. The loop takes the first of CAT, VOX and lines that equals either the stored
  // method or the present one: with CAT stored and VOX present, CAT is kept. With no match
  // `rig_actual_` stays as it was.
  if (!p_.rig) return;
  const MetodoRemoto m = p_.rig->MetodoActual();
  for (const MetodoRemoto r : {MetodoRemoto::CAT, MetodoRemoto::VOX, MetodoRemoto::Lineas}) {
    if (rig_anterior_ == static_cast<int>(r) || m == r) {
      rig_actual_ = r;
      break;
    }
  }
  p_.rig->ElegirMetodoPTT(MetodoRemoto::VOX);
}

void ConfiguracionRemota::RestaurarPTT() {
  // `Ninguno` means no method was ever recorded, so the rig window's choice is left alone.
  if (!p_.rig || rig_actual_ == MetodoRemoto::Ninguno) return;
  if (p_.rig->MetodoActual() != rig_actual_) p_.rig->ElegirMetodoPTT(rig_actual_);
}

void ConfiguracionRemota::Monitor(bool on) {
  if (on) {
    // The byte counts are running totals of both sockets, so the monitor starts from their present
    // values.
    monitor_.Iniciar(p_.remoto->BytesEnviados(), p_.remoto->BytesRecibidos());
    tmrMonitor_.SetEnabled(true);
    ventana_->Velocidad(true, TextoVelocidad(0, 0));
  } else {
    monitor_.Detener();
    tmrMonitor_.SetEnabled(false);
    ventana_->Velocidad(false);
  }
}

void ConfiguracionRemota::InformeVelocidad() {
  if (!monitor_.Activo()) return;
  ventana_->Velocidad(true, monitor_.Informe(p_.remoto->BytesEnviados(), p_.remoto->BytesRecibidos()));
}

// chkRemote_Click: the owner offers the switch (its controls enabled, the
// lines checked against the rig's ports) or withdraws it (comRemote closed);
// a connected client is told.
void ConfiguracionRemota::chkRemote_Click() {
  frmRemoto& w = *ventana_;
  const bool on = w.chkRemote->isChecked();
  // Enables all three line options with the rest; the line check below can then grey out those the
  // rig's ports leave no room for, through `MostrarLineas`.
  for (QWidget* c : std::initializer_list<QWidget*>{w.lblCOM, w.cboCOM, w.optRTS, w.optDTR, w.optRTSDTR, w.cmdTest})
    c->setEnabled(on);
  p_.remoto->conmutador().SetHabilitado(on);
  if (on && p_.rig) p_.rig->ComprobarLineasPuertos();
  p_.remoto->servidor().EnviarConmutadorBandasAlCliente("6");
}

// cboCOM_Click: the switch's port chosen; comRemote closed until the next switching.
bool ConfiguracionRemota::ListarPuertosConmutador() {
  // Clearing and filling would move the selection, so the box's signals are blocked meanwhile.
  frmRemoto& w = *ventana_;
  const std::string actual = p_.remoto->conmutador().Puerto();
  const QSignalBlocker b(w.cboCOM);
  w.cboCOM->clear();
  if (puertos_presentes)
    for (const std::string& p : puertos_presentes()) w.cboCOM->addItem(QString::fromStdString(p));
  // A combo box selects the first item added to it when empty. Without this reset the window would
  // show a port the switch doesn't use.
  w.cboCOM->setCurrentIndex(-1);
  if (actual.empty()) return false;
  for (int i = 0; i < w.cboCOM->count(); ++i) {
    if (MismoPuerto(w.cboCOM->itemText(i).toStdString(), actual)) {
      w.cboCOM->setCurrentIndex(i);
      return true;
    }
  }
  return false;
}

void ConfiguracionRemota::cboCOM_Click() {
  const QString t = ventana_->cboCOM->currentText();
  // The text is empty when nothing is selected; the switch then keeps its port.
  if (t.isEmpty()) return;
  p_.remoto->CerrarConmutador();
  p_.remoto->conmutador().SetPuerto(t.toStdString());
  if (p_.rig) p_.rig->ComprobarLineasPuertos();
}

// The line check's result on the three options, without running their clicks.
void ConfiguracionRemota::MostrarLineas(const LineasConmutador& l) {
  // `elegida` counts from 1 in the order of `opciones`: 2 checks `opciones[1]`, DTR, and 0 means
  // none. An option is enabled when the check allows it and the switch is offered at all.
  frmRemoto& w = *ventana_;
  QRadioButton* opciones[] = {w.optRTS, w.optDTR, w.optRTSDTR};
  for (size_t i = 0; i < 3; ++i) {
    const QSignalBlocker b(opciones[i]);
    opciones[i]->setEnabled(l.habilitada[i] && w.chkRemote->isChecked());
    if (l.elegida == static_cast<int>(i) + 1) opciones[i]->setChecked(true);
  }
  if (l.elegida == 0) {
    for (QRadioButton* o : opciones) {
      // An auto-exclusive radio button can't be unchecked by itself, so the rule is lifted for the
      // moment it takes to clear each one.
      o->setAutoExclusive(false);
      o->setChecked(false);
      o->setAutoExclusive(true);
    }
  }
}

void ConfiguracionRemota::PreguntarIPPublica() {
  ventana_->Campo(ControlRemoto::txtIPPrivada)->setText(QString::fromStdString(descubrimiento_.DireccionPrivada()));
  const std::string host = p_.direccion ? p_.direccion(kClaveDescubrimiento) : std::string();
  const std::string cabecera = p_.direccion ? p_.direccion(kClaveHostDescubrimiento) : std::string();
  // On a refused question the field gets a text that is no IP address, which makes
  // `ProbarPuertoServidor` skip the test.
  if (!descubrimiento_.Preguntar(LeerDireccionRed(host, kPuertoDescubrimiento), cabecera))
    ventana_->Campo(ControlRemoto::txtIPPublica)->setText(QString::fromStdString(TextoPrograma(TextoIdioma::IPDesconocida)));
}

void ConfiguracionRemota::ProbarPuertoServidor() {
  frmRemoto& w = *ventana_;
  p_.remoto->DetenerServidor();
  const std::string publica = Texto(w, ControlRemoto::txtIPPublica);
  // A port outside 1 to 65535, such as 70000, or one that isn't a number leaves `puerto` empty.
  // That takes the failure branch below even when the public address is unknown too.
  const auto puerto = LeerEnteroTrama(Texto(w, ControlRemoto::txtPuertoServidor), 1, 65535);
  if (puerto && !EsDireccionIP(publica)) {
    // No public address known: the test is skipped and the server listens
    // unconfirmed. A base often runs unattended, so this is a note on the
    // window and in the program's log, never a box that waits for a person.
    w.Nota(TextoPrograma(TextoIdioma::NotaSinIPPublica));
    Registrar("Remote", "The public address is unknown: the port test is skipped");
    // `tmrStart2Servidor_` is left running here, so the server still listens a second later, with
    // a yellow lamp.
    return;
  }
  if (!puerto || !prueba_.Probar(publica, static_cast<uint16_t>(*puerto))) {
    // A bad port or a test that couldn't start cancels the listening, unlike the skipped test
    // above.
    tmrStart2Servidor_.SetEnabled(false);
    w.Campo(ControlRemoto::txtPuertoServidor)->setStyleSheet("background-color: rgb(255,0,0);");
    Color(255);
    w.Control(ControlRemoto::cmdConectar)->show();
  }
}

void ConfiguracionRemota::IniciarServidor() {
  frmRemoto& w = *ventana_;
  const bool ok = p_.remoto->IniciarServidor(Texto(w, ControlRemoto::txtPuertoServidor),
                                             Texto(w, ControlRemoto::txtPasswordServidor1));
  if (!ok) {
    w.Campo(ControlRemoto::txtPuertoServidor)->setStyleSheet("background-color: rgb(255,0,0);");
    Color(255);
    w.Control(ControlRemoto::cmdConectar)->show();
    return;
  }
  // Listening works but no test confirmed the port: yellow, with Connect offered for another try.
  // After a confirmed test the lamp stays green and Connect hidden.
  if (w.LamparaEncendida() != 0xFF00) {
    w.Campo(ControlRemoto::txtPuertoServidor)->setStyleSheet("background-color: rgb(255,255,0);");
    Color(0xFFFF);
    w.Control(ControlRemoto::cmdConectar)->show();
  }
}

// Runs at the operator's typing in a field that isn't locked. The running link was made with the
// old values, so both sides are dropped and Connect is offered; the client object itself stays.
void ConfiguracionRemota::Editado(ControlRemoto c) {
  frmRemoto& w = *ventana_;
  w.Control(ControlRemoto::cmdConectar)->show();
  Color(255);
  w.Nota({});
  p_.remoto->DetenerServidor();
  if (ClienteRemoto* cl = p_.remoto->cliente()) cl->Cerrar();
  p_.remoto->DetenerVigilancia();
  // A new address or port means another base, so the bands shown no longer apply. A new password
  // leaves them.
  if (c == ControlRemoto::txtIPCliente || c == ControlRemoto::txtPuertoCliente) {
    w.ApagarBandas();
    if (ClienteRemoto* cl = p_.remoto->cliente()) cl->ApagarBandas();
  }
  if (c == ControlRemoto::txtPuertoServidor) w.Campo(c)->setStyleSheet({});
}

void ConfiguracionRemota::PulsarBanda(int n) {
  // In client mode the boxes show the base's bands, which aren't this operator's to change.
  if (modo_ != ModoRemoto::Servidor) return;
  bandas_ = AlternarBanda(bandas_, n);
  ventana_->EncenderBandas(bandas_);
  // The server gets the new flags before the frame is sent.
  p_.remoto->servidor().SetBandas(bandas_);
  if (p_.remoto->RemotoServidor()) p_.remoto->servidor().EnviarConmutadorBandasAlCliente("4");
}

void ConfiguracionRemota::Leer(const AjustesRemoto& a) {
  frmRemoto& w = *ventana_;
  // `setText` doesn't raise `textEdited`, so loading the fields doesn't run `Editado`.
  auto poner = [&](ControlRemoto c, const std::string& t) { w.Campo(c)->setText(QString::fromStdString(t)); };
  poner(ControlRemoto::txtPuertoServidor, a.puerto_servidor);
  poner(ControlRemoto::txtPasswordServidor1, a.password1);
  poner(ControlRemoto::txtPasswordServidor2, a.password2);
  poner(ControlRemoto::txtPuertoCliente, a.puerto_cliente);
  poner(ControlRemoto::txtPasswordCliente, a.password_cliente);
  // No stored base address leaves the box empty for the operator to fill:
  // this computer's own address is never the base a portable station wants.
  poner(ControlRemoto::txtIPCliente, a.ip_cliente);
  bandas_ = a.bandas;
  p_.remoto->servidor().SetBandas(bandas_);
  // Has to be set before `ElegirModo` below, whose steps may run `RecordarPTTYVOX`, which reads
  // it.
  rig_anterior_ = a.rig_anterior;
  w.chkRemote->setChecked(a.conmutador_servidor);
  w.chkremoteCliente->setChecked(a.conmutador_cliente);
  // Set before the list is filled, because `ListarPuertosConmutador` selects the port the switch
  // already has.
  p_.remoto->conmutador().SetPuerto(a.puerto_conmutador);
  if (ListarPuertosConmutador()) cboCOM_Click();
  // Anything but "1" or "2", an empty setting included, gives RTS+DTR; `Ajustes` writes "3" for
  // it.
  const LineasDelConmutador lineas = a.lineas_conmutador == "1"   ? LineasDelConmutador::RTS
                                     : a.lineas_conmutador == "2" ? LineasDelConmutador::DTR
                                                                  : LineasDelConmutador::RTSDTR;
  (lineas == LineasDelConmutador::RTS ? w.optRTS : lineas == LineasDelConmutador::DTR ? w.optDTR : w.optRTSDTR)
      ->setChecked(true);
  p_.remoto->conmutador().SetLineas(lineas);
  chkRemote_Click();
  ventana_->AplicarModo(a.modo);
  // Last, since the mode's steps can start a connection at once from the fields and switch
  // settings loaded above.
  ElegirModo(a.modo);
}

AjustesRemoto ConfiguracionRemota::Ajustes() const {
  frmRemoto& w = *ventana_;
  AjustesRemoto a;
  a.modo = modo_;
  a.puerto_servidor = Texto(w, ControlRemoto::txtPuertoServidor);
  a.password1 = Texto(w, ControlRemoto::txtPasswordServidor1);
  a.password2 = Texto(w, ControlRemoto::txtPasswordServidor2);
  a.ip_cliente = Texto(w, ControlRemoto::txtIPCliente);
  a.puerto_cliente = Texto(w, ControlRemoto::txtPuertoCliente);
  a.password_cliente = Texto(w, ControlRemoto::txtPasswordCliente);
  // Taken from the switch and not from the list: a stored port that isn't present now is
  // unselected there and would be lost.
  a.puerto_conmutador = p_.remoto->conmutador().Puerto();
  a.lineas_conmutador = w.optRTS->isChecked() ? "1" : w.optDTR->isChecked() ? "2" : "3";
  a.bandas = bandas_;
  // The method recorded in this run becomes `rig_anterior_` in the next.
  a.rig_anterior = static_cast<int>(rig_actual_);
  a.conmutador_servidor = w.chkRemote->isChecked();
  a.conmutador_cliente = w.chkremoteCliente->isChecked();
  return a;
}

}  // namespace zirko
