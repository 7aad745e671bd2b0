#include "platform/cp1252.h"

#include <gtest/gtest.h>

#include <utility>

namespace zirko {
namespace {

TEST(Cp1252, EveryByteRoundTrips) {
  std::string todos;
  for (int b = 0; b < 256; ++b) todos.push_back(static_cast<char>(b));
  std::string utf8 = Cp1252AUtf8(todos);
  EXPECT_TRUE(EsUtf8Valido(utf8));
  EXPECT_EQ(Utf8ACp1252(utf8), todos);
}

TEST(Cp1252, KnownCharacters) {
  EXPECT_EQ(Cp1252AUtf8("K\xF6ln \x80"), "Köln €");
  EXPECT_EQ(Utf8ACp1252("Señal “ok” ★"), "Se\xF1" "al \x93ok\x94 ?");
  // Bytes that are not UTF-8 pass through as Windows-1252 already.
  EXPECT_EQ(Utf8ACp1252("a\xE9z"), "a\xE9z");
  EXPECT_FALSE(EsUtf8Valido("a\xE9z"));
  EXPECT_FALSE(EsUtf8Valido("\xC0\xAF"));  // overlong '/'
}

TEST(Cp1252, LegibleSpellsLettersWithoutAByteInLatin) {
  const std::pair<const char*, const char*> casos[] = {
      {"Głośność: -12 dB", "Glosnosc: -12 dB"},
      {"Громкость: -12 dB", "Gromkost: -12 dB"},
      {"Загрузка CPU: нет данных", "Zagruzka CPU: net dannykh"},
      {"ЭКСПОРТ QSO, Щука, ЖУК, Ёлка", "EKSPORT QSO, Shchuka, ZHUK, Elka"},
      {"Frecvență, Stație", "Frecventa, Statie"},
      {"Zaťaženie CPU: Hangerő", "Zata\x9E" "enie CPU: Hangero"},  // ž has its byte
      {"Kmitočet ★ x", "Kmitocet ? x"},                            // no letter: '?' as before
  };
  for (auto [utf8, cp1252] : casos) EXPECT_EQ(Utf8ACp1252Legible(utf8), cp1252) << utf8;
  // Every Windows-1252 character still has its own byte.
  std::string todos;
  for (int b = 1; b < 256; ++b) todos.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8ACp1252Legible(Cp1252AUtf8(todos)), todos);
}

}  // namespace
}  // namespace zirko
