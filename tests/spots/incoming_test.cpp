// Incoming chat texts: the line reader, the report fields, and the message
// rows and report list that a line ends in.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "radio/dial.h"
#include "spots/incoming.h"
#include "spots/message_rows.h"

namespace zirko {
namespace {

constexpr const char* kPropio = "EA1ABC/P";

TEST(SpotLine, WhichLinesConcernThisStation) {
  struct Caso {
    const char* linea;
    std::optional<MensajeSpot> esperado;
  } casos[] = {
      {"ZIRKO de EA4XYZ: 7038.0#ALL#hello all\r\n", MensajeSpot{"EA4XYZ", "ALL", "7038.0", "hello all", "0931", 3}},
      {"ZIRKO de EA4XYZ: 7038.0#EA1ABC hi there\r\n", MensajeSpot{"EA4XYZ", "", "7038.0", "hi there", "0931", 2}},
      {"ZIRKO de ea4xyz: 7038,0#ea1abc:hi\r\n", MensajeSpot{"ea4xyz", "", "7038,0", "hi", "0931", 2}},
      // Only as many characters as the own base callsign are compared.
      {"ZIRKO de EA4XYZ: 7038.0#EA1ABCD hi\r\n", MensajeSpot{"EA4XYZ", "", "7038.0", " hi", "0931", 2}},
      {"ZIRKO de EA4XYZ: 7038.0#ea1abc##Zk8 1200 km -12 dB in Madrid\r\n",
       MensajeSpot{"EA4XYZ", "EA1ABC", "7038.0", "Zk8 1200 km -12 dB in Madrid", "0931", 3}},
      {"ZIRKO de EA4XYZ: 7038.0#G4ABC##SWL-Zk8  -3 dB in Leeds\r\n",
       MensajeSpot{"EA4XYZ", "G4ABC", "7038.0", "SWL-Zk8  -3 dB in Leeds", "0931", 3}},
      {"QEL de EA4XYZ: 7038.0#EA1ABC hola\r\n", MensajeSpot{"EA4XYZ", "", "7038.0", "hola", "0931", 2}},
      // Not for this station.
      {"ZIRKO de EA4XYZ: 7038.0#G4ABC hi\r\n", std::nullopt},
      {"DX de EA4XYZ: 7038.0#ALL#x\r\n", std::nullopt},
      {"QEL de EA4XYZ: 7038.0#ALL#hola\r\n", std::nullopt},
      {"QEL de EA4XYZ: 7038.0#EA1ABC##Zk8 -1 dB in X\r\n", std::nullopt},
      {"EA4XYZ: 7038.0#ALL#x\r\n", std::nullopt},
      // Malformed or hostile: dropped whole.
      {"ZIRKO de EA4XYZ 7038.0#ALL#x\r\n", std::nullopt},
      {"ZIRKO de EA4#XYZ: 7038.0#ALL#x\r\n", std::nullopt},
      {"ZIRKO de EA4XYZ: 7038.0 ALL x\r\n", std::nullopt},
      {"ZIRKO de EA4XYZ: 7038.0#A", std::nullopt},
      {"ZIRKO de EA4 XYZ: 7038.0#ALL#x\r\n", std::nullopt},
      {"ZIRKO de <a href=x>: 7038.0#ALL#x\r\n", std::nullopt},
      {"ZIRKO de EA4XYZ: 7038.0; rm -rf#ALL#x\r\n", std::nullopt},
      {"ZIRKO de EA4XYZ: 70.38.0#ALL#x\r\n", std::nullopt},
      {"ZIRKO de EA4XYZ: #ALL#x\r\n", std::nullopt},
      {"ZIRKO de EA4XYZ: 7038.0#../../etc##Zk8 -1 dB in X\r\n", std::nullopt},
      {"ZIRKO de EA4XYZ: 7038.0#G4ABC'--##Zk8 -1 dB in X\r\n", std::nullopt},
  };
  for (auto& c : casos) EXPECT_EQ(ProcesarLineaSpot(c.linea, kPropio, false, "0931"), c.esperado) << c.linea;

  const std::string largo = "ZIRKO de EA4XYZ: 7038.0#ALL#" + std::string(kLineaMaxima, 'x') + "\r\n";
  EXPECT_FALSE(ProcesarLineaSpot(largo, kPropio, false, "0931"));
  // Nothing before the operator has entered a callsign with a base.
  EXPECT_FALSE(ProcesarLineaSpot("ZIRKO de EA4XYZ: 7038.0#ALL#x\r\n", "", false, "0931"));
  EXPECT_FALSE(ProcesarLineaSpot("ZIRKO de EA4XYZ: 7038.0#ALL#x\r\n", "/", false, "0931"));
}

TEST(SpotLine, KilometresInMilesWithTheOption) {
  struct Caso {
    const char *texto, *millas;
  } casos[] = {
      {"Zk8 1200 km -12 dB in Madrid", "Zk8 746 mi -12 dB in Madrid"},
      {"Zk8 5 km -1 dB in Km 5 km ", "Zk8 3 mi -1 dB in Km 3 mi "},  // a short distance converts too
      {"Zk8  -1 dB in Madrid", "Zk8  -1 dB in Madrid"},
  };
  for (auto& c : casos) {
    const std::string linea = std::string("ZIRKO de EA4XYZ: 7038.0#G4ABC##") + c.texto + "\r\n";
    EXPECT_EQ(ProcesarLineaSpot(linea, kPropio, true, "0931")->texto, c.millas);
    EXPECT_EQ(ProcesarLineaSpot(linea, kPropio, false, "0931")->texto, c.texto);
  }
}

TEST(SpotLine, TheReportsFields) {
  struct Caso {
    const char* texto;
    std::optional<CamposReporte> esperado;
  } casos[] = {
      {"Zk8 1200 km -12 dB in Madrid with 100w + Yagi",
       CamposReporte{"-12 dB", "Zk8", "1200", "Madrid with 100w + Yagi", " km "}},
      // The blank before a short number is not part of the report.
      {"Zk8  +3 dB in Madrid", CamposReporte{"+3 dB", "Zk8", "", "Madrid", ""}},
      {"SWL-Zk05 746 mi -1 dB in Leeds", CamposReporte{"-1 dB", "Zk05", "746", "Leeds", " mi "}},
      {"-1 dB in Leeds Zk8 x", std::nullopt},
      {"Zk8 1200 km -12 dB", std::nullopt},
      {"AB 12 km -3 dB in X", std::nullopt},
      {"Zk8", std::nullopt},
  };
  for (auto& c : casos) EXPECT_EQ(LeerCamposReporte(c.texto), c.esperado) << c.texto;
}

// The three rows as plain state, and the station around them.
class FilasFalsas : public VistaFilasMensajes {
 public:
  bool FilaVisible(int f) const override { return visibles.count(f) > 0; }
  std::string FrecuenciaFila(int f) const override { return FilaVisible(f) ? contenido.at(f).frecuencia : ""; }
  void LlenarFila(int f, const ContenidoFila& c) override {
    contenido[f] = c;
    visibles.insert(f);
    llenadas.push_back(f);
  }
  std::string Texto(int f) const {
    std::string t;
    for (auto& tr : contenido.at(f).tramos) t += tr.texto;
    return t;
  }
  std::map<int, ContenidoFila> contenido;
  std::set<int> visibles;
  std::vector<int> llenadas;
};

struct Anotado {
  std::string indicativo, frecuencia;
  int64_t hora = 0;
  std::string informe;
  bool operator==(const Anotado&) const = default;
};

class SpotMessages : public ::testing::Test {
 protected:
  SpotMessages() : m(filas, Vecinos()) {}
  MensajesSpots::Vecinos Vecinos() {
    MensajesSpots::Vecinos v;
    v.indicativo_propio = [this] { return propio; };
    v.dial_hz = [this] { return static_cast<int32_t>(LeerDial(dial).hz); };
    v.todos_los_spots = [this] { return todos; };
    v.pais = [](const std::string& c) { return c.starts_with("EA") ? "Spain" : c.starts_with("G") ? "England" : ""; };
    v.pais_en_log = [](const std::string& p) { return p != "England"; };
    v.trabajado = [this](const std::string& c, double) { return trabajados.count(c) > 0; };
    v.color_banda = [](double mhz) { return static_cast<int32_t>(mhz * 10); };
    v.ahora = [] { return int64_t{1804316940}; };
    v.insertar_reporte = [this](const std::string& l, int32_t c) { panel.push_back({l, c}); };
    v.corregir_falso_spot = [this](const std::string& d, const std::string& f) { falsos.push_back(d + "@" + f); };
    v.anotar_reporte = [this](const std::string& i, const std::string& f, int64_t h, const std::string& r) {
      anotados.push_back({i, f, h, r});
    };
    v.alarma_activa = [this] { return alarma_activa; };
    v.alarma = [this] { ++alarmas; };
    return v;
  }
  // A line through the reader into the rows.
  void Llega(const std::string& linea) {
    if (auto msj = ProcesarLineaSpot(linea + "\r\n", propio, false, "0931")) m.MostrarMensaje(*msj);
  }
  static std::string A(const std::string& khz, const std::string& texto = "hola") {
    return "ZIRKO de EA4XYZ: " + khz + "#ALL#" + texto;
  }

  FilasFalsas filas;
  std::string propio = kPropio, dial = "7038.0";
  bool todos = false, alarma_activa = false;
  std::set<std::string> trabajados;
  std::vector<std::pair<std::string, int32_t>> panel;
  std::vector<std::string> falsos;
  std::vector<Anotado> anotados;
  int alarmas = 0;
  MensajesSpots m;
};

TEST_F(SpotMessages, ALineInARowAndAListEntryOut) {
  struct Caso {
    const char* linea;
    int fila;  // 0: nothing shown
    const char* texto_fila;
    const char* linea_lista;  // "" none
    int32_t color;
  } casos[] = {
      {"ZIRKO de EA4XYZ: 7038.0#EA1ABC hi", 1, " EA4XYZ: hi", "", 0},
      {"ZIRKO de EA4XYZ: 7038.0#EA1ABC hi\x01there", 1, " EA4XYZ: hi", "", 0},
      {"ZIRKO de EA4XYZ: 7038.0#ALL#cq all", 2, " ALL de EA4XYZ (Spain): cq all", "", 0},
      {"ZIRKO de EA4XYZ: 7038.0#EA1ABC/P##Zk8 1200 km -12 dB in Madrid", 2,
       " EA1ABC/P de EA4XYZ (Spain): Zk8 1200 km -12 dB in Madrid",
       "09:31   7038 EA1ABC/P de EA4XYZ Zk8 1200 km -12 dB in Madrid\r\n", kRojo},
      {"ZIRKO de G4ABC: 7038.0#EA5AA##Zk2  +3 dB in Leeds", 2, " EA5AA de G4ABC (England): Zk2  +3 dB in Leeds",
       "09:31   7038 EA5AA de G4ABC Zk2 +3 dB in Leeds\r\n", kNegro},
      {"ZIRKO de EA4XYZ: 136.0#EA5AA##Zk8 9 km -1 dB in X", 2, " EA5AA de EA4XYZ (Spain): Zk8 9 km -1 dB in X", "", 0},
      {"ZIRKO de EA4XYZ: 7038.0#EA5AA##Zk8 9 furlongs -1 dB in X", 2,
       " EA5AA de EA4XYZ (Spain): Zk8 9 furlongs -1 dB in X", "09:31   7038 EA5AA de EA4XYZ Zk8 9 -1 dB in X\r\n", 0},
      // This station's own lines, echoed: shown in a row, never listed.
      {"ZIRKO de EA1ABC/P: 7038.0#EA5AA##Zk8 9 km -1 dB in X", 2, " EA5AA de EA1ABC/P (Spain): Zk8 9 km -1 dB in X", "",
       0},
      {"ZIRKO de EA1ABC: 7038.0#EA1ABC hi", 0, "", "", 0},
      {"ZIRKO de EA4XYZ: 7038.0#G4ABC hi", 0, "", "", 0},
      {"ZIRKO de EA4XYZ: 7038.0#EA5AA##no report here", 2, " EA5AA de EA4XYZ (Spain): no report here", "", 0},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.linea);
    filas = FilasFalsas();
    panel.clear();
    Llega(c.linea);
    if (c.fila == 0) {
      EXPECT_TRUE(filas.llenadas.empty());
    } else {
      ASSERT_EQ(filas.llenadas, std::vector<int>{c.fila});
      EXPECT_EQ(filas.Texto(c.fila), c.texto_fila);
      EXPECT_EQ(filas.contenido[c.fila].hora, "09:31");
    }
    if (*c.linea_lista) {
      ASSERT_EQ(panel.size(), 1u);
      EXPECT_EQ(panel[0].first, c.linea_lista);
      EXPECT_EQ(panel[0].second, c.color);
    } else {
      EXPECT_TRUE(panel.empty()) << panel[0].first;
    }
  }
  // Only the report about this station went on, with its sender's report.
  EXPECT_EQ(anotados, (std::vector<Anotado>{{"EA4XYZ", "7038", 1804316940, "-12 dB"}}));
}

TEST_F(SpotMessages, RowsTwoAndThreeKeepOneFrequencyEach) {
  for (const char* f : {"7038.0", "7039.0", "7040.0", "7041.0"}) Llega(A(f));
  EXPECT_EQ(filas.llenadas, (std::vector<int>{2, 3, 2, 3}));

  // A message on row 3's frequency replaces row 3 even with row 2 hidden;
  // the next new frequency takes row 2.
  filas.visibles.erase(2);
  filas.llenadas.clear();
  Llega(A("7041.0"));
  Llega(A("7042.0"));
  EXPECT_EQ(filas.llenadas, (std::vector<int>{3, 2}));

  // Row 3 chosen last; a message to this station on row 2's frequency goes
  // to row 1 but counts row 2 as chosen, so the next new one replaces row 3.
  Llega(A("7041.0"));
  filas.llenadas.clear();
  Llega("ZIRKO de EA4XYZ: 7042.0#EA1ABC hi");
  EXPECT_EQ(m.bFilaCluster, 2);
  Llega(A("7050.0"));
  EXPECT_EQ(filas.llenadas, (std::vector<int>{1, 3}));
  EXPECT_EQ(filas.contenido[3].frecuencia, "7050");
}

TEST_F(SpotMessages, ColoursBoldAndBackground) {
  // Row 1: the sender in bold once worked on the band; the alarm only when
  // switched on.
  trabajados = {"EA4XYZ"};
  Llega("ZIRKO de EA4XYZ: 14065.0#EA1ABC hi");
  EXPECT_EQ(filas.contenido[1].tramos, (std::vector<TramoTexto>{{" ", 0, false}, {"EA4XYZ", 0, true}, {": hi", 0, false}}));
  EXPECT_EQ(filas.contenido[1].color_frecuencia, 140);
  EXPECT_EQ(filas.contenido[1].indicativo, "EA4XYZ");
  EXPECT_EQ(alarmas, 0);
  alarma_activa = true;
  Llega("ZIRKO de EA4XYZ: 14065.0#EA1ABC hi");
  EXPECT_EQ(alarmas, 1);

  // A listener's report: "de SWL-", the prefix out of the message, light
  // orange; a country never logged in red; this station's target in bold.
  trabajados.clear();
  Llega("ZIRKO de G4ABC: 7038.0#EA1ABC##SWL-Zk8  -3 dB in Leeds");
  const ContenidoFila& c = filas.contenido[2];
  EXPECT_EQ(c.tramos, (std::vector<TramoTexto>{{" ", 0, false},
                                               {"EA1ABC", 0, true},
                                               {" de SWL-G4ABC (", 0, false},
                                               {"England", kRojo, false},
                                               {"): Zk8  -3 dB in Leeds", 0, false}}));
  EXPECT_EQ(c.fondo, kFondoOyente);
  EXPECT_EQ(c.otro, "EA1ABC");
  Llega(A("7038.0"));
  EXPECT_EQ(filas.contenido[2].fondo, kFondoMensaje);
  EXPECT_EQ(alarmas, 1);  // rows 2 and 3 sound nothing
}

TEST_F(SpotMessages, ListOnlyOfTheDialUnlessAllSpots) {
  const std::string reporte = "ZIRKO de EA4XYZ: 14065.0#EA5AA##Zk8 99 km -1 dB in X";
  Llega(reporte);
  EXPECT_TRUE(panel.empty());
  todos = true;
  Llega(reporte);
  ASSERT_EQ(panel.size(), 1u);
  EXPECT_EQ(panel[0].first, "09:31 14065 EA5AA de EA4XYZ Zk8 99 km -1 dB in X\r\n");
  // Narrow frequencies are padded to the column; long lines cut to 83.
  panel.clear();
  Llega("ZIRKO de EA4XYZ: 136.0#EA5AA##Zk8 99 km -1 dB in X");
  Llega("ZIRKO de EA4XYZ: 8.0#EA5AA##Zk8 99 km -1 dB in " + std::string(100, 'y'));
  ASSERT_EQ(panel.size(), 2u);
  EXPECT_EQ(panel[0].first, "09:31    136 EA5AA de EA4XYZ Zk8 99 km -1 dB in X\r\n");
  EXPECT_EQ(panel[1].first.size(), kLargoLineaReporte + 2);
  EXPECT_TRUE(panel[1].first.starts_with("09:31 8 EA5AA"));
}

TEST_F(SpotMessages, AReportAboutThisStationOnlyFromAValidCallsign) {
  propio = "EA1ABC";
  // A sender that cannot be decoded is listed but never makes a contact.
  Llega("ZIRKO de ABCDEFGHIJ: 7038.0#EA1ABC##Zk8 9 km -1 dB in X");
  EXPECT_EQ(panel.size(), 1u);
  EXPECT_TRUE(anotados.empty());
  // The "+CAT" marker of another station's report goes to the false-spot
  // check with the shown frequency; this station's own does not.
  Llega("ZIRKO de EA4XYZ: 7040.0#EA1ABC##Zk8 9 km -1 dB in X v1.0+CAT");
  Llega("ZIRKO de EA1ABC: 7041.0#EA5AA##Zk8 9 km -1 dB in X v1.0+CAT");
  EXPECT_EQ(falsos, std::vector<std::string>{"EA1ABC@7040"});
  EXPECT_TRUE(anotados.empty());
}

TEST(RowText, SafeCuts) {
  EXPECT_EQ(TextoLimpio("abc\r\nZIRKO de"), "abc");
  EXPECT_EQ(TextoLimpio("\tx"), "");
  EXPECT_EQ(PrimerosCaracteres("añb", 2), "añ");
  EXPECT_EQ(PrimerosCaracteres("ab", 5), "ab");
}

}  // namespace
}  // namespace zirko
