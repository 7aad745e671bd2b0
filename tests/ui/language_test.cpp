// The language table and its passes, over a map of captions.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/cp1252.h"
#include "ui/language.h"

namespace zirko {
namespace {

std::string Clave(const DestinoIdioma& d) { return std::string(d.ventana) + "." + std::string(d.control); }

// Captions by "window.control"; a target exists when it has an entry.
class DestinosMapa : public DestinosIdioma {
 public:
  void PonerCaption(const DestinoIdioma& d, const std::string& texto) override {
    auto it = captions.find(Clave(d));
    if (it != captions.end()) it->second = texto;
  }
  std::optional<std::string> Caption(const DestinoIdioma& d) const override {
    auto it = captions.find(Clave(d));
    if (it == captions.end()) return std::nullopt;
    return it->second;
  }
  // Every target of the table and of the common part, with a design text.
  void TodosLosDestinos() {
    for (const FilaIdioma& f : kTablaIdioma) captions[Clave(f.destino)] = "design " + Clave(f.destino);
    for (const PasoComun& p : kParteComun) captions[Clave(p.destino)] = "design " + Clave(p.destino);
  }
  std::map<std::string, std::string> captions;
};

std::set<std::string> Cajas(const TextosIdioma& t) { return {t.begin(), t.end()}; }

TEST(TablaIdioma, EveryCellHoldsWindows1252TextAndEveryTargetOneRow) {
  std::set<std::string> destinos;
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
    EXPECT_TRUE(destinos.insert(Clave(f.destino)).second) << "twice: " << Clave(f.destino);
    comprobar(Clave(f.destino), f.textos);
  }
  for (const FilaMensaje& f : kTablaMensajes) comprobar(f.nombre, f.textos);
  EXPECT_EQ(destinos.size() + kTablaMensajes.size(), 85u);
}

TEST(TablaIdioma, RussianColumnIsCyrillicLookingLatinOrEnglish) {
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
  EXPECT_EQ(std::string(TextoDeIdioma({"frmPrincipal", "mnuLanguage"}, 11)), "Language");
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
    std::set<std::string> comunes;
    for (const PasoComun& p : kParteComun) comunes.insert(Clave(p.destino));
    for (const FilaIdioma& f : kTablaIdioma)
      if (!comunes.count(Clave(f.destino))) EXPECT_EQ(d.captions[Clave(f.destino)], f.textos[col]) << Clave(f.destino);
    for (const FilaMensaje& f : kTablaMensajes) EXPECT_EQ(m.Mensaje(f.mensaje), f.textos[col]) << f.nombre;

    // The common part: fixed English texts, and copies of what their sources show.
    EXPECT_EQ(d.captions["frmEQSL.lblUser"], "Username");
    EXPECT_EQ(d.captions["frmPerfiles.lblUsuario"], "Username");
    EXPECT_EQ(d.captions["frmQSO.lblDireccion"], "Bearing");
    EXPECT_EQ(d.captions["frmQSO.lblDistancia"], "Distance");
    for (const PasoComun& p : kParteComun)
      if (!p.texto) EXPECT_EQ(d.captions[Clave(p.destino)], d.captions[Clave(p.origen)]) << Clave(p.destino);
    EXPECT_EQ(d.captions["frmPrincipal.mnuHelpA(6)"], TextoDeIdioma({"frmAbout", ""}, idioma));
    EXPECT_EQ(d.captions["frmAlarma."], TextoDeIdioma({"frmPrincipal", "mnuAlarma"}, idioma));
    EXPECT_EQ(d.captions["frmPrincipal.mnuVoacapA(0)"], TextoDeIdioma({"frmPrincipal", "mnuConfigure"}, idioma));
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
    EXPECT_EQ(d.captions["frmEQSL.lblUser"], "Username");
    EXPECT_EQ(d.captions["frmAlarma."], "design frmPrincipal.mnuAlarma");
    EXPECT_EQ(d.captions["frmPrincipal.mnuHelpA(6)"], "design frmAbout.");
    EXPECT_EQ(d.captions["frmPrincipal.mnuLanguage"], antes.at("frmPrincipal.mnuLanguage"));
    for (const FilaMensaje& f : kTablaMensajes) EXPECT_EQ(m.Mensaje(f.mensaje), "") << f.nombre;
  }
}

TEST(AplicarIdioma, AMissingWindowIsNeitherWrittenNorCopied) {
  DestinosMapa d;
  d.captions = {{"frmPrincipal.mnuAlarma", "Alarm/Sounds"}, {"frmRemoto.lblCOM", "COM"}, {"frmQSO.lblDistancia", "x"}};
  Idioma m;
  m.bIdiomaActual = 2;
  m.AplicarIdioma(d);
  EXPECT_EQ(d.captions.size(), 3u);  // nothing created
  EXPECT_EQ(d.captions["frmPrincipal.mnuAlarma"], "Alarma / Sonidos");
  EXPECT_EQ(d.captions["frmRemoto.lblCOM"], "COM");  // its source lblPuertoServidor is missing
  EXPECT_EQ(d.captions["frmQSO.lblDistancia"], "Distance");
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
