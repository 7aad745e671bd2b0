// The web logbook uploads over real HTTP: QNetworkAccessManager against a
// server on loopback started by the test. The record's reserved characters
// come out of an independent form decoder intact; each scripted reply gives
// its box; silence gives the time-out, a cut reply a failure; a redirect is
// reported and not followed; an endless body is read up to the cap, also
// from a server that floods as fast as the socket takes it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <map>

#include "logbook/qt/http_client.h"
#include "tests/logbook/net/flood_server.h"
#include "tests/logbook/net/http_server.h"
#include "tests/settings/support/fakes.h"

namespace zirko {
namespace {

using prueba::ServidorHTTPFalso;

// application/x-www-form-urlencoded decoded by Qt, not by our encoder.
std::map<std::string, std::string> DecodificarFormulario(const std::string& cuerpo) {
  std::map<std::string, std::string> r;
  for (const QString& par : QString::fromLatin1(cuerpo).split('&')) {
    // The pair is cut while still encoded, so an escaped & or = inside a value cannot split it.
    const qsizetype igual = par.indexOf('=');
    QByteArray valor = par.mid(igual + 1).toLatin1();
    // Must come before the percent decoding: a plain + is a space, but %2B has to end up as a
    // plus. "TNX+%2B5dB" gives "TNX +5dB"; in the other order the plus would be lost.
    valor.replace('+', ' ');
    r[par.left(igual).toStdString()] = QByteArray::fromPercentEncoding(valor).toStdString();
  }
  return r;
}

// Plays the program's side of an upload: it hands out the account and the addresses, and keeps the
// last result box of each service. A service missing from `cajas` has not reported yet, and the
// tests wait on that.
class VistaWebFalsa : public VistaWeb {
 public:
  CuentaWeb Cuenta(Web w) const override {
    // The secrets hold &, +, % and #, the characters that would break a form or a query if sent
    // unescaped. The services other than eQSL get an empty user.
    return w == Web::EQSL ? CuentaWeb{"EA4ZZ", "s3cr&t+%#", false} : CuentaWeb{"", "c0de&+%#", false};
  }
  void MostrarCuenta(Web) override {}
  // One base for every service. Tests change `base` between uploads and expect the next one to go
  // to the new address.
  DireccionesWeb Direcciones() const override { return {base, base, base, base}; }
  void Caja(Web w, const EstadoCaja& e) override { cajas[w] = e; }
  void OcultarCaja(Web) override {}
  void AbrirPagina(const std::string&) override {}
  std::string base;
  std::map<Web, EstadoCaja> cajas;
};

// A record holding every character a form or query could take apart.
const std::string kRegistro = "<CALL:5>G4ABC <NAME:9>Tom & Ann<QSLMSG:13>TNX +5dB 100%<COMMENT:3>#1 <EOR>\r\n";

// The scripted server, the HTTP client and the test share one thread, so nothing moves unless the
// event loop runs. The waits below therefore spin the loop instead of blocking, and give up after
// 5 seconds of real time.
class HttpUpload : public ::testing::Test {
 protected:
  HttpUpload() { prog.base = servidor.Base(); }
  // Any box already stored for this service satisfies the wait at once, so a test that uploads
  // twice to the same service clears `cajas` first.
  bool EsperarCaja(Web w) {
    return QTest::qWaitFor([&] { return prog.cajas.count(w) > 0; }, 5000);
  }
  bool EsperarPeticion() {
    return QTest::qWaitFor([&] { return !servidor.peticiones.empty(); }, 5000);
  }

  ServidorHTTPFalso servidor;
  // Upload time-outs follow this clock, which stands still until a test advances it, however long
  // the real waits take.
  RelojFalso reloj;
  ClienteHTTPQt http;
  VistaWebFalsa prog;
  AjustesFijosFalsos ajustes{{"EA4ZZ/P", "IN80dk", false}};
  // Declared last because it is built from the four objects it is given here; it is also destroyed
  // before them.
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
  // Exactly four: an unescaped & in the record ("Tom & Ann") or in the code would show up as an
  // extra field.
  EXPECT_EQ(campos.size(), 4u);
  // The settings hold "EA4ZZ/P" and this service's account has no user; the form has to carry the
  // call without the "/P".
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
  // The request line has just a path and query; the made-up host turns it into a full URL that Qt
  // can take apart.
  const QUrl url(QString::fromStdString("http://x" + p.destino));
  EXPECT_EQ(url.path().toStdString(), "/qslcard/importADIF.cfm");
  // Qt's query decoder leaves + as it is, so spaces arrive intact only if they were sent as %20.
  const std::string datos =
      QUrlQuery(url).queryItemValue("ADIFData", QUrl::FullyDecoded).toLatin1().toStdString();
  // The tag lengths count the characters before escaping: "s3cr&t+%#" is 9, whatever its size in
  // the URL.
  EXPECT_EQ(datos, "Test upload <ADIF_VER:5>3.1.4\r\n<EQSL_USER:5>EA4ZZ\r\n<EQSL_PSWD:9>s3cr&t+%#\r\n<EOH>\r\n" + kRegistro);
  EXPECT_TRUE(prog.cajas[Web::EQSL].exito);
  EXPECT_EQ(prog.cajas[Web::EQSL].texto, "Result: 1 out of 1 records added");
}

TEST_F(HttpUpload, EachReplyGivesItsServicesBox) {
  // The same body can mean different things: "<insert>0" is a duplicate to HRDLog but a plain
  // error to HAMLog. A status of 500 fails even with a success body.
  const struct {
    Web w;
    int estado;
    const char* cuerpo;
    bool exito;
    const char* texto;
  } casos[] = {
      {Web::HRDLog, 200, "<insert>1", true, "QSO sent to HRDLog"},
      {Web::HRDLog, 200, "error: bad code", false, "HRD Error: Wrong Upload Code"},
      {Web::HRDLog, 200, "<insert>0", false, "HRDLog Error: QSO duplicated"},
      {Web::HRDLog, 200, "maintenance", false, "HRDLog Error"},
      {Web::HRDLog, 500, "<insert>1", false, "HRDLog Error"},
      {Web::HAMLog, 200, "<insert>1<qsoid>77</qsoid>", true, "QSO sent to HAMLog"},
      {Web::HAMLog, 200, "QSO duplicated", false, "HAMLOG Error: QSO duplicated"},
      {Web::HAMLog, 200, "<insert>0", false, "HAMLog Error"},
      {Web::HAMLog, 200, "<error>wrong password</error>", false, "HAMLog Error"},
      {Web::HAMLog, 200, "", false, "HAMLog Error"},
      {Web::HAMLog, 500, "<insert>1", false, "HAMLog Error"},
      {Web::EQSL, 200, "<p>Result: 1 out of 1 records added</p>", true, "Result: 1 out of 1 records added"},
      {Web::EQSL, 200, "<b>Error: No match on eQSL_User/eQSL_Pswd</b>", false,
       "Error: No match on eQSL_User/eQSL_Pswd"},
      {Web::EQSL, 500, "Result: 1 out of 1 records added", false, "eQSL Error"},
  };
  for (const auto& c : casos) {
    prog.cajas.clear();
    servidor.peticiones.clear();
    servidor.estado = c.estado;
    servidor.respuesta = c.cuerpo;
    // The record goes in both arguments so that one loop serves every service: HAMLog is sent the
    // third, while HRDLog and eQSL work with the second alone, as the other tests show.
    ASSERT_TRUE(web.Enviar(c.w, kRegistro, kRegistro));
    ASSERT_TRUE(EsperarCaja(c.w)) << c.cuerpo;
    ASSERT_EQ(servidor.peticiones.size(), 1u);
    EXPECT_EQ(prog.cajas[c.w].exito, c.exito) << c.estado << " " << c.cuerpo;
    EXPECT_EQ(prog.cajas[c.w].texto, c.texto) << c.estado << " " << c.cuerpo;
  }
}

TEST_F(HttpUpload, ARedirectToAnotherHostIsReportedAndNotFollowed) {
  ServidorHTTPFalso otro("127.0.0.2");
  servidor.modo = ServidorHTTPFalso::Modo::Redirigir;
  for (Web w : {Web::EQSL, Web::HRDLog, Web::HAMLog}) {
    // 307 and 308 ask the client to repeat the same method and body, so following one would hand a
    // POST with its code to the other host.
    for (int estado : {301, 302, 307, 308}) {
      prog.cajas.clear();
      servidor.peticiones.clear();
      servidor.estado = estado;
      // Such a redirect may carry the whole request, password and all.
      servidor.destino = otro.Base() + "/capture?pwd=s3cr%26t";
      ASSERT_TRUE(web.Enviar(w, kRegistro, kRegistro));
      ASSERT_TRUE(EsperarCaja(w)) << estado;
      EXPECT_FALSE(prog.cajas[w].exito);
      // The box names the scheme, host and port alone; the path and the query, with the password
      // in it, stay out of the text.
      EXPECT_EQ(prog.cajas[w].texto, web.Nombre(w) + " Error: redirected to " + otro.Base()) << estado;
      EXPECT_EQ(servidor.peticiones.size(), 1u);
    }
  }
  // Gives a request that was wrongly sent on the time to arrive; without it the empty list would
  // prove nothing.
  QTest::qWait(50);
  EXPECT_TRUE(otro.peticiones.empty());
}

TEST_F(HttpUpload, AnEndlessBodyIsReadUpToTheCapAndTheTransferDropped) {
  constexpr uint64_t k100MB = 100ull * 1024 * 1024;
  servidor.modo = ServidorHTTPFalso::Modo::Caudal;
  servidor.caudal = k100MB;
  const struct {
    Web w;
    const char* comienzo;
    const char* texto;
  } casos[] = {
      {Web::HRDLog, "<insert>1", "QSO sent to HRDLog"},
      {Web::HAMLog, "<insert>1<qsoid>5</qsoid>", "QSO sent to HAMLog"},
      {Web::EQSL, "<p>Result: 1 out of 1 records added</p>", "Result: 1 out of 1 records added"},
  };
  for (const auto& c : casos) {
    prog.cajas.clear();
    servidor.respuesta = c.comienzo;
    // Reset by hand for each round, or the wait below would pass on the previous upload's flag;
    // the server restarts `enviados` itself.
    servidor.cerrada_por_cliente = false;
    ASSERT_TRUE(web.Enviar(c.w, kRegistro, kRegistro));
    ASSERT_TRUE(EsperarCaja(c.w));
    EXPECT_TRUE(prog.cajas[c.w].exito);
    // 32 characters is the length of the eQSL text, so anything after it is ignored. The other two
    // texts are shorter and are compared whole.
    EXPECT_EQ(prog.cajas[c.w].texto.substr(0, 32), std::string(c.texto).substr(0, 32));
    // The box can appear before the server notices the disconnection, so the byte count is checked
    // after this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return servidor.cerrada_por_cliente; }, 5000)) << servidor.enviados;
    // A quarter of the body, 25 MB, leaves ample room for data already in socket buffers when the
    // client leaves.
    EXPECT_LT(servidor.enviados, k100MB / 4) << "the client stopped reading at the cap";
  }
  // The page kept is exactly the cap long, and the next line shows that it is the start of the
  // body that was kept.
  EXPECT_EQ(prog.cajas[Web::EQSL].pagina.size(), kTopeRespuesta);
  EXPECT_EQ(prog.cajas[Web::EQSL].pagina.rfind("<p>Result", 0), 0u);
}

// A server that writes its 100 MB as fast as the socket takes them, from a
// thread of its own: every upload reads its reply up to the cap and drops
// the transfer, so the server gets no further than what the kernel's
// buffers hold.
TEST_F(HttpUpload, AFloodingServerIsCutAtTheCapForEveryUpload) {
  constexpr uint64_t k100MB = 100ull * 1024 * 1024;
  prueba::ServidorInundador inundador(prueba::ComienzoLogbooks);
  prog.base = inundador.Base();
  const struct {
    Web w;
    const char* texto;
  } casos[] = {{Web::HRDLog, "QSO sent to HRDLog"}, {Web::HAMLog, "QSO sent to HAMLog"},
               {Web::EQSL, "Result: 1 out of 1 records added"}};
  for (size_t k = 0; k < std::size(casos); ++k) {
    const auto& c = casos[k];
    SCOPED_TRACE(web.Nombre(c.w));
    prog.cajas.clear();
    ASSERT_TRUE(web.Enviar(c.w, kRegistro, kRegistro));
    ASSERT_TRUE(EsperarCaja(c.w));
    EXPECT_TRUE(prog.cajas[c.w].exito);
    EXPECT_EQ(prog.cajas[c.w].texto.substr(0, 32), std::string(c.texto).substr(0, 32));
    // Connections pile up over the whole test, so round k must find k+1 of them. The size is
    // checked first, which keeps the index in range, and a second one for the same upload would
    // fail the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return inundador.Conexiones().size() == k + 1 && inundador.Conexiones()[k].terminada; },
                                10000));
    const auto conexion = inundador.Conexiones()[k];
    EXPECT_TRUE(conexion.dejada);
    EXPECT_LT(conexion.escritos, k100MB / 4) << "the client read on past the cap";
  }
  EXPECT_EQ(prog.cajas[Web::EQSL].pagina.size(), kTopeRespuesta);
}

TEST_F(HttpUpload, ASilentServerGivesEachServicesTimeOut) {
  servidor.modo = ServidorHTTPFalso::Modo::Callar;
  for (Web w : {Web::EQSL, Web::HRDLog, Web::HAMLog}) {
    prog.cajas.clear();
    servidor.peticiones.clear();
    ASSERT_TRUE(web.Enviar(w, kRegistro, kRegistro));
    // Enviar returns before the request has gone out; the clock may move once the server holds it.
    ASSERT_TRUE(EsperarPeticion());
    QTest::qWait(50);
    const int espera = w == Web::EQSL ? kCajaEQSLMs : kTimeOutSubidaMs;
    // One millisecond short of the limit nothing is shown, and the last millisecond brings the
    // box. eQSL has a limit of its own.
    reloj.Avanzar(espera - 1);
    EXPECT_TRUE(prog.cajas.empty());
    reloj.Avanzar(1);
    EXPECT_EQ(prog.cajas[w].texto, "Impossible to connect with " + web.Nombre(w));
    EXPECT_FALSE(prog.cajas[w].exito);
    // Aborting a transfer makes it finish with an error; this wait lets that arrive, and it must
    // not replace the time-out text.
    QTest::qWait(50);
    EXPECT_EQ(prog.cajas[w].texto, "Impossible to connect with " + web.Nombre(w)) << "the aborted request says no more";
    EXPECT_EQ(web.Esperando(w), 0u);
  }
}

TEST_F(HttpUpload, AServerThatClosesMidReplyIsAFailure) {
  servidor.modo = ServidorHTTPFalso::Modo::Cortar;
  // The server announces 100 bytes, sends the first 10, "<insert>1<", and closes. The success mark
  // does arrive, so the failure has to come from the broken transfer and not from the text.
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
  // The upload does start: the refused connection is learnt later, through the event loop. With
  // the record in the third argument alone, HAMLog still accepts it.
  ASSERT_TRUE(web.Enviar(Web::HAMLog, "", kRegistro));
  ASSERT_TRUE(EsperarCaja(Web::HAMLog));
  EXPECT_FALSE(prog.cajas[Web::HAMLog].exito);
  prog.cajas.clear();
  prog.base = "ftp://127.0.0.1";
  // A scheme other than HTTP is turned down at once: the call returns false and the box is already
  // there, with no wait.
  EXPECT_FALSE(web.Enviar(Web::HRDLog, kRegistro, ""));
  EXPECT_EQ(prog.cajas[Web::HRDLog].texto, "Error connecting with HRDLog");
}

}  // namespace
}  // namespace zirko
