#include "spots/qt/program_spots.h"

namespace zirko {

namespace {
constexpr int32_t kAzul = 0xFF0000;  // RGB(0, 0, 255) as &HBBGGRR

template <typename T, typename F>
T O(const F& f, T por_defecto = {}) {
  return f ? f() : por_defecto;
}
}  // namespace

SpotsDelPrograma::SpotsDelPrograma(TimerDriver& reloj, MessageBoxes& cajas, Fuentes f)
    : f_(std::move(f)), redes_(reloj, *this, *this, cajas) {
  // The station's scheduler counts the idle minutes and asks for the
  // own-station record itself.
  redes_.modulo().tmrAquiEstoy.SetEnabled(false);
}

void SpotsDelPrograma::LeerDirecciones() {
  if (direcciones_leidas_ || !f_.direccion) return;
  direcciones_leidas_ = true;
  redes_.SetDirecciones(f_.direccion(kClaveServidorSpots), f_.direccion(kClaveCluster), f_.direccion(kClaveDescarga));
}

void SpotsDelPrograma::EnviarAlServidor(uint8_t tipo, const std::string& t1, const std::string& t2,
                                        const std::string& t3, const std::string& t4) {
  LeerDirecciones();
  redes_.servidor().EnviarAlServidor(tipo, t1, t2, t3, t4);
}
RespuestaDecodificado& SpotsDelPrograma::Decodificado() { return redes_.servidor().Decodificado(); }
int SpotsDelPrograma::EstadoServidor() const {
  return const_cast<RedesSpots&>(redes_).servidor().EstadoServidor();
}
void SpotsDelPrograma::SetEstadoServidor(int e) { redes_.servidor().SetEstadoServidor(static_cast<uint8_t>(e)); }
bool SpotsDelPrograma::ServidorConectado() const { return const_cast<RedesSpots&>(redes_).servidor().Conectado(); }
void SpotsDelPrograma::ActualizarLedsServidor() { redes_.servidor().ActualizarLedsServidor(); }
void SpotsDelPrograma::ProcesarMensajeServidor(const std::string& texto) {
  redes_.servidor().ProcesarMensajeServidor(texto);
}
void SpotsDelPrograma::DespacharMensajeServidor() { redes_.servidor().DespacharMensajeServidor(); }
void SpotsDelPrograma::EnviarSpotPublico() { redes_.modulo().EnviarSpotPublico(); }
void SpotsDelPrograma::ArmarFalsoSpot(const std::string& indicativo) { redes_.modulo().ArmarFalsoSpot(indicativo); }
void SpotsDelPrograma::EnviarReporteAutomatico(const TipoModo& modo, const std::string& indicativo,
                                               const std::string& km, const std::string& snr,
                                               const std::string& potencia, const std::string& antena) {
  redes_.modulo().EnviarReporteAutomatico(modo.sNombreCorto, indicativo, km, snr, potencia, antena);
}
void SpotsDelPrograma::ProcesarLineaSpot(const std::string& texto) { LineaSpot(texto); }
void SpotsDelPrograma::ConectarCluster() {
  LeerDirecciones();
  redes_.cluster().ConectarCluster();
}
void SpotsDelPrograma::LoginCluster() { redes_.cluster().LoginCluster(); }
void SpotsDelPrograma::CerrarCluster() { redes_.cluster().Cerrar(); }
void SpotsDelPrograma::EnviarLineaPendienteCluster() {
  redes_.cluster().EnviarLinea(redes_.modulo().sLineaReportePendiente);
}
void SpotsDelPrograma::CerrarSockets() { redes_.Cerrar(); }
bool SpotsDelPrograma::ClusterConectado() const { return const_cast<RedesSpots&>(redes_).cluster().Conectado(); }
bool SpotsDelPrograma::EnviarSpotCluster(const std::string& indicativo, const std::string& khz,
                                         const std::string& comentario) {
  return redes_.cluster().EnviarSpotCluster(indicativo, khz, comentario);
}
// Sent at once, or kept for the next login; false with the network off.
bool SpotsDelPrograma::AnunciarQSO(const std::string& indicativo, const std::string& nombre,
                                   const std::string& qth, const std::string& locator) {
  EnviarAlServidor(6, indicativo, nombre, qth, locator);
  return redes_.servidor().RedActiva();
}
void SpotsDelPrograma::InformarPSKReporter() { redes_.modulo().InformarPSKReporter(); }

DatosPropios SpotsDelPrograma::Datos() const { return O<DatosPropios>(f_.datos); }
std::string SpotsDelPrograma::TextoDial() const { return O<std::string>(f_.dial); }
void SpotsDelPrograma::EscribirDial(const std::string& khz) {
  if (f_.escribir_dial) f_.escribir_dial(khz);
}
std::string SpotsDelPrograma::EtiquetaModo() const { return O<std::string>(f_.etiqueta_modo); }
bool SpotsDelPrograma::BeaconON() const { return O<bool>(f_.beacon_on); }
std::string SpotsDelPrograma::PeriodoBeacon() const { return O<std::string>(f_.periodo_beacon); }
bool SpotsDelPrograma::TransmisionReciente() const { return O<bool>(f_.transmision_reciente); }
bool SpotsDelPrograma::CATActivo() const { return O<bool>(f_.cat_activo); }
bool SpotsDelPrograma::RemotoServidor() const { return O<bool>(f_.remoto_servidor); }
std::string SpotsDelPrograma::UsuarioRemoto() const { return O<std::string>(f_.usuario_remoto); }
std::vector<int32_t> SpotsDelPrograma::FrecuenciasLlamada() const {
  return O<std::vector<int32_t>>(f_.frecuencias_llamada);
}
bool SpotsDelPrograma::EsperandoDecodificado() const { return O<bool>(f_.esperando_decodificado); }

void SpotsDelPrograma::LineaSpot(const std::string& texto) {
  std::string t = texto;
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
  // Only the texts of stations of this program; the node's own lines and DX
  // spots are not shown.
  if (!t.starts_with("ZIRKO de")) return;
  zirko::LineaSpot l;
  l.panel = 1;
  l.texto = t + "\r\n";
  l.color = kAzul;
  if (eventos_) eventos_->LineaRecibida(l);
}
void SpotsDelPrograma::LedsServidor(LedServidor estado) {
  if (f_.leds) f_.leds(estado);
}
void SpotsDelPrograma::DatosQSO(const std::string& nombre, const std::string& qth, const std::string& locator) {
  if (f_.datos_qso) f_.datos_qso(nombre, qth, locator);
}
bool SpotsDelPrograma::PreguntarDescarga(const std::string& prompt) {
  return f_.preguntar_descarga && f_.preguntar_descarga(prompt);
}
void SpotsDelPrograma::AbrirPagina(const std::string& url) {
  if (f_.abrir_pagina) f_.abrir_pagina(url);
}

}  // namespace zirko
