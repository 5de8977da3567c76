#include "app/utf8ToAnsi.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/ansi.h"
#include "testing/random_bytes.h"

namespace kiranowa {
namespace {

using namespace std::string_literals;

struct Case {
  std::string input;
  std::string want;
};

TEST(Utf8ToAnsiTest, FollowsTheCharacterRules) {
  const Case cases[] = {
      {"", ""},
      {"plain ASCII\0with NUL\t\r\n"s, "plain ASCII\0with NUL\t\r\n"s},
      {"あいう", "\x82\xA0\x82\xA2\x82\xA4"},
      {"ｱb",
       "\xB1"
       "b"},               // half-width katakana: one byte, no NUL after it
      {"～", "\x81\x60"},  // U+FF5E, the CP932 wave dash
      {"①", "\x87\x40"},
      {"ก", "?"},  // lacking in the code page: the default character
      {"𠮷", ""},  // four bytes: two pairs dropped
      {"a\xF0\x9F\x98\x80"
       "b",
       "ab"},                    // an emoji between two letters
      {"\x80\x41\x42", "\x42"},  // a stray continuation byte takes "A" along
      {"\xE3\x81", "?"},         // a three-byte sequence cut after two bytes
      {"x\xE3", "x?"},           // a lead byte at the end
      {"\xF0\x9F\x98", "?"},     // a four-byte sequence lacking its last byte
      {"\xC3\x41\x42", "B"},     // a lead byte followed by ASCII swallows it
      {"\xE3\x41\x42\x43", "C"},
      {"\xC0\x80z", "z"},      // an overlong NUL is invalid
      {"\xED\xA0\x80z", "z"},  // a UTF-16 surrogate is invalid
      {"\xFF\xFF\xFF", "?"},
      {"日本語です。", "\x93\xFA\x96\x7B\x8C\xEA\x82\xC5\x82\xB7\x81\x42"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.want, utf8ToAnsi(c.input)) << testing::PrintToString(c.input);
  }
}

// Random characters of the Basic Multilingual Plane, encoded as UTF-8.
std::string randomBmpText(std::mt19937& random, size_t characters) {
  std::uniform_int_distribution<uint32_t> codePoint(0, 0xFFFF);
  std::uniform_int_distribution<int> kind(0, 3);
  std::string text;
  for (size_t i = 0; i < characters; ++i) {
    uint32_t c = kind(random) == 0 ? codePoint(random) % 0x80 : codePoint(random);
    if (c >= 0xD800 && c <= 0xDFFF) c = 0x3042;  // surrogates are no characters
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (c < 0x800) {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      text += static_cast<char>(0xE0 | (c >> 12));
      text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

TEST(Utf8ToAnsiTest, ValidTextMatchesTheWholeTextConversion) {
  std::mt19937 random(20090314);
  for (int round = 0; round < 200; ++round) {
    std::string text = randomBmpText(random, 40);
    EXPECT_EQ(platform::utf8ToAnsiText(text), utf8ToAnsi(text)) << testing::PrintToString(text);
  }
}

TEST(Utf8ToAnsiTest, HostileBytesNeverFailAndNeverGrow) {
  std::mt19937 random(1106);
  std::uniform_int_distribution<size_t> length(0, 64);
  for (int round = 0; round < 2000; ++round) {
    const std::string input = testing_support::randomBytes(random, length(random));
    std::string output;
    ASSERT_NO_THROW(output = utf8ToAnsi(input)) << testing::PrintToString(input);
    // Every step takes at least as many bytes as it adds.
    EXPECT_LE(output.size(), input.size()) << testing::PrintToString(input);
  }
}

}  // namespace
}  // namespace kiranowa
