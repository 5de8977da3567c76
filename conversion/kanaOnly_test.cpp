#include "conversion/kanaOnly.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace kiranowa {
namespace {

using namespace std::string_literals;

TEST(KanaOnlyTest, KeepsHiraganaLongVowelMarksAndVu) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"\x8F\x91\x82\xAD", "\x82\xAD"},  // 書く gives く
      {"ABC", ""},
      {"\x93\xFA\x96\x7B", ""},                  // 日本: kanji only
      {"\x83\x4A\x83\x5E\x83\x69", ""},          // カタナ: katakana other than ヴ
      {"\x81\x5B\x83\x94", "\x81\x5B\x83\x94"},  // ーヴ
      {"\x82\x9F\x82\xF1", "\x82\x9F\x82\xF1"},  // ぁ and ん, the ends of the range
      {"\x82\x9E\x82\xF2", ""},                  // just outside the hiragana
      {"A\x82\xA0", "\x82\xA0"},                 // ASCII then あ: the pair is read right
      {"\xB1\x82\xA0", "\x82\xA0"},              // half-width ｱ is one byte
      {"\x82\xA0\x82", "\x82\xA0"},              // a lone lead byte at the end is dropped
      {"\x88\x82\xA0", ""},                      // 82 is a trail byte here
      {"\0\x82\xA0"s, "\x82\xA0"},
  };
  for (const auto& [input, want] : cases) {
    EXPECT_EQ(want, kanaOnly(input)) << testing::PrintToString(input);
  }
}

TEST(KanaOnlyTest, HostileBytesGiveOnlyKeptPairs) {
  std::mt19937 random(2106);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<size_t> length(0, 48);
  const int leads[] = {0x81, 0x82, 0x83};
  for (int round = 0; round < 5000; ++round) {
    std::string input(length(random), '\0');
    for (char& b : input) {
      int draw = byte(random);
      b = static_cast<char>(draw < 120 ? leads[draw % 3] : byte(random));
    }
    std::string kept = kanaOnly(input);
    ASSERT_LE(kept.size(), input.size()) << testing::PrintToString(input);
    ASSERT_EQ(0u, kept.size() % 2) << testing::PrintToString(input);
    EXPECT_EQ(kept, kanaOnly(kept)) << testing::PrintToString(input);
  }
}

}  // namespace
}  // namespace kiranowa
