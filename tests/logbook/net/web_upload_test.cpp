// The web logbook uploads over real HTTP: QNetworkAccessManager against a
// server on loopback started by the test. The record's reserved characters
// come out of an independent form decoder intact; each scripted reply gives
// its box; silence gives the time-out, a cut reply a failure.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <map>

#include "logbook/qt/http_client.h"
#include "tests/logbook/net/http_server.h"

namespace zirko {
namespace {

using prueba::ServidorHTTP;

// application/x-www-form-urlencoded decoded by Qt, not by our encoder.
std::map<std::string, std::string> DecodificarFormulario(const std::string& cuerpo) {
  std::map<std::string, std::string> r;
  for (const QString& par : QString::fromLatin1(cuerpo).split('&')) {
    const qsizetype igual = par.indexOf('=');
    QByteArray valor = par.mid(igual + 1).toLatin1();
    valor.replace('+', ' ');
    r[par.left(igual).toStdString()] = QByteArray::fromPercentEncoding(valor).toStdString();
  }
  return r;
}

class ProgramaWeb : public VistaWeb {
 public:
  CuentaWeb Cuenta(Web w) const override {
    return w == Web::EQSL ? CuentaWeb{"EA4ZZ", "s3cr&t+%#", false} : CuentaWeb{"", "c0de&+%#", false};
  }
  void MostrarCuenta(Web) override {}
  DireccionesWeb Direcciones() const override { return {base, base, base, base}; }
  void Caja(Web w, const EstadoCaja& e) override { cajas[w] = e; }
  void OcultarCaja(Web) override {}
  void AbrirPagina(const std::string&) override {}
  std::string base;
  std::map<Web, EstadoCaja> cajas;
};

class AjustesFijos : public NullAjustes {
 public:
  EstacionPropia Propia() const override { return {"EA4ZZ/P", "IN80dk", false}; }
};

// A record holding every character a form or query could take apart.
const std::string kRegistro = "<CALL:5>G4ABC <NAME:9>Tom & Ann<QSLMSG:13>TNX +5dB 100%<COMMENT:3>#1 <EOR>\r\n";

class HttpUpload : public ::testing::Test {
 protected:
  HttpUpload() { prog.base = servidor.Base(); }
  bool EsperarCaja(Web w) {
    return QTest::qWaitFor([&] { return prog.cajas.count(w) > 0; }, 5000);
  }
  bool EsperarPeticion() {
    return QTest::qWaitFor([&] { return !servidor.peticiones.empty(); }, 5000);
  }

  ServidorHTTP servidor;
  FakeClock reloj;
  ClienteHTTPQt http;
  ProgramaWeb prog;
  AjustesFijos ajustes;
  LogbooksWebHTTP web{prog, ajustes, http, reloj};
};

TEST_F(HttpUpload, HRDLogReceivesThePathTheTypeAndTheFieldsIntact) {
  servidor.respuesta = "<insert>1";
  ASSERT_TRUE(web.Enviar(Web::HRDLog, kRegistro, ""));
  ASSERT_TRUE(EsperarCaja(Web::HRDLog));
  ASSERT_EQ(servidor.peticiones.size(), 1u);
  const auto& p = servidor.peticiones[0];
  EXPECT_EQ(p.metodo, "POST");
  EXPECT_EQ(p.destino, "/newentry.aspx");
  EXPECT_EQ(p.cabeceras.at("content-type"), "application/x-www-form-urlencoded");
  const auto campos = DecodificarFormulario(p.cuerpo);
  EXPECT_EQ(campos.size(), 4u);
  EXPECT_EQ(campos.at("Callsign"), "EA4ZZ");
  EXPECT_EQ(campos.at("Code"), "c0de&+%#");
  EXPECT_EQ(campos.at("App"), "ZIRKO");
  EXPECT_EQ(campos.at("ADIFData"), kRegistro);
  EXPECT_TRUE(prog.cajas[Web::HRDLog].exito);
  EXPECT_EQ(prog.cajas[Web::HRDLog].texto, "QSO sent to HRDLog");
}

TEST_F(HttpUpload, EQSLGetsTheImportPageWithTheRecordIntact) {
  servidor.respuesta = "<HTML>Result: 1 out of 1 records added</HTML>";
  ASSERT_TRUE(web.Enviar(Web::EQSL, kRegistro, ""));
  ASSERT_TRUE(EsperarCaja(Web::EQSL));
  const auto& p = servidor.peticiones.at(0);
  EXPECT_EQ(p.metodo, "GET");
  const QUrl url(QString::fromStdString("http://x" + p.destino));
  EXPECT_EQ(url.path().toStdString(), "/qslcard/importADIF.cfm");
  const std::string datos =
      QUrlQuery(url).queryItemValue("ADIFData", QUrl::FullyDecoded).toLatin1().toStdString();
  EXPECT_EQ(datos, "Test upload <ADIF_VER:5>3.1.4\r\n<EQSL_USER:5>EA4ZZ\r\n<EQSL_PSWD:9>s3cr&t+%#\r\n<EOH>\r\n" + kRegistro);
  EXPECT_TRUE(prog.cajas[Web::EQSL].exito);
  EXPECT_EQ(prog.cajas[Web::EQSL].texto, "Result: 1 out of 1 records added");
}

TEST_F(HttpUpload, EachHAMLogReplyGivesItsBox) {
  const struct {
    int estado;
    const char* cuerpo;
    bool exito;
    const char* texto;
  } casos[] = {
      {200, "<insert>1<qsoid>77</qsoid>", true, "QSO sent to HAMLog"},
      {200, "QSO duplicated", false, "HAMLOG Error: QSO duplicated"},
      {200, "<error>wrong password</error>", false, "HAMLog Error"},
      {200, "", false, "HAMLog Error"},
      {500, "<insert>1", false, "HAMLog Error"},
      {302, "", false, "HAMLog Error"},  // a redirect is not followed
  };
  for (const auto& c : casos) {
    prog.cajas.clear();
    servidor.peticiones.clear();
    servidor.estado = c.estado;
    servidor.respuesta = c.cuerpo;
    ASSERT_TRUE(web.Enviar(Web::HAMLog, "", kRegistro));
    ASSERT_TRUE(EsperarCaja(Web::HAMLog)) << c.cuerpo;
    EXPECT_EQ(servidor.peticiones.at(0).destino, "/zirko.php");
    EXPECT_EQ(DecodificarFormulario(servidor.peticiones[0].cuerpo).at("adif"), kRegistro);
    EXPECT_EQ(prog.cajas[Web::HAMLog].exito, c.exito) << c.estado << " " << c.cuerpo;
    EXPECT_EQ(prog.cajas[Web::HAMLog].texto, c.texto) << c.estado << " " << c.cuerpo;
  }
}

TEST_F(HttpUpload, ASilentServerGivesTheTimeOutMessage) {
  servidor.modo = ServidorHTTP::Modo::Callar;
  ASSERT_TRUE(web.Enviar(Web::HRDLog, kRegistro, ""));
  ASSERT_TRUE(EsperarPeticion());
  QTest::qWait(100);
  EXPECT_TRUE(prog.cajas.empty());
  reloj.Avanzar(kTimeOutSubidaMs);
  EXPECT_EQ(prog.cajas[Web::HRDLog].texto, "Impossible to connect with HRDLog");
  EXPECT_FALSE(prog.cajas[Web::HRDLog].exito);
  QTest::qWait(100);
  EXPECT_EQ(prog.cajas[Web::HRDLog].texto, "Impossible to connect with HRDLog") << "the aborted request says no more";
}

TEST_F(HttpUpload, AServerThatClosesMidReplyIsAFailure) {
  servidor.modo = ServidorHTTP::Modo::Cortar;
  servidor.respuesta = "<insert>1<qsoid>12</qsoid> and the rest";
  for (Web w : {Web::HRDLog, Web::HAMLog}) {
    ASSERT_TRUE(web.Enviar(w, kRegistro, kRegistro));
    ASSERT_TRUE(EsperarCaja(w));
    EXPECT_FALSE(prog.cajas[w].exito);
    EXPECT_EQ(prog.cajas[w].texto, "Error connecting with " + web.Nombre(w));
  }
}

TEST_F(HttpUpload, NoServerIsAFailureAndABadAddressDoesNotStart) {
  prog.base = "http://127.0.0.1:1";
  ASSERT_TRUE(web.Enviar(Web::HAMLog, "", kRegistro));
  ASSERT_TRUE(EsperarCaja(Web::HAMLog));
  EXPECT_FALSE(prog.cajas[Web::HAMLog].exito);
  prog.cajas.clear();
  prog.base = "ftp://127.0.0.1";
  EXPECT_FALSE(web.Enviar(Web::HRDLog, kRegistro, ""));
  EXPECT_EQ(prog.cajas[Web::HRDLog].texto, "Error connecting with HRDLog");
}

}  // namespace
}  // namespace zirko
