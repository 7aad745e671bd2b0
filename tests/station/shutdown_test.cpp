#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "settings/settings_store.h"
#include "tests/station/station_fixture.h"
#include "tests/support/temp_folder.h"

namespace zirko::prueba {
namespace {

using Cierre_ = EstacionPrueba;

TEST_F(Cierre_, ARigThatNeverAnswersDoesNotHoldTheProgramOpen) {
  Instalar();
  rig.estado = EstadoEnlace::Activo;
  rig.responde = false;
  rig.ptt = true;  // closing during a transmission
  Estacion& e = Crear();
  ASSERT_EQ(e.Main(), 0);
  reloj.Avanzar(1500);  // receiving
  t.clear();
  const int64_t inicio = reloj.Ahora();
  e.Form_Unload();
  while (ventana.terminado < 0 && reloj.Ahora() - inicio < 10000) reloj.Avanzar(10);
  EXPECT_EQ(ventana.terminado, 0);
  EXPECT_LE(reloj.Ahora() - inicio, 5000);
  EXPECT_FALSE(rig.ptt);
  // The exit command is queued before PTT off; both before the wait.
  EXPECT_LT(Posicion(t, "DetenerVigilancia"), Posicion(t, "PonerComandoSalida"));
  EXPECT_LT(Posicion(t, "PonerComandoSalida"), Posicion(t, "DesactivarPTTCAT"));
  EXPECT_LT(Posicion(t, "DesactivarPTTCAT"), Posicion(t, "SetCerrandoPrograma"));
  EXPECT_LT(Posicion(t, "SetCerrandoPrograma"), Posicion(t, "GuardarRig"));
  long cerrada = Posicion(t, "CerrarEntradaAudio");
  ASSERT_GE(cerrada, 0);
  EXPECT_LT(Posicion(t, "CerrarSalidaAudio"), cerrada);
  // No receive step after the devices closed: the step is switched off
  // before, and never on again.
  long paso_rx = -1;
  for (long i = 0; i < cerrada; ++i)
    if (t[i] == "ActivarPasoRX off") paso_rx = i;
  ASSERT_GE(paso_rx, 0);
  EXPECT_LT(paso_rx, cerrada);
  for (long i = paso_rx; i < static_cast<long>(t.size()); ++i) EXPECT_NE(t[i], "ActivarPasoRX on");
  // Every setting is saved, the rig's timers stopped and every socket closed
  // once, all before the program ends; the order among them is free.
  for (const char* paso : {"GuardarRig", "GuardarRemoto", "GuardarPantalla", "GuardarLog", "GuardarNumeroUsuario",
                           "GuardarTipoWaterfall", "DetenerTemporizadoresRig", "CerrarSocketsRemoto",
                           "CerrarSocketsSpots", "GuardarBeacon", "CerrarEntradaAudio"})
    EXPECT_TRUE(EnOrden(t, {"SetCerrandoPrograma", paso, "Terminar 0"})) << paso;
  // The saves are gathered into one write of the file, made after the last.
  for (const char* paso : {"GuardarRig", "GuardarPantalla", "GuardarBeacon"})
    EXPECT_TRUE(EnOrden(t, {"EmpezarGuardados", paso, "EscribirGuardados", "Terminar 0"})) << paso;
  EXPECT_TRUE(EnOrden(t, {"EmpezarGuardados", "CerrarSalidaAudio", "CerrarSocketsSpots", "EscribirGuardados"}));
}

TEST_F(Cierre_, WithoutCatNothingIsSentButPttIsReleasedAndAnIdleStationEndsAtOnce) {
  Instalar();
  rig.estado = EstadoEnlace::Perdido;
  rig.ptt = true;  // keyed by serial lines
  audio.vol_tx = 0;
  audio.vol_rx = 1000;
  Estacion& e = Crear();
  ASSERT_EQ(e.Main(), 0);
  t.clear();
  const int64_t inicio = reloj.Ahora();
  e.Form_Unload();
  e.Form_Unload();  // a second close does nothing more
  EXPECT_EQ(Posicion(t, "PonerComandoSalida"), -1);
  EXPECT_EQ(Posicion(t, "DesactivarPTTCAT"), -1);
  EXPECT_GE(Posicion(t, "DesactivarPTT"), 0);
  EXPECT_FALSE(rig.ptt);
  EXPECT_EQ(Posicion(t, "GuardarVolumenTX"), -1);
  EXPECT_GE(Posicion(t, "GuardarVolumenAF"), 0);
  while (ventana.terminado < 0 && reloj.Ahora() - inicio < 10000) reloj.Avanzar(10);
  EXPECT_LE(reloj.Ahora() - inicio, 300) << "nothing was left to wait for";
  EXPECT_EQ(Con(t, "Terminar").size(), 1u);
}

TEST_F(Cierre_, APttThatStaysKeyedIsWaitedForOneAndAHalfSecondsAtMost) {
  Instalar();
  rig.estado = EstadoEnlace::Perdido;
  Estacion& e = Crear();
  ASSERT_EQ(e.Main(), 0);
  t.clear();
  rig.ptt = true;
  rig.ptt_atascado = 1;  // the first release does not take
  const int64_t inicio = reloj.Ahora();
  e.Form_Unload();
  while (ventana.terminado < 0 && reloj.Ahora() - inicio < 10000) reloj.Avanzar(10);
  EXPECT_GE(reloj.Ahora() - inicio, 1500);
  EXPECT_LE(reloj.Ahora() - inicio, 1600);
  EXPECT_FALSE(rig.ptt) << "released again at the end";
  EXPECT_EQ(Con(t, "Terminar").size(), 1u);
}

// The settings as the program keeps them: each save writes its own key into
// a real settings file through the store, and the close can be killed where
// a test says (at the start of a save, inside the file's write, or after it).
class AjustesEnArchivo : public AjustesFalsos {
 public:
  AjustesEnArchivo(Traza& t, const std::string& ini, const std::string& clave) : AjustesFalsos(t), store(ini, clave) {
    store.prueba_antes_de_renombrar = [this](const std::string&) {
      ++escrituras;
      Morir("antes de renombrar");
      return true;
    };
  }
  void GuardarRig() override { Guardar("GuardarRig"); }
  void GuardarRemoto() override { Guardar("GuardarRemoto"); }
  void GuardarPantalla() override { Guardar("GuardarPantalla"); }
  void GuardarLog() override { Guardar("GuardarLog"); }
  void GuardarNumeroUsuario() override { Guardar("GuardarNumeroUsuario"); }
  void GuardarTipoWaterfall() override { Guardar("GuardarTipoWaterfall"); }
  void GuardarVolumenTX() override { Guardar("GuardarVolumenTX"); }
  void GuardarVolumenAF() override { Guardar("GuardarVolumenAF"); }
  void GuardarBeacon() override { Guardar("GuardarBeacon"); }
  void EmpezarGuardados() override { store.EmpezarGrupo(); }
  void EscribirGuardados() override {
    store.TerminarGrupo();
    Morir("escrito");
  }

  SettingsStore store;
  std::string morir_en;  // where the process is killed; nowhere when empty
  int escrituras = 0;

 private:
  void Morir(const std::string& donde) {
    if (donde == morir_en) ::raise(SIGKILL);
  }
  void Guardar(const std::string& paso) {
    Morir(paso);
    // Each save reads what the ones before it wrote, as the sections do.
    const std::string antes = store.Abrir().Leer("Cierre", "Pasos", 256).value_or("");
    store.Escribir([&](Lote& l) {
      l.Poner("Cierre", paso, "1");
      l.Poner("Cierre", "Pasos", antes + paso.substr(7, 3));
    });
  }
};

class CierreConArchivo : public EstacionPrueba {
 protected:
  CarpetaTemporal carpeta{"zirko-cierre"};
  std::string ini = (carpeta / "Zirko.ini").string();
  AjustesEnArchivo en_archivo{t, ini, (carpeta / "key").string()};
  const std::string viejo = "[Pantalla]\r\nResolucion=2\r\n[Cierre]\r\nPasos=viejo\r\n";

  void Cerrar() {
    const int64_t inicio = reloj.Ahora();
    estacion->Form_Unload();
    while (ventana.terminado < 0 && reloj.Ahora() - inicio < 10000) reloj.Avanzar(10);
  }
};

TEST_F(CierreConArchivo, ACloseWritesTheFileOnceAndAKilledOneLeavesItWhole) {
  Instalar();
  EscribirBytes(ini, viejo);
  audio.vol_tx = 1000;
  audio.vol_rx = 1000;
  ajustes_usados = &en_archivo;
  Estacion& e = Crear();
  ASSERT_EQ(e.Main(), 0);
  reloj.Avanzar(500);

  // Killed at each of these places, in a process of its own: before a save
  // (after others ran), inside the write before the new file takes the old
  // one's name, and after the write.
  struct Caso {
    const char* donde;
    bool nuevo;
  };
  const std::vector<Caso> casos = {{"GuardarRemoto", false},   {"GuardarPantalla", false},
                                   {"GuardarBeacon", false},   {"antes de renombrar", false},
                                   {"escrito", true}};
  std::vector<std::string> tras_muerte;
  for (const Caso& c : casos) {
    EscribirBytes(ini, viejo);
    en_archivo.morir_en = c.donde;
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
      Cerrar();
      ::_exit(3);  // never reached: the close is killed on its way
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << c.donde << ": " << estado;
    tras_muerte.push_back(LeerBytes(ini));
    if (!c.nuevo) EXPECT_EQ(tras_muerte.back(), viejo) << c.donde;
  }

  // The close itself: one write, made after every save, with all of them.
  EscribirBytes(ini, viejo);
  en_archivo.morir_en.clear();
  en_archivo.escrituras = 0;
  t.clear();
  Cerrar();
  EXPECT_EQ(ventana.terminado, 0);
  EXPECT_EQ(en_archivo.escrituras, 1);
  const std::string nuevo = LeerBytes(ini);
  EXPECT_EQ(nuevo.rfind("[Pantalla]\r\nResolucion=2\r\n[Cierre]\r\nPasos=viejoRigRemPanLogNumTipVolVolBea\r\n", 0), 0u)
      << nuevo;
  for (const char* paso : {"GuardarRig", "GuardarRemoto", "GuardarPantalla", "GuardarLog", "GuardarNumeroUsuario",
                           "GuardarTipoWaterfall", "GuardarVolumenTX", "GuardarVolumenAF", "GuardarBeacon"})
    EXPECT_NE(nuevo.find(std::string(paso) + "=1\r\n"), std::string::npos) << paso;
  // Killed after its write, the close had left that same file, whole.
  EXPECT_EQ(tras_muerte.back(), nuevo);
}

}  // namespace
}  // namespace zirko::prueba
