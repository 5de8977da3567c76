/*
 * Checks writeTarget and a full mainRoutine run by the files they leave on disk and the lines they
 * log. One test runs the whole program in-process and lets a timer close its window. The others
 * install a log in pmkload::log and set pmkload::targetFileName by hand, because writeTarget takes
 * its destination and its log from that module state. Log lines stay in memory until save(), so a
 * log has to be saved before its file is read back.
 */
#include "app/pmkload.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/utf8ToAnsi.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/timer.h"
#include "testing/file_size_limit.h"
#include "testing/ordinary_user.h"
#include "testing/temp_folder.h"

namespace kiranowa {
namespace {

using namespace std::string_literals;

// The splits of a saved log after its header line.
std::vector<std::string> linesAfterHeader(const std::string& content) {
  std::vector<std::string> lines;
  // For "H\r\na\r\nb", start is 1 and then 3, the first end is 4 and "a" is stored; start then
  // becomes 6, no further break is found and "b" is stored. Content without any CR LF gives an
  // empty vector.
  size_t start = content.find("\r\n");
  while (start != std::string::npos) {
    start += 2;
    size_t end = content.find("\r\n", start);
    // On the last line end is npos, which substr takes as "up to the end"; copied into start
    // below, it also stops the loop.
    lines.push_back(content.substr(start, end == std::string::npos ? end : end - start));
    start = end;
  }
  return lines;
}

// A whole run in-process: the main window is closed, as by its close box, as
// soon as it shows, so the run ends the normal way.
TEST(MainRoutineTest, ClosingTheMainWindowReturnsZeroWithTheSuccessMarker) {
  testing_support::TempFolder program;
  testing_support::TempFolder work{true};
  // mainRoutine derives the log's folder from the program path, so this puts pmkload.log into the
  // temporary folder.
  platform::setProgramPathForTesting(program.file("kiranowa"));
  platform::writeFile("pmkloadsetting.txt", "");
  platform::toolkit::Timer closer;
  int closed = 0;
  // mainRoutine does not return while the window is open, so the close has to come from a timer
  // that is started before the call.
  closer.setOnTick([&](platform::toolkit::Timer&, const platform::toolkit::EventArgs&) {
    for (platform::toolkit::Form* form : platform::toolkit::Application::openForms()) {
      form->close();
      ++closed;
    }
  });
  closer.setInterval(1);
  closer.start();
  const int status = pmkload::mainRoutine({"kiranowa", "out.txt", "ignored"});
  closer.stop();
  // The log is module state and outlives mainRoutine. Its lines were already saved there, so
  // destroying it here leaves the file as it is.
  pmkload::log.reset();
  platform::setProgramPathForTesting("");

  EXPECT_EQ(0, status);
  EXPECT_EQ(1, closed);
  const std::vector<std::string> lines =
      linesAfterHeader(platform::readFile(program.file("pmkload.log")));
  // The six lines are banner, time stamp, program name, folder, target and closing marker. The
  // empty writeLine after the stamp adds none, and lines[1] is not compared because the stamp
  // changes with each run.
  ASSERT_EQ(6u, lines.size());
  EXPECT_EQ("Pitch Mark Loader \"KIRANOWA\" graphic UI", lines[0]);
  EXPECT_EQ("Execute file name: " + utf8ToAnsi(program.file("kiranowa")), lines[2]);
  EXPECT_EQ("Execute file dir: " + utf8ToAnsi(program.path()), lines[3]);
  EXPECT_EQ("Target file name: out.txt", lines[4]);
  EXPECT_EQ("Successful Program Termination.", lines[5]);
  // Running the program with a target does not create the file; that is left to writeTarget.
  EXPECT_FALSE(platform::exists("out.txt"));
  EXPECT_EQ("", platform::readFile("pmkloadsetting.txt"));
}

// Supplies the module state that writeTarget needs, the log and the target name, without running
// mainRoutine.
class WriteTargetTest : public testing::Test {
 protected:
  void SetUp() override { pmkload::log = std::make_unique<Log>(folder.file("pmkload.log")); }
  // The log goes first, while the folder still exists, because its destructor saves lines that are
  // still unsaved. Clearing both globals keeps one test's state out of the next.
  void TearDown() override {
    pmkload::log.reset();
    pmkload::targetFileName.clear();
  }

  // Saves the main log and returns its lines after the header.
  std::vector<std::string> savedLogLines() {
    // Saving empties the buffer, so a second call in the same test would replace the file with an
    // empty one.
    pmkload::log->save();
    return linesAfterHeader(platform::readFile(folder.file("pmkload.log")));
  }

  testing_support::TempFolder folder;
};

TEST_F(WriteTargetTest, ReplacesTheWholeFileWithTheBytesBeforeTheFirstNul) {
  // Scripts with a NUL inside need the s suffix; as a plain literal they would already be cut at
  // the NUL before reaching writeTarget.
  const struct {
    const char* name;
    std::string script;
    std::string content;
  } cases[] = {
      {"script", "#\x82\xA0\x82\xA2\n@x\n", "#\x82\xA0\x82\xA2\n@x\n"},  // #あい
      {"NUL inside", "#ab\0cd\n"s, "#ab"},
      {"NUL first", "\0#x"s, ""},
      {"empty", "", ""},
  };
  pmkload::targetFileName = folder.file("target.txt");
  for (const auto& c : cases) {
    // The 100 old bytes are longer than any of the scripts, so leftovers of the old content would
    // show.
    platform::writeFile(pmkload::targetFileName, std::string(100, 'o'));
    pmkload::writeTarget(c.script);
    EXPECT_EQ(c.content, platform::readFile(pmkload::targetFileName)) << c.name;
  }
  EXPECT_EQ(std::vector<std::string>(4, "Successfully written."), savedLogLines());
}

TEST_F(WriteTargetTest, WritesAtExactlyTheGivenPathAndThroughALink) {
  std::string japaneseFolder = folder.file("日本語のフォルダ");
  platform::createDirectory(japaneseFolder);
  pmkload::targetFileName = japaneseFolder + "/出力.txt";
  pmkload::writeTarget("#a\n");
  EXPECT_EQ("#a\n", platform::readFile(japaneseFolder + "/出力.txt"));

  // The link's target is relative and is resolved from the folder that holds the link, not from
  // the working directory.
  std::filesystem::create_symlink("日本語のフォルダ/出力.txt", folder.file("link.txt"));
  pmkload::targetFileName = folder.file("link.txt");
  pmkload::writeTarget("#b\n");
  // Replacing the link itself would leave a regular file here and the old "#a\n" in the file it
  // pointed to.
  EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.txt")));
  EXPECT_EQ("#b\n", platform::readFile(japaneseFolder + "/出力.txt"));
}

TEST_F(WriteTargetTest, FailureRaisesFatalErrorWithItsCauseAndLogsIt) {
  const char kPrefix[] = "Error while writing into target file. - ";
  platform::writeFile(folder.file("plain-file"), "x");
  // The targets fail in three ways: the folder is missing, a plain file stands where a folder is
  // needed, and the path is empty.
  const std::string cases[] = {
      folder.file("missing-folder/target.txt"),
      folder.file("plain-file/target.txt"),
      "",
  };
  for (const std::string& target : cases) {
    pmkload::targetFileName = target;
    try {
      pmkload::writeTarget("#a\n");
      ADD_FAILURE() << "no failure for " << target;
    } catch (const platform::FatalError& failure) {
      EXPECT_EQ(0u, failure.message().find(kPrefix)) << failure.message();
      // sizeof counts the terminating NUL as well, so a message that is only the prefix fails this
      // check.
      EXPECT_GT(failure.message().size(), sizeof kPrefix) << target;
      EXPECT_NE(std::string::npos, failure.message().find(target)) << failure.message();
    }
  }
  std::vector<std::string> lines = savedLogLines();
  // There is one line for each failure: log->error throws, so writeTarget never gets to
  // "Successfully written.".
  ASSERT_EQ(3u, lines.size());
  for (const std::string& line : lines) EXPECT_EQ(0u, line.find("** Error ** "s + kPrefix)) << line;
}

TEST_F(WriteTargetTest, FailedWriteKeepsTheOldContent) {
  pmkload::targetFileName = folder.file("target.txt");
  platform::writeFile(pmkload::targetFileName, "old");
  {
    // The inner block confines the limit to the failing write, so the checks after it run without
    // one.
    testing_support::FileSizeLimit limit(16);
    EXPECT_THROW(pmkload::writeTarget(std::string(1000, '#')), platform::FatalError);
  }
  EXPECT_EQ("old", platform::readFile(pmkload::targetFileName));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    names.push_back(entry.path().filename().string());
  // The log is not in the listing because it has not been saved yet and exists only in memory.
  EXPECT_EQ(std::vector<std::string>{"target.txt"}, names) << "a temporary file was left behind";
}

// Where the user may write the target but make no file in its folder (a
// target of mode 666 in a folder of root's of mode 755), the target is written
// in place, as the shell's "echo x > target" would.
TEST_F(WriteTargetTest, WritesATargetItMayWriteInAFolderItMayNot) {
  // The other user has to pass through the outer folder to reach the target.
  ASSERT_EQ(0, chmod(folder.path().c_str(), 0755));
  const std::string locked = folder.file("locked");
  platform::createDirectory(locked);
  pmkload::targetFileName = locked + "/target.txt";
  // The old content is longer than the script, so a write in place that did not shorten the file
  // would leave a tail.
  platform::writeFile(pmkload::targetFileName, "old content, longer than the script");
  ASSERT_EQ(0, chmod(pmkload::targetFileName.c_str(), 0666));
  // This comes after the target is created, since mode 0555 lets an ordinary user add no files to
  // the folder.
  ASSERT_EQ(0, chmod(locked.c_str(), 0555));
  testing_support::runAsOrdinaryUser([] { pmkload::writeTarget("#a\n"); });
  EXPECT_EQ("#a\n", platform::readFile(pmkload::targetFileName));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(locked))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(std::vector<std::string>{"target.txt"}, names);
  EXPECT_EQ(std::vector<std::string>{"Successfully written."}, savedLogLines());
}

}  // namespace
}  // namespace kiranowa
