// Word picking in the spot panes and the cluster rows' clicks.
#include <gtest/gtest.h>

#include "station/spot_panes.h"

namespace zirko {
namespace {

std::u16string U(const char* s) {
  std::u16string r;
  for (; *s; ++s) r.push_back(static_cast<char16_t>(static_cast<unsigned char>(*s)));
  return r;
}

TEST(PalabraDelPanel, RulesABAndCTable) {
  const char* recibido = "21:04   7038 DL1ABC Zk2 -21 dB\n20:59   7038 G4XYZ, Zk2 -3 dB";
  struct Caso {
    ReglaPalabra regla;
    const char* texto;
    int caret;
    const char* palabra;
    Objetivo objetivo;
    const char* valor;
  } const casos[] = {
      // rule A: a callsign goes to the other station
      {ReglaPalabra::A, recibido, 15, "DL1ABC", Objetivo::Destino, "DL1ABC"},
      {ReglaPalabra::A, recibido, 13, "DL1ABC", Objetivo::Destino, "DL1ABC"},
      // the caret right before a blank picks the word after it
      {ReglaPalabra::A, recibido, 12, "DL1ABC", Objetivo::Destino, "DL1ABC"},
      // a comma ends the word
      {ReglaPalabra::A, recibido, 47, "G4XYZ", Objetivo::Destino, "G4XYZ"},
      // a plain name goes to the QSO form's name
      {ReglaPalabra::A, "Name Pedro, QTH Madrid", 7, "Pedro", Objetivo::NombreQSO, "Pedro"},
      // a time or a number changes nothing
      {ReglaPalabra::A, recibido, 2, "21:04", Objetivo::Ninguno, ""},
      {ReglaPalabra::A, recibido, 9, "7038", Objetivo::Ninguno, ""},
      // the first word of a line does not run into the line before it
      {ReglaPalabra::A, recibido, 33, "20:59", Objetivo::Ninguno, ""},
      {ReglaPalabra::A, recibido, 28, "dB", Objetivo::NombreQSO, "dB"},
      // rule B: only a word followed by ": " is taken, without a test
      {ReglaPalabra::B, "EA4ABC: tnx 73", 2, "EA4ABC", Objetivo::Destino, "EA4ABC"},
      {ReglaPalabra::B, "spot EA4ABC:tnx", 7, "EA4ABC", Objetivo::Ninguno, ""},
      {ReglaPalabra::B, "spot EA4ABC", 7, "EA4ABC", Objetivo::Ninguno, ""},
      // rule C: "SWL-" is dropped, no test
      {ReglaPalabra::C, "heard by SWL-ONL1234 at 2104", 12, "SWL-ONL1234", Objetivo::Destino, "ONL1234"},
      {ReglaPalabra::C, "EA4ABC de DL1ABC.", 12, "DL1ABC", Objetivo::Destino, "DL1ABC"},
  };
  for (const auto& c : casos) {
    const std::u16string texto = U(c.texto);
    Eleccion e = BuscarPalabra(texto, c.caret, c.regla);
    EXPECT_EQ(e.palabra, U(c.palabra)) << c.texto << " @" << c.caret;
    EXPECT_EQ(texto.substr(e.inicio, e.fin - e.inicio), e.palabra);
    AccionPalabra a = AccionDePalabra(texto, e, c.regla);
    EXPECT_EQ(a.objetivo, c.objetivo) << c.palabra;
    EXPECT_EQ(a.texto, c.valor) << c.palabra;
  }
}

TEST(PalabraDelPanel, EndsOfTheText) {
  // After a trailing blank the word is empty; an empty word is a "name".
  Eleccion e = BuscarPalabra(U("DL1ABC "), 7, ReglaPalabra::A);
  EXPECT_TRUE(e.palabra.empty());
  EXPECT_EQ(AccionDePalabra(U("DL1ABC "), e, ReglaPalabra::A).objetivo, Objetivo::NombreQSO);
  EXPECT_EQ(BuscarPalabra(U("DL1ABC"), 6, ReglaPalabra::A).palabra, U("DL1ABC"));
  EXPECT_TRUE(BuscarPalabra(U(""), 0, ReglaPalabra::A).palabra.empty());
}

TEST(FilasCluster, AddresseeAndFrequencyClick) {
  EXPECT_EQ(DestinatarioFila(1, "EA1AAA", "DL1ABC", "EA1AAA"), "EA1AAA");
  EXPECT_EQ(DestinatarioFila(2, "EA1AAA", "DL1ABC", "EA1AAA"), "DL1ABC");
  EXPECT_EQ(DestinatarioFila(3, "G4XYZ", "DL1ABC", "EA1AAA"), "G4XYZ");

  EXPECT_FALSE(SintoniaFila("7039.6", 7038000, true));
  EXPECT_FALSE(SintoniaFila("7038", 7038000, false));
  auto s = SintoniaFila("14066", 7038000, false);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->hz, 14066000);
  EXPECT_EQ(s->dial, "14066.0");
  s = SintoniaFila("7039.6005", 7038000, false);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->hz, 7039600);  // 7039600.5 Hz, halves to even
  EXPECT_EQ(s->dial, "7039.6005");
}

TEST(FilasCluster, CallsignsArePercentEncodedForURLs) {
  EXPECT_EQ(CodificarURL("EA8/DL1ABC/P"), "EA8%2FDL1ABC%2FP");
  EXPECT_EQ(CodificarURL("A&B=C D?#"), "A%26B%3DC%20D%3F%23");
  EXPECT_EQ(CodificarURL("DL1ABC"), "DL1ABC");
}

}  // namespace
}  // namespace zirko
