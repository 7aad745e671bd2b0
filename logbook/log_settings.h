// The QSO form's sections "ADIF" and "Log" (export choices, QSL route, last
// entries, window position, the paths of the ADIF and MixW2 logs) and the web
// logbook accounts "EQSL", "HRDLog" and "HAMLog". Every section is per
// profile.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "logbook/qso_form.h"
#include "settings/profile_section.h"

namespace zirko {

// "ADIF" and "Log" into frmQSO. The position is placed on screen by the
// window; the ADIF log named by "Directorio ADIF" is made writable for its
// owner when it exists.
class LogSettings : public WindowSection<VistaQSO> {
 public:
  // carpeta_programa: the program's own folder; a path equal to it is not
  // written back.
  LogSettings(VistaQSO* ventana, std::string carpeta_programa)
      : WindowSection(ventana), carpeta_programa_(std::move(carpeta_programa)) {}
  void Preparar(const SettingsStore& store, const Instantanea& archivo) override;
  void Aplicar() override;
  void Guardar(const SettingsStore& store, Lote& lote) override;

 private:
  std::string carpeta_programa_;
  std::optional<std::string> notas_;
  std::array<bool, kDestinosQSO> casillas_{};
  std::optional<int> via_;  // nullopt: no option touched
  std::array<std::string, 5> textos_{};
  int x_ = 0, y_ = 0;
  std::string ruta_adif_, ruta_mixw2_;
};

// The account boxes of frmEQSL, frmHRDLog and frmHAMLog.
enum class CampoCuenta { txtUsuarioEQSL, txtPasswordEQSL, txtUploadCode, txtPassword };
class WebAccountWindows {
 public:
  virtual ~WebAccountWindows() = default;
  virtual std::string Texto(CampoCuenta c) const = 0;
  virtual void PonerTexto(CampoCuenta c, const std::string& texto) = 0;
  virtual bool chkOpenQSO() const = 0;
  virtual void PonerOpenQSO(bool marcada) = 0;
};

// The accounts held in memory until their windows are built.
class CuentasWebMemoria : public WebAccountWindows {
 public:
  std::string Texto(CampoCuenta c) const override { return textos[static_cast<size_t>(c)]; }
  void PonerTexto(CampoCuenta c, const std::string& t) override { textos[static_cast<size_t>(c)] = t; }
  bool chkOpenQSO() const override { return open_qso; }
  void PonerOpenQSO(bool m) override { open_qso = m; }
  std::array<std::string, 4> textos{};
  bool open_qso = false;
};

// "EQSL": "Usuario" (empty: the own callsign) and the protected "Password".
class EQSLSettings : public WindowSection<WebAccountWindows> {
 public:
  EQSLSettings(WebAccountWindows* v, std::function<std::string()> indicativo_propio)
      : WindowSection(v), indicativo_propio_(std::move(indicativo_propio)) {}
  void Preparar(const SettingsStore& store, const Instantanea& archivo) override;
  void Aplicar() override;
  void Guardar(const SettingsStore& store, Lote& lote) override;

 private:
  std::function<std::string()> indicativo_propio_;
  std::optional<std::string> usuario_;
  std::string password_;
};

// "HRDLog": the protected "Upload Code".
class HRDLogSettings : public WindowSection<WebAccountWindows> {
 public:
  using WindowSection::WindowSection;
  void Preparar(const SettingsStore& store, const Instantanea& archivo) override;
  void Aplicar() override;
  void Guardar(const SettingsStore& store, Lote& lote) override;

 private:
  std::string codigo_;
};

// "HAMLog": "OpenQSO" and the protected "Password".
class HAMLogSettings : public WindowSection<WebAccountWindows> {
 public:
  using WindowSection::WindowSection;
  void Preparar(const SettingsStore& store, const Instantanea& archivo) override;
  void Aplicar() override;
  void Guardar(const SettingsStore& store, Lote& lote) override;

 private:
  bool open_qso_ = false;
  std::string password_;
};

}  // namespace zirko
