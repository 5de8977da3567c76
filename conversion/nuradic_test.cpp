#include "conversion/nuradic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "conversion/conversionFixture.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/random.h"
#include "platform/toolkit/dialogs.h"
#include "testing/ordinary_user.h"
#include "testing/stamp_patterns.h"

namespace kiranowa {
namespace {

using namespace std::string_literals;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;

// The log with the program folder and the time stamps replaced by fixed marks.
std::string masked(std::string log, const std::string& programFolder) {
  for (size_t at; (at = log.find(programFolder)) != std::string::npos;)
    log.replace(at, programFolder.size(), "<program>");
  log = std::regex_replace(log, std::regex(testing_support::kDateTimeStampPattern), "<date-time>");
  return std::regex_replace(log, std::regex(testing_support::kTimeOfDayStampPattern), "<time>");
}

// Answers the draws of the work directory's number from a list.
class FixedDraws {
 public:
  explicit FixedDraws(std::deque<uint32_t> draws) : draws_(std::move(draws)) {
    platform::setDrawForTesting([this](uint32_t lo, uint32_t hi) {
      EXPECT_EQ(0u, lo);
      EXPECT_EQ(99999u, hi);
      uint32_t next = draws_.front();
      draws_.pop_front();
      return next;
    });
  }
  ~FixedDraws() { platform::setDrawForTesting({}); }

 private:
  std::deque<uint32_t> draws_;
};

class TextToScriptTest : public ConversionFixture {};

// With the fixture's empty dictionaries every word takes its default type: "0"
// for an attached word, "^1" for a compound, "1" otherwise; the first word that
// goes online fails and turns the online lookup off. The stored type carries
// the joiner, so a looked-up word shows its joiner twice.
TEST_F(TextToScriptTest, ScriptBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "#\n"},
      {"@cmd", "@cmd\n"},
      {"#direct", "#direct\n"},
      {"@", "@\n"},
      {"#", "#\n"},
      // An empty analysed line, for which MeCab writes nothing, still ends
      // its own line of the script.
      {"\n", "#\n"},
      {sjis("猫\n\n犬"), sjis("#  1ねこ\n#\n#  1いぬ\n")},
      {sjis("@cmd\r\n猫が好き\r#direct\n"), sjis("@cmd\n#  1ねこ0が  1すき\n#direct\n")},
      {sjis("猫\0が"s), sjis("#  1ねこ\n")},  // converted up to the NUL
      // The preset type of する after a サ変接続 noun stands without its joiner.
      {sjis("勉強する。\n@x"), sjis("#  1べんきょー=0する0。\n@x\n")},
  };
  for (const auto& [text, script] : cases) {
    EXPECT_EQ(script, textToScript(text)) << testing::PrintToString(text);
    EXPECT_THAT(workDirectories(), IsEmpty());
  }
  EXPECT_EQ(program.path(), exeDir);
  EXPECT_EQ(program.path(), exeDirAnsi);
}

TEST_F(TextToScriptTest, ProgramFolderNameNeedsNoQuoting) {
  const std::string folder = program.file("日本語 'の' $(フォルダ)");
  std::filesystem::create_directory(folder);
  std::filesystem::create_directory_symlink(buildMecabFolder(), folder + "/mecab");
  platform::setProgramPathForTesting(folder + "/kiranowa");
  platform::writeFile(current.file("system.dic"), sjis("猫;ねこ\t2\r\n"));  // stays offline
  EXPECT_EQ(sjis("#  2ねこ\n"), textToScript(sjis("猫")));
  EXPECT_EQ(folder, exeDir);
  EXPECT_EQ(sjis(folder), exeDirAnsi);
  EXPECT_TRUE(platform::exists(folder + "/pmkdic.log"));
}

TEST_F(TextToScriptTest, LogOfOneConversion) {
  textToScript(sjis("@cmd\n音楽学校へ行く\n#direct"));
  const std::string golden = KIRANOWA_GOLDEN_FOLDER "/textToScript-mixed/pmkdic.log";
  EXPECT_EQ(platform::readFile(golden), masked(conversionLog(), program.path()))
      << "compare with " << golden;
}

TEST_F(TextToScriptTest, WorkDirectoryNameIsDrawnAgainWhileTaken) {
  useFakeMecab("printf '%s' \"$4\" > \"$PWD/input-path\"; : > \"$6\"");
  platform::writeFile(current.file("nura00042"), "a file, not a folder");
  std::filesystem::create_directory(current.file("nura00007"));
  {
    FixedDraws draws({42, 7, 0});
    textToScript("x");
  }
  EXPECT_EQ("nura00000/temp1.txt", platform::readFile(current.file("input-path")));
  {
    FixedDraws draws({99999});
    textToScript("x");
  }
  EXPECT_EQ("nura99999/temp1.txt", platform::readFile(current.file("input-path")));
  EXPECT_THAT(workDirectories(), testing::UnorderedElementsAre("nura00042", "nura00007"));
}

TEST_F(TextToScriptTest, FailedConversionLeavesNoWorkDirectory) {
  useFakeMecab("exit 0");  // writes no output
  try {
    textToScript("x");
    FAIL() << "no failure";
  } catch (const platform::Exception& failure) {
    EXPECT_THAT(failure.what(), HasSubstr("temp2.txt"));
  }
  EXPECT_THAT(workDirectories(), IsEmpty());
  EXPECT_THAT(conversionLog(), MatchesRegex(".*\r\nUnsuccessful Program Termination. \r\n"s +
                                            testing_support::kTimeOfDayStampPattern));
}

TEST_F(TextToScriptTest, FatalErrorEndsTheConversionTheSameWay) {
  platform::setDrawForTesting(
      [](uint32_t, uint32_t) -> uint32_t { throw platform::FatalError("no number"); });
  EXPECT_THROW(textToScript("x"), platform::FatalError);
  platform::setDrawForTesting({});
  EXPECT_THAT(conversionLog(), MatchesRegex(".*\r\nUnsuccessful Program Termination. \r\n"s +
                                            testing_support::kTimeOfDayStampPattern));
}

// The removal at the end fails even after a complete script: that failure is
// the conversion's, and the log holds the failure marker alone.
TEST_F(TextToScriptTest, FailedRemovalOfTheWorkDirectoryFailsACompleteConversion) {
  removeMecab();  // the warning comes while the work directory exists
  FixedDraws draws({42});
  // Taking the directory away then makes its removal fail, for root as well;
  // a pass-through line never needs it.
  auto previous = platform::toolkit::setResponder(
      [&](const platform::toolkit::BoxRequest&) -> std::optional<std::string> {
        platform::removeTree(current.file("nura00042"));
        return "OK";
      });
  try {
    textToScript("@complete script");
    ADD_FAILURE() << "no failure";
  } catch (const platform::Exception& failure) {
    EXPECT_THAT(failure.what(), HasSubstr("Cannot remove 'nura00042'"));
  }
  platform::toolkit::setResponder(previous);
  const std::string log = conversionLog();
  EXPECT_THAT(log,
              MatchesRegex(".*\r\nReading started\\."s + testing_support::kTimeOfDayStampPattern +
                           "\r\nUnsuccessful Program Termination\\. \r\n" +
                           testing_support::kTimeOfDayStampPattern));
  EXPECT_THAT(log, Not(HasSubstr("Successful Program Termination.")));
}

TEST_F(TextToScriptTest, VanishedCurrentDirectoryFailsWithTheDirectoryCreation) {
  for (const char* name : {"system.dic", "user.dic", "cache.dat", "unknown.dic"})
    std::filesystem::remove(current.file(name));
  ASSERT_EQ(0, ::rmdir(current.path().c_str()));
  try {
    textToScript("x");
    FAIL() << "no failure";
  } catch (const platform::Exception& failure) {
    EXPECT_THAT(failure.what(), HasSubstr("Cannot create directory 'nura"));
  }
  EXPECT_THAT(conversionLog(), HasSubstr("\r\nUnsuccessful Program Termination. \r\n"));
}

TEST_F(TextToScriptTest, ReadOnlyCurrentDirectoryFailsAndLeavesNothing) {
  ASSERT_EQ(0, ::chmod(current.path().c_str(), 0555));
  testing_support::runAsOrdinaryUser([&] {
    try {
      textToScript("x");
      FAIL() << "no failure";
    } catch (const platform::Exception& failure) {
      EXPECT_THAT(failure.what(), HasSubstr("Cannot create directory 'nura"));
    }
  });
  ::chmod(current.path().c_str(), 0755);
  EXPECT_THAT(workDirectories(), IsEmpty());
}

TEST_F(TextToScriptTest, UnsavableLogFailsTheConversion) {
  // A folder where the log file should be stops root as well.
  std::filesystem::create_directory(program.file("pmkdic.log"));
  try {
    textToScript("@complete script");
    FAIL() << "no failure";
  } catch (const platform::Exception& failure) {
    EXPECT_THAT(failure.what(), HasSubstr("pmkdic.log"));
  }
  EXPECT_THAT(workDirectories(), IsEmpty());
}

TEST_F(TextToScriptTest, ReadOnlyProgramFolderFailsWithTheLogSave) {
  // The conversion itself works in the current directory, which the user owns.
  testing_support::giveToOrdinaryUser(current.path());
  ASSERT_EQ(0, ::chmod(program.path().c_str(), 0555));
  testing_support::runAsOrdinaryUser([&] {
    try {
      textToScript("@complete script");
      FAIL() << "no failure";
    } catch (const platform::Exception& failure) {
      EXPECT_THAT(failure.what(), HasSubstr("pmkdic.log"));
    }
  });
  ::chmod(program.path().c_str(), 0755);
  EXPECT_THAT(workDirectories(), IsEmpty());
}

TEST_F(TextToScriptTest, BadBytesGiveAScript) {
  const std::pair<std::string, std::string> cases[] = {
      {"\x82", "#  1?\n"},  // a lone lead byte reads back as "?", an unknown word
      {"\x82\n\x83", "#  1?\n#  1?\n"},
      {"\t", "#\n"},         // MeCab skips blanks: only the sentence's end is left
      {"@a\t\tb", "@ab\n"},  // the TAB pair of a pass-through line cuts it
      {"#\t\t\t\t\t", "#\t\n"},
      {"a\rb", "#  1a\n#  1b\n"},
      {"\r", "#\n"},
      // The white space before an unknown word stays out of its record.
      {"a\tb", "#  1a  1b\n"},
      {"abc def", "#  1abc  1def\n"},
      {"x \t\t y", "#  1x  1y\n"},
  };
  for (const auto& [text, script] : cases) {
    EXPECT_EQ(script, textToScript(text)) << testing::PrintToString(text);
  }
  EXPECT_THAT(workDirectories(), IsEmpty());
}

// A megabyte of words would take the word loop an hour at one record per tick
// (processLines_test takes such a line through the analysis); blanks, which
// MeCab skips, take a 1 MB line through the whole conversion. MeCab may end a
// sentence wherever it splits so long a line, which adds line feeds alone.
TEST_F(TextToScriptTest, LongLineGivesAScript) {
  const std::string words = sjis("猫が好き");
  const std::string line = std::string(1000000, ' ') + words;
  const std::string script = textToScript(line);
  const std::string wordsScript = sjis("  1ねこ0が  1すき\n");
  ASSERT_THAT(script, EndsWith(wordsScript));
  EXPECT_EQ("#" + std::string(script.size() - 1 - wordsScript.size(), '\n') + wordsScript, script);
  EXPECT_THAT(workDirectories(), IsEmpty());
}

// The texts of the analysis's hostile-bytes test, each as far as a conversion
// takes it (up to its first NUL), in one conversion: the word loop then meets
// all their words while the online step, which costs 1500 ms per conversion,
// fails once.
TEST_F(TextToScriptTest, HostileBytesGiveAScriptOrAClearFailure) {
  std::string text;
  for (const std::string& round : randomTexts(2101, 20, 64))
    text += round.substr(0, round.find('\0')) + "\n";
  try {
    EXPECT_FALSE(textToScript(text).empty()) << testing::PrintToString(text);
  } catch (const platform::Exception& failure) {
    EXPECT_STRNE("", failure.what()) << testing::PrintToString(text);
  }
  EXPECT_THAT(workDirectories(), IsEmpty());
}

}  // namespace
}  // namespace kiranowa
