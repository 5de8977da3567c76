/*
 * Checks which source answers a lookup, what the lookup writes to the log and how it behaves when
 * the online dictionary fails. Tables of cases with the online step off cover the order of the
 * sources and the handling of leading "&". The online tests point the global onlineDictionaryHost
 * at a loopback server with prepared replies. They compare the recorded pauses, the number of
 * connections and the final waitSeconds with sequences worked out by hand.
 */
#include "dictionary/AccentDictionary.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "dictionary/dictionaryTestSupport.h"
#include "dictionary/onlineDictionaryHost.h"
#include "testing/loopback_server.h"
#include "testing/scoped_responder.h"
#include "testing/temp_folder.h"

namespace kiranowa {
namespace {

using dictionary_test::ansi;
using dictionary_test::md5Hex;
using dictionary_test::okResponse;
using dictionary_test::PauseRecorder;
using dictionary_test::SavedLog;
using Map = DictionaryFiles::Map;
using testing_support::LoopbackServer;
using testing_support::Reply;

// An error status makes the access fail, which is a different case from a good page that lacks the
// word.
const Reply kNotFound{"HTTP/1.1 404 Not Found\r\n\r\n"};

// A page with a single heading: the title is the word and the number its accent type. The "x"
// between them turns up in the log as "(x)".
std::string page(const std::string& title, const std::string& number) {
  return okResponse("<h2 class=midashigo title=\"" + title + "\"><b>" + "x" +
                    "</b> <span style=\"font-size:xx-small\">" + number + "</span></h2>\r\n");
}

class AccentDictionaryTest : public ::testing::Test {
 protected:
  // The host is a global variable, so each test has to put it back or later ones would connect to
  // a server that is gone.
  void TearDown() override { onlineDictionaryHost = savedHost; }
  // Read when the fixture is built, which happens anew for each test and before its body changes
  // the host.
  const std::string savedHost = onlineDictionaryHost;
  testing_support::TempFolder folder{true};
  // Collects the length of each pause in order, so a test can compare the whole sequence of waits.
  PauseRecorder pauses;
};

// One lookup of word;"r" with the online step off, over the given sources.
struct LookupCase {
  std::string name;
  std::string word;
  Map local;
  Map unknown;
  // Written with readable keys; expectLookups turns them into the MD5 form under which the caches
  // are searched.
  Map cacheByKey;
  Map unsavedByKey;
  std::string want;
  std::string wantLog;
  // What the lookup itself must add to the unknown words, as opposed to the entries it was given
  // in `unknown`.
  Map wantNewUnknown;
};

void expectLookups(const std::vector<LookupCase>& cases, const std::string& folder) {
  for (const LookupCase& c : cases) {
    // Each case gets its own dictionary and log, so no answer or listed word carries over to the
    // next.
    AccentDictionary dictionary;
    SavedLog log(folder);
    dictionary.log = &log.log();
    dictionary.online = false;
    dictionary.files.localDictionary = dictionary_test::localDictionaryOf(c.local);
    dictionary.files.unknownWords = c.unknown;
    // The cache key is computed by the test's own helper, so a change in how the dictionary
    // derives it would show as a missed cache entry.
    for (const auto& [key, type] : c.cacheByKey) dictionary.files.cache[md5Hex(key)] = type;
    for (const auto& [key, type] : c.unsavedByKey)
      dictionary.files.unsavedCache[md5Hex(key)] = type;
    EXPECT_EQ(c.want, dictionary.lookUpType(c.word, "r")) << c.name;
    // The texts of one lookup must form a single log line, including the repeated searches of
    // compound parts.
    EXPECT_EQ(std::vector<std::string>{c.wantLog}, log.lines()) << c.name;
    EXPECT_EQ(c.wantNewUnknown, dictionary.files.newUnknownWords) << c.name;
  }
}

TEST_F(AccentDictionaryTest, ItsOwnLookupOrderWithoutGoingOnline) {
  // With the online step off, "-w" is still listed as a new unknown word while "w" is not. The
  // empty word passes through the local sources but is not listed. For "-&w" the "-" comes first,
  // so the "&" behind it is not split off.
  const std::vector<LookupCase> cases = {
      {"local dictionary",
       "w",
       {{"w;r", "2"}},
       {},
       {},
       {},
       "2",
       "searching w;r ... found in local dictionary! ... type ",
       {}},
      {"an empty local value is the answer",
       "w",
       {{"w;r", ""}},
       {},
       {},
       {},
       "",
       "searching w;r ... found in local dictionary! ... type ",
       {}},
      {"unknown word without a type: the plain default",
       "w",
       {},
       {{"w;r", ""}},
       {},
       {},
       "^3",
       "searching w;r ... found in unknown word dictionary! ... default type ",
       {}},
      {"unknown word without a type: the attached default",
       "-w",
       {},
       {{"-w;r", ""}},
       {},
       {},
       ":",
       "searching -w;r ... found in unknown word dictionary! ... default type ",
       {}},
      {"unknown word with a type",
       "-w",
       {},
       {{"-w;r", "4"}},
       {},
       {},
       "4",
       "searching -w;r ... found in unknown word dictionary! ... type name found! ... type ",
       {}},
      {"offline cache",
       "w",
       {},
       {},
       {{"w;r", "1"}},
       {},
       "1",
       "searching w;r ... found in offline cache! ... type ",
       {}},
      {"found online earlier",
       "w",
       {},
       {},
       {},
       {{"w;r", "5"}},
       "5",
       "searching w;r ... found in unsaved offline cache! ... type ",
       {}},
      {"an attached word found nowhere",
       "-w",
       {},
       {},
       {},
       {},
       ":",
       "searching -w;r ... not found ... default type ",
       {{"-w;r", ""}}},
      {"a plain word with the online step off",
       "w",
       {},
       {},
       {},
       {},
       "^3",
       "searching w;r ... ... default type ",
       {}},
      {"a compound part: & and the rest's type",
       "&w",
       {},
       {},
       {},
       {},
       "&^3",
       "searching &w;r ...searching w;r ... ... default type ",
       {}},
      {"a compound part's own key comes first",
       "&w",
       {{"&w;r", "6"}},
       {},
       {},
       {},
       "6",
       "searching &w;r ... found in local dictionary! ... type ",
       {}},
      {"&- is compound-like, its rest attached-like",
       "&-w",
       {},
       {},
       {},
       {},
       "&:",
       "searching &-w;r ...searching -w;r ... not found ... default type ",
       {{"-w;r", ""}}},
      {"-& is attached-like only",
       "-&w",
       {},
       {},
       {},
       {},
       ":",
       "searching -&w;r ... not found ... default type ",
       {{"-&w;r", ""}}},
      {"the empty word",
       "",
       {},
       {},
       {},
       {},
       ":",
       "searching ;r ... not found ... default type ",
       {}},
      {"& alone",
       "&",
       {},
       {},
       {},
       {},
       "&:",
       "searching &;r ...searching ;r ... not found ... default type ",
       {}},
      {"the empty word's local steps still run",
       "",
       {},
       {{";r", "7"}},
       {},
       {},
       "7",
       "searching ;r ... found in unknown word dictionary! ... type name found! ... type ",
       {}},
  };
  expectLookups(cases, folder.path());
  // With the online step off no case may pause, because pauses belong to online accesses.
  EXPECT_TRUE(pauses.seconds.empty());
}

// Every leading "&" whose word the local sources do not know is one compound
// step: it adds "&" in front and looks the rest up afresh, with its own log
// texts; the cache and the later steps serve only the first part that does
// not begin with "&".
TEST_F(AccentDictionaryTest, EachLeadingAmpersandIsOneCompoundStep) {
  // The number of "&" in front of the answer tells how many steps were taken. "&&w" with "&w;r"
  // listed as 6 stops after one step and gives "&6"; cached as 1 under "w;r", it takes two steps
  // and gives "&&1". Cache entries for "&w;r" or "&&w;r" go unused, so that case ends in "&&^3".
  const std::vector<LookupCase> cases = {
      {"found nowhere",
       "&&w",
       {},
       {},
       {},
       {},
       "&&^3",
       "searching &&w;r ...searching &w;r ...searching w;r ... ... default type ",
       {}},
      {"the local dictionary one step in",
       "&&w",
       {{"&w;r", "6"}},
       {},
       {},
       {},
       "&6",
       "searching &&w;r ...searching &w;r ... found in local dictionary! ... type ",
       {}},
      {"an empty local value one step in",
       "&&w",
       {{"&w;r", ""}},
       {},
       {},
       {},
       "&",
       "searching &&w;r ...searching &w;r ... found in local dictionary! ... type ",
       {}},
      {"the whole word's own key first",
       "&&w",
       {{"&&w;r", "2"}, {"&w;r", "6"}},
       {},
       {},
       {},
       "2",
       "searching &&w;r ... found in local dictionary! ... type ",
       {}},
      {"the unknown list one step in, with a type",
       "&&w",
       {},
       {{"&w;r", "3"}},
       {},
       {},
       "&3",
       "searching &&w;r ...searching &w;r ... found in unknown word dictionary! ... "
       "type name found! ... type ",
       {}},
      {"the unknown list at the end, without a type",
       "&&-w",
       {},
       {{"-w;r", ""}},
       {},
       {},
       "&&:",
       "searching &&-w;r ...searching &-w;r ...searching -w;r ... found in unknown word "
       "dictionary! ... default type ",
       {}},
      {"the cache of the last part",
       "&&w",
       {},
       {},
       {{"w;r", "1"}},
       {},
       "&&1",
       "searching &&w;r ...searching &w;r ...searching w;r ... found in offline cache! ... type ",
       {}},
      {"no cache for a part that begins with &",
       "&&w",
       {},
       {},
       {{"&w;r", "1"}, {"&&w;r", "1"}},
       {{"&w;r", "5"}},
       "&&^3",
       "searching &&w;r ...searching &w;r ...searching w;r ... ... default type ",
       {}},
      {"an attached last part is listed under its own key",
       "&&&-w",
       {},
       {},
       {},
       {},
       "&&&:",
       "searching &&&-w;r ...searching &&-w;r ...searching &-w;r ...searching -w;r ... not found "
       "... default type ",
       {{"-w;r", ""}}},
      {"only &",
       "&&&",
       {},
       {},
       {},
       {},
       "&&&:",
       "searching &&&;r ...searching &&;r ...searching &;r ...searching ;r ... not found ... "
       "default type ",
       {}},
      {"only &, the empty word known",
       "&&",
       {{";r", "9"}},
       {},
       {},
       {},
       "&&9",
       "searching &&;r ...searching &;r ...searching ;r ... found in local dictionary! ... type ",
       {}},
      {"an & after the first other byte stays",
       "&w&",
       {},
       {},
       {},
       {},
       "&^3",
       "searching &w&;r ...searching w&;r ... ... default type ",
       {}},
  };
  expectLookups(cases, folder.path());
}

TEST_F(AccentDictionaryTest, TheLastPartOfACompoundGoesOnline) {
  // The title is given in UTF-8, while the lookup below uses the ANSI bytes of the same word.
  LoopbackServer server(Reply{page("雨", "1")});
  onlineDictionaryHost = server.hostAndPort();
  AccentDictionary dictionary;
  const std::string rain = ansi("雨");
  EXPECT_EQ("&&1", dictionary.lookUpType("&&" + rain, ""));
  // The find is stored under the key of the bare word, without "&", so the plain word and its
  // other compounds can use it too.
  EXPECT_EQ((Map{{md5Hex(rain + ";"), "1"}}), dictionary.files.unsavedCache);
  // One pause means one access: taking off the two "&" costs none.
  EXPECT_EQ(std::vector<double>{1}, pauses.seconds);
}

// 100,000 leading "&" are as many compound steps, taken without growing the
// stack (a step per call overflowed it at some 30,000, 6,000 with sanitizers).
TEST_F(AccentDictionaryTest, AHundredThousandLeadingAmpersands) {
  // No log is set for these words. It would be given the remaining key at each of the 100,000
  // steps, some 5 GB of text in all.
  const std::string many(100000, '&');
  struct DeepCase {
    std::string name;
    std::string word;
    Map local;
    Map unknown;
    std::string want;
  };
  // With "&&w;r" listed, the search stops when two "&" are left, so 99,998 of them stand before
  // the "2". In the last case it stops half way, after 50,000 steps.
  const std::vector<DeepCase> cases = {
      {"found nowhere", many + "w", {}, {}, many + "^3"},
      {"only &", many, {}, {}, many + ":"},
      {"attached last part", many + "-w", {}, {}, many + ":"},
      {"two steps before the end", many + "w", {{"&&w;r", "2"}}, {}, many.substr(2) + "2"},
      {"the unknown list half way",
       many + "w",
       {},
       {{many.substr(50000) + "w;r", "4"}},
       many.substr(50000) + "4"},
  };
  for (const DeepCase& c : cases) {
    AccentDictionary dictionary;
    dictionary.online = false;
    dictionary.files.localDictionary = dictionary_test::localDictionaryOf(c.local);
    dictionary.files.unknownWords = c.unknown;
    EXPECT_EQ(c.want, dictionary.lookUpType(c.word, "r")) << c.name;
  }
}

// A new dictionary has its default settings and knows no files, so loading before any name is set
// has to do nothing.
TEST_F(AccentDictionaryTest, StartsEmptyAndLoadsOnlyWhatTheHolderNames) {
  AccentDictionary dictionary;
  EXPECT_EQ(1, dictionary.waitSeconds);
  EXPECT_EQ(10, dictionary.maxWaitSeconds);
  EXPECT_TRUE(dictionary.online);
  EXPECT_EQ(nullptr, dictionary.log);
  dictionary.loadCache();  // no name, no log: nothing
  dictionary.loadUnknownWords();
  // The entry for "c;d" ends in a TAB with nothing behind it: an unknown word without a type.
  dictionary_test::writeDictionaryFiles("a;b\t1\r\n", "", "K\t2\r\n", "c;d\t\r\n");
  SavedLog log(folder.path());
  dictionary.log = &log.log();
  dictionary.loadDictionary("system.dic");
  dictionary.setCacheFile("cache.dat");
  dictionary.setUnknownWordFile("unknown.dic");
  ASSERT_EQ(1u, dictionary.files.localDictionary.files().size());
  EXPECT_EQ("", dictionary_test::differences(dictionary.files.localDictionary.files()[0],
                                             Map{{"a;b", "1"}}));
  // Naming the cache file and the unknown-word file is enough to load them; no further load call
  // is made here.
  EXPECT_EQ((Map{{"K", "2"}}), dictionary.files.cache);
  EXPECT_EQ((Map{{"c;d", ""}}), dictionary.files.unknownWords);
  // Counts only the three calls above, since the earlier loads ran without a log.
  EXPECT_EQ(6u, log.lines().size());

  dictionary.addToCache("H", "3");
  dictionary.addUnknownWord("e;f");
  dictionary.saveUnknownWords();
  dictionary.saveCache();
  // Saving keeps the line already in the file and puts the new entry after it. The same holds for
  // the unknown words below.
  EXPECT_EQ("K\t2\r\nH\t3\r\n", dictionary_test::fileOrMissing("cache.dat"));
  EXPECT_EQ("c;d\t\r\ne;f\t\r\n", dictionary_test::fileOrMissing("unknown.dic"));
  // The cache file's name is expected to be empty once the cache has been saved.
  EXPECT_EQ("", dictionary.files.cacheFileName);
}

TEST_F(AccentDictionaryTest, AWordFoundOnlineIsCachedAndAnsweredFromThereAfterwards) {
  LoopbackServer server(Reply{page("雨", "1")});
  onlineDictionaryHost = server.hostAndPort();
  AccentDictionary dictionary;
  SavedLog log(folder.path());
  dictionary.log = &log.log();
  const std::string rain = ansi("雨");
  EXPECT_EQ("1", dictionary.lookUpType(rain, ""));
  // The bracketed texts come from reading the page, which is given the same log; the rest comes
  // from the lookup. Together they form one line.
  EXPECT_EQ(std::vector<std::string>{"searching " + rain + "; ... now connecting...[" + rain +
                                     "(x)][found " + rain + "(x)... ] found! ... type "},
            log.lines());
  // The find goes to the unsaved cache, from where the second lookup below answers.
  EXPECT_EQ((Map{{md5Hex(rain + ";"), "1"}}), dictionary.files.unsavedCache);
  EXPECT_EQ(std::vector<double>{1}, pauses.seconds);
  EXPECT_EQ(1, dictionary.waitSeconds);  // 1 is not above 2: it stays

  EXPECT_EQ("1", dictionary.lookUpType(rain, ""));
  // Still one connection, so the second answer did not come from the server.
  EXPECT_EQ(1u, server.connections());
}

TEST_F(AccentDictionaryTest, APageWithoutTheWordGivesTheDefaultAndListsIt) {
  LoopbackServer server(Reply{page("天", "1")});
  onlineDictionaryHost = server.hostAndPort();
  AccentDictionary dictionary;
  // Starts above 2 so that a wrongly lowered pause would show. From the default of 1 it would stay
  // the same either way.
  dictionary.waitSeconds = 4;
  SavedLog log(folder.path());
  dictionary.log = &log.log();
  const std::string rain = ansi("雨");
  EXPECT_EQ("^3", dictionary.lookUpType(rain, ""));
  EXPECT_EQ(
      std::vector<std::string>{"searching " + rain + "; ... now connecting...[" + ansi("天") +
                               "(x)][found " + ansi("天") + "(x)... ] not found ... default type "},
      log.lines());
  // The server answered and the word was not on its page, so it is listed as unknown, without a
  // type, and nothing is cached.
  EXPECT_EQ((Map{{rain + ";", ""}}), dictionary.files.newUnknownWords);
  EXPECT_TRUE(dictionary.files.unsavedCache.empty());
  EXPECT_EQ(4, dictionary.waitSeconds);
}

TEST_F(AccentDictionaryTest, FiveFailuresWithoutALogGiveUpWithoutAsking) {
  LoopbackServer server(kNotFound);
  onlineDictionaryHost = server.hostAndPort();
  testing_support::ScopedResponder responder;  // fails the test if anything is asked
  AccentDictionary dictionary;
  EXPECT_EQ("^3", dictionary.lookUpType("w", "r"));
  // The waits before the five accesses are 1, 2, 4, 8 and 16. Each of the first four failures adds
  // a pause of maxWaitSeconds, 10. The fifth adds none, because 16 is no longer below the ceiling
  // and the lookup gives up.
  EXPECT_EQ((std::vector<double>{1, 10, 2, 10, 4, 10, 8, 10, 16}), pauses.seconds);
  EXPECT_EQ(5u, server.connections());
  EXPECT_FALSE(dictionary.online);
  EXPECT_EQ(16, dictionary.waitSeconds);
  // A word whose access failed must not be listed, as it may well exist in the online dictionary.
  EXPECT_TRUE(dictionary.files.newUnknownWords.empty());

  // Given up for good: the next word makes no access and no pause.
  EXPECT_EQ("^3", dictionary.lookUpType("v", "r"));
  EXPECT_EQ(5u, server.connections());
  // The nine pauses are those of the first word, so the second added none.
  EXPECT_EQ(9u, pauses.seconds.size());
}

TEST_F(AccentDictionaryTest, TheUserIsAskedOnceThePausesReachTheirCeiling) {
  LoopbackServer server(kNotFound);
  onlineDictionaryHost = server.hostAndPort();
  // The answers are used in order: yes to the first question, no to the second.
  testing_support::ScopedResponder responder({"Yes", "No"});
  AccentDictionary dictionary;
  SavedLog log(folder.path());
  dictionary.log = &log.log();
  EXPECT_EQ("^3", dictionary.lookUpType("w", "r"));

  // The same as without a log up to the 16. Then the yes brings the pause of 20 and one more
  // access after an unchanged 16, and its failure leads straight to the second question.
  EXPECT_EQ((std::vector<double>{1, 10, 2, 10, 4, 10, 8, 10, 16, 20, 16}), pauses.seconds);
  ASSERT_EQ(2u, responder.requests().size());
  for (const auto& request : responder.requests()) {
    EXPECT_EQ("Message", request.caption);
    EXPECT_EQ("Access to online dictionary failed.\nContinue?", request.text);
    EXPECT_EQ(platform::toolkit::Buttons::YesNo, request.buttons);
  }
  EXPECT_FALSE(dictionary.online);
  const std::vector<std::string> lines = log.lines();
  ASSERT_EQ(1u, lines.size());
  const std::string& line = lines[0];
  EXPECT_EQ(0u, line.find("searching w;r ... now connecting... access failed (")) << line;
  // The text of the failure, with the server's status, has to reach the log.
  EXPECT_NE(line.find("404"), std::string::npos) << line;
  // Covers the last two accesses. The two blanks after "trying again." are the end of one text and
  // the start of the next.
  const std::string tail =
      " now connecting... access failed (Maybe server down) ... trying again.  now "
      "connecting... access failed (Maybe server down) ... aborted. default type ";
  // Stops the test if the line is too short; otherwise the unsigned subtraction below would wrap
  // around.
  ASSERT_GE(line.size(), tail.size());
  EXPECT_EQ(tail, line.substr(line.size() - tail.size()));
}

TEST_F(AccentDictionaryTest, WaitSecondsOverRunsOfSuccessesAndFailures) {
  const std::string ok = page("w", "1");
  // Word 1: F S; word 2: F F S; words 3 and 4: S.
  LoopbackServer server(std::vector<Reply>{kNotFound, Reply{ok}, kNotFound, kNotFound, Reply{ok}});
  onlineDictionaryHost = server.hostAndPort();
  AccentDictionary dictionary;
  std::vector<int> waits;
  // The four words take seven accesses but only five replies are listed, so the last reply has to
  // serve the remaining ones.
  for (int i = 0; i < 4; ++i) {
    // Without this the word would be answered from the cache after its first find and waitSeconds
    // would not change.
    dictionary.files.unsavedCache.clear();  // ask online every time
    EXPECT_EQ("1", dictionary.lookUpType("w", "")) << i;
    waits.push_back(dictionary.waitSeconds);
  }
  // Word 1 fails at 1, doubles to 2 and succeeds; 2 is not lowered. Word 2 fails at 2 and 4,
  // succeeds at 8 and leaves 7. Words 3 and 4 succeed at once and leave 6 and 5.
  EXPECT_EQ((std::vector<int>{2, 7, 6, 5}), waits);
  EXPECT_EQ((std::vector<double>{1, 10, 2, 2, 10, 4, 10, 8, 7, 6}), pauses.seconds);

  // From the ceiling down by one per word found, never below 2.
  dictionary.waitSeconds = 16;
  waits.clear();
  // Fourteen finds bring 16 down to 2, and the last two show that it stays there.
  for (int i = 0; i < 16; ++i) {
    dictionary.files.unsavedCache.clear();
    dictionary.lookUpType("w", "");
    waits.push_back(dictionary.waitSeconds);
  }
  EXPECT_EQ((std::vector<int>{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 2, 2}), waits);
}

TEST_F(AccentDictionaryTest, DoublingStopsAtTheLargestCountOnAHugeCeiling) {
  LoopbackServer server(std::vector<Reply>{kNotFound, Reply{page("w", "1")}});
  onlineDictionaryHost = server.hostAndPort();
  AccentDictionary dictionary;
  // With the ceiling this high, the first failure takes the doubling branch and not the question.
  dictionary.maxWaitSeconds = INT_MAX;
  // The smallest value whose double no longer fits: INT_MAX / 2 + 1 is 1073741824, and twice that
  // is one more than INT_MAX.
  dictionary.waitSeconds = INT_MAX / 2 + 1;
  EXPECT_EQ("1", dictionary.lookUpType("w", ""));
  EXPECT_EQ(INT_MAX - 1, dictionary.waitSeconds);  // doubled to the largest, then lowered
}

}  // namespace
}  // namespace kiranowa
