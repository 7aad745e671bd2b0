#include "settings/settings_store.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>

#include "platform/message_box.h"
#include "settings/config_path.h"
#include "tests/settings/station_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace zirko {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribirBytes;
using prueba::LeerBytes;

mode_t Modo(const std::string& ruta) {
  struct stat st{};
  ::stat(ruta.c_str(), &st);
  return st.st_mode & 07777;
}

// Runs `cuerpo` with `carpeta` read-only. A user's folder loses its write
// rights. Root writes there regardless, so a child process takes a mount
// namespace of its own, binds the folder onto itself read-only and runs the
// body there; the failures it records come back through a pipe and are
// reported here. Returns why the folder could not be made read-only (no
// mount namespace allowed), empty when the body ran.
std::string EnCarpetaDeSoloLectura(const std::string& carpeta, const std::function<void()>& cuerpo) {
  if (::geteuid() != 0) {
    ::chmod(carpeta.c_str(), 0500);
    cuerpo();
    ::chmod(carpeta.c_str(), 0700);
    return {};
  }
  int estado = 0;
  const std::string informe = prueba::EnProcesoHijo(
      [&] {
        // 'S' and the reason, or an 'F' record per failure: file, line, message.
        std::string r;
        auto Falla = [&](const char* paso) { r = std::string("S") + paso + ": " + std::strerror(errno); };
        if (::unshare(CLONE_NEWNS) != 0) {
          Falla("unshare(CLONE_NEWNS)");
        } else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
          Falla("mount --make-rprivate /");
        } else if (::mount(carpeta.c_str(), carpeta.c_str(), nullptr, MS_BIND, nullptr) != 0) {
          Falla("mount --bind");
        } else if (::mount(nullptr, carpeta.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
          Falla("mount -o remount,bind,ro");
        } else {
          ::testing::TestPartResultArray fallos;
          {
            ::testing::ScopedFakeTestPartResultReporter espia(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &fallos);
            cuerpo();
          }
          for (int i = 0; i < fallos.size(); ++i) {
            const ::testing::TestPartResult& f = fallos.GetTestPartResult(i);
            if (!f.failed()) continue;
            r += std::string("F") + (f.file_name() ? f.file_name() : "") + '\n' +
                       std::to_string(f.line_number()) + '\n' + f.message() + '\0';
          }
        }
        return r;
      },
      &estado);
  if (estado != 0) ADD_FAILURE() << "the read-only child ended with status " << estado;
  if (informe.starts_with('S')) return "no read-only folder for root: " + informe.substr(1);
  for (size_t i = 0; i < informe.size();) {
    const size_t fin = std::min(informe.find('\0', i), informe.size());
    const std::string registro = informe.substr(i + 1, fin - i - 1);
    const size_t a = registro.find('\n');
    const size_t b = registro.find('\n', a + 1);
    ADD_FAILURE_AT(registro.substr(0, a).c_str(), std::atoi(registro.substr(a + 1, b - a - 1).c_str()))
        << registro.substr(b + 1);
    i = fin + 1;
  }
  return {};
}

class Store : public ::testing::Test {
 protected:
  CarpetaTemporal dir;
  CajasMensajeGrabadas cajas;
  std::string ini = dir / "Zirko/Zirko.ini";
  SettingsStore store{ini, dir / "data/zirko/key", &cajas};
};

TEST_F(Store, AMissingFileReadsEmptyAndIsNotCreated) {
  Instantanea a = store.Abrir();
  EXPECT_TRUE(a.Legible());
  EXPECT_EQ(a.Leer("Operador", "Callsign", 50), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(ini));
  // A batch that only removes keys leaves no file behind.
  EXPECT_TRUE(store.Escribir([](Lote& l) { l.Poner("s", "k", std::nullopt); }));
  EXPECT_FALSE(std::filesystem::exists(ini));
}

TEST_F(Store, FirstWriteCreatesFolder0700AndFile0600) {
  ASSERT_TRUE(store.Escribir([](Lote& l) { l.Poner("Operador", "Callsign", "EA1ABC"); }));
  EXPECT_EQ(LeerBytes(ini), "[Operador]\nCallsign=EA1ABC\n");
  EXPECT_EQ(Modo(dir / "Zirko"), 0700u);
  EXPECT_EQ(Modo(ini), 0600u);
  EXPECT_TRUE(cajas.cajas.empty());
}

TEST_F(Store, EditingOneKeyLeavesTheRestOfAHandMadeFileAlone) {
  const std::string antes = prueba::LeerBytes(std::string(ZIRKO_DATOS_AJUSTES) + "/hand_made.ini");
  ASSERT_FALSE(antes.empty());
  std::filesystem::create_directories(dir / "Zirko");
  EscribirBytes(ini, antes);
  ASSERT_TRUE(store.Escribir([](Lote& l) { l.Poner("Pantalla", "Color", "5"); }));
  std::string despues = LeerBytes(ini);
  // Exactly one line differs.
  size_t a = antes.find("Color=2"), d = despues.find("Color=5");
  ASSERT_NE(a, std::string::npos);
  EXPECT_EQ(a, d);
  EXPECT_EQ(antes.substr(0, a), despues.substr(0, d));
  EXPECT_EQ(antes.substr(a + 7), despues.substr(d + 7));
}

TEST_F(Store, AFailureAfterTheTemporaryKeepsTheOldFileAndWarnsOnce) {
  ASSERT_TRUE(store.Escribir([](Lote& l) { l.Poner("s", "k", "viejo"); }));
  const std::string antes = LeerBytes(ini);
  std::string temporal;
  store.prueba_antes_de_renombrar = [&](const std::string& t) {
    temporal = t;
    EXPECT_EQ(LeerBytes(t), "[s]\nk=nuevo\n");
    return false;
  };
  EXPECT_FALSE(store.Escribir([](Lote& l) { l.Poner("s", "k", "nuevo"); }));
  EXPECT_FALSE(store.Escribir([](Lote& l) { l.Poner("s", "k", "nuevo"); }));
  EXPECT_EQ(LeerBytes(ini), antes);
  EXPECT_FALSE(std::filesystem::exists(temporal));
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].titulo, "Settings Error");
  // After a write that works, a new failure is shown again.
  store.prueba_antes_de_renombrar = nullptr;
  EXPECT_TRUE(store.Escribir([](Lote& l) { l.Poner("s", "k", "nuevo"); }));
  store.prueba_antes_de_renombrar = [](const std::string&) { return false; };
  EXPECT_FALSE(store.Escribir([](Lote& l) { l.Poner("s", "k", "otro"); }));
  EXPECT_EQ(cajas.cajas.size(), 2u);
}

TEST_F(Store, AGroupOfBatchesReachesTheFileInOneWriteAtItsEnd) {
  ASSERT_TRUE(store.Escribir([](Lote& l) { l.Poner("s", "k", "viejo"); }));
  const std::string antes = LeerBytes(ini);
  int escrituras = 0;
  store.prueba_antes_de_renombrar = [&](const std::string&) {
    ++escrituras;
    return true;
  };
  store.EmpezarGrupo();
  EXPECT_TRUE(store.Escribir([](Lote& l) { l.Poner("s", "k", "nuevo"); }));
  // A batch that fails (a password with no key to protect it) is left out;
  // the others still go.
  std::filesystem::create_directories(dir / "data/zirko");
  EscribirBytes(dir / "data/zirko/key", "corta");  // a damaged key
  EXPECT_FALSE(store.Escribir([](Lote& l) {
    l.Poner("s", "perdida", "1");
    l.PonerProtegido("s", "clave", "secreta");
  }));
  EXPECT_TRUE(store.Escribir([](Lote& l) { l.Poner("t", "m", "2"); }));
  // Readers see what the group gathered; the file is still the old one.
  EXPECT_EQ(store.Abrir().Leer("s", "k", 50), "nuevo");
  EXPECT_EQ(LeerBytes(ini), antes);
  EXPECT_EQ(escrituras, 0);
  EXPECT_TRUE(store.TerminarGrupo());
  EXPECT_EQ(escrituras, 1);
  EXPECT_EQ(LeerBytes(ini), "[s]\nk=nuevo\n[t]\nm=2\n");
  // A group that changed nothing writes nothing; after a group, each batch
  // is its own write again.
  store.EmpezarGrupo();
  EXPECT_TRUE(store.Escribir([](Lote& l) { l.Poner("s", "k", "nuevo"); }));
  EXPECT_TRUE(store.TerminarGrupo());
  EXPECT_EQ(escrituras, 1);
  EXPECT_TRUE(store.Escribir([](Lote& l) { l.Poner("s", "k", "otro"); }));
  EXPECT_EQ(escrituras, 2);
}

TEST_F(Store, AStrayCp1252ByteLeavesTheOtherLinesAlone) {
  // Accents in UTF-8 on a comment and a value, one Latin-1 byte on another line.
  const std::string antes =
      "; Jos\xC3\xA9's settings\r\n[Operador]\r\nNombre=Jos\xC3\xA9\r\nCiudad=M\xFCnchen\r\nCallsign=EA1ABC\r\n";
  std::filesystem::create_directories(dir / "Zirko");
  EscribirBytes(ini, antes);
  EXPECT_EQ(store.Abrir().Leer("Operador", "Nombre", 50), "Jos\xC3\xA9");
  EXPECT_EQ(store.Abrir().Leer("Operador", "Ciudad", 50), "M\xC3\xBCnchen");
  ASSERT_TRUE(store.Escribir([](Lote& l) { l.Poner("Operador", "Callsign", "EA1XYZ"); }));
  std::string esperado = antes;
  esperado.replace(esperado.find("EA1ABC"), 6, "EA1XYZ");
  EXPECT_EQ(LeerBytes(ini), esperado);
}

TEST_F(Store, ASymbolicLinkStaysALinkAndItsTargetIsWritten) {
  // Zirko.ini -> ../real/settings.ini, as a dotfiles folder would have it.
  std::filesystem::create_directories(dir / "Zirko");
  std::filesystem::create_directories(dir / "real");
  EscribirBytes(dir / "real/settings.ini", "[s]\nk=1\n");
  std::filesystem::create_symlink("../real/settings.ini", ini);
  ASSERT_TRUE(store.Escribir([](Lote& l) { l.Poner("s", "k", "2"); }));
  EXPECT_TRUE(std::filesystem::is_symlink(ini));
  EXPECT_EQ(LeerBytes(dir / "real/settings.ini"), "[s]\nk=2\n");
  EXPECT_EQ(store.Abrir().Leer("s", "k", 10), "2");
  // Nothing is left beside the link or the target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "Zirko"), {}), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "real"), {}), 1);
}

TEST_F(Store, TemporariesOfAnInterruptedWriteAreRemovedAtStart) {
  std::filesystem::create_directories(dir / "Zirko");
  EscribirBytes(ini, "[s]\nk=1\n");
  // What a kill between the temporary file and the rename leaves behind.
  for (const char* n : {"Zirko.ini.a1B2c3", "Zirko.ini.XyZ789"}) EscribirBytes(dir / (std::string("Zirko/") + n), "x");
  // Look-alikes that are not ours stay.
  const char* ajenos[] = {"Zirko.ini.lock", "Zirko.ini.backup1", "Zirko.ini.a1B2c", "Other.ini.a1B2c3",
                          "Zirko.ini.a-B2c3"};
  for (const char* n : ajenos) EscribirBytes(dir / (std::string("Zirko/") + n), "y");
  EXPECT_EQ(store.BorrarTemporalesHuerfanos(), 2);
  EXPECT_FALSE(std::filesystem::exists(dir / "Zirko/Zirko.ini.a1B2c3"));
  EXPECT_FALSE(std::filesystem::exists(dir / "Zirko/Zirko.ini.XyZ789"));
  for (const char* n : ajenos) EXPECT_TRUE(std::filesystem::exists(dir / (std::string("Zirko/") + n))) << n;
  EXPECT_EQ(LeerBytes(ini), "[s]\nk=1\n");
}

TEST_F(Store, AnUnreadableFileIsNotReplaced) {
  // A path that opens but cannot be read (a folder) stands for a file without read rights.
  std::filesystem::create_directories(ini);
  EscribirBytes(ini + "/dentro", "x");
  EXPECT_FALSE(store.Abrir().Legible());
  EXPECT_EQ(store.Abrir().Leer("s", "k", 10), std::nullopt);
  EXPECT_FALSE(store.Escribir([](Lote& l) { l.Poner("s", "j", "2"); }));
  EXPECT_EQ(LeerBytes(ini + "/dentro"), "x");
  EXPECT_EQ(cajas.cajas.size(), 1u);
}

TEST_F(Store, AReadOnlyFolderIsReportedAndTheProgramGoesOn) {
  std::filesystem::create_directories(dir / "Zirko");
  const std::string sin_montaje = EnCarpetaDeSoloLectura(dir / "Zirko", [&] {
    EXPECT_FALSE(store.Escribir([](Lote& l) { l.Poner("s", "k", "1"); }));
    EXPECT_EQ(cajas.cajas.size(), 1u);
    EXPECT_EQ(store.Abrir().Leer("s", "k", 10), std::nullopt);
  });
  if (!sin_montaje.empty()) GTEST_SKIP() << sin_montaje;
}

TEST_F(Store, AProtectedPasswordRoundTripsWithoutBeingStoredInClear) {
  const std::string clave_clara = "s3cr3t pass";
  ASSERT_TRUE(store.Escribir([&](Lote& l) { l.PonerProtegido("EQSL", "Password", clave_clara); }));
  const std::string archivo = LeerBytes(ini);
  EXPECT_EQ(archivo.find("s3cr3t"), std::string::npos);
  EXPECT_NE(archivo.find("Password=enc1:"), std::string::npos);
  EXPECT_EQ(store.Abrir().LeerProtegido("EQSL", "Password", 50), clave_clara);
  // The length limit is that of the clear text.
  EXPECT_EQ(store.Abrir().LeerProtegido("EQSL", "Password", 7), "s3cr3t");
  EXPECT_EQ(Modo(dir / "data/zirko/key"), 0600u);
  EXPECT_EQ(Modo(dir / "data/zirko"), 0700u);
  // Another key: the same stored text does not open; it is taken as it stands.
  SettingsStore otra(ini, dir / "otra/key");
  ASSERT_TRUE(otra.Escribir([](Lote& l) { l.PonerProtegido("x", "y", "z"); }));
  EXPECT_NE(otra.Abrir().LeerProtegido("EQSL", "Password", 50), clave_clara);
}

TEST_F(Store, AClearPasswordIsReadAndProtectedWhenRewritten) {
  std::filesystem::create_directories(dir / "Zirko");
  EscribirBytes(ini, "[Remote]\r\nPassword Cliente=antigua\r\n");
  auto leida = store.Abrir().LeerProtegido("Remote", "Password Cliente", 20);
  ASSERT_EQ(leida, "antigua");
  ASSERT_TRUE(store.Escribir([&](Lote& l) { l.PonerProtegido("Remote", "Password Cliente", *leida); }));
  EXPECT_EQ(LeerBytes(ini).find("antigua"), std::string::npos);
  EXPECT_EQ(store.Abrir().LeerProtegido("Remote", "Password Cliente", 20), "antigua");
}

TEST_F(Store, WithoutAKeyNoPasswordIsStoredInClear) {
  std::filesystem::create_directories(dir / "data/zirko");
  EscribirBytes(dir / "data/zirko/key", "corta");  // a damaged key file is never replaced
  EXPECT_FALSE(store.Escribir([](Lote& l) {
    l.Poner("EQSL", "Usuario", "yo");
    l.PonerProtegido("EQSL", "Password", "secreta");
  }));
  EXPECT_FALSE(std::filesystem::exists(ini));
  EXPECT_EQ(LeerBytes(dir / "data/zirko/key"), "corta");
  EXPECT_EQ(cajas.cajas.size(), 1u);
}

// Bytes this process has read through read(2) so far.
uint64_t BytesLeidos() {
  std::ifstream f("/proc/self/io");
  std::string clave;
  uint64_t valor = 0;
  while (f >> clave >> valor)
    if (clave == "rchar:") return valor;
  return 0;
}

// A large settings file costs a start one reading: the many reader
// procedures of the start and the writers between them share what the
// store read or wrote last, while the file on disk stays that one. A file
// that another program changed is read again.
TEST_F(Store, ALargeFileIsReadOnceByAStartAndAgainWhenAnotherProgramChangesIt) {
  std::filesystem::create_directories(dir / "Zirko");
  {
    std::ofstream f(ini, std::ios::binary);
    for (int s = 0; s < 2000; ++s) {
      f << "[Extra " << s << "]\r\n";
      for (int k = 0; k < 100; ++k) f << "Clave " << k << "=valor de relleno " << s * 100 + k << "\r\n";
    }
    f << "[Operador]\r\nCallsign=EA1ABC\r\n[Pantalla]\r\nColor=5\r\n";
  }
  const uint64_t largo = std::filesystem::file_size(ini);
  ASSERT_GT(largo, 6'000'000u);

  prueba::Estacion e(ini, dir / "data/zirko/key");
  const uint64_t antes = BytesLeidos();
  e.Arrancar();
  e.GuardarTodo();
  e.Arrancar();
  const uint64_t leidos = BytesLeidos() - antes;
  EXPECT_EQ(e.principal.colour, 5);
  EXPECT_LT(leidos, largo + largo / 2) << "the start read the file " << double(leidos) / double(largo) << " times";

  // Another program writes the file: the next reader sees its value.
  {
    std::ofstream f(ini, std::ios::binary | std::ios::app);
    f << "[Otro Programa]\r\nClave=7\r\n";
  }
  EXPECT_EQ(e.store.Abrir().Leer("Otro Programa", "Clave", 10), "7");
  EXPECT_EQ(e.store.Abrir().Leer("Operador", "Callsign", 20), "EA1ABC");
  EXPECT_TRUE(e.cajas.cajas.empty());
}

TEST(SettingsPath, ArgumentThenVariableThenXdgThenHome) {
  std::map<std::string, std::string> env;
  LectorEntorno leer = [&](const char* n) -> const char* {
    auto it = env.find(n);
    return it == env.end() ? nullptr : it->second.c_str();
  };
  EXPECT_EQ(ResolverArchivoINI({}, leer), "");
  EXPECT_EQ(ResolverArchivoQEL(leer), "");
  env["HOME"] = "/home/ea1";
  EXPECT_EQ(ResolverArchivoINI({}, leer), "/home/ea1/.config/Zirko/Zirko.ini");
  EXPECT_EQ(ResolverArchivoQEL(leer), "/home/ea1/.config/QEL/QEL.ini");
  EXPECT_EQ(ResolverArchivoClave(leer), "/home/ea1/.local/share/zirko/key");
  EXPECT_EQ(ResolverArchivoRegistro(leer), "/home/ea1/.local/state/zirko/zirko.log");
  env["XDG_CONFIG_HOME"] = "relativa";  // not absolute: ignored
  EXPECT_EQ(ResolverArchivoINI({}, leer), "/home/ea1/.config/Zirko/Zirko.ini");
  env["XDG_CONFIG_HOME"] = "/xdg";
  env["XDG_DATA_HOME"] = "/datos";
  EXPECT_EQ(ResolverArchivoINI({}, leer), "/xdg/Zirko/Zirko.ini");
  EXPECT_EQ(ResolverArchivoQEL(leer), "/xdg/QEL/QEL.ini");
  EXPECT_EQ(ResolverArchivoClave(leer), "/datos/zirko/key");
  env["XDG_STATE_HOME"] = "/estado";
  EXPECT_EQ(ResolverArchivoRegistro(leer), "/estado/zirko/zirko.log");
  env["ZIRKO_CONFIG"] = "/tmp/a.ini";
  env["ZIRKO_KEY_FILE"] = "/tmp/k";
  EXPECT_EQ(ResolverArchivoINI({"zirko"}, leer), "/tmp/a.ini");
  EXPECT_EQ(ResolverArchivoClave(leer), "/tmp/k");
  env["ZIRKO_LOG"] = "/tmp/z.log";
  EXPECT_EQ(ResolverArchivoRegistro(leer), "/tmp/z.log");
  EXPECT_EQ(ResolverArchivoINI({"zirko", "--config", "/b.ini"}, leer), "/b.ini");
  EXPECT_EQ(ResolverArchivoINI({"zirko", "--config=/c.ini"}, leer), "/c.ini");
}

TEST(SingleCopy, ASecondCopyOnTheSameFileSaysSoAndEnds) {
  CarpetaTemporal dir;
  const std::string ini = dir / "nueva/Zirko.ini";
  CajasMensajeGrabadas cajas;
  InstanceLock primera(ini);
  ASSERT_TRUE(primera.Obtenido());
  EXPECT_TRUE(ComprobarCopiaUnica(primera, ini, cajas));
  {
    InstanceLock segunda(ini);  // flock locks belong to the open file, so this stands for a second process
    EXPECT_FALSE(segunda.Obtenido());
    EXPECT_FALSE(ComprobarCopiaUnica(segunda, ini, cajas));
    ASSERT_EQ(cajas.cajas.size(), 1u);
    EXPECT_NE(cajas.cajas[0].texto.find(ini), std::string::npos);
  }
  InstanceLock otra(dir / "Otro.ini");
  EXPECT_TRUE(otra.Obtenido());
}

}  // namespace
}  // namespace zirko
