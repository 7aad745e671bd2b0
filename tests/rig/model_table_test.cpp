// The rig model table: numbering by family, names and brands, baud rates,
// the line variants, the port settings of a candidate, and byte checks of
// each family's rows.
#include "rig/model_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "rig/capabilities.h"
#include "rig/port_settings.h"

namespace zirko {
namespace {

// The table comes back as a const reference, so a test can read rows but can't change what a later
// test sees.
const TablaEmisoras& T() { return Emisoras(); }

// Blanks around the digits give no bytes, and a lone digit makes a byte of its own: "7" becomes
// 0x07. A pair is read up to its first character that is not a hexadecimal digit, so "1G" gives
// 0x01, while "G1" still gives one byte, 0x00, instead of losing its place.
TEST(HexACadena, ReadsPairsOfHexDigits) {
  struct Caso {
    const char* hex;
    Bytes esperado;
  };
  const Caso casos[] = {
      {"", {}},
      {"   ", {}},
      {"7", {0x07}},
      {"0A1B", {0x0A, 0x1B}},
      {"ff", {0xFF}},
      {" 7A ", {0x7A}},
      {"1G", {0x01}},  // the pair's leading hexadecimal digits
      {"G1", {0x00}},
      {"0000", {0x00, 0x00}},
  };
  // The input is printed between quotes so that a failing blank or empty case can be told apart in
  // the output.
  for (const Caso& c : casos) EXPECT_EQ(HexACadena(c.hex), c.esperado) << '"' << c.hex << '"';
}

// The families do not hold one run of numbers each. Later models sit past 91 in mixed order, so
// code must ask the row for its Protocolo and not compare number ranges.
TEST(TablaEmisoras, ModelNumbersBelongToTheirFamilies) {
  std::map<int, FamiliaProtocolo> familia;
  for (int n = 1; n <= 44; ++n) familia[n] = FamiliaProtocolo::CIV;
  for (int n : {92, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116})
    familia[n] = FamiliaProtocolo::CIV;
  for (int n = 45; n <= 58; ++n) familia[n] = FamiliaProtocolo::Yaesu;
  for (int n : {99, 100, 102, 103, 122}) familia[n] = FamiliaProtocolo::Yaesu;
  for (int n = 59; n <= 91; ++n) familia[n] = FamiliaProtocolo::Texto;
  for (int n : {101, 117, 118, 119, 120, 123}) familia[n] = FamiliaProtocolo::Texto;
  for (int n = 93; n <= 98; ++n) familia[n] = FamiliaProtocolo::TenTec;
  familia[121] = FamiliaProtocolo::TenTec;
  // Assigning a number twice would overwrite silently, so the size is the check on the lists
  // above: 58 CI-V, 19 binary Yaesu, 39 text and 7 TenTec numbers make 123, which leaves neither a
  // gap nor an overlap.
  ASSERT_EQ(familia.size(), 123u);
  for (const auto& [n, p] : familia) EXPECT_EQ(T()[n].Protocolo, p) << "model " << n;
}

TEST(TablaEmisoras, BlankRecordOutsideTheModels) {
  // The index operator must accept numbers just outside 1 to 123 as well as distant and negative
  // ones, and answer with an empty record. Zero belongs to these, so it can stand for "no model".
  for (int n : {0, -1, 124, 255}) {
    EXPECT_TRUE(T()[n].Vacio()) << n;
    EXPECT_TRUE(T()[n].Nombre.empty()) << n;
  }
}

TEST(TablaEmisoras, EveryModelIsListedOnceUnderItsBrandWithOneToSixBaudRates) {
  // These counts follow the order of the brand lists, and add up to 123, the number of models. A
  // model added to a brand changes both its count here and the total at the end of the test.
  const int por_marca[kNumeroMarcas] = {57, 30, 25, 2, 7, 1, 1};
  std::set<std::string> listados;
  for (int b = 0; b < kNumeroMarcas; ++b) {
    EXPECT_EQ(T().ModelosDeMarca(b), por_marca[b]) << T().Marca(b);
    for (int m = 0; m < T().ModelosDeMarca(b); ++m) {
      // The set is shared by all brands, so a name listed under two of them fails just like one
      // repeated within a brand.
      EXPECT_TRUE(listados.insert(std::string(T().Modelo(b, m))).second) << T().Modelo(b, m);
      EXPECT_TRUE(T().BuscarModelo(b, m).has_value()) << T().Modelo(b, m);
    }
  }
  // The second pass goes the other way, from the rows to the lists. Both directions are needed:
  // the first finds a listed name without a row, this one finds a row that no list offers.
  std::set<std::string> nombres;
  for (int n = 1; n <= kNumeroModelos; ++n) {
    const RegistroEmisora& r = T()[n];
    EXPECT_TRUE(nombres.insert(r.Nombre).second) << "model " << n << " repeats " << r.Nombre;
    EXPECT_TRUE(listados.count(r.Nombre)) << r.Nombre;
    ASSERT_GE(r.NumeroVelocidades, 1) << r.Nombre;
    ASSERT_LE(r.NumeroVelocidades, 6) << r.Nombre;
    for (int i = 0; i < 6; ++i) {
      // Speeds fill the array from the front without gaps. With NumeroVelocidades at 4, places 0
      // to 3 must hold text and places 4 and 5 must be empty.
      EXPECT_EQ(r.Velocidad[i].empty(), i >= r.NumeroVelocidades) << r.Nombre << " baud " << i;
    }
  }
  EXPECT_EQ(nombres.size(), 123u);
}

TEST(TablaEmisoras, LooksUpModelsByBrandAndName) {
  struct Caso {
    const char* marca;
    const char* nombre;
    int modelo;
    FamiliaProtocolo familia;
  };
  // Brand and family are separate: the Yaesu brand has the FT-450 in the text family and the
  // FT-817 in the binary one, so neither can be derived from the other.
  const Caso casos[] = {
      {"Microtelecom", "Perseus", 92, FamiliaProtocolo::CIV},  {"Yaesu", "FT-450", 59, FamiliaProtocolo::Texto},
      {"Yaesu", "FT-817", 48, FamiliaProtocolo::Yaesu},        {"Icom", "IC-7600", 32, FamiliaProtocolo::CIV},
      {"Icom", "IC-9100", 116, FamiliaProtocolo::CIV},         {"TenTec", "Pegasus", 121, FamiliaProtocolo::TenTec},
      {"FlexRadio", "PowerSDR", 89, FamiliaProtocolo::Texto},  {"Elecraft", "K3", 91, FamiliaProtocolo::Texto},
      {"Kenwood", "TS-570DG", 123, FamiliaProtocolo::Texto},   {"Yaesu", "FT-1000D", 122, FamiliaProtocolo::Yaesu},
  };
  for (const Caso& c : casos) {
    auto n = T().BuscarModelo(c.marca, c.nombre);
    // This has to stop the test on a failed lookup, because the lines below dereference the
    // optional.
    ASSERT_TRUE(n.has_value()) << c.nombre;
    EXPECT_EQ(*n, c.modelo) << c.nombre;
    EXPECT_EQ(T()[*n].Protocolo, c.familia) << c.nombre;
    // The way back is checked too: the number found must lead to the brand the search began with.
    EXPECT_EQ(T().Marca(*T().MarcaDeModelo(*n)), c.marca);
  }
  // The Microtelecom list's only place is the Perseus.
  EXPECT_EQ(T().BuscarModelo(6, 0), 92);
  EXPECT_FALSE(T().BuscarModelo(6, 1).has_value());
  EXPECT_FALSE(T().BuscarModelo(7, 0).has_value());
  EXPECT_FALSE(T().BuscarModelo(-1, 0).has_value());
  // The FT-817 exists, but not under Icom. Brand and name have to match together, or the lookup
  // gives no model.
  EXPECT_FALSE(T().BuscarModelo("Icom", "FT-817").has_value());
  EXPECT_FALSE(T().BuscarModelo("Acme", "IC-7600").has_value());
}

TEST(TablaEmisoras, LineVariantsAndPortSettingsOfACandidate) {
  EXPECT_EQ(T().NumeroVariantes(FamiliaProtocolo::CIV), 2);
  EXPECT_EQ(T().NumeroVariantes(FamiliaProtocolo::Yaesu), 3);
  EXPECT_EQ(T().NumeroVariantes(FamiliaProtocolo::Texto), 4);
  EXPECT_EQ(T().NumeroVariantes(FamiliaProtocolo::TenTec), 1);
  for (FamiliaProtocolo p : kFamiliasProtocolo) {
    // Variants count from 1. The loop runs to 5, past the largest count of 4, so asking for a
    // variant a family lacks must also give a record without handshake.
    for (int v = 1; v <= 5; ++v) {
      const bool esperado = (p == FamiliaProtocolo::Texto && v == 4) || (p == FamiliaProtocolo::TenTec && v == 1);
      EXPECT_EQ(T().Variante(p, v).Handshake, esperado) << static_cast<int>(p) << "/" << v;
    }
  }
  EXPECT_TRUE(T().Variante(FamiliaProtocolo::CIV, 2).DTR && T().Variante(FamiliaProtocolo::CIV, 2).RTS);
  EXPECT_FALSE(T().Variante(FamiliaProtocolo::CIV, 3).DTR);  // beyond the family's count

  struct Caso {
    int modelo;
    const char* baudios;
    int variante;
    int32_t velocidad;
    int bits_parada;
    bool dtr, rts, handshake;
  };
  // The variant alone does not settle the port. Models 95 and 96 share family and variant 1, whose
  // handshake is on, yet 96 must come out without it. Likewise model 59 gets 2 stop bits at 4800
  // and 1 at 38400, so the speed counts as well.
  const Caso casos[] = {
      {32, "19200", 1, 19200, 1, true, false, false},   // CI-V
      {48, "38400", 3, 38400, 2, true, true, false},    // binary Yaesu: always 2 stop bits
      {59, "4800", 4, 4800, 2, true, false, true},      // text at 4800: 2 stop bits
      {59, "38400", 1, 38400, 1, false, false, false},  // text at another rate: 1
      {95, "57600", 1, 57600, 1, false, false, true},   // TenTec takes the handshake...
      {96, "1200", 1, 1200, 1, false, false, false},    // ...but never the Argonaut
  };
  for (const Caso& c : casos) {
    const RegistroEmisora& r = T()[c.modelo];
    AjustesPuerto a = AjustesPuertoCAT(T(), r, *CrearFamilia(r.Protocolo), c.baudios, c.variante);
    EXPECT_EQ(a.baudios, c.velocidad) << c.modelo;
    EXPECT_EQ(a.bits_parada, c.bits_parada) << c.modelo;
    EXPECT_EQ(a.dtr, c.dtr) << c.modelo;
    EXPECT_EQ(a.rts, c.rts) << c.modelo;
    EXPECT_EQ(a.handshake, c.handshake) << c.modelo;
  }
}

TEST(TablaEmisoras, CivRows) {
  const RegistroEmisora& ic7600 = T()[32];
  // The address is kept as two characters of hexadecimal text, whereas the commands of the same
  // row are raw bytes.
  EXPECT_EQ(ic7600.DireccionCIV, "7A");
  EXPECT_EQ(ic7600.CodigoModoDatosCIV, "06");
  EXPECT_FALSE(ic7600.ComandoSintonizadorOn.empty());
  EXPECT_FALSE(ic7600.ComandoBloqueoOn.empty());
  EXPECT_EQ(ic7600.Nota, "Note: Audio by the Rear Connector");
  EXPECT_EQ(T()[1].Velocidad[0], "4800");  // IC-703 tries 4800 first
  EXPECT_EQ(T()[4].NumeroVelocidades, 1);  // IC-706MkIIG: 19200 only
  EXPECT_EQ(T()[4].Velocidad[0], "19200");
  // Antenna slots count from 0, so antenna 3 is in slot 2. The command holds a zero byte, which
  // makes its length part of the comparison.
  EXPECT_EQ(T()[33].ComandoAntena[2], (Bytes{0x02, 0x00}));  // IC-7700 antenna 3
  EXPECT_EQ(T()[12].ComandoAntena[1], (Bytes{0x01}));        // IC-736 antenna 2
  EXPECT_TRUE(T()[29].CodigoModoDatosCIV.empty());           // IC-7000: tuner and lock, no data code
  EXPECT_FALSE(T()[29].ComandoSintonizadorOn.empty());
  EXPECT_EQ(T()[116].Nota, "Note: Select Data modulation Input in Menu #59");

  // Totals over the whole family catch a value that slipped into a wrong row, which the spot
  // checks above would miss.
  int ptt2 = 0, dos_antenas = 0, cuatro_antenas = 0, cuatro_bytes = 0, sin_squelch = 0;
  for (int n = 1; n <= kNumeroModelos; ++n) {
    const RegistroEmisora& r = T()[n];
    if (r.Protocolo != FamiliaProtocolo::CIV) continue;
    EXPECT_EQ(r.DireccionCIV.size(), 2u) << r.Nombre;
    ptt2 += r.CapacidadPTT == 2;
    // Slot 1 filled and slot 2 empty means exactly two antennas. A row with three falls in neither
    // this count nor the next.
    dos_antenas += !r.ComandoAntena[1].empty() && r.ComandoAntena[2].empty();
    cuatro_antenas += !r.ComandoAntena[3].empty();
    cuatro_bytes += r.BytesFrecuenciaCIV == 4;
    sin_squelch += r.SinAvisoSquelch;
  }
  EXPECT_EQ(ptt2, 1);
  EXPECT_EQ(dos_antenas, 15);
  EXPECT_EQ(cuatro_antenas, 2);
  EXPECT_EQ(cuatro_bytes, 2);
  // Together with the total of 2, these two lines prove that no other CI-V row uses four bytes.
  EXPECT_EQ(T()[11].BytesFrecuenciaCIV, 4);
  EXPECT_EQ(T()[114].BytesFrecuenciaCIV, 4);
  EXPECT_EQ(sin_squelch, 1);
  // The receivers neither key nor show power in percent.
  for (int n : {35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 92, 115}) {
    EXPECT_EQ(T()[n].CapacidadPTT, 0) << n;
    EXPECT_EQ(T()[n].PotenciaEnPorcentaje, 0) << n;
  }
}

TEST(TablaEmisoras, BinaryYaesuRows) {
  const RegistroEmisora& ft817 = T()[48];
  EXPECT_EQ(ft817.PeticionIdentificacion, BytesHex("BB BB BB BB 03"));
  EXPECT_EQ(ft817.PosicionEco, 4);
  EXPECT_EQ(ft817.ByteEco, "BB");
  // The parentheses matter: they ask for five copies of zero, while braces would make the two
  // bytes 05 00.
  EXPECT_EQ(ft817.ComandoBloqueoOn, Bytes(5, 0x00));  // five NUL bytes, kept as they are
  EXPECT_EQ(ft817.ComandoPTTOn, BytesHex("00 00 00 00 08"));
  EXPECT_EQ(ft817.PeticionMedidor, BytesHex("00 00 00 00 F7"));
  EXPECT_EQ(ft817.FormatoMedidor, 7);
  EXPECT_EQ(T()[57].ComandoBloqueoOn, BytesHex("00 00 00 00 04"));  // FT-1000MP
  EXPECT_EQ(T()[56].ComandoBloqueoOn, BytesHex("00 00 00 01 04"));  // FT-1000
  EXPECT_EQ(T()[46].OpcodeFrecuenciaTX, Bytes{0x8A});               // FT-600 only
  // Both factors are exact in binary (5/4 and 5/8), so plain equality works on these floats.
  EXPECT_EQ(T()[45].FactorFrecuencia, 1.25f);
  EXPECT_EQ(T()[57].FactorFrecuencia, 0.625f);
  EXPECT_EQ(T()[102].LongitudRespuestaIdentificacion, 345);
  EXPECT_EQ(T()[103].LongitudRespuestaEstado, 75);
  EXPECT_EQ(T()[55].PosicionIdentificacion, 5);
  EXPECT_EQ(T()[55].Identificacion, "90");
  const RegistroEmisora& ft857 = T()[51];
  EXPECT_EQ(ft857.PeticionPotencia[3], BytesHex("00 AC 00 00 BB"));
  // Each array has four entries, as many as the groups GrupoPotencia can tell apart, and the
  // limits differ between them.
  EXPECT_EQ(ft857.PotenciaMaxima, (std::array<int, 4>{100, 100, 50, 20}));
  EXPECT_EQ(ft857.PotenciaMinima, (std::array<int, 4>{5, 5, 5, 2}));
  EXPECT_EQ(ft857.PeticionMemoria1, BytesHex("00 A8 00 00 BB"));
  for (int n : {47, 50, 100}) {
    EXPECT_EQ(T()[n].ComandoInicio, Bytes(5, 0x00)) << n;
    EXPECT_EQ(T()[n].ComandoSalida, BytesHex("00 00 00 00 80")) << n;
  }
  // An empty command is an expected value in these rows, so code that sends one has to test for it
  // first.
  for (int n : {46, 50, 100}) EXPECT_TRUE(T()[n].ComandoSplitOff.empty()) << n;
  EXPECT_TRUE(T()[103].ComandoPTTOn.empty());
  EXPECT_EQ(T()[54].ComandoSintonizar, BytesHex("00 00 00 00 82"));
  EXPECT_TRUE(T()[48].ComandoSintonizadorOn.empty());
  EXPECT_TRUE(T()[100].SinAvisoSquelch);
  for (int n : {47, 56, 100, 102}) EXPECT_TRUE(T()[n].PeticionEstado.empty()) << n;
}

TEST(TablaEmisoras, TextRows) {
  EXPECT_EQ(T()[91].ComandoAjuste[1], BytesDeTexto("IS 1500;"));  // K3, with its blank
  EXPECT_EQ(T()[91].Velocidad, (std::array<std::string, 6>{"4800", "9600", "19200", "38400", "", ""}));
  EXPECT_EQ(T()[87].ComandoSatelitesOff, BytesDeTexto("SA0000000;"));
  EXPECT_EQ(T()[87].PotenciaMaxima, (std::array<int, 4>{100, 100, 100, 50}));
  EXPECT_EQ(T()[72].PotenciaMaxima, (std::array<int, 4>{200, 100, 100, 100}));
  // This expected reply is just "FA", with no closing semicolon, while model 59 below has a
  // complete "ID0241;".
  EXPECT_EQ(T()[84].RespuestaIdentificacion, BytesDeTexto("FA"));
  EXPECT_EQ(T()[59].RespuestaIdentificacion, BytesDeTexto("ID0241;"));
  EXPECT_EQ(T()[59].DigitosFrecuencia, 8);
  EXPECT_TRUE(T()[59].ComandoVFOTransmision.empty());
  EXPECT_TRUE(T()[63].ComandoBloqueoOn.empty());
  EXPECT_TRUE(T()[88].ComandoPTTOn.empty() && T()[88].ComandoPTTOff.empty());
  EXPECT_EQ(T()[66].ComandoModoDatos, BytesDeTexto("MD0C;"));
  EXPECT_EQ(T()[63].ComandoMenu[4], BytesDeTexto("EX1703;"));
  // Menu slots can have holes: slot 4 is filled while slot 2 is empty. A loop must test each slot
  // and not stop at the first empty one, unlike with the baud rates.
  EXPECT_TRUE(T()[63].ComandoMenu[2].empty());
  EXPECT_EQ(T()[87].ComandoAjuste[1], BytesDeTexto("NT0;"));
  EXPECT_TRUE(T()[87].ComandoAjuste[0].empty());
  EXPECT_EQ(T()[101].ComandoAntena[1], BytesDeTexto("AN299;"));
  EXPECT_EQ(T()[91].ComandoSintonizar, BytesDeTexto("SWT19;"));
  EXPECT_EQ(T()[74].UmbralSWRTexto, 15);
  EXPECT_EQ(T()[72].UmbralSWRTexto, 6);
  int satelites = 0, porcentaje = 0, formato1 = 0;
  for (int n = 1; n <= kNumeroModelos; ++n) {
    if (T()[n].Protocolo != FamiliaProtocolo::Texto) continue;
    satelites += !T()[n].ComandoSatelitesOff.empty();
    porcentaje += T()[n].PotenciaEnPorcentaje == 1;
    formato1 += T()[n].FormatoPotencia == 1;
  }
  // Model 87 was checked above to have this command, so a total of 1 makes it the only text rig
  // that does.
  EXPECT_EQ(satelites, 1);
  EXPECT_EQ(porcentaje, 1);
  EXPECT_EQ(formato1, 8);
}

TEST(TablaEmisoras, TenTecRows) {
  // The carriage return that ends a TenTec command is part of the stored bytes, so it is added to
  // each expected text.
  const Bytes cr{0x0D};
  // Commands with binary values are spelled byte by byte, since a text literal read as a C string
  // would end at the 0x00.
  EXPECT_EQ(T()[98].ComandoPTTOn, (Bytes{'*', 'T', 0x04, 0x00, 0x0D}));
  EXPECT_EQ(T()[121].ComandoAjuste[7], (Bytes{'O', '1', 0x07, 0x0D}));
  EXPECT_EQ(T()[121].ComandoInicio, BytesDeTexto("P1") + cr);
  EXPECT_EQ(T()[93].PeticionEstado, BytesDeTexto("?AF") + cr);
  EXPECT_EQ(T()[94].ComandoAjuste[8], BytesDeTexto("*RMX0") + cr);
  EXPECT_EQ(T()[94].ComandoAntena[1], BytesDeTexto("*KANMN") + cr);
  EXPECT_EQ(T()[96].ComandoNBOff, (Bytes{'*', 'K', 0x00, 0x0D}));
  // The gain entry is only a beginning, without value or carriage return. CapacidadesDe hands out
  // the same "*U" for this model as letra_ganancia_af.
  EXPECT_EQ(T()[95].ComandoGananciaAF, BytesDeTexto("*U"));
  EXPECT_EQ(T()[95].CapacidadPTT, 1);
  EXPECT_EQ(T()[121].CodificacionFrecuencia, 2);
  EXPECT_TRUE(T()[121].PeticionEstado.empty());
  for (int n : {93, 94, 95, 96, 97, 98, 121}) {
    EXPECT_EQ(T()[n].PeticionIdentificacion, BytesDeTexto("?V") + cr) << n;
    EXPECT_EQ(T()[n].FrecuenciaMaxima, 30'000'000) << n;
    EXPECT_EQ(T()[n].NumeroVelocidades, 1) << n;
    EXPECT_EQ(T()[n].Identificacion.size(), 4u) << n;
  }
}

// Each limit belongs to the group above it: 30,999,999 is still group 1 and 31,000,000 is already
// group 2. The pairs on both sides of a limit would expose a comparison that is off by one.
TEST(GrupoPotencia, BandGroupsByRigFrequency) {
  EXPECT_EQ(GrupoPotencia(30'999'999), 1);
  EXPECT_EQ(GrupoPotencia(31'000'000), 2);
  EXPECT_EQ(GrupoPotencia(59'999'999), 2);
  EXPECT_EQ(GrupoPotencia(60'000'000), 3);
  EXPECT_EQ(GrupoPotencia(399'999'999), 3);
  EXPECT_EQ(GrupoPotencia(400'000'000), 4);
}

TEST(CapacidadesDe, TheFacadesRecordComesFromTheRow) {
  struct Caso {
    int modelo;
    FamiliaProtocolo familia;
    bool antenas, porcentaje;
    const char* letra;
    bool mitad;
  };
  // Models 95 and 98 share the "*U" but differ in ganancia_af_mitad, so the halving can't be
  // inferred from the letter or the family.
  const Caso casos[] = {
      {32, FamiliaProtocolo::CIV, false, true, "", false},     // IC-7600
      {33, FamiliaProtocolo::CIV, true, true, "", false},      // IC-7700
      {48, FamiliaProtocolo::Yaesu, false, false, "", false},  // FT-817
      {89, FamiliaProtocolo::Texto, false, true, "", false},   // PowerSDR
      {87, FamiliaProtocolo::Texto, true, false, "", false},   // TS-2000
      {95, FamiliaProtocolo::TenTec, false, false, "*U", false},
      {98, FamiliaProtocolo::TenTec, false, false, "*U", true},
      {121, FamiliaProtocolo::TenTec, false, false, "V", false},
  };
  for (const Caso& c : casos) {
    CapacidadesRig cap = CapacidadesDe(T()[c.modelo], c.modelo);
    EXPECT_EQ(cap.modelo, c.modelo);
    EXPECT_EQ(cap.familia, c.familia) << c.modelo;
    EXPECT_EQ(cap.antenas, c.antenas) << c.modelo;
    EXPECT_EQ(cap.potencia_en_porcentaje, c.porcentaje) << c.modelo;
    EXPECT_EQ(cap.letra_ganancia_af, c.letra) << c.modelo;
    EXPECT_EQ(cap.ganancia_af_mitad, c.mitad) << c.modelo;
    // The flag stays false for every row tried, even PowerSDR.
    EXPECT_FALSE(cap.sdr_de_transmision);
  }
  EXPECT_EQ(CapacidadesDe(T()[0], 0).familia, FamiliaProtocolo::Ninguna);
  EXPECT_EQ(CapacidadesDe(T()[0], 0).modelo, 0);
  // A number outside the table must not be echoed back: 200 gives modelo 0, so a caller can
  // recognise "no rig" by the zero.
  EXPECT_EQ(CapacidadesDe(T()[200], 200).modelo, 0);
}

}  // namespace
}  // namespace zirko
