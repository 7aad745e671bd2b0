// The spot server's wire format: message texts, reply fields, and the cutting
// of a byte stream into replies.
#include <gtest/gtest.h>

#include "spots/link.h"
#include "spots/server_protocol.h"

namespace zirko {
namespace {

TEST(ServerMessages, TextsByTypeWithoutLineBreaks) {
  LoginServidor l{"EA1ABC", "Luis", "Madrid", "IN80dk", "100", "HF dipole"};
  EXPECT_EQ(MensajeLogin(l), "001##EA1ABC##Luis##Madrid##IN80dk##100##HF dipole##");
  EXPECT_EQ(MensajeDatosIndicativo("G4ABC"), "002##G4ABC");
  EXPECT_EQ(MensajeDatosDecodificado("G4ABC"), "004##G4ABC");
  EXPECT_EQ(MensajeQSO("G4ABC", "Joe", "Leeds", "IO93fs"), "006##G4ABC##Joe##Leeds##IO93fs##");
  EXPECT_EQ(MensajeChat("ZIRKO de EA1ABC: 7038.0#ALL#hi"), "016##ZIRKO de EA1ABC: 7038.0#ALL#hi");
  // A typed line end would end the message and start another.
  l.qth = "Madrid\r\n001##FAKE";
  EXPECT_EQ(MensajeLogin(l).find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(MensajeChat("a\nb\rc"), "016##a b c");
}

TEST(ServerAnswers, FieldsOfEachAnswer) {
  struct Caso {
    const char* m;
    int numero;  // -1: no number
  } versiones[] = {{"1##1.4.8", 148}, {"1##1.4.7", 147}, {"1##0.9.9xyz", 99}, {"1##", 0}, {"1##99.99", 9999}, {"1##99999", -1}};
  for (auto& c : versiones) {
    auto v = LeerVersion(c.m);
    if (c.numero < 0) {
      EXPECT_FALSE(v) << c.m;
    } else {
      ASSERT_TRUE(v) << c.m;
      EXPECT_EQ(v->numero, c.numero) << c.m;
    }
  }

  auto q = LeerDatosQSO("2##Joe##Leeds##IO93fsXX");
  EXPECT_EQ(q.nombre, "Joe");
  EXPECT_EQ(q.qth, "Leeds");
  EXPECT_EQ(q.locator, "IO93fs");
  q = LeerDatosQSO("2##Joe");
  EXPECT_EQ(q.nombre + q.qth + q.locator, "");
  q = LeerDatosQSO("2##Joe##Leeds");
  EXPECT_EQ(q.nombre, "Joe");
  EXPECT_EQ(q.qth + q.locator, "");

  auto d = LeerDatosDecodificado("4##jo60AB##100##Yagi 5 el");
  EXPECT_EQ(d.locator, "JO60ab");
  EXPECT_EQ(d.potencia.value_or("?"), "100");
  EXPECT_EQ(d.antena.value_or("?"), "Yagi 5 el");
  d = LeerDatosDecodificado("4##ZZ99zz##100##Yagi");
  EXPECT_EQ(d.locator, "");
  EXPECT_FALSE(d.potencia);
  EXPECT_FALSE(d.antena);

  EXPECT_EQ(LeerChat("5##ZIRKO de A: 1#ALL#hi"), "ZIRKO de A: 1#ALL#hi");
  EXPECT_EQ(LeerChat("5##ZIRKO de A: 1#ALL#hi5##ZIRKO de B: 2#ALL#yo"), "ZIRKO de A: 1#ALL#hi");
}

std::vector<std::string> Trozos(LectorRespuestas& l, std::initializer_list<std::string_view> lecturas) {
  std::vector<std::string> r;
  for (auto t : lecturas)
    for (auto& m : l.Agregar(t)) r.push_back(m);
  return r;
}

TEST(LectorRespuestas, SplitsJoinsAndWaitsForWhatIsMissing) {
  using V = std::vector<std::string>;
  LectorRespuestas l;
  // Two chat replies in one read: each is a reply; the last one waits for
  // quiet, since its text runs to the end.
  EXPECT_EQ(Trozos(l, {"5##ZIRKO de A: 1#ALL#hi5##ZIRKO de B: 2#ALL#yo"}), V{"5##ZIRKO de A: 1#ALL#hi"});
  EXPECT_EQ(l.Vaciar(), V{"5##ZIRKO de B: 2#ALL#yo"});
  // Replies glued after the one-character ones, and a reply "4" after a chat.
  EXPECT_EQ(Trozos(l, {"35##ZIRKO de A: x", "4##JO60ab##5##dipole"}),
            (V{"3", "5##ZIRKO de A: x", "4##JO60ab##5##dipole"}));
  // One reply over three reads: handled once, when its layout is complete.
  EXPECT_EQ(Trozos(l, {"4##JO6", "0ab##10"}), V{});
  EXPECT_EQ(Trozos(l, {"0##yagi"}), V{"4##JO60ab##100##yagi"});
  EXPECT_EQ(Trozos(l, {"2##Joe##Le", "eds##IO93f", "s1##1.4.8"}), (V{"2##Joe##Leeds##IO93fs", "1##1.4.8"}));
  EXPECT_FALSE(l.Pendiente());
  // A chat text split by TCP comes out whole at the quiet.
  EXPECT_EQ(Trozos(l, {"5##ZIRKO de A: 1#ALL#hel", "lo"}), V{});
  EXPECT_EQ(l.Vaciar(), V{"5##ZIRKO de A: 1#ALL#hello"});
}

TEST(LectorRespuestas, AnEndlessStreamTakesBoundedMemory) {
  LectorRespuestas l;
  const std::string mucho = "5##ZIRKO de A: " + std::string(10 * 1024 * 1024, 'x');
  size_t respuestas = 0;
  for (size_t i = 0; i < mucho.size(); i += 65536) {
    for (auto& m : l.Agregar(std::string_view(mucho).substr(i, 65536))) {
      EXPECT_LE(m.size(), LectorRespuestas::kMaximo);
      ++respuestas;
    }
  }
  EXPECT_GT(respuestas, 1000u);
  // The next reply is read normally.
  auto r = l.Agregar("5##ZIRKO de B: 1#ALL#hi");
  for (auto& m : l.Vaciar()) r.push_back(m);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r.back(), "5##ZIRKO de B: 1#ALL#hi");
}

TEST(DireccionRed, HostAndOptionalPort) {
  struct Caso {
    const char* texto;
    const char* host;
    uint16_t puerto;
  } casos[] = {
      {"", "", 8001},
      {"   ", "", 8001},
      {"spots.example.org", "spots.example.org", 8001},
      {"spots.example.org:9001", "spots.example.org", 9001},
      {" 127.0.0.1:9 ", "127.0.0.1", 9},
      {"host:0", "host", 8001},
      {"host:99999", "host", 8001},
      {"host:abc", "host", 8001},
      {"[::1]:9002", "::1", 9002},
      {"::1", "::1", 8001},
  };
  for (auto& c : casos) {
    DireccionRed d = LeerDireccionRed(c.texto, 8001);
    EXPECT_EQ(d.host, c.host) << c.texto;
    EXPECT_EQ(d.puerto, c.puerto) << c.texto;
  }
}

}  // namespace
}  // namespace zirko
