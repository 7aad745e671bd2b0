// The frame codec: builders, numbers, and the stream reader of each side
// against a table of byte streams, whole, split at every position and
// merged in pairs.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "remote/frame.h"

namespace zirko {
namespace {

using V = std::vector<std::string>;
using Lado = LectorTramas::Lado;

V Leer(Lado lado, const std::vector<std::string>& trozos, size_t* basura = nullptr) {
  LectorTramas l(lado);
  V r;
  size_t b = 0;
  for (const auto& t : trozos) b += l.Recibir(t, [&](const TramaRecibida& f) { r.emplace_back(f.texto); });
  if (basura) *basura = b;
  return r;
}

struct Caso {
  Lado lado;
  std::string bytes;
  V tramas;
};

const std::vector<Caso>& Casos() {
  static const std::vector<Caso> casos = {
      {Lado::ServidorARemoto, "#0921$", {"0921"}},
      {Lado::ServidorARemoto, "#111$#08 7038.6$#17EA8XYZ$", {"111", "08 7038.6", "17EA8XYZ"}},
      // The inner "#" starts a second frame that ends at the same "$".
      {Lado::ServidorARemoto, "#17EA8#X$", {"17EA8#X", "X"}},
      {Lado::ServidorARemoto, "xx$#14R$yy", {"14R"}},
      {Lado::ServidorARemoto, "#04$", {"04"}},
      {Lado::RemotoAServidor, "#031$#05 14070.0$", {"031", "05 14070.0"}},
      {Lado::RemotoAServidor, "#08secret$", {"08secret"}},
      {Lado::RemotoAServidor, "#08$", {"08"}},
      // A "#" after a space or a full stop, and a first non-digit followed
      // by a space: dropped at the base.
      {Lado::RemotoAServidor, "a #031$", {}},
      {Lado::RemotoAServidor, "a#031$", {"031"}},
      {Lado::RemotoAServidor, "#08a bc$#031$", {"031"}},
      {Lado::RemotoAServidor, "#08ab c$", {"08ab c"}},
      {Lado::RemotoAServidor, "x.#101$", {}},
      // The same streams at the remote station keep those frames.
      {Lado::ServidorARemoto, "a #031$", {"031"}},
      {Lado::ServidorARemoto, "#08a bc$", {"08a bc"}},
  };
  return casos;
}

TEST(LectorTramas, WholeSplitAtEveryPositionAndMergedInPairsGiveTheSameFrames) {
  for (const Caso& c : Casos()) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(Leer(c.lado, {c.bytes}), c.tramas);
    for (size_t p = 0; p <= c.bytes.size(); ++p)
      EXPECT_EQ(Leer(c.lado, {c.bytes.substr(0, p), c.bytes.substr(p)}), c.tramas) << "split at " << p;
    std::vector<std::string> uno_a_uno;
    for (char ch : c.bytes) uno_a_uno.emplace_back(1, ch);
    EXPECT_EQ(Leer(c.lado, uno_a_uno), c.tramas);
  }
  for (const Caso& a : Casos())
    for (const Caso& b : Casos()) {
      if (a.lado != b.lado || a.bytes.back() != '$') continue;  // a merge must not glue a tail onto a head
      V esperado = a.tramas;
      esperado.insert(esperado.end(), b.tramas.begin(), b.tramas.end());
      // "a #031$" after a frame still has its space before the "#".
      EXPECT_EQ(Leer(a.lado, {a.bytes + b.bytes}), esperado) << a.bytes << " + " << b.bytes;
    }
}

TEST(LectorTramas, AnUnterminatedFrameWaitsForItsEndInTheNextRead) {
  LectorTramas l(Lado::ServidorARemoto);
  V r;
  auto f = [&](const TramaRecibida& t) { r.emplace_back(t.texto); };
  l.Recibir("#0921$#08", f);
  EXPECT_EQ(r, V{"0921"});
  EXPECT_EQ(l.Retenidos(), 3u);
  l.Recibir("7038.6$", f);
  EXPECT_EQ(r, (V{"0921", "087038.6"}));
  EXPECT_EQ(l.Retenidos(), 0u);
}

TEST(LectorTramas, GarbageAnEndlessFrameAndTenMegabytesCostBoundedMemory) {
  size_t basura = 0;
  EXPECT_EQ(Leer(Lado::RemotoAServidor, {"GET / HTTP/1.1\r\n\r\n#031$"}, &basura), V{"031"});
  EXPECT_EQ(basura, 18u);

  LectorTramas l(Lado::RemotoAServidor);
  size_t tramas = 0, maximo = 0;
  const std::string sin_fin = "#08" + std::string(8192, 'a');
  for (int i = 0; i < 1280; ++i) {  // 10 MB without a "$"
    l.Recibir(sin_fin, [&](const TramaRecibida&) { ++tramas; });
    maximo = std::max(maximo, l.Retenidos());
  }
  EXPECT_EQ(tramas, 0u);
  EXPECT_LT(maximo, kLargoMaximoTrama);
  // "#" after "#": every one of them would end at the next "$".
  const std::string almohadillas(10 * 1024 * 1024, '#');
  l.Recibir(almohadillas, [&](const TramaRecibida&) { ++tramas; });
  EXPECT_LT(l.Retenidos(), kLargoMaximoTrama);
  l.Recibir("$#031$", [&](const TramaRecibida&) { ++tramas; });
  EXPECT_LE(tramas, kLargoMaximoTrama + 1);
  // A frame just under the cap still arrives; one at the cap does not.
  const std::string larga = "#17" + std::string(kLargoMaximoTrama - 4, 'K') + "$";
  EXPECT_EQ(Leer(Lado::ServidorARemoto, {larga}).size(), 1u);
  EXPECT_TRUE(Leer(Lado::ServidorARemoto, {"#17" + std::string(kLargoMaximoTrama - 3, 'K') + "$"}).empty());
}

TEST(TramaRemota, BuildsFramesAndRefusesWhatCannotBeFramed) {
  EXPECT_EQ(TramaRemota(11, "1"), "#111$");
  EXPECT_EQ(TramaRemota(4), "#04$");
  EXPECT_EQ(TramaRemota(12, "400000001000000000"), "#12400000001000000000$");
  EXPECT_EQ(TramaRemota(17, "EA8$"), "");
  EXPECT_EQ(TramaRemota(100, ""), "");
  EXPECT_EQ(PixelTrama(35), 39);
  EXPECT_EQ(PixelTrama(36), 40);
  EXPECT_EQ(static_cast<uint8_t>(PixelTrama(255)), 255);
  EXPECT_EQ((TramaRecibida{"0921"}.Codigo()), 9);
  EXPECT_EQ((TramaRecibida{"X1"}.Codigo()), -1);
  EXPECT_EQ((TramaRecibida{"1"}.Codigo()), -1);
}

TEST(TramaRemota, NumbersUseAPointWhateverTheLocale) {
  const char* antes = std::setlocale(LC_ALL, nullptr);
  const std::string guardado = antes ? antes : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // where installed: "," as decimal point
  EXPECT_EQ(NumeroTrama(12.5f), "12.5");
  EXPECT_EQ(NumeroTrama(-1.0f), "-1");
  EXPECT_EQ(NumeroTrama(0.1f), "0.1");
  std::setlocale(LC_ALL, guardado.c_str());

  struct {
    const char* texto;
    std::optional<double> valor;
  } numeros[] = {{"12.5", 12.5}, {"12,5", 12.5}, {"-1", -1.0}, {"7038.6", 7038.6}, {"", std::nullopt},
                 {"1e5", std::nullopt}, {"1.2.3", std::nullopt}, {"12a", std::nullopt}, {"-", std::nullopt}};
  for (const auto& n : numeros) EXPECT_EQ(LeerNumeroTrama(n.texto), n.valor) << n.texto;
  EXPECT_EQ(LeerEnteroTrama("255", 0, 255), 255);
  EXPECT_EQ(LeerEnteroTrama("256", 0, 255), std::nullopt);
  EXPECT_EQ(LeerEnteroTrama("-1", 0, 255), std::nullopt);
  EXPECT_EQ(LeerEnteroTrama("12x", 0, 255), std::nullopt);
  EXPECT_EQ(LeerEnteroTrama("99999999999999", 0, 255), std::nullopt);
}

}  // namespace
}  // namespace zirko
