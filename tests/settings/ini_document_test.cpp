/*
 * Checks how IniDocument reads and changes INI text held in memory, without touching the disk. For
 * reading, a table of cases goes through one parameterized test: each row parses its own bytes
 * with Desde and asks Leer for a single key. The writing tests change a document with Escribir,
 * then compare Bytes in full, so that damage to an untouched line also fails, or parse the result
 * again to prove the value survives.
 */
#include "settings/ini_document.h"

#include <gtest/gtest.h>

namespace zirko {
namespace {

struct CasoLectura {
  const char* nombre;
  std::string archivo;
  const char* seccion;
  const char* clave;
  // Counts like a C buffer, with one place kept for the terminator: 5 gives 0123 out of
  // 0123456789, and 1 leaves room for nothing. It counts characters, not UTF-8 bytes, so 3 gives
  // two ñ, which take four bytes.
  size_t buffer;
  std::optional<std::string> esperado;
};

class PrivateProfileReading : public ::testing::TestWithParam<CasoLectura> {};

TEST_P(PrivateProfileReading, GivesTheValueOfTheKey) {
  const auto& c = GetParam();
  EXPECT_EQ(IniDocument::Desde(c.archivo).Leer(c.seccion, c.clave, c.buffer), c.esperado);
}

const std::string kLf = "[Operador]\nCallsign=EA1ABC\nName=Juan\n[RIG]\nPTT=2\n";
const std::string kCrLf = "[Operador]\r\nCallsign=EA1ABC\r\nName=Juan\r\n[RIG]\r\nPTT=2\r\n";
const std::string kCr = "[Operador]\rCallsign=EA1ABC\rName=Juan\r[RIG]\rPTT=2\r";

// Where names repeat, the first match decides: j stands in a second [S], so it has no value
// although the line exists. Quotes go only as a matching pair, so "x' keeps both marks. GoogleTest
// needs the names built from nombre to be unique and limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrivateProfileReading,
    ::testing::Values(
        CasoLectura{"lf", kLf, "Operador", "Name", 50, "Juan"},
        CasoLectura{"crlf", kCrLf, "Operador", "Name", 50, "Juan"},
        CasoLectura{"cr_only", kCr, "Operador", "Name", 50, "Juan"},
        CasoLectura{"cr_only_other_section", kCr, "RIG", "PTT", 10, "2"},
        CasoLectura{"mixed_case", kLf, "oPERADOR", "CALLSIGN", 50, "EA1ABC"},
        CasoLectura{"double_quotes", "[s]\nk = \"  a b \" \n", "s", "k", 50, "  a b "},
        CasoLectura{"single_quotes", "[s]\nk='x'\n", "s", "k", 50, "x"},
        CasoLectura{"unpaired_quote", "[s]\nk=\"x'\n", "s", "k", 50, "\"x'"},
        CasoLectura{"one_quote", "[s]\nk=\"\n", "s", "k", 50, "\""},
        CasoLectura{"blanks_trimmed", "[s]\n  k \t=\t valor con blancos  \n", "s", "k", 50,
                    "valor con blancos"},
        CasoLectura{"buffer_cut", "[s]\nk=0123456789\n", "s", "k", 5, "0123"},
        CasoLectura{"cut_inside_characters", "[s]\nk=\xC3\xB1\xC3\xB1\xC3\xB1\n", "s", "k", 3,
                    "\xC3\xB1\xC3\xB1"},
        CasoLectura{"buffer_of_one", "[s]\nk=abc\n", "s", "k", 1, std::nullopt},
        CasoLectura{"cut_at_nul", std::string("[s]\nk=ab\0cd\n", 12), "s", "k", 50, "ab"},
        CasoLectura{"nul_first", std::string("[s]\nk=\0cd\n", 10), "s", "k", 50, std::nullopt},
        CasoLectura{"empty_value", "[s]\nk=\n", "s", "k", 50, std::nullopt},
        CasoLectura{"empty_quotes", "[s]\nk=\"\"\n", "s", "k", 50, std::nullopt},
        CasoLectura{"empty_file", "", "s", "k", 50, std::nullopt},
        CasoLectura{"no_section", kLf, "Pantalla", "Color", 50, std::nullopt},
        CasoLectura{"no_key", kLf, "Operador", "QTH", 50, std::nullopt},
        CasoLectura{"key_of_another_section", kLf, "RIG", "Name", 50, std::nullopt},
        CasoLectura{"section_with_blanks", "[ section1 ]\nk=v\n", "section1", "k", 50, "v"},
        CasoLectura{"unclosed_section", "[s\nk=v\n", "s", "k", 50, "v"},
        CasoLectura{"line_without_equals", "[s]\nk\nk=v\n", "s", "k", 50, "v"},
        CasoLectura{"first_section_wins", "[s]\nk=1\n[S]\nk=2\nj=3\n", "s", "j", 50, std::nullopt},
        CasoLectura{"first_key_wins", "[s]\nK=1\nk=2\n", "s", "k", 50, "1"},
        CasoLectura{"equals_in_the_value", "[s]\nk=a=b\n", "s", "k", 50, "a=b"},
        CasoLectura{"key_before_any_section", "k=0\n[s]\nk=1\n", "s", "k", 50, "1"},
        CasoLectura{"bom", "\xEF\xBB\xBF[s]\nk=v\n", "s", "k", 50, "v"},
        CasoLectura{"cp1252", "[s]\nk=K\xF6ln\n", "s", "k", 50, "K\xC3\xB6ln"},
        CasoLectura{"no_line_end", "[s]\nk=v", "s", "k", 50, "v"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The matched line is rebuilt: its indentation and the blanks around the equals sign go, but the
// key keeps the capitals found in the file and the line keeps its CRLF.
TEST(PrivateProfileWriting, ReplacesInPlaceAndKeepsTheRestByteForByte) {
  const std::string antes =
      "; hecho a mano\r\n[Operador]\r\n  CALLSIGN = ea1abc \r\nName=Juan\r\n\r\n[otra]\r\nraro sin igual\r\n";
  IniDocument d = IniDocument::Desde(antes);
  d.Escribir("operador", "Callsign", "EA1XYZ");
  EXPECT_EQ(d.Bytes(),
            "; hecho a mano\r\n[Operador]\r\nCALLSIGN=EA1XYZ\r\nName=Juan\r\n\r\n[otra]\r\nraro sin igual\r\n");
}

// z lands after the last key of [a] but before the blank line that sets off [b]. y=2 has no line
// end, so one must be added first, or [c] would be glued to its value.
TEST(PrivateProfileWriting, NewKeyAtTheEndOfItsSectionAndNewSectionAtTheEnd) {
  IniDocument d = IniDocument::Desde("[a]\nx=1\n\n[b]\ny=2");
  d.Escribir("A", "z", "3");
  d.Escribir("c", "w", "4");
  EXPECT_EQ(d.Bytes(), "[a]\nx=1\nz=3\n\n[b]\ny=2\n[c]\nw=4\n");
  IniDocument vacio;
  vacio.Escribir("s", "k", "v");
  EXPECT_EQ(vacio.Bytes(), "[s]\nk=v\n");
}

// k and K are the same key, so both lines have to go. Removing just the first would let K=3 show
// through on the next read.
TEST(PrivateProfileWriting, DeletingRemovesTheKeyAndDoingItAgainChangesNothing) {
  IniDocument d = IniDocument::Desde("[s]\nk=1\nj=2\nK=3\n");
  d.Escribir("s", "k", std::nullopt);
  EXPECT_EQ(d.Bytes(), "[s]\nj=2\n");
  EXPECT_EQ(d.Leer("s", "k", 10), std::nullopt);
  d.Escribir("s", "k", std::nullopt);
  d.Escribir("nada", "k", std::nullopt);
  EXPECT_EQ(d.Bytes(), "[s]\nj=2\n");
}

TEST(PrivateProfileWriting, NoValueAddsNeitherLinesNorSections) {
  IniDocument d = IniDocument::Desde("[s]\nk=1\n");
  // The length of 16 carries the text past its NUL. CR, LF and NUL are dropped and the rest
  // joined, so [RIG] stays inside the value.
  d.Escribir("s", "k", std::string("a\r\n[RIG]\nPTT=1\0b", 16));
  EXPECT_EQ(d.Bytes(), "[s]\nk=a[RIG]PTT=1b\n");
  EXPECT_EQ(d.Leer("RIG", "PTT", 10), std::nullopt);
}

TEST(PrivateProfileWriting, WhatIsWrittenReadsBackTheSame) {
  // Leer trims blanks and strips paired quotes, so values that begin and end with them come back
  // whole only if Escribir protects them in the file.
  for (std::string v : {"  blancos  ", "\"entre comillas\"", "'x'", "a=b", "[no seccion]", "\t", "\"", "Köln"}) {
    IniDocument d;
    d.Escribir("s", "k", v);
    IniDocument releido = IniDocument::Desde(d.Bytes());
    EXPECT_EQ(releido.Leer("s", "k", 200), v) << v;
  }
}

TEST(PrivateProfileWriting, Cp1252LinesReadAsSuchAndOnlyWhatIsWrittenBecomesUtf8) {
  // One stray Windows-1252 byte: its line reads as Windows-1252, the UTF-8
  // of the other lines stays UTF-8, and untouched lines keep their bytes.
  const std::string antes = "; Jos\xC3\xA9's station\n[s]\nq=M\xFCnchen\nr=Jos\xC3\xA9\nt=caf\xE9\n";
  IniDocument d = IniDocument::Desde(antes);
  EXPECT_EQ(d.Leer("s", "q", 200), "M\xC3\xBCnchen");
  EXPECT_EQ(d.Leer("s", "r", 200), "Jos\xC3\xA9");
  d.Escribir("s", "k", "1");
  // The new value turns E9 into C3 A9 while q keeps its FC byte. The output then holds two
  // encodings, which is why decoding has to go line by line.
  d.Escribir("s", "t", "th\xC3\xA9");
  EXPECT_EQ(d.Bytes(), "; Jos\xC3\xA9's station\n[s]\nq=M\xFCnchen\nr=Jos\xC3\xA9\nt=th\xC3\xA9\nk=1\n");
  EXPECT_EQ(IniDocument::Desde(d.Bytes()).Leer("s", "q", 200), "M\xC3\xBCnchen");
  IniDocument b = IniDocument::Desde("\xEF\xBB\xBF[s]\nk=1\n");
  b.Escribir("s", "k", "2");
  EXPECT_EQ(b.Bytes(), "\xEF\xBB\xBF[s]\nk=2\n");
}

}  // namespace
}  // namespace zirko
