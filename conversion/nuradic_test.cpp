#include "conversion/nuradic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "conversion/conversionFixture.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/random.h"

namespace kiranowa {
namespace {

using namespace std::string_literals;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;

constexpr char kTimeOfDayPattern[] = "[0-9]{2}:[0-9]{2}:[0-9]{2} GMT[+-][0-9]{4}";

// The log with the program folder and the time stamps replaced by fixed marks.
std::string masked(std::string log, const std::string& programFolder) {
  for (size_t at; (at = log.find(programFolder)) != std::string::npos;)
    log.replace(at, programFolder.size(), "<program>");
  log = std::regex_replace(log,
                           std::regex("[A-Z][a-z]{2} [A-Z][a-z]{2} [0-9]{2} [0-9]{2}:[0-9]{2}:"
                                      "[0-9]{2} GMT[+-][0-9]{4} [0-9]+"),
                           "<date-time>");
  return std::regex_replace(log, std::regex(kTimeOfDayPattern), "<time>");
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

TEST_F(TextToScriptTest, ScriptBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "#\n"},
      {"@cmd", "@cmd\n"},
      {"#direct", "#direct\n"},
      {"@", "@\n"},
      {"#", "#\n"},
      {"\n", "#"},  // one empty analysed line: MeCab writes nothing for it
      {sjis("@cmd\r\n猫が好き\r#direct\n"), sjis("@cmd\n# ねこが すき\n#direct\n")},
      {sjis("猫\0が"s), sjis("# ねこ\n")},  // converted up to the NUL
      {sjis("勉強する。\n@x"), sjis("# べんきょー=0する。\n@x\n")},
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
  EXPECT_EQ(sjis("# ねこ\n"), textToScript(sjis("猫")));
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
  EXPECT_THAT(conversionLog(),
              MatchesRegex(".*\r\nUnsuccessful Program Termination. \r\n"s + kTimeOfDayPattern));
}

TEST_F(TextToScriptTest, FatalErrorEndsTheConversionTheSameWay) {
  platform::setDrawForTesting(
      [](uint32_t, uint32_t) -> uint32_t { throw platform::FatalError("no number"); });
  EXPECT_THROW(textToScript("x"), platform::FatalError);
  platform::setDrawForTesting({});
  EXPECT_THAT(conversionLog(),
              MatchesRegex(".*\r\nUnsuccessful Program Termination. \r\n"s + kTimeOfDayPattern));
}

TEST_F(TextToScriptTest, VanishedCurrentDirectoryFailsWithTheDirectoryCreation) {
  ::rmdir(current.path().c_str());
  try {
    textToScript("x");
    FAIL() << "no failure";
  } catch (const platform::Exception& failure) {
    EXPECT_THAT(failure.what(), HasSubstr("Cannot create directory 'nura"));
  }
  EXPECT_THAT(conversionLog(), HasSubstr("\r\nUnsuccessful Program Termination. \r\n"));
}

TEST_F(TextToScriptTest, ReadOnlyCurrentDirectoryFailsAndLeavesNothing) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root from writing";
  ::chmod(current.path().c_str(), 0555);
  try {
    textToScript("x");
    FAIL() << "no failure";
  } catch (const platform::Exception& failure) {
    EXPECT_THAT(failure.what(), HasSubstr("Cannot create directory 'nura"));
  }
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
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root from writing";
  ::chmod(program.path().c_str(), 0555);
  try {
    textToScript("@complete script");
    FAIL() << "no failure";
  } catch (const platform::Exception& failure) {
    EXPECT_THAT(failure.what(), HasSubstr("pmkdic.log"));
  }
  ::chmod(program.path().c_str(), 0755);
  EXPECT_THAT(workDirectories(), IsEmpty());
}

TEST_F(TextToScriptTest, BadBytesGiveAScript) {
  const std::pair<std::string, std::string> cases[] = {
      {"\x82", "# ?\n"},  // a lone lead byte reads back as "?", an unknown word
      {"\x82\n\x83", "# ?\n# ?\n"},
      {"\t", "#\n"},         // MeCab skips blanks: only the sentence's end is left
      {"@a\t\tb", "@ab\n"},  // the TAB pair of a pass-through line cuts it
      {"#\t\t\t\t\t", "#\t\n"},
      {"a\rb", "# a\n# b\n"},
      {"\r", "#"},
  };
  for (const auto& [text, script] : cases) {
    EXPECT_EQ(script, textToScript(text)) << testing::PrintToString(text);
  }
  EXPECT_THAT(workDirectories(), IsEmpty());
}

TEST_F(TextToScriptTest, LongLineGivesAScript) {
  std::string line;
  while (line.size() < 1000000) line += sjis("猫が好きです。");
  std::string script = textToScript(line);
  EXPECT_EQ("#", script.substr(0, 1));
  EXPECT_THAT(script, EndsWith("\n"));
  EXPECT_THAT(workDirectories(), IsEmpty());
}

TEST_F(TextToScriptTest, HostileBytesGiveAScriptOrAClearFailure) {
  std::mt19937 random(2101);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 20; ++round) {
    std::string text(64, '\0');
    for (char& b : text) b = static_cast<char>(byte(random));
    try {
      EXPECT_FALSE(textToScript(text).empty()) << testing::PrintToString(text);
    } catch (const platform::Exception& failure) {
      EXPECT_STRNE("", failure.what()) << testing::PrintToString(text);
    }
    EXPECT_THAT(workDirectories(), IsEmpty());
  }
}

}  // namespace
}  // namespace kiranowa
