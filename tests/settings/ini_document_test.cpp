#include "settings/ini_document.h"

#include <gtest/gtest.h>

namespace zirko {
namespace {

struct CasoLectura {
  const char* nombre;
  std::string archivo;
  const char* seccion;
  const char* clave;
  size_t buffer;
  std::optional<std::string> esperado;
};

class LecturaPrivateProfile : public ::testing::TestWithParam<CasoLectura> {};

TEST_P(LecturaPrivateProfile, DaElValorDeLaClave) {
  const auto& c = GetParam();
  EXPECT_EQ(IniDocument::Desde(c.archivo).Leer(c.seccion, c.clave, c.buffer), c.esperado);
}

const std::string kLf = "[Operador]\nCallsign=EA1ABC\nName=Juan\n[RIG]\nPTT=2\n";
const std::string kCrLf = "[Operador]\r\nCallsign=EA1ABC\r\nName=Juan\r\n[RIG]\r\nPTT=2\r\n";
const std::string kCr = "[Operador]\rCallsign=EA1ABC\rName=Juan\r[RIG]\rPTT=2\r";

INSTANTIATE_TEST_SUITE_P(
    Casos, LecturaPrivateProfile,
    ::testing::Values(
        CasoLectura{"lf", kLf, "Operador", "Name", 50, "Juan"},
        CasoLectura{"crlf", kCrLf, "Operador", "Name", 50, "Juan"},
        CasoLectura{"cr_solo", kCr, "Operador", "Name", 50, "Juan"},
        CasoLectura{"cr_solo_otra_seccion", kCr, "RIG", "PTT", 10, "2"},
        CasoLectura{"mayusculas_mezcladas", kLf, "oPERADOR", "CALLSIGN", 50, "EA1ABC"},
        CasoLectura{"comillas_dobles", "[s]\nk = \"  a b \" \n", "s", "k", 50, "  a b "},
        CasoLectura{"comillas_simples", "[s]\nk='x'\n", "s", "k", 50, "x"},
        CasoLectura{"comillas_sin_pareja", "[s]\nk=\"x'\n", "s", "k", 50, "\"x'"},
        CasoLectura{"una_comilla", "[s]\nk=\"\n", "s", "k", 50, "\""},
        CasoLectura{"recorte_de_blancos", "[s]\n  k \t=\t valor con blancos  \n", "s", "k", 50,
                    "valor con blancos"},
        CasoLectura{"corte_del_buffer", "[s]\nk=0123456789\n", "s", "k", 5, "0123"},
        CasoLectura{"corte_en_caracteres", "[s]\nk=\xC3\xB1\xC3\xB1\xC3\xB1\n", "s", "k", 3,
                    "\xC3\xB1\xC3\xB1"},
        CasoLectura{"buffer_uno", "[s]\nk=abc\n", "s", "k", 1, std::nullopt},
        CasoLectura{"corte_en_nul", std::string("[s]\nk=ab\0cd\n", 12), "s", "k", 50, "ab"},
        CasoLectura{"nul_al_principio", std::string("[s]\nk=\0cd\n", 10), "s", "k", 50, std::nullopt},
        CasoLectura{"valor_vacio", "[s]\nk=\n", "s", "k", 50, std::nullopt},
        CasoLectura{"comillas_vacias", "[s]\nk=\"\"\n", "s", "k", 50, std::nullopt},
        CasoLectura{"archivo_vacio", "", "s", "k", 50, std::nullopt},
        CasoLectura{"sin_seccion", kLf, "Pantalla", "Color", 50, std::nullopt},
        CasoLectura{"sin_clave", kLf, "Operador", "QTH", 50, std::nullopt},
        CasoLectura{"clave_de_otra_seccion", kLf, "RIG", "Name", 50, std::nullopt},
        CasoLectura{"seccion_con_blancos", "[ section1 ]\nk=v\n", "section1", "k", 50, "v"},
        CasoLectura{"seccion_sin_cierre", "[s\nk=v\n", "s", "k", 50, "v"},
        CasoLectura{"linea_sin_igual", "[s]\nk\nk=v\n", "s", "k", 50, "v"},
        CasoLectura{"primera_seccion_gana", "[s]\nk=1\n[S]\nk=2\nj=3\n", "s", "j", 50, std::nullopt},
        CasoLectura{"primera_clave_gana", "[s]\nK=1\nk=2\n", "s", "k", 50, "1"},
        CasoLectura{"igual_en_el_valor", "[s]\nk=a=b\n", "s", "k", 50, "a=b"},
        CasoLectura{"clave_antes_de_seccion", "k=0\n[s]\nk=1\n", "s", "k", 50, "1"},
        CasoLectura{"bom", "\xEF\xBB\xBF[s]\nk=v\n", "s", "k", 50, "v"},
        CasoLectura{"cp1252", "[s]\nk=K\xF6ln\n", "s", "k", 50, "K\xC3\xB6ln"},
        CasoLectura{"sin_fin_de_linea", "[s]\nk=v", "s", "k", 50, "v"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(EscrituraPrivateProfile, ReemplazaEnSuSitioYConservaElRestoByteABytes) {
  const std::string antes =
      "; hecho a mano\r\n[Operador]\r\n  CALLSIGN = ea1abc \r\nName=Juan\r\n\r\n[otra]\r\nraro sin igual\r\n";
  IniDocument d = IniDocument::Desde(antes);
  d.Escribir("operador", "Callsign", "EA1XYZ");
  EXPECT_EQ(d.Bytes(),
            "; hecho a mano\r\n[Operador]\r\nCALLSIGN=EA1XYZ\r\nName=Juan\r\n\r\n[otra]\r\nraro sin igual\r\n");
}

TEST(EscrituraPrivateProfile, ClaveNuevaAlFinalDeSuSeccionYSeccionNuevaAlFinal) {
  IniDocument d = IniDocument::Desde("[a]\nx=1\n\n[b]\ny=2");
  d.Escribir("A", "z", "3");
  d.Escribir("c", "w", "4");
  EXPECT_EQ(d.Bytes(), "[a]\nx=1\nz=3\n\n[b]\ny=2\n[c]\nw=4\n");
  IniDocument vacio;
  vacio.Escribir("s", "k", "v");
  EXPECT_EQ(vacio.Bytes(), "[s]\nk=v\n");
}

TEST(EscrituraPrivateProfile, BorrarQuitaLaClaveYRepetirloNoCambiaNada) {
  IniDocument d = IniDocument::Desde("[s]\nk=1\nj=2\nK=3\n");
  d.Escribir("s", "k", std::nullopt);
  EXPECT_EQ(d.Bytes(), "[s]\nj=2\n");
  EXPECT_EQ(d.Leer("s", "k", 10), std::nullopt);
  d.Escribir("s", "k", std::nullopt);
  d.Escribir("nada", "k", std::nullopt);
  EXPECT_EQ(d.Bytes(), "[s]\nj=2\n");
}

TEST(EscrituraPrivateProfile, NingunValorAnadeLineasNiSecciones) {
  IniDocument d = IniDocument::Desde("[s]\nk=1\n");
  d.Escribir("s", "k", std::string("a\r\n[RIG]\nPTT=1\0b", 16));
  EXPECT_EQ(d.Bytes(), "[s]\nk=a[RIG]PTT=1b\n");
  EXPECT_EQ(d.Leer("RIG", "PTT", 10), std::nullopt);
}

TEST(EscrituraPrivateProfile, LoQueSeEscribeSeLeeIgual) {
  for (std::string v : {"  blancos  ", "\"entre comillas\"", "'x'", "a=b", "[no seccion]", "\t", "\"", "Köln"}) {
    IniDocument d;
    d.Escribir("s", "k", v);
    IniDocument releido = IniDocument::Desde(d.Bytes());
    EXPECT_EQ(releido.Leer("s", "k", 200), v) << v;
  }
}

TEST(EscrituraPrivateProfile, LineasCp1252SeLeenComoTalesYSoloLoEscritoPasaAUtf8) {
  // One stray Windows-1252 byte: its line reads as Windows-1252, the UTF-8
  // of the other lines stays UTF-8, and untouched lines keep their bytes.
  const std::string antes = "; Jos\xC3\xA9's station\n[s]\nq=M\xFCnchen\nr=Jos\xC3\xA9\nt=caf\xE9\n";
  IniDocument d = IniDocument::Desde(antes);
  EXPECT_EQ(d.Leer("s", "q", 200), "M\xC3\xBCnchen");
  EXPECT_EQ(d.Leer("s", "r", 200), "Jos\xC3\xA9");
  d.Escribir("s", "k", "1");
  d.Escribir("s", "t", "th\xC3\xA9");
  EXPECT_EQ(d.Bytes(), "; Jos\xC3\xA9's station\n[s]\nq=M\xFCnchen\nr=Jos\xC3\xA9\nt=th\xC3\xA9\nk=1\n");
  EXPECT_EQ(IniDocument::Desde(d.Bytes()).Leer("s", "q", 200), "M\xC3\xBCnchen");
  IniDocument b = IniDocument::Desde("\xEF\xBB\xBF[s]\nk=1\n");
  b.Escribir("s", "k", "2");
  EXPECT_EQ(b.Bytes(), "\xEF\xBB\xBF[s]\nk=2\n");
}

}  // namespace
}  // namespace zirko
