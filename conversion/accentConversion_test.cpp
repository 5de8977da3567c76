// Whole conversions with the real MeCab whose words take their accent types
// from every source: the two dictionaries, the unknown-word list, the offline
// cache, the online dictionary (a loopback server) and the defaults.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "conversion/conversionFixture.h"
#include "conversion/nuradic.h"
#include "dictionary/onlineDictionaryHost.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/md5.h"
#include "testing/loopback_server.h"

namespace kiranowa {
namespace {

using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using testing_support::LoopbackServer;
using testing_support::Reply;

// The offline cache's key of an ANSI dictionary key: its MD5 digest in
// upper-case hexadecimal, computed here apart from the code under test.
std::string md5Hex(const std::string& bytes) {
  std::string hex;
  for (unsigned char byte : platform::md5Digest(bytes)) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", byte);
    hex += pair;
  }
  return hex;
}

// The request line for the page of a UTF-8 word.
std::string pageRequest(const std::string& utf8Word) {
  std::string path = "/content/";
  for (unsigned char byte : utf8Word) {
    char escaped[4];
    std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
    path += escaped;
  }
  return "GET " + path + " HTTP/1.1\r\n";
}

Reply page(const std::string& body) {
  return Reply{"HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n\r\n" + body};
}

std::string headword(const std::string& title, const std::string& bold, const std::string& rest) {
  return "<h2 class=midashigo title=\"" + title + "\"><b>" + bold + "</b>" + rest + "</h2>\r\n";
}

std::string accent(const std::string& number) {
  return "<span style=\"font-size:xx-small\">" + number + "</span>";
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

// The lines that `after` adds to `before`, sorted, since the appends follow
// the order of a hash map.
std::vector<std::string> appendedLines(const std::string& before, const std::string& after) {
  EXPECT_THAT(after, StartsWith(before));
  std::vector<std::string> lines = linesOf(after.substr(std::min(before.size(), after.size())));
  EXPECT_EQ("", lines.back()) << "every appended line ends with CR LF";
  lines.pop_back();
  std::sort(lines.begin(), lines.end());
  return lines;
}

// One word's two log lines, in UTF-8: the line of its lookup, which begins
// with "[", the word, "(", its reading and ")] ", and its "[kata " line.
struct WordLog {
  std::string lookup;
  std::string kata;
};

// Checks each word's lookup line, found in `logLines` by its beginning, and
// the line after it.
void expectWordLogs(const std::vector<std::string>& logLines, const std::vector<WordLog>& words) {
  for (const WordLog& want : words) {
    const std::string lookup = sjis(want.lookup);
    const std::string head = lookup.substr(0, lookup.find(")] ") + 3);
    auto found = std::find_if(logLines.begin(), logLines.end(),
                              [&](const std::string& line) { return line.rfind(head, 0) == 0; });
    ASSERT_NE(logLines.end(), found) << want.lookup;
    EXPECT_EQ(lookup, *found) << want.lookup;
    ASSERT_NE(logLines.end(), found + 1) << want.lookup;
    EXPECT_EQ(sjis(want.kata), *(found + 1)) << want.lookup;
  }
}

class AccentConversionTest : public ConversionFixture {};

TEST_F(AccentConversionTest, EverySourceGivesItsTypeAndNewFindingsAreAppended) {
  const std::string cache = md5Hex(sjis("見る;")) +
                            "\t4\r\n" +  // an inflected word's key has no reading
                            md5Hex(sjis("山;やま")) + "\t2\r\n";
  const std::string unknown = sjis("鳥;とり\t3\r\n空;そら\t\r\n");
  platform::writeFile("system.dic", sjis("猫;ねこ\t5\r\n犬;いぬ\t1\r\n"));
  platform::writeFile("user.dic", sjis("犬;いぬ\t2\r\n"));
  platform::writeFile("cache.dat", cache);
  platform::writeFile("unknown.dic", unknown);
  // The words that go online, in text order, and what the site answers.
  const std::vector<std::string> online = {"雨", "朝", "傘", "靴", "買う"};
  LoopbackServer server({
      page("<html>\r\n" + headword("天", "てん", accent("0")) +
           headword("雨", "あめ", accent("1")) + headword("飴", "あめ", accent("2"))),
      page(headword("朝", "アサ", " " + accent("1"))),
      page("<html><body>no entry</body></html>\r\n"),
      page(headword("靴", "くつ", " (名)")),
      Reply{"HTTP/1.1 404 Not Found\r\n\r\n"},
  });
  onlineDictionaryHost = server.hostAndPort();

  const std::string script = textToScript(
      sjis("猫と犬が鳥を見た。\n雨の朝に傘と靴を買う。\n山の空は青い。\n音楽学校へ行く"));

  EXPECT_EQ(sjis("#  5ねこ0と  2いぬ0が  3とり0を  4み0た0。\n"
                 "#  1あめ0の  1あさ0に  1かさ0と  0くつ0を  1かう0。\n"
                 "#  2やま0の  0そら0わ  1あおい0。\n"
                 "#  1おんがく&&^1がっこー0え  1いく\n"),
            script);
  // The 404 turned the online lookup off: nothing was asked after it.
  ASSERT_EQ(online.size(), server.connections());
  for (size_t i = 0; i < online.size(); ++i)
    EXPECT_THAT(server.received(i), StartsWith(pageRequest(online[i]))) << online[i];

  // The accepted headwords reach the cache; the attached words that nothing
  // knew and the word whose page has no headword join the unknown words, once
  // each.
  const std::string cacheAfter = platform::readFile("cache.dat");
  std::vector<std::string> wantCache = {md5Hex(sjis("雨;あめ")) + "\t1",
                                        md5Hex(sjis("朝;あさ")) + "\t1",
                                        md5Hex(sjis("靴;くつ")) + "\t0"};
  std::sort(wantCache.begin(), wantCache.end());
  EXPECT_THAT(appendedLines(cache, cacheAfter), ElementsAreArray(wantCache));
  const std::string unknownAfter = platform::readFile("unknown.dic");
  std::vector<std::string> wantUnknown;
  for (const char* key : {"と;-", "が;-", "を;-", "た;連用形-", "。;基本形-", "の;-", "に;-",
                          "傘;かさ", "は;-", "へ;-"})
    wantUnknown.push_back(sjis(key) + "\t");
  std::sort(wantUnknown.begin(), wantUnknown.end());
  EXPECT_THAT(appendedLines(unknown, unknownAfter), ElementsAreArray(wantUnknown));

  expectWordLogs(
      linesOf(conversionLog()),
      {
          {"[猫(ねこ)] searching 猫;ねこ ... found in local dictionary! ... type ",
           "[kata  5][script   5ねこ]"},
          {"[犬(いぬ)] searching 犬;いぬ ... found in local dictionary! ... type ",
           "[kata  2][script   2いぬ]"},
          {"[鳥(とり)] searching 鳥;とり ... found in unknown word dictionary! ... type name "
           "found! ... type ",
           "[kata  3][script   3とり]"},
          {"[空(そら)] searching 空;そら ... found in unknown word dictionary! ... ",
           "[kata  0][script   0そら]"},
          {"[山(やま)] searching 山;やま ... found in offline cache! ... type ",
           "[kata  2][script   2やま]"},
          {"[見る(み)] searching 見る;み ...searching 見る; ... found in offline cache! ... type ",
           "[kata  4][script   4み]"},
          {"[雨(あめ)] searching 雨;あめ ... now connecting...[天(てん)][雨(あめ)][found "
           "雨(あめ)!] found! ... type 1",
           "[kata  1][script   1あめ]"},
          {"[朝(あさ)] searching 朝;あさ ... now connecting...[朝(アサ)][found 朝(アサ)!] "
           "found! ... type 1",
           "[kata  1][script   1あさ]"},
          {"[傘(かさ)] searching 傘;かさ ... now connecting...[not found] ... default type 1",
           "[kata  1][script   1かさ]"},
          {"[靴(くつ)] searching 靴;くつ ... now connecting...[靴(くつ)][found 靴(くつ)!] "
           "found! ... type 0",
           "[kata  0][script   0くつ]"},
          {"[買う(かう)] searching 買う;かう ... now connecting... access failed (Maybe server "
           "down) ... aborted. ... default type 1",
           "[kata  1][script   1かう]"},
          {"[青い(あおい)] searching 青い;あおい ... ... default type 1",
           "[kata  1][script   1あおい]"},
          {"[&学校(がっこう)] searching 学校;がっこう ... ... default type ^1",
           "[kata &^1][script &&^1がっこー]"},
          {"[-が(が)] searching が;- ... not found ... default type 0", "[kata 0][script 0が]"},
          {"[-た(た)] searching た;連用形- ... not found ... default type 0",
           "[kata 0][script 0た]"},
      });

  // A second conversion finds what the first appended; its one new word meets
  // a host that nobody listens on, and neither file grows.
  std::string closedHost;
  {
    LoopbackServer gone(Reply{""});
    closedHost = gone.hostAndPort();
  }
  onlineDictionaryHost = closedHost;
  EXPECT_EQ(sjis("#  1あめ0と  0かさ0と  1なべ\n"), textToScript(sjis("雨と傘と鍋")));
  EXPECT_EQ(cacheAfter, platform::readFile("cache.dat"));
  EXPECT_EQ(unknownAfter, platform::readFile("unknown.dic"));
  expectWordLogs(
      linesOf(conversionLog()),
      {
          {"[雨(あめ)] searching 雨;あめ ... found in offline cache! ... type ",
           "[kata  1][script   1あめ]"},
          {"[-と(と)] searching と;- ... found in unknown word dictionary! ... ",
           "[kata 0][script 0と]"},
          {"[傘(かさ)] searching 傘;かさ ... found in unknown word dictionary! ... ",
           "[kata  0][script   0かさ]"},
          {"[鍋(なべ)] searching 鍋;なべ ... now connecting... access failed (Maybe server "
           "down) ... aborted. ... default type 1",
           "[kata  1][script   1なべ]"},
      });
}

TEST_F(AccentConversionTest, AMissingFileFailsTheConversionBeforeItsFirstWord) {
  for (const std::string name : {"system.dic", "user.dic", "cache.dat", "unknown.dic"}) {
    for (const char* file : {"system.dic", "user.dic", "cache.dat", "unknown.dic"})
      platform::writeFile(file, "");
    std::filesystem::remove(name);
    try {
      textToScript(sjis("猫が好き"));
      ADD_FAILURE() << "no failure without " << name;
    } catch (const platform::Exception& failure) {
      EXPECT_THAT(failure.what(), HasSubstr(name));
    }
    const std::string log = conversionLog();
    EXPECT_THAT(log, Not(HasSubstr("Start Dictionary Reading!"))) << name;
    EXPECT_THAT(log, HasSubstr("\r\nUnsuccessful Program Termination. \r\n")) << name;
    EXPECT_THAT(workDirectories(), IsEmpty()) << name;
    EXPECT_FALSE(platform::exists(name)) << name;
  }
}

}  // namespace
}  // namespace kiranowa
