// Automatic QSO detection (modAutoQSO): a contact is complete when this
// station decoded station X and X reported, through the spot network, that
// it decoded this station on the same frequency text. Two tables keep the
// decoded stations and the reports of this station; after each new entry the
// matching entry of the other table is looked for. A pair within 60 minutes
// of each other, not logged in the last 24 hours, is listed in frmAutoQSO,
// put in the QSO form and exported 1.3 s later, while the main window's
// switch chkAutoQSO is on.
//
// Times are seconds since 1970 (UTC) of the computer's clock. An entry whose
// latest time is more than 24 hours old leaves its table, so the tables never
// fill. A pair completed while another waits for its export is queued behind
// it; each gets its own fill and wait.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/timer.h"
#include "settings/settings.h"

namespace zirko {

struct EstacionAutoQSO {
  std::string Indicativo;
  std::string Frecuencia;  // the caller's text, compared exactly
  int64_t Hora = 0;        // the latest decode or report
  int64_t HoraQSO = 0;     // when the pair was logged, to the minute
  bool Anotado = false;
  std::string Informe;     // the SNR of the decode, or the report received
  std::string Locator;     // decoded stations only
  std::string Potencia;    // reports only: this station's power when it first arrived
  std::string Distancia;   // decoded stations only: the distance with its unit
};

// A detected contact as the QSO form takes it.
struct ContactoAutomatico {
  std::string indicativo;
  std::string frecuencia;
  std::string rst_enviado;   // txtRST2: the SNR this station decoded
  std::string rst_recibido;  // txtRST: the report the other station sent
  std::string potencia;      // txtPower when not empty
  std::string locator;       // the locator the spot server gave at the decode
};

// What the detection reads and drives in the program.
class VistaAutoQSO {
 public:
  virtual ~VistaAutoQSO() = default;
  virtual bool chkAutoQSO() const = 0;
  // frmPrincipal.lblPotencia's caption while it is visible.
  virtual std::optional<std::string> CaptionPotencia() const = 0;
  // The line goes in front of frmAutoQSO.txtQSO.
  virtual void AnadirLineaQSO(const std::string& linea) = 0;
  // The QSO form's boxes; the others stay as they are.
  virtual void RellenarQSO(const ContactoAutomatico& c) = 0;
  // frmQSO.cmdGenerarADIF_Click.
  virtual void ExportarQSO() = 0;
};

inline constexpr int kEsperaAutoQSOMs = 1300;
inline constexpr int64_t kMinutosPareja = 60;
inline constexpr int64_t kHorasAnotado = 24;

// The list line: "dd/mm/yyyy hh:mm <freq> <call> <--> <own> <distance>
// <sent> <received> " and CR LF, of the UTC time given.
std::string LineaAutoQSO(int64_t utc, const EstacionAutoQSO& d, const EstacionAutoQSO& r,
                         const std::string& indicativo_propio);

// The power text at the head of a caption ("100 W" -> "100", "12.5 W" -> "12.5").
std::string PotenciaDeEtiqueta(const std::string& caption);

class QSOAutomatico {
 public:
  // ajustes: the own callsign of the list lines; utc: the station clock's UTC now.
  QSOAutomatico(VistaAutoQSO& vista, const Ajustes& ajustes, TimerDriver& driver, std::function<int64_t()> utc);

  void AnotarDecodificado(const std::string& indicativo, const std::string& frecuencia, int64_t hora,
                          const std::string& snr, const std::string& locator, const std::string& distancia);
  void AnotarReporte(const std::string& indicativo, const std::string& frecuencia, int64_t hora,
                     const std::string& informe);

  const std::vector<EstacionAutoQSO>& TablaDecodificados() const { return decodificados_; }
  const std::vector<EstacionAutoQSO>& TablaReportes() const { return reportes_; }
  // Contacts filled or waiting to be, the one in its wait included.
  size_t EnEspera() const { return cola_.size(); }
  Timer& tmrAutoQSO() { return timers_[0]; }

  // The wait between a contact's fill and its export.
  static constexpr std::array<FilaTimer, 1> kTimers = {{{"tmrAutoQSO", kEsperaAutoQSOMs, false}}};

 private:
  EstacionAutoQSO& Anotar(std::vector<EstacionAutoQSO>& tabla, const std::string& indicativo,
                          const std::string& frecuencia, bool& nueva);
  void Purgar(int64_t ahora);
  void BuscarPareja(EstacionAutoQSO& d, EstacionAutoQSO& r);
  EstacionAutoQSO* Buscar(std::vector<EstacionAutoQSO>& tabla, const std::string& indicativo,
                          const std::string& frecuencia);
  void Siguiente();
  void FinEspera();

  VistaAutoQSO& vista_;
  const Ajustes& ajustes_;
  std::function<int64_t()> utc_;
  std::vector<EstacionAutoQSO> decodificados_, reportes_;
  std::deque<ContactoAutomatico> cola_;
  TablaTimers timers_;
};

}  // namespace zirko
