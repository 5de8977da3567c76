/*
 * Serves small hand-made pages from a loopback server, points the global onlineDictionaryHost at
 * it and checks what an entry reads from them. The host has to be set before an entry is created,
 * because the constructor itself does the fetching. Page texts are written in UTF-8 and compared
 * in ANSI, both as map entries and as the log line the fetch leaves behind. hiraganaOnly is tested
 * apart from this, on plain byte strings without a server.
 */
#include "dictionary/ExternalDictionaryEntry.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dictionary/dictionaryTestSupport.h"
#include "dictionary/onlineDictionaryHost.h"
#include "platform/errors.h"
#include "testing/loopback_server.h"
#include "testing/temp_folder.h"

namespace kiranowa {
namespace {

using dictionary_test::ansi;
using dictionary_test::okResponse;
using Entries = std::map<std::string, std::string>;

// A headword element as the page writes it; an empty number leaves the span out.
std::string element(const std::string& title, const std::string& bold, const std::string& number) {
  std::string text = "<h2 class=midashigo title=\"" + title + "\"><b>" + bold + "</b>";
  if (!number.empty()) text += " <span style=\"font-size:xx-small\">" + number + "</span>";
  return text + "</h2>\r\n";
}

class ExternalDictionaryEntryTest : public ::testing::Test {
 protected:
  void TearDown() override { onlineDictionaryHost = savedHost; }
  // Copied while the fixture is being built, before a test body can change the host, so TearDown
  // puts back the value from before the test.
  const std::string savedHost = onlineDictionaryHost;
  testing_support::TempFolder folder{true};
};

TEST_F(ExternalDictionaryEntryTest, KeepsTheFirstHeadwordWhoseKanaFitTheReading) {
  struct Case {
    std::string name;
    std::string page;     // UTF-8
    std::string reading;  // UTF-8
    Entries want;         // UTF-8
    std::string wantLog;  // UTF-8
  };
  // An element that has a number but does not fit still leaves its bracketed text in the log; one
  // without a number leaves nothing, so a page with only such elements logs "[not found]". The
  // long-vowel case gives no entry even though both sides have the mark: hiraganaOnly drops it,
  // and what is left, "らめん", differs from "らーめん".
  const std::vector<Case> cases = {
      {"an empty reading takes the first element",
       element("雨", "あめ", "1"),
       "",
       {{"雨", "1"}},
       "[雨(あめ)][found 雨(あめ)... ]"},
      {"katakana bold text fits a hiragana reading",
       element("雨", "アメ", "1"),
       "あめ",
       {{"雨", "1"}},
       "[雨(アメ)][found 雨(アメ)... ]"},
      {"a long-vowel mark never fits",
       element("拉麺", "ラーメン", "1"),
       "らーめん",
       {},
       "[拉麺(ラーメン)]"},
      {"only the second of two elements fits",
       element("天", "てん", "0") + element("雨", "あめ", "1"),
       "あめ",
       {{"雨", "1"}},
       "[天(てん)][雨(あめ)][found 雨(あめ)... ]"},
      {"an element without accent number is passed over",
       element("雨", "あめ", "") + element("飴", "あめ", "0"),
       "あめ",
       {{"飴", "0"}},
       "[飴(あめ)][found 飴(あめ)... ]"},
      {"a page whose only element has no number",
       element("雨", "あめ", ""),
       "あめ",
       {},
       "[not found]"},
      {"an element without title attribute is skipped",
       "<h2 class=midashigo id=\"x\" title=\"傘\"><b>あめ</b> "
       "<span style=\"font-size:xx-small\">2</span></h2>\r\n" +
           element("雨", "あめ", "1"),
       "あめ",
       {{"雨", "1"}},
       "[雨(あめ)][found 雨(あめ)... ]"},
      {"the key is the page's title, not the word asked for",
       element("天気雨", "あめ", "3"),
       "あめ",
       {{"天気雨", "3"}},
       "[天気雨(あめ)][found 天気雨(あめ)... ]"},
      {"no headword element", "<html>nothing</html>", "あめ", {}, "[not found]"},
  };
  for (const Case& c : cases) {
    testing_support::LoopbackServer server(testing_support::Reply{okResponse(c.page)});
    onlineDictionaryHost = server.hostAndPort();
    // A new log for each case, so that lines() returns the text of this case alone.
    dictionary_test::SavedLog log(folder.path());
    // The word asked for is 雨 in each case; the 天気雨 case can therefore show that the key comes
    // from the page.
    const ExternalDictionaryEntry entry(ansi("雨"), ansi(c.reading), &log.log());
    Entries want;
    // Only the titles need converting, as the accent numbers are ASCII digits.
    for (const auto& [title, number] : c.want) want[ansi(title)] = number;
    EXPECT_EQ(want, entry.entries) << c.name;
    EXPECT_EQ(std::vector<std::string>{ansi(c.wantLog)}, log.lines()) << c.name;
  }
}

TEST_F(ExternalDictionaryEntryTest, AFailedAccessPassesOut) {
  testing_support::LoopbackServer server(testing_support::Reply{"HTTP/1.1 404 Not Found\r\n\r\n"});
  onlineDictionaryHost = server.hostAndPort();
  // The null log also shows that an entry can be made, and can fail, without one.
  EXPECT_THROW(ExternalDictionaryEntry(ansi("雨"), "", nullptr), platform::Exception);
}

TEST(HiraganaOnlyTest, KeepsOnlyHiragana) {
  // Half-width katakana take one byte and hiragana two, so the mixed inputs check that the walk
  // stays in step: after "a" or "\xB1\xB2" the next pair must still be read from its lead byte.
  // "ぁん" holds both ends of the accepted range.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {ansi("あア"), ansi("あ")},
      {"ASCII only", ""},
      {ansi("ぁん"), ansi("ぁん")},
      {ansi("ーヴヵヶ雨Ａ"), ""},
      {"\xB1\xB2" + ansi("か"), ansi("か")},  // half-width ｱｲ
      {ansi("か") + "\x82", ansi("か")},      // a lone lead byte at the end
      {"a" + ansi("き"), ansi("き")},
      {"", ""},
  };
  for (const auto& [input, want] : cases)
    EXPECT_EQ(want, hiraganaOnly(input)) << ::testing::PrintToString(input);
}

}  // namespace
}  // namespace kiranowa
