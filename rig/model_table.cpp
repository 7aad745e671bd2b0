/*
 * Holds the brand and model names offered for selection, and finds the numbered record that
 * belongs to a name. The two sides are joined by text alone: a place in the name lists leads to a
 * name, which is then compared with Nombre in the records, so both spellings must agree exactly.
 * Emisoras builds the records on first use through the family builders and afterwards hands out
 * read-only access.
 */
#include "rig/model_table.h"

#include "rig/drivers/civ/civ_models.h"
#include "rig/drivers/tentec/tentec_models.h"
#include "rig/drivers/text/text_models.h"
#include "rig/drivers/yaesu/yaesu_models.h"

namespace zirko {

namespace {

// The position here is the brand index, and the rows of kModelos follow the same order, so a
// change to one needs the same change in the other.
const char* const kMarcas[kNumeroMarcas] = {"Icom",   "Yaesu",     "Kenwood",     "Elecraft",
                                            "TenTec", "FlexRadio", "Microtelecom"};

// ModelosEmisoras, in the order the setup window lists them.
const std::array<std::array<const char*, kLugaresPorMarca>, kNumeroMarcas> kModelos = {{
    {"IC-78",    "IC-271",   "IC-275",    "IC-375",      "IC-471",     "IC-475",   "IC-575",
     "IC-703",   "IC-706",   "IC-706MkII", "IC-706MkIIG", "IC-707",    "IC-718",   "IC-725",
     "IC-726",   "IC-728",   "IC-729",    "IC-731",      "IC-735",     "IC-736",   "IC-737",
     "IC-738",   "IC-746",   "IC-746Pro", "IC-751",      "IC-756",     "IC-756Pro", "IC-756ProII",
     "IC-756ProIII", "IC-761", "IC-765",  "IC-775",      "IC-781",     "IC-820",   "IC-821",
     "IC-910",   "IC-970",   "IC-1271",   "IC-1275",     "IC-7000",    "IC-7200",  "IC-7400",
     "IC-7600",  "IC-7700",  "IC-7800",   "IC-9100",     "IC-R10",     "IC-R20",   "IC-R71",
     "IC-R72",   "IC-R75",   "IC-R7000",  "IC-R7100",    "IC-R8500",   "IC-R9000", "IC-R9500",
     "IC-RX7"},
    {"FT-100",   "FT-450",   "FT-450D",   "FT-600",      "FT-736",     "FT-747",   "FT-757GXII",
     "FT-817",   "FT-840",   "FT-847",    "FT-857",      "FT-890",     "FT-897",   "FT-900",
     "FT-920",   "FT-950",   "FT-990",    "FT-1000",     "FT-1000D",   "FT-1000MP", "FT-1000MkV",
     "FT-2000",  "FT-2000D", "FT-5000",   "FT-5000D",    "FT-5000MP",  "FT-9000D", "FT-9000CST",
     "FT-9000MP", "VR-5000"},
    {"TS-50",    "TS-60",    "TS-140",    "TS-440",      "TS-450",     "TS-480HX", "TS-480SAT",
     "TS-570S",  "TS-570D",  "TS-570DG",  "TS-590",      "TS-680",     "TS-690",   "TS-711",
     "TS-770",   "TS-780",   "TS-790",    "TS-811",      "TS-850",     "TS-870",   "TS-930",
     "TS-940",   "TS-950",   "TS-2000",   "R-5000"},
    {"K2", "K3"},
    {"Argonaut", "Eagle", "Jupiter", "Pegasus", "Omni-VII", "Orion", "RX-350"},
    {"PowerSDR"},
    {"Perseus"},
}};

// Serial-line variants per family (CI-V, binary Yaesu, text, TenTec).
constexpr int kVariantes[5] = {0, 2, 3, 4, 1};
// The row is the family's numeric value and the column is the variant less one; the fields are
// DTR, RTS and handshake. kVariantes must give the number of filled entries in each row.
constexpr VarianteLineas kTablaVariantes[5][5] = {
    {},
    {{true, false, false}, {true, true, false}},
    {{false, false, false}, {true, false, false}, {true, true, false}},
    {{false, false, false}, {true, false, false}, {true, true, false}, {true, false, true}},
    {{false, false, true}},
};

// Has static storage because operator[] returns a reference to it.
const RegistroEmisora kBlanco{};

}  // namespace

const RegistroEmisora& TablaEmisoras::operator[](int modelo) const {
  if (modelo < 1 || modelo > kNumeroModelos) return kBlanco;
  return registros_[modelo];
}

// at() throws std::out_of_range for an index beyond the array instead of writing outside it.
RegistroEmisora& TablaEmisoras::Fila(int modelo) { return registros_.at(modelo); }

std::string_view TablaEmisoras::Marca(int marca) const {
  if (marca < 0 || marca >= kNumeroMarcas) return {};
  return kMarcas[marca];
}

std::string_view TablaEmisoras::Modelo(int marca, int lugar) const {
  if (marca < 0 || marca >= kNumeroMarcas || lugar < 0 || lugar >= kLugaresPorMarca) return {};
  const char* nombre = kModelos[marca][lugar];
  // Places left unfilled in kModelos are null pointers, which must not be turned into a
  // string_view directly.
  return nombre ? nombre : std::string_view{};
}

// Stops at the first empty place, so a brand's names must be listed without gaps. Elecraft gives
// 2; Icom fills all 57 places and the range check in Modelo ends the loop.
int TablaEmisoras::ModelosDeMarca(int marca) const {
  int n = 0;
  while (!Modelo(marca, n).empty()) ++n;
  return n;
}

std::optional<int> TablaEmisoras::BuscarModelo(int marca, int lugar) const {
  std::string_view nombre = Modelo(marca, lugar);
  // An empty name must stop here, or it would match any record whose Nombre is empty.
  if (nombre.empty()) return std::nullopt;
  for (int n = 1; n <= kNumeroModelos; ++n) {
    if (registros_[n].Nombre == nombre) return n;
  }
  return std::nullopt;
}

std::optional<int> TablaEmisoras::BuscarMarca(std::string_view marca) const {
  for (int b = 0; b < kNumeroMarcas; ++b) {
    if (kMarcas[b] == marca) return b;
  }
  return std::nullopt;
}

std::optional<int> TablaEmisoras::BuscarModelo(std::string_view marca, std::string_view nombre) const {
  auto b = BuscarMarca(marca);
  if (!b) return std::nullopt;
  for (int m = 0; m < kLugaresPorMarca; ++m) {
    // An empty nombre can match an unfilled place, but the call by place then returns none.
    if (Modelo(*b, m) == nombre) return BuscarModelo(*b, m);
  }
  return std::nullopt;
}

std::optional<int> TablaEmisoras::MarcaDeModelo(int modelo) const {
  const std::string& nombre = (*this)[modelo].Nombre;
  // Also covers numbers out of range, which yield the blank record; without this test an empty
  // name would match the first unfilled place of a brand.
  if (nombre.empty()) return std::nullopt;
  for (int b = 0; b < kNumeroMarcas; ++b) {
    for (int m = 0; m < kLugaresPorMarca; ++m) {
      if (Modelo(b, m) == nombre) return b;
    }
  }
  return std::nullopt;
}

int TablaEmisoras::NumeroVariantes(FamiliaProtocolo familia) const {
  const size_t p = static_cast<size_t>(familia);
  return p < std::size(kVariantes) ? kVariantes[p] : 0;
}

VarianteLineas TablaEmisoras::Variante(FamiliaProtocolo familia, int variante) const {
  // An unknown family has 0 variants, so this one test guards both table indexes. Family value 3
  // with variant 4 reads row 3, column 3: DTR on, RTS off, handshake on.
  if (variante < 1 || variante > NumeroVariantes(familia)) return {};
  return kTablaVariantes[static_cast<size_t>(familia)][variante - 1];
}

// Each limit belongs to the group above it: 30,999,999 Hz gives 1 and 31,000,000 Hz gives 2.
int GrupoPotencia(int64_t hz) {
  if (hz < 31'000'000) return 1;
  if (hz < 60'000'000) return 2;
  if (hz < 400'000'000) return 3;
  return 4;
}

TablaEmisoras CargarTablasEmisoras() {
  // A row that no builder writes keeps its defaults, so its Vacio() is true.
  TablaEmisoras tabla;
  CargarModelosIcom(tabla);
  CargarModelosYaesu(tabla);
  CargarModelosKenwood(tabla);
  CargarModelosTentec(tabla);
  return tabla;
}

const TablaEmisoras& Emisoras() {
  // A local static is initialised once even if several threads call first, and the returned
  // reference stays valid until the program exits.
  static const TablaEmisoras tabla = CargarTablasEmisoras();
  return tabla;
}

}  // namespace zirko
