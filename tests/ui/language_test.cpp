// The language table and its passes, over a map of captions.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/cp1252.h"
#include "ui/language.h"

namespace zirko {
namespace {

// "window.control(index)" with the control's number in its window's enum.
std::string Clave(const DestinoIdioma& d) {
  std::string k = NombreVentana(d.ventana);
  if (!d.EsVentana()) k += "." + std::to_string(d.control);
  if (d.indice != DestinoIdioma::kSinIndice) k += "(" + std::to_string(d.indice) + ")";
  return k;
}

// Captions by target; a target exists when it has an entry.
class DestinosIdiomaFalsos : public DestinosIdioma {
 public:
  void PonerCaption(const DestinoIdioma& d, const std::string& texto) override {
    auto it = captions.find(d);
    if (it != captions.end()) it->second = texto;
  }
  std::optional<std::string> Caption(const DestinoIdioma& d) const override {
    auto it = captions.find(d);
    if (it == captions.end()) return std::nullopt;
    return it->second;
  }
  // Every target of the table and of the common part, with a design text.
  void TodosLosDestinos() {
    for (const FilaIdioma& f : kTablaIdioma) captions[f.destino] = "design " + Clave(f.destino);
    for (const PasoComun& p : kParteComun) captions[p.destino] = "design " + Clave(p.destino);
  }
  std::map<DestinoIdioma, std::string> captions;
};

std::set<std::string> Cajas(const TextosIdioma& t) { return {t.begin(), t.end()}; }

TEST(LanguageTable, EveryCellHoldsUtf8TextAndEveryTargetOneRow) {
  std::set<DestinoIdioma> destinos;
  auto comprobar = [](const std::string& nombre, const TextosIdioma& textos) {
    for (int i = 0; i < kNumeroIdiomas; ++i) {
      const std::string t = textos[static_cast<size_t>(i)] ? textos[static_cast<size_t>(i)] : "";
      EXPECT_FALSE(t.empty()) << nombre << " language " << i + 1;
      EXPECT_TRUE(EsUtf8Valido(t)) << nombre << " language " << i + 1;
    }
  };
  for (const FilaIdioma& f : kTablaIdioma) {
    EXPECT_TRUE(destinos.insert(f.destino).second) << "twice: " << Clave(f.destino);
    comprobar(Clave(f.destino), f.textos);
  }
  EXPECT_EQ(destinos.size(), 95u);
  for (size_t i = 0; i < kTablaMensajes.size(); ++i) {
    const FilaMensaje& f = kTablaMensajes[i];
    comprobar(f.nombre, f.textos);
    EXPECT_EQ(f.mensaje, static_cast<TextoIdioma>(i)) << f.nombre << ": rows in the order of TextoIdioma";
  }
}

// The program's own texts (after the seven message texts the windows build
// theirs from) are written in every language: none is the English one again.
TEST(LanguageTable, TheProgramsOwnTextsAreTranslatedIntoEveryLanguage) {
  for (size_t i = static_cast<size_t>(TextoIdioma::AbrirArchivoSonido) + 1; i < kTablaMensajes.size(); ++i) {
    const FilaMensaje& f = kTablaMensajes[i];
    for (size_t col = 1; col < kNumeroIdiomas; ++col)
      EXPECT_STRNE(f.textos[col], f.textos[0]) << f.nombre << " in " << kNombresIdioma[col];
  }
}

// Every text of a column, with the name of its target.
std::vector<std::pair<std::string, std::string>> Columna(size_t col) {
  std::vector<std::pair<std::string, std::string>> c;
  for (const FilaIdioma& f : kTablaIdioma) c.emplace_back(Clave(f.destino), f.textos[col]);
  for (const FilaMensaje& f : kTablaMensajes) c.emplace_back(f.nombre, f.textos[col]);
  return c;
}

// The words of a text: runs of Latin letters, or of Cyrillic letters; a
// word that mixes the two scripts comes back whole with a '!' in front.
std::vector<std::string> Palabras(const std::string& t) {
  std::vector<std::string> palabras;
  std::string actual;
  int escritura = 0, mezcla = 0;  // 1 Latin, 2 Cyrillic
  auto cerrar = [&] {
    if (!actual.empty()) palabras.push_back(mezcla ? "!" + actual : actual);
    actual.clear();
    escritura = mezcla = 0;
  };
  for (size_t i = 0; i < t.size();) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    const bool latina = std::isalpha(c) || (c >= 0xC3 && c <= 0xC9);  // ASCII, U+00C0..U+027F
    const bool cirilica = c == 0xD0 || c == 0xD1;                        // U+0400..U+047F
    if (latina || cirilica) {
      const int e = latina ? 1 : 2;
      if (escritura && escritura != e) mezcla = 1;
      escritura = e;
      actual += t.substr(i, n);
    } else {
      cerrar();
    }
    i += n;
  }
  cerrar();
  return palabras;
}

// Russian is written in Cyrillic: every text has a Cyrillic word, and a Latin
// word only where Russian keeps one (acronyms, units, names). The port
// message stays English in every language but Spanish.
TEST(LanguageTable, RussianColumnIsCyrillic) {
  const std::set<std::string> latinas = {"Zirko", "LF",  "MF", "HF", "VHF", "UHF", "PTT", "QSO",    "DXCC",
                                         "IP",    "CPU", "RX", "TX", "Ham", "adi", "Radio", "Deluxe",
                                         "rigctld", "flrig", "ModemManager",
                                         // acronyms, settings keys and the fixed captions of the
                                         // buttons and options a text names
                                         "DX", "CW", "RTS", "DTR", "SDR", "CAT", "VOX", "VOACAP",
                                         "Cluster", "Direcciones", "ServidorSpots", "Connect", "Re",
                                         "DXKeeper", "Logger", "DDE", "Windows", "ADI", "Facebook", "PEP", "UTC", "RST", "QSL",
                                         "Scan", "Setup", "Keyer", "Pin", "Via", "VPN", "SSH"};
  for (const auto& [nombre, texto] : Columna(10)) {
    if (nombre == "sTextoPuertoNoExiste") {
      EXPECT_EQ(texto, " does not exist or already used by another program");
      continue;
    }
    bool cirilica = false;
    for (const std::string& p : Palabras(texto)) {
      EXPECT_NE(p[0], '!') << nombre << ": Latin and Cyrillic letters in one word: " << texto;
      if (static_cast<unsigned char>(p[0]) == 0xD0 || static_cast<unsigned char>(p[0]) == 0xD1)
        cirilica = true;
      else
        EXPECT_TRUE(latinas.count(p)) << nombre << ": Latin word \"" << p << "\" in " << texto;
    }
    EXPECT_TRUE(cirilica) << nombre << ": " << texto;
  }
}

// Each language has the letters it needs beyond Windows-1252, and known
// words keep their accents.
TEST(LanguageTable, EachLanguageWritesItsOwnLetters) {
  const std::pair<size_t, std::vector<std::string>> letras[] = {
      {8, {"č", "ě", "ř", "ž"}},        // Czech
      {14, {"č", "ľ", "ť", "ž"}},      // Slovak
      {13, {"ą", "ć", "ę", "ł", "ś", "ź", "ż"}},  // Polish
      {11, {"ő", "ű"}},                // Hungarian
      {12, {"ă", "ș", "ț"}},           // Romanian, with the comma below
  };
  for (const auto& [col, requeridas] : letras) {
    std::string todo;
    for (const auto& [nombre, texto] : Columna(col)) todo += texto + "\n";
    for (const std::string& l : requeridas) EXPECT_NE(todo.find(l), std::string::npos) << kNombresIdioma[col] << " lacks " << l;
    for (const char* cedilla : {"ş", "ţ"}) EXPECT_EQ(todo.find(cedilla), std::string::npos) << kNombresIdioma[col];
  }
  const std::tuple<int, DestinoIdioma, const char*> palabras[] = {
      {9, ControlQSO::lblFrecuencia, "Kmitočet"},
      {9, ControlTarjetaSonido::lblDeviceInput, "Vstupní zařízení"},
      {15, ControlDatosEstacion::chkMillas, "Vzdialenosť v míľach"},
      {14, ControlQSO::fraUltimoContacto, "Ostatnia łączność"},
      {14, ControlAlarma::fraSonidos, "Dźwięki"},
      {12, {ControlPrincipal::mnuHelpA, 1}, "Gyorsbillentyűk"},
      {13, ControlPrincipal::mnuRig, "Stație"},
      {5, VentanaPrograma::frmAbout, "À propos de Zirko"},
      {10, ControlPrincipal::mnuFrequencies, "Frequências"},
      {3, ControlPrincipal::mnuFrequencies, "Freqüències"},
      {7, ControlPrincipal::mnuRig, "Funkgerät"},
      {11, ControlPrincipal::mnuLanguage, "Язык"},
      {11, ControlDatosEstacion::chkMillas, "Расстояние в милях"},
  };
  for (const auto& [idioma, destino, texto] : palabras) EXPECT_STREQ(TextoDeIdioma(destino, idioma), texto);
}

TEST(AplicarIdioma, EachLanguageWritesItsColumnItsMessagesAndTheCommonPart) {
  for (int idioma = 1; idioma <= kNumeroIdiomas; ++idioma) {
    SCOPED_TRACE(kNombresIdioma[static_cast<size_t>(idioma - 1)]);
    DestinosIdiomaFalsos d;
    d.TodosLosDestinos();
    Idioma m;
    m.bIdiomaActual = static_cast<uint8_t>(idioma);
    m.AplicarIdioma(d);
    const size_t col = static_cast<size_t>(idioma - 1);
    std::set<DestinoIdioma> comunes;
    for (const PasoComun& p : kParteComun) comunes.insert(p.destino);
    for (const FilaIdioma& f : kTablaIdioma) {
      if (!comunes.count(f.destino)) {
        EXPECT_EQ(d.captions[f.destino], f.textos[col]) << Clave(f.destino);
      }
    }
    for (const FilaMensaje& f : kTablaMensajes) EXPECT_EQ(m.Mensaje(f.mensaje), f.textos[col]) << f.nombre;

    // The common part: fixed English texts, and copies of what their sources show.
    EXPECT_EQ(d.captions[ControlEQSL::lblUser], "Username");
    EXPECT_EQ(d.captions[ControlPerfiles::lblUsuario], "Username");
    EXPECT_EQ(d.captions[ControlQSO::lblDireccion], "Bearing");
    EXPECT_EQ(d.captions[ControlQSO::lblDistancia], "Distance");
    for (const PasoComun& p : kParteComun) {
      if (!p.texto) {
        EXPECT_EQ(d.captions[p.destino], d.captions[p.origen]) << Clave(p.destino);
      }
    }
    EXPECT_EQ(d.captions[DestinoIdioma(ControlPrincipal::mnuHelpA, 6)], TextoDeIdioma(VentanaPrograma::frmAbout, idioma));
    EXPECT_EQ(d.captions[VentanaPrograma::frmAlarma], TextoDeIdioma(ControlPrincipal::mnuAlarma, idioma));
    EXPECT_EQ(d.captions[DestinoIdioma(ControlPrincipal::mnuVoacapA, 0)], TextoDeIdioma(ControlPrincipal::mnuConfigure, idioma));
    // A port message in every language but Spanish reads the English text.
    EXPECT_EQ("COM3" + m.sTextoPuertoNoExiste, idioma == 2 ? "COM3 no existe o lo está usando otro programa"
                                                          : "COM3 does not exist or already used by another program");
  }
}

TEST(AplicarIdioma, NoLanguageWritesOnlyTheCommonPartWithTheDesignTexts) {
  for (int indice : {0, 16, 255}) {
    DestinosIdiomaFalsos d;
    d.TodosLosDestinos();
    const auto antes = d.captions;
    Idioma m;
    m.bIdiomaActual = static_cast<uint8_t>(indice);
    m.AplicarIdioma(d);
    EXPECT_EQ(d.captions[ControlEQSL::lblUser], "Username");
    EXPECT_EQ(d.captions[VentanaPrograma::frmAlarma], "design " + Clave(ControlPrincipal::mnuAlarma));
    EXPECT_EQ(d.captions[DestinoIdioma(ControlPrincipal::mnuHelpA, 6)], "design " + Clave(VentanaPrograma::frmAbout));
    EXPECT_EQ(d.captions[ControlPrincipal::mnuLanguage], antes.at(ControlPrincipal::mnuLanguage));
    for (const FilaMensaje& f : kTablaMensajes) EXPECT_EQ(m.Mensaje(f.mensaje), "") << f.nombre;
  }
}

TEST(AplicarIdioma, AMissingWindowIsNeitherWrittenNorCopied) {
  DestinosIdiomaFalsos d;
  d.captions = {{ControlPrincipal::mnuAlarma, "Alarm/Sounds"}, {ControlRemoto::lblCOM, "COM"}, {ControlQSO::lblDistancia, "x"}};
  Idioma m;
  m.bIdiomaActual = 2;
  m.AplicarIdioma(d);
  EXPECT_EQ(d.captions.size(), 3u);  // nothing created
  EXPECT_EQ(d.captions[ControlPrincipal::mnuAlarma], "Alarma / Sonidos");
  EXPECT_EQ(d.captions[ControlRemoto::lblCOM], "COM");  // its source lblPuertoServidor is missing
  EXPECT_EQ(d.captions[ControlQSO::lblDistancia], "Distance");
  EXPECT_EQ(m.sTextoVolumen, "Volumen: ");
}

TEST(AplicarIdioma, LanguageMenuNames) {
  EXPECT_STREQ(kNombresIdioma[8], "Česky ");
  EXPECT_STREQ(kNombresIdioma[12], "Română");
  EXPECT_STREQ(kNombresIdioma[14], "Slovenský");
  EXPECT_EQ(Cajas({kNombresIdioma[0], kNombresIdioma[1], kNombresIdioma[2], kNombresIdioma[3], kNombresIdioma[4],
                   kNombresIdioma[5], kNombresIdioma[6], kNombresIdioma[7], kNombresIdioma[8], kNombresIdioma[9],
                   kNombresIdioma[10], kNombresIdioma[11], kNombresIdioma[12], kNombresIdioma[13], kNombresIdioma[14]})
                .size(),
            15u);
}

}  // namespace
}  // namespace zirko
