/*
 * Tests the log through the files it saves and the stamps through fixed moments in fixed time
 * zones. Every log starts with a header line that holds the current time, so the helpers match
 * that line by pattern and compare the rest byte for byte. Message boxes are answered by a
 * responder instead of a user, which also lets the tests inspect what was asked. Further tests
 * cover the lock, with nested calls, two writers at once and release after a failure.
 */
#include "app/pmklog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <future>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/toolkit/dialogs.h"
#include "testing/random_bytes.h"
#include "testing/scoped_responder.h"
#include "testing/stamp_patterns.h"
#include "testing/temp_folder.h"

namespace kiranowa {
namespace {

using namespace std::string_literals;
using platform::toolkit::BoxRequest;
using testing::MatchesRegex;

using testing_support::kDateTimeStampPattern;

// The first CR LF-separated line of a log file and everything after its CR LF.
struct SplitLog {
  std::string first;
  std::optional<std::string> rest;  // nullopt: the file holds one line only
};

SplitLog splitFirstLine(const std::string& content) {
  // The result tells "a" from "a\r\n": the first has no rest, the second an empty one.
  size_t end = content.find("\r\n");
  if (end == std::string::npos) return {content, std::nullopt};
  return {content.substr(0, end), content.substr(end + 2)};
}

class LogTest : public testing::Test {
 protected:
  // The file's content after its first line (the log's own header line),
  // which must be the path, a blank and a date-and-time stamp.
  std::string bodyAfterHeader() {
    // Reads the file, not the buffer, so the log must have been saved or destroyed before this is
    // called.
    SplitLog split = splitFirstLine(platform::readFile(path));
    EXPECT_THAT(split.first, MatchesRegex(path + " " + kDateTimeStampPattern));
    return split.rest.value_or("<none>");
  }

  testing_support::TempFolder folder;
  // Must be declared after folder, since members are initialised in the order of their
  // declaration.
  std::string path = folder.file("test.log");
};

// One row of the format table: operations run on a fresh log, which is then saved and compared
// with body.
struct FormatCase {
  const char* name;
  std::function<void(Log&)> operations;
  std::string body;  // what follows the header line and its CR LF
};

TEST_F(LogTest, ReplaceModeFileHoldsTheFinishedLines) {
  const FormatCase cases[] = {
      {"append and writeLine",
       [](Log& log) {
         log.append("a");
         log.append("b");
         log.writeLine("c");
       },
       "ab\r\nc"},
      {"empty writeLine ends the pending line",
       [](Log& log) {
         log.append("x");
         log.writeLine("");
       },
       "x"},
      {"empty texts add no line",
       [](Log& log) {
         // Neither an empty writeLine nor an empty append leaves anything pending, so endLine has
         // nothing to store and "y" directly follows the header.
         log.writeLine("");
         log.append("");
         log.endLine();
         log.writeLine("y");
       },
       "y"},
      {"save ends the pending line",
       [](Log& log) {
         log.writeLine("one");
         log.append("two");
       },
       "one\r\ntwo"},
      {"put is writeLine",
       [](Log& log) {
         log.append("p");
         log.put("q");
       },
       "p\r\nq"},
      {"bytes are kept as given", [](Log& log) { log.writeLine("\x82\xA0\0\xFF"s); },
       "\x82\xA0\0\xFF"s},
  };
  for (const FormatCase& c : cases) {
    {
      // Each case starts a new log on the same path; replace mode overwrites the file of the case
      // before. The block ends the log's life before the file is read.
      Log log(path);
      c.operations(log);
      log.save();
    }
    EXPECT_EQ(c.body, bodyAfterHeader()) << c.name;
  }
}

TEST_F(LogTest, NewLogSavedAtOnceHoldsOneLine) {
  Log log(path);
  log.save();
  SplitLog split = splitFirstLine(platform::readFile(path));
  EXPECT_THAT(split.first, MatchesRegex(path + " " + kDateTimeStampPattern));
  // A single line is saved without a closing CR LF, so there is no rest at all.
  EXPECT_FALSE(split.rest.has_value());
}

TEST_F(LogTest, NothingReachesTheFileBeforeSave) {
  platform::writeFile(path, "old");
  Log log(path);
  log.writeLine("new");
  EXPECT_EQ("old", platform::readFile(path));
  log.save();
  EXPECT_EQ("new", bodyAfterHeader());
}

TEST_F(LogTest, SecondReplaceSaveWithNothingBufferedLeavesAnEmptyFile) {
  Log log(path);
  log.writeLine("a");
  log.save();
  // The first save emptied the buffer, header included, so this one replaces the file with zero
  // bytes.
  log.save();
  EXPECT_EQ("", platform::readFile(path));
}

TEST_F(LogTest, WriteTimeAddsADateTimeStampLine) {
  Log log(path);
  log.append("pending");
  // The pending text is not joined with the stamp; it becomes a line of its own before it.
  log.writeTime();
  log.save();
  std::string body = bodyAfterHeader();
  EXPECT_THAT(body, MatchesRegex("pending\r\n"s + kDateTimeStampPattern));
}

TEST_F(LogTest, ErrorRecordsTheLineAndRaisesTheFatalError) {
  Log log(path);
  log.append("x");
  try {
    log.error("E");
    // Reached only if error came back without throwing.
    FAIL() << "error returned";
  } catch (const platform::FatalError& failure) {
    EXPECT_EQ("E", failure.message());
  }
  // The log stays usable after the error: "x" was ended first, and both lines are still in the
  // buffer.
  log.save();
  EXPECT_EQ("x\r\n** Error ** E", bodyAfterHeader());
}

TEST_F(LogTest, AppendModeSetsEverySaveOffByAnEmptyLine) {
  Log log(path);
  log.appendMode = true;
  log.writeLine("one");
  log.save();
  log.writeLine("two");
  log.save();
  log.save();  // nothing buffered: CR LF CR LF alone
  std::string content = platform::readFile(path);
  // The break is written before the text even when the file is new, so the header starts at offset
  // 4.
  ASSERT_EQ("\r\n\r\n", content.substr(0, 4));
  SplitLog split = splitFirstLine(content.substr(4));
  EXPECT_THAT(split.first, MatchesRegex(path + " " + kDateTimeStampPattern));
  // The second save adds a break and "two", the third a break with nothing after it. The header is
  // not repeated, because it is recorded once, at construction.
  EXPECT_EQ("one\r\n\r\ntwo\r\n\r\n", split.rest.value_or("<none>"));
}

TEST_F(LogTest, AppendModeKeepsWhatTheFileHeld) {
  platform::writeFile(path, "earlier");
  Log log(path);
  log.appendMode = true;
  // Only the header is buffered here, so the file is its old text, the break and the header.
  log.save();
  EXPECT_THAT(platform::readFile(path),
              MatchesRegex("earlier\r\n\r\n" + path + " " + kDateTimeStampPattern));
}

TEST_F(LogTest, FailedSaveKeepsTheLinesForTheNextSave) {
  // The folder does not exist yet, so the first save cannot open the file, though constructing the
  // log works because it does not touch the disk.
  std::string nested = folder.file("later/test.log");
  Log log(nested);
  log.append("kept");
  EXPECT_THROW(log.save(), platform::Exception);
  // The failed save had already ended the pending line, so "more" starts a new line instead of
  // extending "kept".
  log.writeLine("more");
  platform::createDirectory(folder.file("later"));
  log.save();
  SplitLog split = splitFirstLine(platform::readFile(nested));
  EXPECT_THAT(split.first, MatchesRegex(nested + " " + kDateTimeStampPattern));
  EXPECT_EQ("kept\r\nmore", split.rest.value_or("<none>"));
}

TEST_F(LogTest, DestructorSavesWhatIsUnsaved) {
  {
    Log log(path);
    // No line is ended here, which shows that the destructor saves pending text as well as
    // finished lines.
    log.append("pending only");
  }
  EXPECT_EQ("pending only", bodyAfterHeader());
}

TEST_F(LogTest, DestructorAfterSaveLeavesTheFileAlone) {
  {
    Log log(path);
    log.save();
    // Written after the save, so a second save by the destructor would wipe it out.
    platform::writeFile(path, "changed since");
  }
  EXPECT_EQ("changed since", platform::readFile(path));
}

TEST_F(LogTest, DestructorDropsAFailedSave) {
  // The log is declared inside the statement so that its destructor, where the failing save
  // happens, runs within the check.
  EXPECT_NO_THROW({
    Log log(folder.file("missing/test.log"));
    log.writeLine("lost");
  });
  EXPECT_FALSE(platform::exists(folder.file("missing")));
}

TEST_F(LogTest, WriteLineAnsiConvertsUtf8) {
  Log log(path);
  log.writeLineAnsi("ascii\tonly");
  log.writeLineAnsi("あい");
  // Covers a character that takes one byte in ANSI (B1) and two that take two. Their second bytes,
  // 60 and 40, lie in the ASCII range, so the output cannot be judged byte by byte.
  log.writeLineAnsi("ｱ～①");
  log.writeLineAnsi("あ\0い"s);  // the converted text ends at its NUL
  log.save();
  EXPECT_EQ("ascii\tonly\r\n\x82\xA0\x82\xA2\r\n\xB1\x81\x60\x87\x40\r\n\x82\xA0",
            bodyAfterHeader());
}

TEST_F(LogTest, WriteLineAnsiOfInvalidUtf8LogsNothing) {
  Log log(path);
  log.append("p");
  // The inputs are a sequence cut short, a continuation byte without a lead byte, and bytes that
  // never occur in UTF-8.
  for (const std::string& bad : {"\xE3\x81"s, "a\x80"s, "\xFF\xFE"s}) {
    EXPECT_THROW(log.writeLineAnsi(bad), platform::Exception) << testing::PrintToString(bad);
  }
  log.append("r");  // the pending line was left as it was
  log.save();
  EXPECT_EQ("pr", bodyAfterHeader());
}

TEST_F(LogTest, WriteLineAnsiOfHostileBytesLogsALineOrNothing) {
  // The fixed seed gives the same inputs in each run, so a failing round can be repeated.
  std::mt19937 random(1101);
  std::uniform_int_distribution<size_t> length(1, 24);
  for (int round = 0; round < 500; ++round) {
    const std::string input = testing_support::randomBytes(random, length(random));
    Log log(path);
    // The "p" before and the "q" after show whether the pending line was ended: a converted text
    // separates them, a rejected one leaves "pq".
    log.append("p");
    bool converted = true;
    try {
      log.writeLineAnsi(input);
    } catch (const platform::Exception&) {
      converted = false;
    }
    log.append("q");
    log.save();
    std::string body = bodyAfterHeader();
    if (converted) {
      // Only the two ends are checked because the middle depends on the random bytes. It may be
      // empty, when the converted text starts with a NUL, and the body is then "p\r\nq".
      EXPECT_EQ("p\r\n", body.substr(0, 3)) << testing::PrintToString(input);
      EXPECT_EQ("q", body.substr(body.size() - 1)) << testing::PrintToString(input);
    } else {
      EXPECT_EQ("pq", body) << testing::PrintToString(input);
    }
  }
}

TEST_F(LogTest, ShowMessageIsAWarningBoxOfTheTextAsUtf8) {
  testing_support::ScopedResponder box({"OK"});
  Log log(path);
  // The argument is ANSI, 82 A0 being one character, while the box receives UTF-8.
  log.showMessage("\x82\xA0 ok");
  ASSERT_EQ(1u, box.requests().size());
  const BoxRequest& request = box.requests()[0];
  EXPECT_EQ(BoxRequest::Kind::MessageBox, request.kind);
  EXPECT_EQ("Message", request.caption);
  EXPECT_EQ("あ ok", request.text);
  EXPECT_EQ(platform::toolkit::Buttons::Ok, request.buttons);
  EXPECT_EQ(platform::toolkit::Icon::Warning, request.icon);
  log.save();
  EXPECT_EQ("<none>", bodyAfterHeader());  // nothing logged
}

TEST_F(LogTest, AskIsTrueOnlyForYes) {
  // The last case has no answer, as when the box is closed without a choice, and must count as a
  // refusal.
  const std::pair<std::optional<std::string>, bool> cases[] = {
      {"Yes", true}, {"No", false}, {std::nullopt, false}};
  for (const auto& [answer, want] : cases) {
    // A new responder for each case keeps the request count at one.
    testing_support::ScopedResponder box({answer});
    Log log(path);
    EXPECT_EQ(want, log.ask("\x8B\x4C\x8D\x86?")) << answer.value_or("(closed)");
    ASSERT_EQ(1u, box.requests().size());
    const BoxRequest& request = box.requests()[0];
    EXPECT_EQ("Message", request.caption);
    EXPECT_EQ("記号?", request.text);
    EXPECT_EQ(platform::toolkit::Buttons::YesNo, request.buttons);
    EXPECT_EQ(platform::toolkit::Icon::Question, request.icon);
  }
}

TEST_F(LogTest, BoxesThatCannotBeShownRaiseNothing) {
  auto previous =
      platform::toolkit::setResponder([](const BoxRequest&) -> std::optional<std::string> {
        // Stands in for a display failure: the exception comes out of the messageBox call inside
        // ask and showMessage.
        throw platform::Exception("no display");
      });
  Log log(path);
  EXPECT_FALSE(log.ask("?"));
  EXPECT_NO_THROW(log.showMessage("!"));
  // Put back by hand. The checks above do not leave the test when they fail, so this line is still
  // reached.
  platform::toolkit::setResponder(previous);
  log.save();
  EXPECT_EQ("<none>", bodyAfterHeader());  // nothing logged
}

// A log that, the first time a line is ended, writes the time from inside the
// lock that the running writeLine holds.
class NestingLog : public Log {
 public:
  using Log::Log;
  void endLine() override {
    if (nestOnce) {
      // Cleared before the call because writeTime ends a line too and comes back into this method;
      // otherwise the recursion would not stop.
      nestOnce = false;
      writeTime();
    }
    Log::endLine();
  }
  // Off at first and set by the test after construction. The header line does not pass through the
  // override, since the base constructor calls Log's own endLine.
  bool nestOnce = false;
};

TEST_F(LogTest, LockIsReentrantForTheThreadThatHoldsIt) {
  NestingLog log(path);
  log.nestOnce = true;
  // writeLine takes the lock and calls endLine, which records the stamp through writeTime before
  // "outer" is stored. With a plain mutex the nested call could not take the lock its own thread
  // already holds.
  log.writeLine("outer");
  log.save();
  EXPECT_THAT(bodyAfterHeader(), MatchesRegex(kDateTimeStampPattern + "\r\nouter"s));
}

TEST_F(LogTest, ConcurrentWritersKeepEveryLineWhole) {
  constexpr int kLines = 2000;
  Log log(path);
  std::thread worker([&log] {
    // The worker uses writeLineAnsi and the main thread writeLine, so both entry points compete
    // for the same lock.
    for (int i = 0; i < kLines; ++i) log.writeLineAnsi("ワーカー" + std::to_string(i));
  });
  for (int i = 0; i < kLines; ++i) log.writeLine("main" + std::to_string(i));
  // The worker must be finished before the save, or its later lines would be missing from the
  // file.
  worker.join();
  log.save();

  std::string body = bodyAfterHeader();
  const std::string workerPrefix = "\x83\x8F\x81\x5B\x83\x4A\x81\x5B";  // ワーカー
  int nextMain = 0;
  int nextWorker = 0;
  size_t begin = 0;
  // The two writers may interleave in any way, but each one's lines must appear in its own order.
  // A line that is neither writer's next one is torn, lost or out of order and stops the test.
  while (begin <= body.size()) {
    size_t end = body.find("\r\n", begin);
    if (end == std::string::npos) end = body.size();
    std::string line = body.substr(begin, end - begin);
    if (line == "main" + std::to_string(nextMain)) {
      ++nextMain;
    } else {
      ASSERT_EQ(workerPrefix + std::to_string(nextWorker), line);
      ++nextWorker;
    }
    // Skips the two bytes of CR LF; after the last line this goes past the size and ends the loop.
    begin = end + 2;
  }
  EXPECT_EQ(kLines, nextMain);
  EXPECT_EQ(kLines, nextWorker);
}

// True when another thread can take the log's lock within a generous bound.
bool otherThreadCanWrite(Log& log) {
  // The attempt needs a second thread: the mutex is recursive, so the thread that still held it
  // would get in again and notice nothing.
  auto writer = std::async(std::launch::async, [&log] { log.writeLine("other"); });
  return writer.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
}

TEST_F(LogTest, FailuresReleaseTheLock) {
  Log log(path);
  EXPECT_THROW(log.writeLineAnsi("\xE3"), platform::Exception);
  EXPECT_TRUE(otherThreadCanWrite(log)) << "after writeLineAnsi failed";
  // error throws while its guard is alive, so the lock is released by unwinding and not by a
  // normal return.
  EXPECT_THROW(log.error("E"), platform::FatalError);
  EXPECT_TRUE(otherThreadCanWrite(log)) << "after error";
}

// Sets TZ for the test and restores it afterwards.
class TimeZoneTest : public testing::Test {
 protected:
  void TearDown() override {
    // An unset TZ is not the same as an empty one, so it is removed again instead of being set to
    // "".
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  void useZone(const char* zone) {
    setenv("TZ", zone, 1);
    // The C library takes over a changed TZ when tzset is called, so this follows each change of
    // the variable.
    tzset();
  }

 private:
  // Initialised before the test body can call useZone. It holds a copy, since a later setenv may
  // invalidate the pointer that getenv returned.
  std::optional<std::string> saved_ =
      std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
};

// One moment in one zone with both expected texts. TZ strings count hours west of Greenwich, so
// "JST-9" is nine hours ahead and shows as GMT+0900.
struct StampCase {
  const char* zone;
  int64_t unixMillis;
  const char* dateTime;
  const char* timeOfDay;
};

TEST_F(TimeZoneTest, StampsShowLocalTimeWithTheOffsetInForce) {
  // The JST and UTC rows use the same moment: 00:05:07 in UTC plus nine hours is 09:05:07. In the
  // PST row it is already 07:30 on March 15 in UTC, so day and weekday must come from the local
  // date. The half-hour zones check the minutes of the offset on both sides of zero.
  const StampCase cases[] = {
      {"JST-9", 1236989107000, "Sat Mar 14 09:05:07 GMT+0900 2009", "09:05:07 GMT+0900"},
      {"PST8", 1237102200000, "Sat Mar 14 23:30:00 GMT-0800 2009", "23:30:00 GMT-0800"},
      {"IST-5:30", 1237001707000, "Sat Mar 14 09:05:07 GMT+0530 2009", "09:05:07 GMT+0530"},
      {"NST3:30", 1237032000000, "Sat Mar 14 08:30:00 GMT-0330 2009", "08:30:00 GMT-0330"},
      {"UTC0", 1236989107000, "Sat Mar 14 00:05:07 GMT+0000 2009", "00:05:07 GMT+0000"},
      // Central Europe with daylight saving time: summer, then winter.
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1246442400000, "Wed Jul 01 12:00:00 GMT+0200 2009",
       "12:00:00 GMT+0200"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1232013600000, "Thu Jan 15 11:00:00 GMT+0100 2009",
       "11:00:00 GMT+0100"},
      {"EST5EDT,M3.2.0,M11.1.0", 1246449600000, "Wed Jul 01 08:00:00 GMT-0400 2009",
       "08:00:00 GMT-0400"},
  };
  for (const StampCase& c : cases) {
    useZone(c.zone);
    platform::LocalTime time = platform::localTimeAt(c.unixMillis);
    EXPECT_EQ(c.dateTime, formatDateTimeStamp(time)) << c.zone;
    EXPECT_EQ(c.timeOfDay, formatTimeOfDayStamp(time)) << c.zone;
  }
}

TEST_F(TimeZoneTest, CurrentStampsAgreeWithTheClock) {
  useZone("JST-9");
  // Read around the stamp so that a change of second in between shows.
  std::string before = formatDateTimeStamp(platform::localNow());
  // Its text must equal one of its two neighbours, which holds even when the second changes
  // between the readings.
  std::string stamp = dateTimeStamp();
  std::string after = formatDateTimeStamp(platform::localNow());
  EXPECT_TRUE(stamp == before || stamp == after) << stamp;
  EXPECT_THAT(stamp, MatchesRegex(std::string(kDateTimeStampPattern)));
  EXPECT_THAT(timeOfDayStamp(), MatchesRegex("[0-9]{2}:[0-9]{2}:[0-9]{2} GMT\\+0900"));
}

TEST(StampFormatTest, YearHasAsManyDigitsAsItNeeds) {
  platform::LocalTime time;
  // The formatter prints the weekday it is given and does not check it against the date, so "Sun"
  // can serve both years. Month 12 reaches the last entry of the month table, at index 11.
  time.weekday = 0;
  time.month = 12;
  time.day = 5;
  time.hour = 1;
  time.minute = 2;
  time.second = 3;
  // One year is shorter than four digits and one is longer, so padding or cutting to four would
  // show.
  for (const auto& [year, want] : {std::pair{800, "Sun Dec 05 01:02:03 GMT+0000 800"},
                                   std::pair{12345, "Sun Dec 05 01:02:03 GMT+0000 12345"}}) {
    time.year = year;
    EXPECT_EQ(want, formatDateTimeStamp(time)) << year;
  }
}

}  // namespace
}  // namespace kiranowa
