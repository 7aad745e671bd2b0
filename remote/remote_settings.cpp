/*
 * Converts between the stored "Remote" section and AjustesRemoto. Reading starts from the struct's
 * defaults, which stay where the file has nothing to put in their place; saving puts the values in
 * the caller's batch, forcing the line choice and the previous rig into their ranges.
 */
#include "remote/remote_settings.h"

#include <algorithm>
#include <cctype>

#include "remote/bands.h"

namespace zirko {

namespace {
// "COM3" matches; "COM" alone is too short and "COM1A" fails on its last letter.
bool EsNombreWindows(const std::string& p) {
  if (p == "NO COM") return true;
  if (p.size() < 4 || p.compare(0, 3, "COM") != 0) return false;
  return std::all_of(p.begin() + 3, p.end(), [](unsigned char c) { return std::isdigit(c); });
}
}  // namespace

AjustesRemoto LeerAjustesRemoto(const Instantanea& f) {
  AjustesRemoto a;
  const char* s = kSeccionRemoto;
  // An absent or empty entry leaves the default: with no "Puerto Servidor" stored, the port stays
  // "7800".
  auto texto = [&](const char* clave, size_t buffer, std::string& destino) {
    const auto v = f.Leer(s, clave, buffer);
    if (v && !v->empty()) destino = *v;
  };
  auto protegido = [&](const char* clave, std::string& destino) {
    const auto v = f.LeerProtegido(s, clave, 20);
    if (v && !v->empty()) destino = *v;
  };
  // "NO COM" and the COMn names of Windows name no port here: none chosen.
  const auto com = f.Leer(s, "RemoteCOM", 20);
  if (com && !EsNombreWindows(*com)) a.puerto_conmutador = *com;
  texto("RemotePin", 10, a.lineas_conmutador);
  texto("Bandas", 20, a.bandas);
  // A band string that fails the check is replaced whole, not repaired.
  if (!FlagsBandasValidos(a.bandas)) a.bandas = kBandasPorDefecto;
  protegido("Password1 Servidor", a.password1);
  protegido("Password2 Servidor", a.password2);
  texto("Puerto Servidor", 20, a.puerto_servidor);
  texto("IP Servidor", 50, a.ip_servidor);
  protegido("Password Cliente", a.password_cliente);
  texto("Puerto Cliente", 20, a.puerto_cliente);
  texto("IP Cliente", 20, a.ip_cliente);
  const std::string rig = f.Leer(s, "RigAnterior", 10).value_or("");
  // The match is exact: "2" gives 2, while "02", "4" or no entry gives 0.
  a.rig_anterior = rig == "1" ? 1 : rig == "2" ? 2 : rig == "3" ? 3 : 0;
  a.modo = ModoGuardado(f.Leer(s, "Opcion", 50).value_or(""));
  a.conmutador_servidor = f.Leer(s, "Conmutador Servidor", 10).value_or("") == "1";
  a.conmutador_cliente = f.Leer(s, "Conmutador Cliente", 10).value_or("") == "1";
  return a;
}

void GuardarAjustesRemoto(const AjustesRemoto& a, Lote& l) {
  const char* s = kSeccionRemoto;
  l.Poner(s, "Conmutador Servidor", a.conmutador_servidor ? "1" : "0");
  l.Poner(s, "Conmutador Cliente", a.conmutador_cliente ? "1" : "0");
  l.Poner(s, "RemoteCOM", a.puerto_conmutador);
  // Reading keeps whatever text it finds, so the value is normalised here: anything but "1" or "2"
  // is stored as "3", both lines.
  l.Poner(s, "RemotePin", a.lineas_conmutador == "1" || a.lineas_conmutador == "2" ? a.lineas_conmutador : "3");
  l.Poner(s, "Bandas", a.bandas);
  l.PonerProtegido(s, "Password1 Servidor", a.password1);
  l.PonerProtegido(s, "Password2 Servidor", a.password2);
  l.Poner(s, "Puerto Servidor", a.puerto_servidor);
  l.Poner(s, "IP Servidor", a.ip_servidor);
  l.PonerProtegido(s, "Password Cliente", a.password_cliente);
  l.Poner(s, "Puerto Cliente", a.puerto_cliente);
  l.Poner(s, "IP Cliente", a.ip_cliente);
  // A number outside 1 to 3 is stored as 0, so 4 becomes "0".
  l.Poner(s, "RigAnterior", std::to_string(a.rig_anterior >= 1 && a.rig_anterior <= 3 ? a.rig_anterior : 0));
  l.Poner(s, "Opcion", TextoModo(a.modo));
}

}  // namespace zirko
