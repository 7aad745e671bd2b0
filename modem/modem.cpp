#include "modem/modem.h"

#include "modem/decoder_output.h"

namespace zirko {

Modem::Modem() : window_(&null_window_) {
  IniciarTablasCodigo();
}

void Modem::ForgetDecoded(const TipoModo& modo, int16_t bin) { BorrarDiferenciasVecinas(Tablas, modo, bin); }

void Modem::ConfigurarModo(int32_t f) {
  window_->ActivarPasoRX(false);
  window_->ActivarCuentaAtras(false);
  window_->BotonTXEnReposo();

  EleccionModo e = ElegirModo(f, window_->ModoCortoVisible());
  ModoActual = e.modo;
  iMarcasBanda = e.iMarcasBanda;
  lFrecuenciaModo = f;
  window_->EtiquetasModo(e.sEtiquetaBeacon, e.sEtiquetaQSO);

  Variante = e.variante;
  Tablas.Crear(ModoActual, Variante);

  ComponerCodigo();

  ReiniciarMargenDecodificacion();
  ModoActual.iIndiceAnalisis = 0;
  Tablas.CrearAnillo(ModoActual);

  window_->HabilitarBotonTX();
  window_->AjustarResolucion();
  window_->CalcularTiempoBeacon();
  window_->ActivarPasoRX(true);
}

void Modem::ApplyPendingSubmode() {
  if (lModoPendiente == 0 || Transmitiendo()) return;
  SetUpSubmode(lModoPendiente);
}

bool Modem::ComponerCodigo() {
  const std::string indicativo = indicativo_ ? indicativo_() : std::string();
  Composicion c = zirko::ComponerCodigo(indicativo);
  if (c.ok) {
    for (int k = 1; k <= c.chips; ++k) bChips[static_cast<size_t>(k)] = c.bChips[static_cast<size_t>(k)];
    iChipsCodigo = c.chips;
  }
  window_->MostrarCodigo(c.txtCodigo, c.lblCodigo);
  return c.ok;
}

}  // namespace zirko
