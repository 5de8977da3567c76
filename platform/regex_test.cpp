/*
 * Pins down how the wrapper treats bytes, line ends, groups and start offsets, then puts it under
 * load. Most tests call find() directly; one helper walks through a text as a caller would,
 * feeding each match's end back in as the next start. The last tests cover long texts, patterns
 * that do not compile, random input and moves.
 */
#include "platform/regex.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/errors.h"

namespace platform {
namespace {

// Every match of the pattern, walking on from the end of the previous one.
std::vector<std::string> walk(const Regex& regex, std::string_view text) {
  std::vector<std::string> found;
  size_t from = 0;
  while (const std::optional<Regex::Match> match = regex.find(text, from)) {
    found.push_back(match->groups[0]);
    // An empty match ends where it began, so without the extra byte the next search would find it
    // again and the loop would never end.
    from = match->end == match->begin ? match->end + 1 : match->end;
  }
  return found;
}

TEST(Regex, NegatedClassesMatchLineEndsAndHighBytes) {
  const Regex notTag("[^<]+");
  const std::string text = "a\r\nb\x80\xFF\x82\xA0";
  const std::optional<Regex::Match> match = notTag.find(text + "<");
  ASSERT_TRUE(match);
  EXPECT_EQ(text, match->groups[0]);
}

TEST(Regex, DotMatchesCarriageReturnButNotLineFeed) {
  const Regex dots("a.b");
  EXPECT_TRUE(dots.find("a\rb"));
  // The literal is split because "\xE9b" would take the b as another hex digit.
  EXPECT_TRUE(
      dots.find("a\xE9"
                "b"));
  EXPECT_FALSE(dots.find("a\nb"));
}

TEST(Regex, IsCaseSensitiveAndTakesNulBytes) {
  EXPECT_FALSE(Regex("abc").find("ABC"));
  // The explicit lengths keep the NUL, here and in the pattern; a plain literal would end at it.
  const std::string text("x\0y", 3);
  const std::optional<Regex::Match> match = Regex(std::string("\0y", 2)).find(text);
  ASSERT_TRUE(match);
  EXPECT_EQ(1u, match->begin);
}

TEST(Regex, ShortestFormStopsAtTheFirstEnd) {
  // A greedy group would run on to the last end tag and capture "one</h2> and <h2>two".
  const Regex heading("<h2>(.*?)</h2>");
  const std::string page = "<h2>one</h2> and <h2>two</h2>";
  const std::optional<Regex::Match> first = heading.find(page);
  ASSERT_TRUE(first);
  EXPECT_EQ(0u, first->begin);
  // The first heading takes 4 + 3 + 5 = 12 bytes and " and " another 5, so the second begins at
  // 17.
  EXPECT_EQ(12u, first->end);
  EXPECT_EQ((std::vector<std::string>{"<h2>one</h2>", "one"}), first->groups);
  const std::optional<Regex::Match> second = heading.find(page, first->end);
  ASSERT_TRUE(second);
  EXPECT_EQ(17u, second->begin);
  EXPECT_EQ("two", second->groups[1]);
  EXPECT_FALSE(heading.find(page, second->end));
}

TEST(Regex, ReturnsAllGroupsWithUnsetOnesEmpty) {
  // On "xb" the second alternative matches without its optional part. Groups 1 and 3 stay unset
  // but keep their places, so the list still has four entries.
  const Regex regex("(a)|(b)(c)?");
  const std::optional<Regex::Match> match = regex.find("xb");
  ASSERT_TRUE(match);
  EXPECT_EQ((std::vector<std::string>{"b", "", "b", ""}), match->groups);
}

TEST(Regex, WalksOnFromThePreviousEnd) {
  // Each empty string is a match at a comma or at the end of the text. After "c" (5 to 6) comes an
  // empty match at 6, then the start moves to 7, beyond the size of 6, and the walk stops.
  EXPECT_EQ((std::vector<std::string>{"a", "", "b", "", "", "c", ""}),
            walk(Regex("[^,]*"), "a,b,,c"));
  EXPECT_EQ((std::vector<std::string>{"<b>", "<i>"}), walk(Regex("<[^>]*>"), "<b>x\r\n<i>"));
  // "^" keeps its meaning: the text before `from` is still there.
  EXPECT_FALSE(Regex("^b").find("ab", 1));
  // The "a" before the start is a word character, so there is no word boundary at offset 1.
  EXPECT_FALSE(Regex("\\bb").find("ab", 1));
  EXPECT_TRUE(Regex("b").find("ab", 1));
  EXPECT_FALSE(Regex("b").find("ab", 2));
  EXPECT_FALSE(Regex("").find("ab", 3));  // beyond the end
  EXPECT_TRUE(Regex("").find("ab", 2));
}

TEST(Regex, MatchesAHostileTextOfTenMebibytes) {
  std::string text(10 * 1024 * 1024, 'a');
  // Scatters bytes from 0x80 to 0xFF through the text: 0x80 at offset 0, 0xE1 at 97, 0xC2 at 194.
  for (size_t i = 0; i < text.size(); i += 97) text[i] = static_cast<char>(0x80 + i % 128);
  text += "<h2>end</h2>";
  // Nested repeats like these make a backtracking matcher try exponentially many splits; RE2 stays
  // linear in the text. The heading's content is group 3.
  const Regex nested("(a*)*(b|a)*<h2>(.*?)</h2>");
  const std::optional<Regex::Match> match = nested.find(text);
  ASSERT_TRUE(match);
  EXPECT_EQ("end", match->groups[3]);
  // The text holds no "b", so the whole of it has to be ruled out.
  EXPECT_FALSE(Regex("(a+)+b").find(std::string(10 * 1024 * 1024, 'a')));
}

TEST(Regex, InvalidPatternThrows) {
  // An open group, an open class, repeat bounds in the wrong order, a star with nothing to repeat,
  // and a lone backslash at the end.
  for (const std::string pattern : {"(", "[a", "a{2,1}", "*", "\\"}) {
    try {
      Regex regex(pattern);
      ADD_FAILURE() << pattern << " compiled";
    } catch (const Exception& failure) {
      EXPECT_NE(std::string::npos,
                std::string(failure.what()).find("Invalid regular expression '" + pattern + "'"))
          << failure.what();
    }
  }
}

TEST(Regex, TakesRandomPatternsAndTexts) {
  // The fixed seed gives the same rounds on every run, so a failure can be repeated.
  std::mt19937 generator(2);
  const std::string pieces[] = {"(", ")",    "[",    "]",  "^",   "$",   ".",  "*",
                                "+", "?",    "*?",   "|",  "{2}", "{1,", "\\", "\\b",
                                "a", "\x80", "\xFF", "\r", "\n",  "\0"};
  std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 500; ++round) {
    std::string pattern;
    for (int i = 0; i < 6; ++i) pattern += pieces[pick(generator)];
    std::string text(64, '\0');
    for (char& c : text) c = static_cast<char>(byte(generator) % 3 == 0 ? 'a' : byte(generator));
    try {
      const Regex regex(pattern);
      size_t from = 0;
      // Ends for any pattern: the start grows with every match, by one byte after an empty one,
      // until it passes the end of the text.
      while (const std::optional<Regex::Match> match = regex.find(text, from)) {
        ASSERT_LE(from, match->begin) << pattern;
        ASSERT_LE(match->begin, match->end) << pattern;
        ASSERT_LE(match->end, text.size()) << pattern;
        ASSERT_EQ(text.substr(match->begin, match->end - match->begin), match->groups[0])
            << pattern;
        from = match->end + (match->end == match->begin ? 1 : 0);
      }
    } catch (const Exception&) {
      // a pattern that does not compile
    }
  }
}

TEST(Regex, MovesWithItsPattern) {
  Regex first("x+");
  Regex second(std::move(first));
  Regex third("y");
  // Replaces the pattern "y", which would find nothing in "axxb", so the match below shows that
  // "x+" arrived through both moves.
  third = std::move(second);
  const std::optional<Regex::Match> match = third.find("axxb");
  ASSERT_TRUE(match);
  EXPECT_EQ("xx", match->groups[0]);
}

}  // namespace
}  // namespace platform
