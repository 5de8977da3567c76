/*
 * Runs DictionaryReader::lookUpOnline against pages from a loopback server and checks both the
 * returned type and the state it leaves in the reader: cache, unknown words, timer, status text
 * and online flag. Each case sets onlineDictionaryHost before the call and uses a new reader,
 * because one failed access switches a reader's online step off. The log is shared between cases,
 * so its lines are read after each call to keep them apart. Other tests cover the request as sent,
 * the behaviour after a failure and very large pages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "dictionary/DictionaryReader.h"
#include "dictionary/dictionaryTestSupport.h"
#include "dictionary/onlineDictionaryHost.h"
#include "testing/loopback_server.h"
#include "testing/temp_folder.h"

namespace kiranowa {
namespace {

using dictionary_test::ansi;
using dictionary_test::md5Hex;
using dictionary_test::okResponse;
using Map = DictionaryFiles::Map;

// `rest` lands between the bold text and the closing tag, the part of the element in which the
// accent number is looked for.
std::string headword(const std::string& title, const std::string& bold,
                     const std::string& rest = "") {
  return "<h2 class=midashigo title=\"" + title + "\"><b>" + bold + "</b>" + rest + "</h2>\r\n";
}

std::string accent(const std::string& number) {
  return "<span style=\"font-size:xx-small\">" + number + "</span>";
}

// Empty dictionary files in a folder of the test's own, so that readers can
// be built; the host setting is restored afterwards.
class LookUpOnlineTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so the temporary folder exists before the files are written
  // to the current directory.
  void SetUp() override { dictionary_test::writeDictionaryFiles(""); }
  void TearDown() override { onlineDictionaryHost = savedHost; }

  const std::string savedHost = onlineDictionaryHost;
  // Has to stay above `log`, whose initializer asks it for the path.
  testing_support::TempFolder folder{true};
  dictionary_test::SavedLog log{folder.path()};
};

// An empty wantType means that no type was found. The two flags are separate because such a result
// can leave the word unrecorded as well.
struct PageCase {
  std::string name;
  std::string page;     // UTF-8, as served
  std::string reading;  // UTF-8; converted to ANSI for the call
  std::string wantType;
  std::string wantLog;  // UTF-8; the texts after " now connecting..."
  bool wantCached = false;
  bool wantUnknown = false;
};

TEST_F(LookUpOnlineTest, ScrapesTheFirstHeadwordThatFitsTheReading) {
  const std::string rain = "雨";
  // Three outcomes are told apart. A fitting headword is cached, even with type 0 when it has no
  // accent number. Headwords that all fail to fit leave neither a cache entry nor an unknown word.
  // Only a page without any headword records the word as unknown. In the case of two headwords on
  // one line, the number 5 belongs to the second, so the first gives 0.
  const std::vector<PageCase> cases = {
      {"the second of several headwords fits",
       "<html>\r\n" + headword("天", "てん", accent("0")) + headword("雨", "あめ", accent("1")) +
           headword("飴", "あめ", accent("0")),
       "あめ", "1", "[天(てん)][雨(あめ)][found 雨(あめ)!] found! ... type 1", true},
      {"a katakana headword fits a hiragana reading", headword("雨", "アメ", " " + accent("1")),
       "あめ", "1", "[雨(アメ)][found 雨(アメ)!] found! ... type 1", true},
      {"a middle dot does not stop the comparison", headword("雨", "ア・メ", accent("2")), "あめ",
       "2", "[雨(ア・メ)][found 雨(ア・メ)!] found! ... type 2", true},
      {"the long-vowel mark counts on both sides", headword("拉麺", "ラーメン", accent("1")),
       "らーめん", "1", "[拉麺(ラーメン)][found 拉麺(ラーメン)!] found! ... type 1", true},
      {"an empty reading takes the first headword", headword("天", "てん", accent("3")), "", "3",
       "[天(てん)][found 天(てん)!] found! ... type 3", true},
      {"a headword without its accent span gives 0", headword("雨", "あめ", " (名)"), "あめ", "0",
       "[雨(あめ)][found 雨(あめ)!] found! ... type 0", true},
      {"a span with a digit after other text is passed over",
       headword("雨", "あめ", "<span style=\"font-size:xx-small\">1 or 2</span>" + accent("3")),
       "あめ", "3", "[雨(あめ)][found 雨(あめ)!] found! ... type 3", true},
      {"two headwords on one line end at their own </h2>",
       "<h2 class=midashigo title=\"雨\"><b>あめ</b></h2><h2 class=midashigo title=\"天\"><b>"
       "てん</b>" +
           accent("5") + "</h2>",
       "あめ", "0", "[雨(あめ)][found 雨(あめ)!] found! ... type 0", true},
      {"an element whose </h2> is on a later line is not matched",
       "<h2 class=midashigo title=\"雨\"><b>あめ</b>" + accent("1") + "\r\n</h2>\r\n" +
           headword("雨", "あめ", accent("2")),
       "あめ", "2", "[雨(あめ)][found 雨(あめ)!] found! ... type 2", true},
      {"the title and the run up to the bold text may span lines",
       "<h2 class=midashigo title=\"雨\r\n傘\"\r\n><b>あめ</b>" + accent("1") + "</h2>", "あめ",
       "1", "[雨\r\n傘(あめ)][found 雨\r\n傘(あめ)!] found! ... type 1", true},
      {"no headword fits", headword("天", "てん", accent("0")) + headword("飴", "あめ"), "かさ", "",
       "[天(てん)][飴(あめ)]"},
      {"no headword at all", "<html><body>no entry</body></html>\r\n", "あめ", "", "[not found]",
       false, true},
  };
  for (const PageCase& c : cases) {
    testing_support::LoopbackServer server(testing_support::Reply{okResponse(c.page)});
    onlineDictionaryHost = server.hostAndPort();
    // New for each case, so that the cache and unknown-word maps below hold the result of this
    // call alone.
    DictionaryReader fresh({});
    fresh.log = &log.log();
    const std::string word = ansi(rain);
    const std::string reading = ansi(c.reading);

    EXPECT_EQ(c.wantType, fresh.lookUpOnline(word, reading)) << c.name;
    // One pending line, which a title that spans lines shows as several.
    std::string logged;
    // The title "雨\r\n傘" is logged twice, so its one pending line comes back as three; joining
    // them with CR LF restores the text.
    for (const std::string& line : log.lines()) logged += (logged.empty() ? "" : "\r\n") + line;
    EXPECT_EQ(ansi(" now connecting..." + c.wantLog), logged) << c.name;
    EXPECT_EQ("...接続中...", fresh.textProgress.text()) << c.name;
    EXPECT_EQ(1500, fresh.timer.interval()) << c.name;
    EXPECT_TRUE(fresh.online) << c.name;
    // Key and hash are put together here by hand rather than with dictionaryKey and cacheKey, so a
    // change to either format fails the test.
    const std::string key = word + ";" + reading;
    const Map wantCache = c.wantCached ? Map{{md5Hex(key), c.wantType}} : Map{};
    const Map wantUnknown = c.wantUnknown ? Map{{key, ""}} : Map{};
    EXPECT_EQ(wantCache, fresh.files.unsavedCache) << c.name;
    EXPECT_EQ(wantUnknown, fresh.files.newUnknownWords) << c.name;
  }
}

TEST_F(LookUpOnlineTest, AsksForThePercentEncodedUtf8Word) {
  // The word ends at its first NUL byte.
  const std::string words[] = {ansi("漢字"), ansi("漢字") + std::string("\0x", 2)};
  for (const std::string& word : words) {
    testing_support::LoopbackServer server(testing_support::Reply{okResponse("")});
    onlineDictionaryHost = server.hostAndPort();
    DictionaryReader fresh({});
    fresh.lookUpOnline(word, "");
    // Position 0 means that the request begins with this line. The word goes in as Shift-JIS and
    // has to leave as UTF-8: 漢 is E6 BC A2 and 字 is E5 AD 97.
    EXPECT_EQ(0u, server.received(0).find("GET /content/%E6%BC%A2%E5%AD%97 HTTP/1.1\r\n"))
        << server.received(0);
  }
}

TEST_F(LookUpOnlineTest, AFailedAccessSwitchesTheOnlineLookupOff) {
  std::vector<std::pair<std::string, std::unique_ptr<testing_support::LoopbackServer>>> hosts;
  hosts.emplace_back("404", std::make_unique<testing_support::LoopbackServer>(
                                testing_support::Reply{"HTTP/1.1 404 Not Found\r\n\r\n"}));
  std::string closedPort;
  {
    // Lives only in this block: its port is noted, then the server goes away, which leaves an
    // address where nothing of the test listens.
    testing_support::LoopbackServer gone(testing_support::Reply{""});
    closedPort = gone.hostAndPort();
  }
  // The null pointer marks the host without a server; the loop then takes closedPort and leaves
  // out the connection counts.
  hosts.emplace_back("unreachable", nullptr);
  for (const auto& [name, server] : hosts) {
    onlineDictionaryHost = server ? server->hostAndPort() : closedPort;
    DictionaryReader fresh({});
    fresh.log = &log.log();
    EXPECT_EQ("", fresh.lookUpOnline(ansi("雨"), ansi("あめ"))) << name;
    EXPECT_EQ(std::vector<std::string>{" now connecting... access failed (Maybe server down) "
                                       "... aborted."},
              log.lines())
        << name;
    EXPECT_FALSE(fresh.online) << name;
    // The interval is set before the request goes out, so a failed access leaves it at 1500 too.
    EXPECT_EQ(1500, fresh.timer.interval()) << name;
    EXPECT_TRUE(fresh.files.unsavedCache.empty()) << name;
    EXPECT_TRUE(fresh.files.newUnknownWords.empty()) << name;

    // From now on nothing is asked, logged, shown or changed.
    const size_t connections = server ? server->connections() : 0;
    // A value other than 1500, so that a second call that set the timer again would be noticed.
    fresh.timer.setInterval(10);
    EXPECT_EQ("", fresh.lookUpOnline(ansi("天"), ansi("てん"))) << name;
    EXPECT_EQ(std::vector<std::string>{}, log.lines()) << name;
    EXPECT_EQ("...接続中...", fresh.textProgress.text()) << name;
    EXPECT_EQ(10, fresh.timer.interval()) << name;
    if (server) {
      EXPECT_EQ(connections, server->connections()) << name;
    }
  }
}

// Pages built to make a backtracking scraper take quadratic time or worse.
TEST_F(LookUpOnlineTest, HostileTenMegabytePagesScrape) {
  // 10 * 2^20, or 10485760 bytes.
  const size_t size = 10 << 20;
  std::string manyHeadwords;
  while (manyHeadwords.size() < size) manyHeadwords += headword("天", "てん", accent("1"));
  // The first three pages hold no complete headword element, so the result is empty. In the last
  // one each 天 element matches but has the wrong reading, and the search has to go on from the end
  // of each until the 雨 element gives 4.
  const std::vector<std::tuple<std::string, std::string, std::string>> pages = {
      {"an element that never reaches </h2>",
       "<h2 class=midashigo title=\"x\"><b>y</b>" + std::string(size, 'a'), ""},
      {"unterminated titles",
       [&] {
         std::string page;
         while (page.size() < size) page += "h2 class=midashigo title=\"";
         return page;
       }(),
       ""},
      {"bold elements that never close",
       [&] {
         std::string page = "h2 class=midashigo title=\"x\"";
         while (page.size() < size) page += "<b>";
         return page;
       }(),
       ""},
      {"many headwords of another reading, then the one that fits",
       manyHeadwords + headword("雨", "あめ", accent("4")), "4"},
  };
  for (const auto& [name, page, want] : pages) {
    testing_support::LoopbackServer server(testing_support::Reply{okResponse(page)});
    onlineDictionaryHost = server.hostAndPort();
    DictionaryReader fresh({});
    EXPECT_EQ(want, fresh.lookUpOnline(ansi("雨"), ansi("あめ"))) << name;
    // A page without a result is no failed access, so the online step stays on.
    EXPECT_TRUE(fresh.online) << name;
  }
}

}  // namespace
}  // namespace kiranowa
