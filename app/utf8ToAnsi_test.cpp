#include "app/utf8ToAnsi.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <utility>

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

// Random characters of the Basic Multilingual Plane, encoded as UTF-8: ASCII,
// kana, kanji, full-width and half-width forms, and any other character of
// the plane, many of them lacking in the code page.
std::string randomBmpText(std::mt19937& random, size_t characters) {
  const std::pair<uint32_t, uint32_t> ranges[] = {
      {0x00, 0x7F}, {0x3000, 0x30FF}, {0x4E00, 0x9FFF}, {0xFF01, 0xFF9F}, {0x80, 0xFFFF}};
  std::uniform_int_distribution<size_t> range(0, std::size(ranges) - 1);
  std::string text;
  for (size_t i = 0; i < characters; ++i) {
    const auto [first, last] = ranges[range(random)];
    uint32_t c = std::uniform_int_distribution<uint32_t>(first, last)(random);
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

// Valid text through iconv itself: one call over the whole text, resumed
// after each character that the code page lacks, which becomes "?".
std::string throughIconv(const std::string& utf8) {
  iconv_t descriptor = iconv_open("CP932", "UTF-8");
  EXPECT_NE(reinterpret_cast<iconv_t>(-1), descriptor);
  std::string ansi(utf8.size(), '\0');
  char* in = const_cast<char*>(utf8.data());  // iconv never writes through it
  size_t inLeft = utf8.size();
  char* out = ansi.data();
  size_t outLeft = ansi.size();
  while (iconv(descriptor, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) {
    if (errno != EILSEQ) {
      ADD_FAILURE() << "iconv stopped: " << std::strerror(errno);
      break;
    }
    *out++ = '?';
    --outLeft;
    const unsigned char lead = static_cast<unsigned char>(*in);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
    in += length;
    inLeft -= length;
  }
  iconv_close(descriptor);
  ansi.resize(ansi.size() - outLeft);
  return ansi;
}

TEST(Utf8ToAnsiTest, ValidTextGivesWhatIconvGives) {
  std::mt19937 random(20090314);
  for (int round = 0; round < 210; ++round) {
    std::string text = randomBmpText(random, round < 200 ? 40 : 4000);
    EXPECT_EQ(throughIconv(text), utf8ToAnsi(text)) << testing::PrintToString(text);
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
