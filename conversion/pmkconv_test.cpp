#include "conversion/pmkconv.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace kiranowa {
namespace {

using namespace std::string_literals;

TEST(ToHiraganaTest, TurnsKatakanaIntoHiragana) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"\x83\x4A\x83\x5E\x83\x4A\x83\x69", "\x82\xA9\x82\xBD\x82\xA9\x82\xC8"},  // カタカナ
      {"\x83\x40\x83\x7E\x83\x80\x83\x93", "\x82\x9F\x82\xDD\x82\xDE\x82\xF1"},  // ァミムン
      {"UNKNOWN", "UNKNOWN"},
      {"abc2009", "abc2009"},
      {"A\x83\x41", "A\x82\xA0"},  // Aア: the ASCII byte stays alone
      // ヴヵヶー, half-width ｱ, a kanji and hiragana pass unchanged.
      {"\x83\x94\x83\x95\x83\x96\x81\x5B\xB1\x93\xFA\x82\xA0",
       "\x83\x94\x83\x95\x83\x96\x81\x5B\xB1\x93\xFA\x82\xA0"},
      {"\x83\x3F\x83", "\x83\x3F\x83"},  // below ァ; a lone lead byte at the end stays
      {"\x81\x83\x41", "\x81\x83\x41"},  // 83 is the trail byte of 81 here
      {"\0\x83\x41"s, "\0\x82\xA0"s},
  };
  for (const auto& [input, want] : cases) {
    EXPECT_EQ(want, toHiragana(input)) << testing::PrintToString(input);
  }
}

TEST(ToHiraganaTest, HostileBytesKeepTheLength) {
  std::mt19937 random(2105);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<size_t> length(0, 48);
  for (int round = 0; round < 5000; ++round) {
    std::string input(length(random), '\0');
    // Mostly katakana lead bytes, so that conversions happen.
    for (char& b : input) b = static_cast<char>(byte(random) < 96 ? 0x83 : byte(random));
    std::string once = toHiragana(input);
    ASSERT_EQ(input.size(), once.size()) << testing::PrintToString(input);
    // Conversion keeps the character boundaries, so a second pass finds nothing left.
    EXPECT_EQ(once, toHiragana(once)) << testing::PrintToString(input);
  }
}

}  // namespace
}  // namespace kiranowa
