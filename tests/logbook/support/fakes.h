// frmQSO's controls in memory, for the logic and the settings tests, and the
// logbook façade as the station drives it, writing to a shared trace.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "logbook/logbook.h"
#include "logbook/qso_form.h"
#include "tests/support/trace_order.h"

namespace zirko::prueba {

// frmQSO in memory: a box's change handler runs when its text changes, as
// the window's do.
class VistaQSOFalsa : public VistaQSO {
 public:
  // Stays null until a test connects the logic; until then the setters only store values and no
  // handler runs.
  LogicaQSO* logica = nullptr;
  std::array<std::string, kCamposQSO> textos{};
  std::array<bool, kDestinosQSO> casillas{};
  ViaQSL via = ViaQSL::Ninguna;
  std::string ruta_adif, ruta_mixw2;
  bool ruta_adif_visible = false, ruta_mixw2_visible = false;
  bool subrayado = false, visible = true;
  int32_t color = -1;
  int x = 0, y = 0;
  std::vector<std::string> cambios;

  std::string Texto(CampoQSO c) const override { return textos[static_cast<size_t>(c)]; }
  // The new text is stored before the handler runs, because the handler reads it back through
  // Texto. Setting an equal text returns at once, which ends the recursion when a handler rewrites
  // its own box: "12.6" becomes "13", and writing "13" again does nothing.
  void PonerTexto(CampoQSO c, const std::string& t) override {
    std::string& actual = textos[static_cast<size_t>(c)];
    if (actual == t) return;
    actual = t;
    if (!logica) return;
    switch (c) {
      case CampoQSO::txtCallsign: logica->txtCallsign_Change(); break;
      case CampoQSO::txtLocator: logica->txtLocator_Change(); break;
      case CampoQSO::txtNombre: logica->txtNombre_Change(); break;
      case CampoQSO::txtPower: logica->txtPower_Change(); break;
      case CampoQSO::txtFrecuencia: logica->txtFrecuencia_Change(); break;
      default: break;
    }
  }
  void CursorAlFinal(CampoQSO) override {}
  bool Casilla(DestinoQSO d) const override { return casillas[static_cast<size_t>(d)]; }
  // Like PonerTexto, it stores first and calls the handler only on a real change. Just the two
  // targets that have a file path react to a click.
  void PonerCasilla(DestinoQSO d, bool m) override {
    bool antes = casillas[static_cast<size_t>(d)];
    casillas[static_cast<size_t>(d)] = m;
    if (antes == m || !logica) return;
    if (d == DestinoQSO::chkFile) logica->chkFile_Click();
    if (d == DestinoQSO::chkMIXW2) logica->chkMIXW2_Click();
  }
  ViaQSL Via() const override { return via; }
  void PonerVia(ViaQSL v) override { via = v; }
  std::string Ruta(RutaQSO r) const override { return r == RutaQSO::ADIF ? ruta_adif : ruta_mixw2; }
  void PonerRuta(RutaQSO r, const std::string& ruta) override { (r == RutaQSO::ADIF ? ruta_adif : ruta_mixw2) = ruta; }
  void MostrarRuta(RutaQSO r, bool v) override { (r == RutaQSO::ADIF ? ruta_adif_visible : ruta_mixw2_visible) = v; }
  void SubrayarCallsign(bool on) override { subrayado = on; }
  void ColorFrecuencia(int32_t c) override { color = c; }
  void Colocar(int px, int py) override { x = px, y = py; }
  double PosicionX() const override { return x; }
  double PosicionY() const override { return y; }
  void Mostrar() override { visible = true; }
  void Ocultar() override { visible = false; }
};

// Turns each call into one string with its argument joined on, so a test can compare the whole
// sequence with a list of texts. The trace is held by reference and must outlive this object.
class LogGrabado : public NullLogbook {
 public:
  explicit LogGrabado(Traza& t) : t_(t) {}
  bool CargarCtyDat(const std::string&) override {
    // Traced before the answer is given, so an attempt on an unreadable country file is seen too.
    t_.push_back("CargarCtyDat");
    return cty_legible;
  }
  bool cty_legible = true;  // the country file found is one
  void CargarLogADIF() override { t_.push_back("CargarLogADIF"); }
  void VaciarCamposQSO(bool c) override { t_.push_back(c ? "VaciarCamposQSO+callsign" : "VaciarCamposQSO"); }
  void EscribirFechaQSO(const std::string& f) override { t_.push_back("frmQSO.txtFecha=" + f); }
  void EscribirFrecuenciaQSO(const std::string& f) override { t_.push_back("frmQSO.txtFrecuencia=" + f); }

 private:
  Traza& t_;
};

// Adds the worked-before answer and the power call to the recorder above. It keeps its own
// reference because the base's is private; both point to the same trace, so the order across the
// two classes is kept.
class LogOpFalso : public LogGrabado {
 public:
  explicit LogOpFalso(Traza& t) : LogGrabado(t), t_(t) {}
  std::string trabajado;  // base callsign worked on every band
  // The frequency is ignored: the one callsign in trabajado counts as worked on any band, and all
  // others as new.
  bool TrabajadoEnBanda(const std::string& c, double) const override { return c == trabajado; }
  void PotenciaQSO(const std::string& p) override { t_.push_back("frmQSO.txtPower=" + p); }

 private:
  Traza& t_;
};

}  // namespace zirko::prueba
