// The language table and its passes, over a map of captions.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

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
class DestinosMapa : public DestinosIdioma {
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

TEST(LanguageTable, EveryCellHoldsWindows1252TextAndEveryTargetOneRow) {
  std::set<DestinoIdioma> destinos;
  auto comprobar = [](const std::string& nombre, const TextosIdioma& textos) {
    for (int i = 0; i < kNumeroIdiomas; ++i) {
      const std::string t = textos[static_cast<size_t>(i)] ? textos[static_cast<size_t>(i)] : "";
      EXPECT_FALSE(t.empty()) << nombre << " language " << i + 1;
      EXPECT_TRUE(EsUtf8Valido(t)) << nombre << " language " << i + 1;
      // Every character has a Windows-1252 byte: the round trip keeps the text.
      EXPECT_EQ(Cp1252AUtf8(Utf8ACp1252(t)), t) << nombre << " language " << i + 1 << ": " << t;
    }
  };
  for (const FilaIdioma& f : kTablaIdioma) {
    EXPECT_TRUE(destinos.insert(f.destino).second) << "twice: " << Clave(f.destino);
    comprobar(Clave(f.destino), f.textos);
  }
  for (const FilaMensaje& f : kTablaMensajes) comprobar(f.nombre, f.textos);
  EXPECT_EQ(destinos.size() + kTablaMensajes.size(), 85u);
}

TEST(LanguageTable, RussianColumnIsCyrillicLookingLatinOrEnglish) {
  constexpr size_t kRuso = 10, kIngles = 0;
  int inglesas = 0;
  auto comprobar = [&](const std::string& nombre, const TextosIdioma& t) {
    std::string ruso = t[kRuso];
    if (ruso == t[kIngles]) {
      ++inglesas;
      return;
    }
    if (auto p = ruso.find("Zirko"); p != std::string::npos) ruso.erase(p, 5);  // the program's name
    for (size_t i = 0; i < ruso.size(); ++i) {
      const char c = ruso[i];
      const bool vale = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == 'x' || std::string(" /:.()").find(c) != std::string::npos ||
                        (c == 'h' && i > 0 && (ruso[i - 1] == 'S' || ruso[i - 1] == 'Z'));
      EXPECT_TRUE(vale) << nombre << ": '" << ruso << "'";
    }
  };
  for (const FilaIdioma& f : kTablaIdioma) comprobar(Clave(f.destino), f.textos);
  for (const FilaMensaje& f : kTablaMensajes) comprobar(f.nombre, f.textos);
  EXPECT_EQ(inglesas, 33);
  EXPECT_EQ(std::string(TextoDeIdioma(ControlPrincipal::mnuLanguage, 11)), "Language");
}

TEST(AplicarIdioma, EachLanguageWritesItsColumnItsMessagesAndTheCommonPart) {
  for (int idioma = 1; idioma <= kNumeroIdiomas; ++idioma) {
    SCOPED_TRACE(kNombresIdioma[static_cast<size_t>(idioma - 1)]);
    DestinosMapa d;
    d.TodosLosDestinos();
    Idioma m;
    m.bIdiomaActual = static_cast<uint8_t>(idioma);
    m.AplicarIdioma(d);
    const size_t col = static_cast<size_t>(idioma - 1);
    std::set<DestinoIdioma> comunes;
    for (const PasoComun& p : kParteComun) comunes.insert(p.destino);
    for (const FilaIdioma& f : kTablaIdioma)
      if (!comunes.count(f.destino)) EXPECT_EQ(d.captions[f.destino], f.textos[col]) << Clave(f.destino);
    for (const FilaMensaje& f : kTablaMensajes) EXPECT_EQ(m.Mensaje(f.mensaje), f.textos[col]) << f.nombre;

    // The common part: fixed English texts, and copies of what their sources show.
    EXPECT_EQ(d.captions[ControlEQSL::lblUser], "Username");
    EXPECT_EQ(d.captions[ControlPerfiles::lblUsuario], "Username");
    EXPECT_EQ(d.captions[ControlQSO::lblDireccion], "Bearing");
    EXPECT_EQ(d.captions[ControlQSO::lblDistancia], "Distance");
    for (const PasoComun& p : kParteComun)
      if (!p.texto) EXPECT_EQ(d.captions[p.destino], d.captions[p.origen]) << Clave(p.destino);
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
    DestinosMapa d;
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
  DestinosMapa d;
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
  EXPECT_STREQ(kNombresIdioma[8], "Cesky ");
  EXPECT_STREQ(kNombresIdioma[14], "Slovenský");
  EXPECT_EQ(Cajas({kNombresIdioma[0], kNombresIdioma[1], kNombresIdioma[2], kNombresIdioma[3], kNombresIdioma[4],
                   kNombresIdioma[5], kNombresIdioma[6], kNombresIdioma[7], kNombresIdioma[8], kNombresIdioma[9],
                   kNombresIdioma[10], kNombresIdioma[11], kNombresIdioma[12], kNombresIdioma[13], kNombresIdioma[14]})
                .size(),
            15u);
}

}  // namespace
}  // namespace zirko
