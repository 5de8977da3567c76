/*
 * Drives a real DictionaryReader window over dictionary files written into a temporary folder.
 * runModally follows the creator's order, startReading and then the modal display in which the
 * ticks run, and the tests then read the records, controls, log and files. They cover a full run,
 * an empty list, a close by hand, missing files and a failed append. The layout test never starts
 * the loop, and the online test calls onTimerTick itself so that it need not wait.
 */
#include "dictionary/DictionaryReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "dictionary/dictionaryTestSupport.h"
#include "dictionary/onlineDictionaryHost.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/toolkit/timer.h"
#include "testing/loopback_server.h"
#include "testing/scoped_responder.h"
#include "testing/stamp_patterns.h"
#include "testing/temp_folder.h"

namespace kiranowa {
namespace {

using dictionary_test::ansi;
using dictionary_test::okResponse;
using platform::toolkit::EventArgs;
using platform::toolkit::Timer;

// The pronunciation is filled from the reading because the reader passes over records without one.
std::shared_ptr<JishoWord> word(const std::string& baseForm, const std::string& reading,
                                const std::string& joiner, bool attached = false) {
  auto record = std::make_shared<JishoWord>();
  record->baseForm = baseForm;
  record->reading = reading;
  record->pronunciation = reading;
  record->joiner = joiner;
  record->attached = attached;
  return record;
}

// Log lines with their time of day replaced by "<time>", once its form checked.
std::vector<std::string> withoutTimes(std::vector<std::string> lines) {
  // Anchored at the end, so only a stamp that closes the line is replaced. A line whose stamp has
  // another form stays as it is and fails the comparison.
  static const std::regex stamp(std::string(testing_support::kTimeOfDayStampPattern) + "$");
  for (std::string& line : lines) {
    std::smatch found;
    if (std::regex_search(line, found, stamp))
      line = line.substr(0, static_cast<size_t>(found.position(0))) + "<time>";
  }
  return lines;
}

// Runs the reader as its creator does: log, onDone, start, modal display;
// a watchdog closes a window that is still open after 30 s.
void runModally(DictionaryReader& reader) {
  Timer watchdog;
  watchdog.setOnTick([&](Timer&, const EventArgs&) {
    watchdog.stop();
    ADD_FAILURE() << "the word loop did not end";
    reader.close();
  });
  watchdog.setInterval(30000);
  watchdog.start();
  reader.startReading();
  reader.showDialog();
}

class DictionaryReaderTest : public ::testing::Test {
 protected:
  // Declared before log, whose constructor needs the path; it is also destroyed after it.
  testing_support::TempFolder folder{true};
  dictionary_test::SavedLog log{folder.path()};
};

TEST_F(DictionaryReaderTest, BuildsItsLayout) {
  dictionary_test::writeDictionaryFiles("");
  DictionaryReader reader(
      {word("a", "r", ""), std::make_shared<JishoWord>("#"), word("b", "r", "")});
  reader.show();
  EXPECT_EQ("KIRANOWA", reader.caption());
  EXPECT_EQ(296, reader.clientWidth());
  EXPECT_EQ(156, reader.clientHeight());
  const struct {
    const char* name;
    const platform::toolkit::Control& control;
    std::vector<int> geometry;
    std::string text;
  } cases[] = {
      {"labelStatus", reader.labelStatus, {4, 16, 288, 12}, "辞書を参照しています..."},
      {"progressWords", reader.progressWords, {4, 32, 288, 12}, ""},
      {"textProgress", reader.textProgress, {4, 48, 288, 96}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.geometry, (std::vector<int>{c.control.left(), c.control.top(), c.control.width(),
                                            c.control.height()}))
        << c.name;
    EXPECT_EQ(c.text, c.control.text()) << c.name;
  }
  EXPECT_EQ(0, reader.progressWords.minimum());
  EXPECT_EQ(3, reader.progressWords.maximum());  // literal records count too
  EXPECT_EQ(0, reader.progressWords.value());
  EXPECT_FALSE(reader.textProgress.enabled());
  EXPECT_FALSE(reader.timer.enabled());
  reader.close();
}

TEST_F(DictionaryReaderTest, ResolvesEveryRecordShowsEachWordAndAppendsAtTheEnd) {
  dictionary_test::writeDictionaryFiles("neko;ne\t1\r\n", "", "OLD\t2\r\n", "old;\t\r\n");
  auto preset = word("suru", "su", "=");
  preset->accentType = "0";
  // Five records, two of them literal text without a pronunciation. neko is found in system.dic as
  // 1 and gets its joiner in front, giving a space and 1; ga is in no file and ends with the
  // default 0; suru comes with a type and keeps it, so its joiner = is not added to the type.
  const WordList words = {std::make_shared<JishoWord>("#"), word("neko", "ne", " "),
                          word("ga", "ga", "", true), preset, std::make_shared<JishoWord>("\n")};
  DictionaryReader reader(words);
  reader.log = &log.log();
  int done = 0;
  reader.onDone = [&] {
    ++done;
    // The records carry their types and nothing is appended yet.
    EXPECT_EQ(" 1", words[1]->accentType);
    EXPECT_EQ("0", words[2]->accentType);
    EXPECT_EQ("old;\t\r\n", platform::readFile("unknown.dic"));
  };
  runModally(reader);

  EXPECT_EQ(1, done);
  EXPECT_FALSE(reader.cancelled());
  EXPECT_FALSE(reader.visible());
  EXPECT_FALSE(reader.timer.enabled());
  EXPECT_EQ(5u, reader.wordIndex);
  EXPECT_EQ(5, reader.progressWords.maximum());
  EXPECT_EQ(5, reader.progressWords.value());
  EXPECT_EQ(
      (std::vector<std::string>{"neko(ne) ...ローカル辞書...[ 1]", "-ga(ga) [0]", "suru(su) [0]"}),
      dictionary_test::linesTheSlowWay(reader.textProgress.text()));
  EXPECT_EQ("0", preset->accentType);
  // The word that no file knew is appended with an empty type after the old line; cache.dat gains
  // nothing, as no type came from an online page.
  EXPECT_EQ("old;\t\r\nga;ga\t\r\n", platform::readFile("unknown.dic"));
  EXPECT_EQ("OLD\t2\r\n", platform::readFile("cache.dat"));
  // Six ticks for five records: the literal records log only the timer and waiting lines, and the
  // sixth tick finds no record. The script of neko holds the joiner, then the type with the joiner
  // already in it, then ne, so two spaces stand before the 1 besides the one that separates the
  // label.
  EXPECT_EQ((std::vector<std::string>{
                "Start Dictionary Reading!<time>",
                "(timer) <time>",
                "waiting for timer...",
                "(timer) <time>",
                "[neko(ne)] searching neko;ne ... found in local dictionary! ... type ",
                "[kata  1][script   1ne]",
                "waiting for timer...",
                "(timer) <time>",
                "[-ga(ga)] searching ga;ga ... not found ... default type 0",
                "[kata 0][script 0ga]",
                "waiting for timer...",
                "(timer) <time>",
                "[suru(su)] ",
                "[kata 0][script =0su]",
                "waiting for timer...",
                "(timer) <time>",
                "waiting for timer...",
                "(timer) <time>",
                "All done.",
                "waiting for timer...",
            }),
            withoutTimes(log.lines()));

  // A closed reader that finished stays finished.
  reader.close();
  // finishing_ is still set, so the second close neither cancels nor appends again; ga;ga would
  // otherwise stand twice.
  EXPECT_FALSE(reader.cancelled());
  EXPECT_EQ("old;\t\r\nga;ga\t\r\n", platform::readFile("unknown.dic"));
}

TEST_F(DictionaryReaderTest, AnEmptyRecordListFinishesAtTheFirstTick) {
  dictionary_test::writeDictionaryFiles("");
  // With no records the first tick already finds wordIndex at the end; onDone still runs once.
  DictionaryReader reader({});
  reader.log = &log.log();
  int done = 0;
  reader.onDone = [&] { ++done; };
  runModally(reader);
  EXPECT_EQ(1, done);
  EXPECT_EQ((std::vector<std::string>{"Start Dictionary Reading!<time>", "(timer) <time>",
                                      "All done.", "waiting for timer..."}),
            withoutTimes(log.lines()));
  EXPECT_EQ("", platform::readFile("cache.dat"));
  EXPECT_EQ("", platform::readFile("unknown.dic"));
}

TEST_F(DictionaryReaderTest, ClosingTheWindowByHandCancelsAndKeepsWhatWasFound) {
  dictionary_test::writeDictionaryFiles("");
  WordList words;
  // At 10 ms a tick, 300 words take about 3 s or more, so the close after 45 ms falls well inside
  // the run. The base forms differ and no file holds them, so each finished word leaves one line
  // of its own.
  for (int i = 0; i < 300; ++i) words.push_back(word("w" + std::to_string(i), "r", "", true));
  DictionaryReader reader(words);
  reader.log = &log.log();
  bool done = false;
  reader.onDone = [&] { done = true; };
  Timer closer;
  closer.setOnTick([&](Timer&, const EventArgs&) {
    closer.stop();
    reader.close();
  });
  closer.setInterval(45);
  closer.start();
  runModally(reader);

  EXPECT_TRUE(reader.cancelled());
  EXPECT_FALSE(done);
  EXPECT_FALSE(reader.timer.enabled());
  ASSERT_LT(reader.wordIndex, words.size());
  EXPECT_EQ(static_cast<int>(reader.wordIndex), reader.progressWords.value());
  // Exactly the words done so far were appended, once each.
  std::multiset<std::string> want;
  // Multisets keep duplicates, so a word appended twice would show.
  for (uint32_t i = 0; i < reader.wordIndex; ++i) want.insert(words[i]->baseForm + ";r\t");
  std::multiset<std::string> appended;
  for (const std::string& line :
       dictionary_test::linesTheSlowWay(platform::readFile("unknown.dic")))
    appended.insert(line);
  EXPECT_EQ(want, appended);
  EXPECT_EQ("", words[reader.wordIndex]->accentType);
  const std::vector<std::string> lines = log.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ("Dictionary reading cancelled.", lines.back());
  EXPECT_TRUE(platform::readFile("cache.dat").empty());
}

TEST_F(DictionaryReaderTest, AMissingFileFailsTheConstructionWithItsName) {
  for (const std::string name : {"system.dic", "user.dic", "cache.dat", "unknown.dic"}) {
    // Written anew each round, since the round before removed one of the files.
    dictionary_test::writeDictionaryFiles("");
    std::remove(name.c_str());
    try {
      DictionaryReader reader({});
      ADD_FAILURE() << "no failure without " << name;
    } catch (const platform::Exception& failure) {
      EXPECT_NE(std::string(failure.what()).find(name), std::string::npos) << failure.what();
    }
  }
}

TEST_F(DictionaryReaderTest, AFailedAppendAtTheEndShowsTheErrorAndLeavesTheWindowOpen) {
  dictionary_test::writeDictionaryFiles("");
  const WordList words = {word("ga", "ga", "", true)};
  DictionaryReader reader(words);
  bool done = false;
  reader.onDone = [&] { done = true; };
  // A directory in the file's place makes the append fail. It is put there only now, as the
  // constructor still had to read the file.
  std::remove("unknown.dic");
  platform::createDirectory("unknown.dic");
  testing_support::ScopedResponder responder({"Continue"});
  // Once the error dialog has been answered the window is still there: close it.
  Timer closer;
  bool openAfterError = false;
  closer.setOnTick([&](Timer&, const EventArgs&) {
    // Polls every 5 ms and leaves the window alone until the error has been reported.
    if (responder.requests().empty()) return;
    closer.stop();
    openAfterError = reader.visible();
    reader.close();
  });
  closer.setInterval(5);
  closer.start();
  runModally(reader);

  // One request only: closing afterwards returns early in onWindowClosed and does not try the
  // append again.
  ASSERT_EQ(1u, responder.requests().size());
  EXPECT_EQ("Error", responder.requests()[0].caption);
  EXPECT_NE(responder.requests()[0].text.find("unknown.dic"), std::string::npos)
      << responder.requests()[0].text;
  EXPECT_TRUE(openAfterError);
  EXPECT_TRUE(done);
  EXPECT_FALSE(reader.cancelled());
  EXPECT_EQ("0", words[0]->accentType);
}

TEST_F(DictionaryReaderTest, TheTickAfterAnOnlineAccessWaits1500Ms) {
  testing_support::LoopbackServer server(testing_support::Reply{okResponse("")});
  const std::string savedHost = onlineDictionaryHost;
  onlineDictionaryHost = server.hostAndPort();
  // b;r is in system.dic and a;r is not, so only the first tick goes online.
  dictionary_test::writeDictionaryFiles("b;r\t1\r\n");
  DictionaryReader reader({word("a", "r", " "), word("b", "r", " ")});
  reader.startReading();
  reader.onTimerTick(reader.timer, EventArgs{});
  EXPECT_EQ(1500, reader.timer.interval());
  // The second tick sets the interval back to 10 before its own local lookup.
  reader.onTimerTick(reader.timer, EventArgs{});
  EXPECT_EQ(10, reader.timer.interval());
  EXPECT_EQ(1u, server.connections());
  // The ticks left the timer running. With EXPECT throughout, a failed check still reaches the
  // line that puts the host back.
  reader.timer.stop();
  onlineDictionaryHost = savedHost;
}

}  // namespace
}  // namespace kiranowa
