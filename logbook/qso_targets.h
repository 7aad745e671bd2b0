// What the QSO form asks of its neighbours: the station window, the web
// logbooks, the clipboard and the file choosers (the station data, the spot
// networks and remote operation are reached through their façades,
// `Ajustes`, `Spots` and `Remoto`). Each owner implements its
// interface; the Null classes stand in where none is given. A target call
// answers whether it really happened, so the dispatch never reports a
// contact as sent when it was not.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zirko {

// The main window.
class EstacionQSO {
 public:
  virtual ~EstacionQSO() = default;
  virtual void MostrarDatosEstacion() = 0;           // frmDatosEstacion shown, not modal
  virtual void QuitarAutoQSO() = 0;                  // frmPrincipal.chkAutoQSO unticked
  virtual std::string Destino() const = 0;           // frmPrincipal.txtDestination
  virtual void MostrarRumbo(const std::string& rumbo) = 0;  // frmPrincipal.lblDireccion
  virtual void MostrarVoacap() = 0;                  // cmdVoacapShort, cmdVoacapLong shown
  virtual int32_t ColorDial() const = 0;             // frmPrincipal.txtFrecuencia's back colour
  // frmPrincipal.lblPotencia's caption while it is visible.
  virtual std::optional<std::string> CaptionPotencia() const = 0;
  // The scheduler's tmrADIFCallsignChange restarted with 650 ms.
  virtual void ReiniciarConsultaCallsign() = 0;
};

class NullEstacionQSO : public EstacionQSO {
 public:
  void MostrarDatosEstacion() override {}
  void QuitarAutoQSO() override {}
  std::string Destino() const override { return {}; }
  void MostrarRumbo(const std::string&) override {}
  void MostrarVoacap() override {}
  int32_t ColorDial() const override { return 0xFFFFFF; }
  std::optional<std::string> CaptionPotencia() const override { return std::nullopt; }
  void ReiniciarConsultaCallsign() override {}
};

// The web logbooks.
enum class Web { EQSL, HRDLog, HAMLog };

class LogbooksWeb {
 public:
  virtual ~LogbooksWeb() = default;
  virtual std::string Nombre(Web w) const = 0;  // the service's name in titles and texts
  // The account holds what an upload needs (eQSL password, HRDLog upload
  // code, HAMLog password).
  virtual bool CuentaLista(Web w) const = 0;
  virtual void MostrarCuenta(Web w) = 0;  // the account window, not modal
  // Starts the upload; its reply arrives later. False when it could not start.
  virtual bool Enviar(Web w, const std::string& registro, const std::string& registro_corto) = 0;
};

class NullLogbooksWeb : public LogbooksWeb {
 public:
  std::string Nombre(Web w) const override {
    return w == Web::EQSL ? "eQSL" : w == Web::HRDLog ? "HRDLog" : "HAMLog";
  }
  bool CuentaLista(Web) const override { return true; }
  void MostrarCuenta(Web) override {}
  bool Enviar(Web, const std::string&, const std::string&) override { return false; }
};

class Portapapeles {
 public:
  virtual ~Portapapeles() = default;
  // Clears the clipboard and puts the text on it; false when it could not.
  virtual bool PonerTexto(const std::string& texto) = 0;
};

class NullPortapapeles : public Portapapeles {
 public:
  bool PonerTexto(const std::string&) override { return false; }
};

// The file choosers of the QSO form; "" when cancelled.
class DialogosQSO {
 public:
  virtual ~DialogosQSO() = default;
  virtual std::string GuardarADI() = 0;    // "ADI File" save dialog, no overwrite prompt
  virtual std::string AbrirMixW2() = 0;    // "MIXW2.Log" open dialog
};

class NullDialogosQSO : public DialogosQSO {
 public:
  std::string GuardarADI() override { return {}; }
  std::string AbrirMixW2() override { return {}; }
};

}  // namespace zirko
