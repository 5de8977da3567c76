#include "platform/ansi.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/errors.h"
#include "testing/random_bytes.h"

namespace platform {
namespace {

struct CharCase {
  std::string utf8;
  std::string ansi;
};

TEST(Utf8CharToAnsi, ConvertsOneCharacter) {
  const std::vector<CharCase> cases = {
      {"A", "A"},         {std::string(1, '\0'), std::string(1, '\0')},
      {"\\", "\x5C"},     {"~", "\x7E"},
      {"あ", "\x82\xA0"}, {"ｱ", "\xB1"},          // half-width katakana: one byte
      {"～", "\x81\x60"},                         // U+FF5E FULLWIDTH TILDE
      {"①", "\x87\x40"},                          // NEC special character
      {"漢", "\x8A\xBF"}, {"¥", "\x5C"},          // best fit, as on Windows
      {"‾", "\x7E"},                              // best fit, as on Windows
      {"〜", "\x81\x60"},                         // U+301C WAVE DASH shares the code of U+FF5E
      {"é", "?"},                                 // the code page lacks it
      {"€", "?"},         {"\xEF\xBF\xBF", "?"},  // U+FFFF, last of the plane
  };
  for (const CharCase& c : cases) EXPECT_EQ(c.ansi, utf8CharToAnsi(c.utf8)) << c.utf8;
}

TEST(Utf8CharToAnsi, RefusesAnythingButOneValidCharacterOfThePlane) {
  const std::vector<std::string> refused = {
      "",
      "\xF0\xA0\xAE\xB7",  // 𠮷, beyond the plane
      "\xF0\x9F\x98\x80",  // an emoji
      "\xC0\xAF",          // overlong "/"
      "\xE0\x80\xAF",      // overlong "/"
      "\xE0\x9F\xBF",      // overlong U+07FF
      "\xED\xA0\x80",      // surrogate U+D800
      "\xED\xBF\xBF",      // surrogate U+DFFF
      "\xE3\x81",          // cut short
      "\xE3\x41\x82",      // bad continuation byte
      "\xE3\x81\xC2",      // bad continuation byte
      "\x81",              // a continuation byte alone
      "\xFF",
      "\xF8\x88\x80\x80\x80",
      "ab",  // two characters
      "\xE3\x81\x82"
      "A",  // two characters
  };
  for (const std::string& bytes : refused) EXPECT_EQ("", utf8CharToAnsi(bytes)) << bytes;
}

TEST(Utf8CharToAnsi, AgreesWithTheWholeTextConversionOverThePlane) {
  for (char32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string utf8;
    if (cp < 0x800) {
      utf8 = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
    } else {
      utf8 = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
              static_cast<char>(0x80 | (cp & 0x3F))};
    }
    const std::string_view ansi = utf8CharToAnsi(utf8);
    ASSERT_TRUE(ansi.size() == 1 || ansi.size() == 2) << std::hex << static_cast<unsigned>(cp);
    ASSERT_EQ(ansi, utf8ToAnsiText(utf8)) << std::hex << static_cast<unsigned>(cp);
  }
}

TEST(Utf8CharToAnsi, GivesTheSameBytesOnEveryThread) {
  const std::string text = "日本語の文章ｶﾀｶﾅ①～";
  std::vector<std::string> results(8);
  std::vector<std::thread> threads;
  for (std::string& result : results) {
    threads.emplace_back([&text, &result] {
      for (size_t i = 0; i < text.size();) {
        const size_t length = static_cast<unsigned char>(text[i]) >= 0xE0 ? 3 : 1;
        const std::string_view ansi = utf8CharToAnsi(text.substr(i, length));
        result += ansi.empty() ? "<refused>" : ansi;
        i += length;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::string& result : results) EXPECT_EQ(utf8ToAnsiText(text), result);
}

TEST(Utf8ToAnsiText, ConvertsAWholeText) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"plain \\ ~ text\r\n", "plain \\ ~ text\r\n"},
      {"あいう", "\x82\xA0\x82\xA2\x82\xA4"},
      {"aｱb",
       "a\xB1"
       "b"},
      {"x\xF0\xA0\xAE\xB7y", "x?y"},  // 𠮷: one default character
      {"éa€", "?a?"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& [utf8, ansi] : cases) EXPECT_EQ(ansi, utf8ToAnsiText(utf8)) << utf8;
}

TEST(Utf8ToAnsiText, ThrowsOnInvalidUtf8) {
  const std::vector<std::string> invalid = {"abc\x80",      "\xE3\x81", "a\xC0\xAF",
                                            "\xED\xA0\x80", "\xFE",     "\xF4\x90\x80\x80"};
  for (const std::string& bytes : invalid) EXPECT_THROW(utf8ToAnsiText(bytes), Exception) << bytes;
}

TEST(AnsiToUtf8, DecodesCp932) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},          {"\x5C", "\\"},
      {"\x7E", "~"},     {"\x82\xA0\x82\xA2\x82\xA4", "あいう"},
      {"\xB1", "ｱ"},     {"\x81\x60", "～"},  // U+FF5E, not U+301C
      {"\x87\x40", "①"}, {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& [ansi, utf8] : cases) EXPECT_EQ(utf8, ansiToUtf8(ansi)) << ansi;
}

TEST(AnsiToUtf8, ReplacesEachBadByteAndGoesOn) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a\x82", "a?"},  // lone lead byte at the end
      {"\x82"
       "A",
       "?A"},  // lead byte before an invalid trail byte
      {"\x85\x40"
       "b",
       "?@b"},  // undefined code: the trail byte stands alone
      {"\xFF\x82\xA0", "?あ"},
      {"\x80\xA0\xFD\xFE", "????"},  // bytes outside the table
      {"\x82\xA0\x82", "あ?"},
  };
  for (const auto& [ansi, utf8] : cases) EXPECT_EQ(utf8, ansiToUtf8(ansi)) << ansi;
}

TEST(Ansi, SurvivesRandomBytes) {
  std::mt19937 generator(932);
  for (int round = 0; round < 200; ++round) {
    const std::string bytes =
        testing_support::randomBytes(generator, static_cast<size_t>(round) * 7);
    const std::string utf8 = ansiToUtf8(bytes);
    // Whatever comes out is valid UTF-8 and goes back without a failure.
    EXPECT_NO_THROW(utf8ToAnsiText(utf8));
    try {
      utf8ToAnsiText(bytes);
    } catch (const Exception&) {
    }
    for (size_t length = 0; length <= 4 && length <= bytes.size(); ++length)
      utf8CharToAnsi(std::string_view(bytes).substr(0, length));
  }
}

}  // namespace
}  // namespace platform
