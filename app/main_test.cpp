// The program run as a child process, for the ways of start-up that end by
// themselves, without a window: what it returns, what "pmkload.log" in its
// folder holds afterwards and what it says on standard output.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/utf8ToAnsi.h"
#include "platform/files.h"
#include "platform/process.h"
#include "testing/stamp_patterns.h"
#include "testing/temp_folder.h"

namespace kiranowa {
namespace {

using testing::HasSubstr;
using testing::MatchesRegex;

using testing_support::kDateTimeStampPattern;

std::vector<std::string> splitLines(const std::string& content) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t end = content.find("\r\n", start);
    lines.push_back(content.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) return lines;
    start = end + 2;
  }
}

// The current directory is a fresh working folder; the program is copied into
// a folder of its own below it (a copy, not a link, since the program finds
// its folder through its resolved path), so its log lands there.
class ProgramRunTest : public testing::Test {
 protected:
  ProgramRunTest() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    programDir = std::filesystem::canonical(work.path()).string() + "/プログラム";
    program = programDir + "/kiranowa";
    platform::createDirectory(programDir);
    std::filesystem::copy_file(KIRANOWA_PROGRAM, program);
  }

  // Runs the program with these arguments after its name, standard output
  // into a file, bounded in time in case a window should open after all.
  int run(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {"/bin/sh", "-c",
                                     "exec timeout 60 \"$0\" \"$@\" >program-output.txt", program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    int status = platform::runAndWait(argv);
    output = platform::readFile("program-output.txt");
    return status;
  }

  std::vector<std::string> logLines() {
    return splitLines(platform::readFile(programDir + "/pmkload.log"));
  }

  // The lines every run that gets past its banner begins with.
  void expectLogStart(const std::vector<std::string>& lines) {
    ASSERT_GE(lines.size(), 5u);
    std::string header = programDir + "/pmkload.log ";
    EXPECT_EQ(header, lines[0].substr(0, header.size()));
    EXPECT_THAT(lines[0].substr(header.size()), MatchesRegex(kDateTimeStampPattern));
    EXPECT_EQ("Pitch Mark Loader \"KIRANOWA\" graphic UI", lines[1]);
    EXPECT_THAT(lines[2], MatchesRegex(kDateTimeStampPattern));
    // The path holds Japanese characters: the log shows their ANSI bytes.
    EXPECT_EQ("Execute file name: " + utf8ToAnsi(program), lines[3]);
    EXPECT_EQ("Execute file dir: " + utf8ToAnsi(programDir), lines[4]);
  }

  testing_support::TempFolder work{true};
  std::string programDir;
  std::string program;
  std::string output;
};

TEST_F(ProgramRunTest, WithoutArgumentEndsWithStatusOneAndTheSuccessMarker) {
  EXPECT_EQ(1, run({}));
  std::vector<std::string> lines = logLines();
  expectLogStart(lines);
  EXPECT_EQ(6u, lines.size());
  EXPECT_EQ("Successful Program Termination.", lines.back());
  EXPECT_EQ("", output);
}

TEST_F(ProgramRunTest, FailingMainWindowEndsWithStatusOneAndTheFailureMarker) {
  const struct {
    const char* name;
    std::optional<std::string> settings;  // nullopt: no settings file
    std::vector<std::string> arguments;
    std::string said;  // part of the description on standard output
  } cases[] = {
      {"no settings file", std::nullopt, {"out.txt"}, "pmkloadsetting.txt"},
      {"empty target argument", std::nullopt, {""}, "pmkloadsetting.txt"},
      {"only the first argument counts",
       std::nullopt,
       {"first.txt", "second.txt"},
       "pmkloadsetting.txt"},
      {"width with a blank, keep 1",
       "height\t100\r\nwidth\t 300\r\nkeep\t1\r\n\vtext",
       {"out.txt"},
       "width"},
      {"width with a letter after it", "keep\t1\r\nwidth\t300px", {"out.txt"}, "width"},
      {"height nan", "height\tnan\r\nkeep\t1", {"out.txt"}, "height"},
      {"height 1e40", "keep\t1\r\nheight\t1e40\r\n\v", {"out.txt"}, "height"},
      {"settings file is a folder", "", {"out.txt"}, "pmkloadsetting.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all("pmkloadsetting.txt");
    if (c.settings && c.settings->empty())
      platform::createDirectory("pmkloadsetting.txt");
    else if (c.settings)
      platform::writeFile("pmkloadsetting.txt", *c.settings);

    EXPECT_EQ(1, run(c.arguments));
    std::vector<std::string> lines = logLines();
    expectLogStart(lines);
    ASSERT_EQ(7u, lines.size());
    EXPECT_EQ("Target file name: " + c.arguments[0], lines[5]);
    EXPECT_EQ("Unsuccessful Program Termination. ", lines[6]);
    EXPECT_THAT(output, HasSubstr(c.said));
    EXPECT_FALSE(platform::exists(c.arguments[0].empty() ? "out.txt" : c.arguments[0]));
  }
}

TEST_F(ProgramRunTest, UnsavableLogGivesStatusOneAndSaysWhy) {
  // Root may write anywhere; a folder in the log's place stops the save for
  // everyone.
  platform::createDirectory(programDir + "/pmkload.log");
  EXPECT_EQ(1, run({}));
  EXPECT_THAT(output, HasSubstr("pmkload.log"));

  // A failed start-up reports its own failure, not the failed save after it.
  EXPECT_EQ(1, run({"out.txt"}));
  EXPECT_THAT(output, HasSubstr("pmkloadsetting.txt"));
}

}  // namespace
}  // namespace kiranowa
