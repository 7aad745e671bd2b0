#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace zirko {
namespace {

TEST(Numbers, RoundingRules) {
  struct Caso {
    double x;
    int64_t par, lejos;
  } casos[] = {
      {0.5, 0, 1},   {1.5, 2, 2},   {2.5, 2, 3},    {-2.5, -2, -3}, {-0.5, 0, -1},
      {3.5, 4, 4},   {2.4999, 2, 2}, {2.5001, 3, 3}, {-1.5, -2, -2}, {0.0, 0, 0},
      {-32767.5, -32768, -32768}, {65535.5, 65536, 65536}, {1e20, INT64_MAX, INT64_MAX},
      {-1e20, INT64_MIN, INT64_MIN}, {0.49999999999999994, 0, 0}, {-0.49999999999999994, 0, 0},
      {4503599627370495.5, 4503599627370496, 4503599627370496},
      {-4503599627370494.5, -4503599627370494, -4503599627370495},
      {4503599627370497.0, 4503599627370497, 4503599627370497}, {std::nan(""), 0, 0},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(RedondearPar(c.x), c.par) << c.x;
    EXPECT_EQ(RedondearLejos(c.x), c.lejos) << c.x;
  }
  // Halves, their neighbours and fractions at every scale agree with the
  // library's rounding to nearest even.
  for (double escala = 1; escala < 1e18; escala *= 3.7)
    for (double f : {0.5, 0.25, 0.75, 0.4999999, 0.5000001, 0.1, 0.9})
      for (double x : {escala + f, -escala - f, std::floor(escala) + f, -std::floor(escala) - f})
        EXPECT_EQ(RedondearPar(x), static_cast<int64_t>(std::nearbyint(x))) << x;
}

TEST(Numbers, ValReadsLikeTheSettingsFile) {
  struct Caso {
    const char* texto;
    double valor;
  } casos[] = {
      {"1 2", 12},     {"x3", 0},        {"136.0", 136},  {"7038.5", 7038.5}, {"", 0},
      {"  -3.25", -3.25}, {"12abc", 12}, {"1.2.3", 1.2},  {"1,5", 1},         {"+4", 4},
      {"2E3", 2000},   {"1.5e", 1.5},    {"&HFF00", -256}, {"&HFF", 255},     {"&H10000", 65536},
      {"&O17", 15},    {".5", 0.5},      {"-", 0},        {"1e400", HUGE_VAL}, {"9 9 9", 999},
  };
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(Val(c.texto), c.valor) << c.texto;
}

TEST(Numbers, FormatsIgnoreTheLocale) {
  // A locale with a decimal comma must change nothing.
  const char* antes = std::setlocale(LC_ALL, nullptr);
  std::string guardado = antes ? antes : "C";
  bool coma = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "es_ES.UTF-8");
  struct Caso {
    double x;
    int ent, dec;
    const char* texto;
  } casos[] = {
      {5, 2, 0, "05"},        {0, 2, 0, "00"},         {59.5, 2, 0, "60"},     {123, 2, 0, "123"},
      {1.2345, 1, 3, "1.235"}, {0.0005, 1, 3, "0.001"}, {-0.0004, 1, 3, "0.000"}, {2.675, 1, 2, "2.68"},
      {2.5, 1, 0, "3"},       {-2.5, 1, 0, "-3"},      {0.4, 1, 0, "0"},       {-3.2, 1, 0, "-3"},
      {136, 1, 1, "136.0"},   {9.9996, 1, 3, "10.000"}, {1e-9, 1, 3, "0.000"},
  };
  for (const auto& c : casos) EXPECT_EQ(Formato(c.x, c.ent, c.dec), c.texto) << c.x;
  EXPECT_DOUBLE_EQ(Val("136.5"), 136.5);
  EXPECT_EQ(Texto(-42), "-42");
  std::setlocale(LC_ALL, guardado.c_str());
  if (!coma) GTEST_LOG_(INFO) << "no comma locale installed; checked under the C locale";
}

}  // namespace
}  // namespace zirko
