// Each family's codec against a fake rig of the family on a pseudo-terminal,
// through the termios port: a frequency set reaches the rig, a status request
// reads it back into a dial reading, PTT keys it.
#include <gtest/gtest.h>

#include "rig/drivers/answers.h"
#include "rig/drivers/civ/civ_driver.h"
#include "rig/drivers/tentec/tentec_codec.h"
#include "rig/drivers/text/text_codec.h"
#include "rig/drivers/yaesu/yaesu_codec.h"
#include "rig/family_hooks.h"
#include "rig/port_settings.h"
#include "rig/serial/pty_port.h"
#include "tests/rig/support/fake_rigs.h"

namespace zirko {
namespace {

using prueba::AtenderEnPseudoTerminal;

// The station's end: the port opened as the detection would open it, and
// what the rig answers.
struct Estacion {
  PseudoTerminal pty;
  PuertoPseudoTerminal puerto;
  Bytes recibido;

  explicit Estacion(int modelo) {
    const RegistroEmisora& r = Emisoras()[modelo];
    const AjustesPuerto ajustes = AjustesPuertoCAT(Emisoras(), r, *CrearFamilia(r.Protocolo), r.Velocidad[0], 1);
    EXPECT_TRUE(puerto.Abrir(pty.RutaEsclava(), ajustes));
    puerto.SetAlRecibir([this](const Bytes& trozo) { recibido += trozo; });
  }
  // Writes, lets the rig answer, and takes what came back.
  Bytes Enviar(const Bytes& bytes, prueba::RigFalso& rig) {
    recibido.clear();
    EXPECT_TRUE(puerto.Escribir(bytes));
    AtenderEnPseudoTerminal(pty, rig);
    while (puerto.Sondear(50) > 0) {
    }
    return recibido;
  }
};

class EnlaceCIVFrecuenciaGrabado : public civ::NullEnlaceCIV {
 public:
  bool EnLinea() const override { return true; }
  void FrecuenciaLeida(int64_t hz) override { leida = hz; }
  int64_t leida = 0;
};

TEST(FakeRig, CivRigFollowsTheStation) {
  constexpr int kIC7600 = 32;
  Estacion e(kIC7600);
  prueba::RigCIVFalso rig(0x7A);
  const auto p = civ::ParametrosCIV::DeRegistro(Emisoras()[kIC7600]);
  EXPECT_EQ(e.Enviar(civ::ComandoFrecuenciaIcom(p, 7'074'000, false)[0].bytes, rig), BytesHex("FE FE E0 7A FB FD"));
  EXPECT_EQ(rig.hz, 7'074'000);
  e.Enviar(civ::ComandoPTTOnIcom(p).bytes, rig);
  EXPECT_TRUE(rig.ptt);
  e.Enviar(civ::ComandoPotenciaIcom(p, 20).bytes, rig);
  EXPECT_EQ(rig.potencia, 51);

  rig.hz = 14'250'000;
  EnlaceCIVFrecuenciaGrabado enlace;
  civ::DriverCIV driver(enlace);
  driver.RecibirIcom(Emisoras()[kIC7600], e.Enviar(civ::PedirFrecuenciaIcom(p), rig));
  EXPECT_EQ(enlace.leida, 14'250'000);
}

TEST(FakeRig, BinaryYaesuRigFollowsTheStation) {
  constexpr int kFT817 = 48;
  const RegistroEmisora& r = Emisoras()[kFT817];
  Estacion e(kFT817);
  prueba::RigYaesuFalso rig;
  e.Enviar(yaesu::ComandoFrecuenciaYaesu(r, 21'074'000, false)[0].bytes, rig);
  EXPECT_EQ(rig.hz, 21'074'000);
  e.Enviar(CrearFamilia(r.Protocolo)->ComandoPTT(r, true)[0].bytes, rig);
  EXPECT_TRUE(rig.ptt);

  RespuestaBinaria respuesta;
  const PeticionBinaria estado = yaesu::PedirEstadoYaesu(r);
  respuesta.Nueva(estado);
  EXPECT_TRUE(respuesta.Recibir(e.Enviar(estado.bytes, rig)));
  EXPECT_EQ(yaesu::LeerFrecuenciaYaesu(r, respuesta.Buffer()), 21'074'000);
}

TEST(FakeRig, TextRigFollowsTheStation) {
  constexpr int kTS2000 = 87;
  const RegistroEmisora& r = Emisoras()[kTS2000];
  Estacion e(kTS2000);
  prueba::RigTextoFalso rig;
  e.Enviar(texto::ComandoFrecuenciaKenwood(r, 3'573'000, r.ComandoModoDatos)[0].bytes, rig);
  EXPECT_EQ(rig.hz, 3'573'000);
  e.Enviar(r.ComandoPTTOn, rig);
  EXPECT_TRUE(rig.ptt);

  texto::ReceptorTexto receptor;
  ASSERT_EQ(receptor.Recibir(e.Enviar(texto::PedirFrecuenciaKenwood(), rig), true),
            texto::ReceptorTexto::Resultado::Respuesta);
  texto::LecturaTexto l = texto::ProcesarRespuestaKenwood(r, receptor.Respuesta(), {});
  EXPECT_EQ(l.tipo, texto::LecturaTexto::Tipo::Frecuencia);
  EXPECT_EQ(l.hz, 3'573'000);
  // The TS-2000's busy answer carries two flags.
  ASSERT_EQ(receptor.Recibir(e.Enviar(texto::PedirSquelchKenwood(), rig), true),
            texto::ReceptorTexto::Resultado::Respuesta);
  EXPECT_TRUE(texto::ProcesarRespuestaKenwood(r, receptor.Respuesta(), {}).mostrar);
}

TEST(FakeRig, TenTecRigFollowsTheStation) {
  constexpr int kJupiter = 95;
  const RegistroEmisora& r = Emisoras()[kJupiter];
  Estacion e(kJupiter);
  prueba::RigTenTecFalso rig;
  // 28,052,736 Hz is 01 AC 0D 00: a CR inside the binary frequency.
  e.Enviar(tentec::ComandoFrecuenciaTentec(r, 28'052'736)[0].bytes, rig);
  EXPECT_EQ(rig.hz, 28'052'736);

  RespuestaBinaria respuesta;
  const PeticionBinaria estado = tentec::PedirEstadoTentec(r);
  respuesta.Nueva(estado);
  EXPECT_TRUE(respuesta.Recibir(e.Enviar(estado.bytes, rig)));
  EXPECT_EQ(tentec::LeerFrecuenciaTentec(r, respuesta.Buffer()), 28'052'700);  // to 100 Hz
}

}  // namespace
}  // namespace zirko
