/*
 * Checks the uploads to eQSL, HRDLog and HAMLog at three levels: how texts are encoded into
 * requests, how replies are classified into the box shown to the user, and how LogbooksWebHTTP
 * ties both together over time. Requests go to a recording client that answers only when a test
 * calls Responder, and time moves only through the fake clock, so time-outs and box closings can
 * be tested to the millisecond. What the user would see ends up in the fake view's boxes and
 * pages.
 */
#include "logbook/web_logbooks.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>
#include "tests/settings/support/fakes.h"

namespace zirko::web_logbooks_test {
namespace {

// Requests recorded, answered when the test says.
class HTTPGrabado : public ClienteHTTP {
 public:
  // Returns 0 when the request cannot start and then drops the callback without calling it. The
  // counter is raised before use, so accepted requests are numbered from 1 and are not mistaken
  // for that 0.
  uint64_t Enviar(const PeticionHTTP& p, Fin fin) override {
    if (!arranca) return 0;
    peticiones.push_back(p);
    pendientes[++ultimo] = std::move(fin);
    return ultimo;
  }
  // Forgets the callback, so a cancelled request can no longer be answered. The counter goes up
  // even for an id that is not pending.
  void Cancelar(uint64_t id) override {
    pendientes.erase(id);
    ++canceladas;
  }
  void Responder(RespuestaHTTP r) {
    // Answers the oldest request, as the map is ordered by id. The callback is moved out and its
    // entry erased before it runs, so it may send or cancel requests without disturbing the one
    // being handled.
    ASSERT_FALSE(pendientes.empty());
    auto fin = std::move(pendientes.begin()->second);
    pendientes.erase(pendientes.begin());
    fin(r);
  }
  bool arranca = true;
  std::vector<PeticionHTTP> peticiones;
  std::map<uint64_t, Fin> pendientes;
  uint64_t ultimo = 0;
  int canceladas = 0;
};

class VistaWebFalsa : public VistaWeb {
 public:
  CuentaWeb Cuenta(Web w) const override { return cuentas.at(w); }
  void MostrarCuenta(Web) override {}
  DireccionesWeb Direcciones() const override { return {"http://eqsl.test", "http://hrd.test", "http://hrdweb.test", "http://ham.test"}; }
  void Caja(Web w, const EstadoCaja& e) override { cajas[w] = e; visibles[w] = true; }
  void OcultarCaja(Web w) override { visibles[w] = false; }
  void AbrirPagina(const std::string& url) override { paginas.push_back(url); }

  // The eQSL and HRDLog secrets contain "&" and "+", characters that would break a request if sent
  // unencoded. HRDLog and HAMLog have no user name, so their requests have to take the callsign
  // from the settings.
  std::map<Web, CuentaWeb> cuentas{{Web::EQSL, {"G4ABC", "p&ss", false}},
                                   {Web::HRDLog, {"", "CODE+1", false}},
                                   {Web::HAMLog, {"", "pw", true}}};
  std::map<Web, EstadoCaja> cajas;
  std::map<Web, bool> visibles;
  std::vector<std::string> paginas;
};

RespuestaHTTP Completa(std::string cuerpo, int estado = 200) { return {true, estado, std::move(cuerpo)}; }

// The two encodings differ: a form turns a space into "+" and leaves "." and "_" alone, while a
// query writes "%20", "%2E" and "%5F".
TEST(WebEncoding, ReservedCharactersSurviveAndNothingElseIsTouched) {
  EXPECT_EQ(CodificarFormulario("a&b+c%d#e f.g_h~i-j=k\r\n"), "a%26b%2Bc%25d%23e+f.g_h~i-j%3Dk%0D%0A");
  EXPECT_EQ(CodificarConsulta("Mr. X: <a_b> & 100%"), "Mr%2E%20X%3A%20%3Ca%5Fb%3E%20%26%20100%25");
  // Non-ASCII is encoded byte by byte (the caller gives Windows-1252).
  EXPECT_EQ(CodificarFormulario("\xF1"), "%F1");
}

// Field lengths count the text before encoding: "pa:ss" is announced as 5 although it travels as
// "pa%3Ass".
TEST(WebEncoding, TheEQSLAddressCarriesHeaderAccountAndRecord) {
  const std::string url = ConstruirURLeQSL("https://e.test", "G4ABC", "pa:ss", "<CALL:5>EA4ZZ<EOR>\r\n");
  EXPECT_EQ(url,
            "https://e.test/qslcard/importADIF.cfm?ADIFData=Test%20upload%20%3CADIF%5FVER%3A5%3E3%2E1%2E4%0D%0A"
            "%3CEQSL%5FUSER%3A5%3EG4ABC%0D%0A%3CEQSL%5FPSWD%3A5%3Epa%3Ass%0D%0A%3CEOH%3E%0D%0A"
            "%3CCALL%3A5%3EEA4ZZ%3CEOR%3E%0D%0A");
}

// An "error" in the reply outweighs an accepted mark, and the mark counts only within the first
// 128 characters: after 130 fillers it is not seen. The status and the completed flag are decisive
// too, so the same mark fails with a 500 or a broken connection.
TEST(WebReplyClassification, HRDLogReplies) {
  const struct {
    RespuestaHTTP r;
    bool exito;
    const char* texto;
  } casos[] = {
      {Completa("<insert>1"), true, "QSO sent to HRDLog"},
      {Completa("  error <insert>1 "), false, "HRD Error: Wrong Upload Code"},
      {Completa("<insert>0"), false, "HRDLog Error: QSO duplicated"},
      {Completa("nothing useful"), false, "HRDLog Error"},
      {Completa(std::string(130, 'x') + "<insert>1"), false, "HRDLog Error"},  // past the first 128
      {Completa("<insert>1", 500), false, "HRDLog Error"},
      {RespuestaHTTP{false, 200, "<insert>1"}, false, "Error connecting with HRDLog"},
  };
  for (const auto& c : casos) {
    const EstadoCaja e = ClasificarHRDLog(c.r, "HRDLog");
    EXPECT_EQ(e.exito, c.exito) << c.r.cuerpo;
    EXPECT_EQ(e.texto, c.texto) << c.r.cuerpo;
  }
}

// A duplicate is recognised even beside an accepted mark. The contact's id is optional: an
// unclosed or non-numeric one is returned empty, while the upload still counts as a success.
TEST(WebReplyClassification, HAMLogRepliesAndTheirQSOId) {
  const struct {
    RespuestaHTTP r;
    bool exito;
    const char* texto;
    const char* id;
  } casos[] = {
      {Completa("<insert>1<qsoid>123</qsoid>"), true, "QSO sent to HAMLog", "123"},
      {Completa("<insert>1<qsoid>123"), true, "QSO sent to HAMLog", ""},
      {Completa("<insert>1<qsoid>12/../x</qsoid>"), true, "QSO sent to HAMLog", ""},
      {Completa("<insert>1 duplicated"), false, "HAMLOG Error: QSO duplicated", ""},
      {Completa("<insert>0"), false, "HAMLog Error", ""},
      {Completa("<error>bad password</error>"), false, "HAMLog Error", ""},
      {Completa(""), false, "HAMLog Error", ""},
      {Completa("<html>maintenance</html>"), false, "HAMLog Error", ""},
      {Completa("<insert>1", 404), false, "HAMLog Error", ""},
      {RespuestaHTTP{false, 0, ""}, false, "Error connecting with HAMLog", ""},
  };
  for (const auto& c : casos) {
    // Starts with an old value, so the failing rows prove that the classifier empties the id and
    // does not merely leave it alone.
    std::string id = "stale";
    const EstadoCaja e = ClasificarHAMLog(c.r, "HAMLog", &id);
    EXPECT_EQ(e.exito, c.exito) << c.r.cuerpo;
    EXPECT_EQ(e.texto, c.texto) << c.r.cuerpo;
    EXPECT_EQ(id, c.id) << c.r.cuerpo;
  }
}

TEST(WebReplyClassification, EQSLShowsThePagesTextAndTellsItsErrors) {
  EXPECT_EQ(ClasificarEQSL(Completa("<HTML><BODY>Result: 1 out of 1 records added<BR></BODY>"), "eQSL").texto,
            "Result: 1 out of 1 records added");
  EXPECT_TRUE(ClasificarEQSL(Completa("Result: 1 out of 1 records added"), "eQSL").exito);
  EXPECT_FALSE(ClasificarEQSL(Completa("<B>Error: No match on eQSL_User/eQSL_Pswd</B>"), "eQSL").exito);
  EXPECT_FALSE(ClasificarEQSL(Completa("Result: 0 out of 1 records added Warning: Bad record"), "eQSL").exito);
  EXPECT_FALSE(ClasificarEQSL(Completa("", 200), "eQSL").exito);
  EXPECT_EQ(ClasificarEQSL(RespuestaHTTP{}, "eQSL").texto, "Error connecting with eQSL");
}

TEST(WebReplyClassification, ARedirectFailsAndNamesOnlyWhereItPointed) {
  const struct {
    const char* destino;
    const char* donde;
  } casos[] = {
      {"http://other.example/qslcard/importADIF.cfm?ADIFData=%3CEQSL%5FPSWD%3A2%3Epw", "http://other.example"},
      {"https://user:pw@evil.example:8443/a#b", "https://evil.example:8443"},
      {"/login.aspx?code=1", "another page"},
  };
  for (const auto& c : casos) {
    const RespuestaHTTP r{true, 302, "<insert>1", c.destino};
    EXPECT_EQ(ClasificarHRDLog(r, "HRDLog").texto, std::string("HRDLog Error: redirected to ") + c.donde);
    EXPECT_EQ(ClasificarHAMLog(r, "HAMLog").texto, std::string("HAMLog Error: redirected to ") + c.donde);
    const EstadoCaja e = ClasificarEQSL(r, "eQSL");
    EXPECT_EQ(e.texto, std::string("eQSL Error: redirected to ") + c.donde);
    EXPECT_FALSE(e.exito);
    EXPECT_TRUE(e.pagina.empty());
  }
  // The eQSL answer keeps its page to be drawn.
  EXPECT_EQ(ClasificarEQSL(Completa("<b>Result:</b> 1 out of 1 records added"), "eQSL").pagina,
            "<b>Result:</b> 1 out of 1 records added");
}

// The uploader is declared last because it works on the four objects above it: it is built after
// them and destroyed before them.
class Uploads : public ::testing::Test {
 protected:
  RelojFalso reloj;
  HTTPGrabado http;
  VistaWebFalsa prog;
  // The settings hold a callsign with a prefix, while the requests below are expected to carry
  // plain G4ABC.
  AjustesFijosFalsos ajustes{{"EA8/G4ABC", "IL18rk", false}};
  LogbooksWebHTTP web{prog, ajustes, http, reloj};
};

TEST_F(Uploads, HRDLogPostsTheRecordAndShowsTheReplyForSixSeconds) {
  ASSERT_TRUE(web.Enviar(Web::HRDLog, "<CALL:5>G4ABC<EOR>", "corto"));
  ASSERT_EQ(http.peticiones.size(), 1u);
  const PeticionHTTP& p = http.peticiones[0];
  EXPECT_EQ(p.metodo, "POST");
  EXPECT_EQ(p.url, "http://hrd.test/newentry.aspx");
  EXPECT_EQ(p.tipo, "application/x-www-form-urlencoded");
  EXPECT_EQ(p.cuerpo, "Callsign=G4ABC&Code=CODE%2B1&App=ZIRKO&ADIFData=%3CCALL%3A5%3EG4ABC%3CEOR%3E");
  http.Responder(Completa("<insert>1"));
  EXPECT_TRUE(prog.cajas[Web::HRDLog].exito);
  // The three steps add up to the box's full time after the reply. With the six and five seconds
  // of the test names they are 5000, 999 and 1 ms: the first passes the time-out, the last closes
  // the box.
  reloj.Avanzar(kTimeOutSubidaMs);
  EXPECT_EQ(prog.cajas[Web::HRDLog].texto, "QSO sent to HRDLog") << "no time-out after a reply";
  reloj.Avanzar(kCajaSubidaMs - kTimeOutSubidaMs - 1);
  EXPECT_TRUE(prog.visibles[Web::HRDLog]);
  reloj.Avanzar(1);
  EXPECT_FALSE(prog.visibles[Web::HRDLog]);
}

TEST_F(Uploads, HAMLogShowsNothingBeforeItsReplyAndOpensTheAcceptedQSO) {
  // HAMLog is sent the short record, the third argument; HRDLog and eQSL take the second.
  ASSERT_TRUE(web.Enviar(Web::HAMLog, "largo", "<CALL:5>G4ABC<EOR>"));
  EXPECT_EQ(http.peticiones[0].url, "http://ham.test/zirko.php");
  EXPECT_EQ(http.peticiones[0].cuerpo, "user=G4ABC&pwd=pw&app=ZIRKO&adif=%3CCALL%3A5%3EG4ABC%3CEOR%3E");
  EXPECT_TRUE(prog.cajas.empty()) << "no success before the reply says so";
  http.Responder(Completa("<insert>1<qsoid>4711</qsoid>"));
  EXPECT_EQ(prog.cajas[Web::HAMLog].texto, "QSO sent to HAMLog");
  EXPECT_EQ(prog.paginas, (std::vector<std::string>{"http://ham.test/qso/G4ABC/4711d0.html"}));
}

TEST_F(Uploads, NoReplyWithinFiveSecondsIsATimeOutAndALateReplyIsDropped) {
  ASSERT_TRUE(web.Enviar(Web::HAMLog, "", "r"));
  reloj.Avanzar(kTimeOutSubidaMs - 1);
  EXPECT_TRUE(prog.cajas.empty());
  reloj.Avanzar(1);
  EXPECT_EQ(prog.cajas[Web::HAMLog].texto, "Impossible to connect with HAMLog");
  EXPECT_FALSE(prog.cajas[Web::HAMLog].exito);
  // Reaching the time-out cancels the request as well as showing the error, so a reply that comes
  // later finds no callback to run.
  EXPECT_EQ(http.canceladas, 1);
  EXPECT_TRUE(http.pendientes.empty());
  EXPECT_FALSE(web.Esperando(Web::HAMLog));
}

// Two uploads to one site overlap, the second 1300 ms after the first. The reply goes to the older
// one. At 5000 ms the first one's limit passes without effect, and the second runs out at 6300 ms,
// counted from its own start.
TEST_F(Uploads, ASecondContactNeverDropsTheFirstOnesUpload) {
  ASSERT_TRUE(web.Enviar(Web::HRDLog, "<CALL:5>G4ABC<EOR>", ""));
  reloj.Avanzar(1300);
  ASSERT_TRUE(web.Enviar(Web::HRDLog, "<CALL:6>DL1XYZ<EOR>", ""));
  EXPECT_EQ(web.Esperando(Web::HRDLog), 2u);
  EXPECT_EQ(http.canceladas, 0);
  http.Responder(Completa("<insert>1"));
  EXPECT_EQ(prog.cajas[Web::HRDLog].texto, "QSO sent to HRDLog");
  reloj.Avanzar(kTimeOutSubidaMs - 1300);
  EXPECT_EQ(prog.cajas[Web::HRDLog].texto, "QSO sent to HRDLog") << "the second has its own time-out";
  reloj.Avanzar(1300);
  EXPECT_EQ(prog.cajas[Web::HRDLog].texto, "Impossible to connect with HRDLog");
  EXPECT_EQ(web.Esperando(Web::HRDLog), 0u);
}

// A request that does not start is reported at once and sets no timer; otherwise the time-out text
// would replace the message later.
TEST_F(Uploads, ARequestThatCannotStartFailsAtOnce) {
  http.arranca = false;
  EXPECT_FALSE(web.Enviar(Web::HRDLog, "r", "c"));
  EXPECT_EQ(prog.cajas[Web::HRDLog].texto, "Error connecting with HRDLog");
  reloj.Avanzar(kTimeOutSubidaMs);
  EXPECT_EQ(prog.cajas[Web::HRDLog].texto, "Error connecting with HRDLog") << "no time-out for nothing sent";
}

TEST_F(Uploads, EQSLFetchesTheImportAddressAndAnAccountNeedsItsSecret) {
  ASSERT_TRUE(web.Enviar(Web::EQSL, "<CALL:5>G4ABC<EOR>", ""));
  EXPECT_EQ(http.peticiones[0].metodo, "GET");
  EXPECT_EQ(http.peticiones[0].url.rfind("http://eqsl.test/qslcard/importADIF.cfm?ADIFData=", 0), 0u);
  // The "&" of the password must be encoded, since a bare one would end the parameter and cut off
  // the record behind it.
  EXPECT_NE(http.peticiones[0].url.find("p%26ss"), std::string::npos);
  http.Responder(Completa("Result: 1 out of 1 records added"));
  EXPECT_TRUE(prog.cajas[Web::EQSL].exito);
  reloj.Avanzar(kCajaEQSLMs);
  EXPECT_FALSE(prog.visibles[Web::EQSL]);

  EXPECT_TRUE(web.CuentaLista(Web::HRDLog));
  // The HRDLog account has had no user name all along and was still ready; only the missing secret
  // makes it incomplete.
  prog.cuentas[Web::HRDLog].secreto.clear();
  EXPECT_FALSE(web.CuentaLista(Web::HRDLog));
  EXPECT_EQ(web.PaginaAlta(Web::HRDLog), "http://hrdweb.test/NewUser.aspx");
  EXPECT_EQ(web.PaginaAlta(Web::EQSL), "http://eqsl.test/qslcard/RegisterValidated.cfm");
}

}  // namespace
}  // namespace zirko::web_logbooks_test
