#include "platform/files.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/errors.h"
#include "testing/temp_folder.h"

namespace platform {
namespace {

using ::testing::HasSubstr;

// Every byte value once, NUL and CR LF included.
std::string allBytes() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes;
}

std::string failureText(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& failure) {
    return failure.what();
  }
  return "no failure";
}

TEST(Files, WritesAndReadsEveryByte) {
  testing_support::TempFolder folder;
  const std::string path = folder.file("data.bin");
  writeFile(path, allBytes());
  EXPECT_EQ(allBytes(), readFile(path));
  writeFile(path, "short");  // truncates
  EXPECT_EQ("short", readFile(path));
  const std::string large(3 * 1024 * 1024 + 17, '\x82');
  writeFile(path, large);
  EXPECT_EQ(large, readFile(path));
  writeFile(path, "");
  EXPECT_EQ("", readFile(path));
}

TEST(Files, RelativePathsResolveAgainstTheCurrentDirectory) {
  testing_support::TempFolder folder(/*enter=*/true);
  writeFile("relative.txt", "here");
  EXPECT_EQ("here", readFile(folder.file("relative.txt")));
}

TEST(Files, FailuresNameThePathAndTheSystemsText) {
  testing_support::TempFolder folder;
  const std::string missing = folder.file("missing/x");
  EXPECT_EQ("Cannot open file '" + missing + "': No such file or directory",
            failureText([&] { readFile(missing); }));
  EXPECT_EQ("Cannot open file '" + missing + "': No such file or directory",
            failureText([&] { writeFile(missing, "a"); }));
  EXPECT_EQ("Cannot open file '" + missing + "': No such file or directory",
            failureText([&] { appendFile(missing, "a"); }));
  EXPECT_THAT(failureText([&] { replaceFile(missing, "a"); }),
              HasSubstr("Cannot replace file '" + missing + "': No such file or directory"));
  EXPECT_EQ("Cannot read file '" + folder.path() + "': Is a directory",
            failureText([&] { readFile(folder.path()); }));
  EXPECT_EQ("Cannot create directory '" + folder.path() + "': File exists",
            failureText([&] { createDirectory(folder.path()); }));
  EXPECT_EQ("Cannot remove '" + missing + "': No such file or directory",
            failureText([&] { removeTree(missing); }));
}

TEST(Files, APathWithANulByteNamesNoFile) {
  testing_support::TempFolder folder;
  writeFile(folder.file("a"), "old");
  const std::string path = folder.file("a") + std::string(1, '\0') + "b";
  EXPECT_EQ("Cannot open file '" + folder.file("a") + "\\0b': Invalid argument",
            failureText([&] { writeFile(path, "new"); }));
  EXPECT_THAT(failureText([&] { replaceFile(path, "new"); }), HasSubstr("Invalid argument"));
  EXPECT_THAT(failureText([&] { appendFile(path, "new"); }), HasSubstr("Invalid argument"));
  EXPECT_THAT(failureText([&] { removeTree(path); }), HasSubstr("Invalid argument"));
  EXPECT_FALSE(exists(path));
  EXPECT_EQ("old", readFile(folder.file("a")));
}

TEST(Files, AppendCreatesThenAppends) {
  testing_support::TempFolder folder;
  const std::string path = folder.file("log.txt");
  appendFile(path, "one\r\n");
  appendFile(path, "");
  appendFile(path, "two");
  EXPECT_EQ("one\r\ntwo", readFile(path));
}

TEST(Files, ReplaceLeavesNoTemporaryFileAndKeepsTheRights) {
  testing_support::TempFolder folder;
  const std::string path = folder.file("target.txt");
  replaceFile(path, "first");
  EXPECT_EQ("first", readFile(path));
  ASSERT_EQ(0, chmod(path.c_str(), 0640));
  replaceFile(path, allBytes());
  EXPECT_EQ(allBytes(), readFile(path));
  struct stat status;
  ASSERT_EQ(0, stat(path.c_str(), &status));
  EXPECT_EQ(0640u, status.st_mode & 07777);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(std::vector<std::string>{"target.txt"}, names);
}

TEST(Files, ReplaceThroughALinkReplacesItsTarget) {
  testing_support::TempFolder folder;
  createDirectory(folder.file("real"));
  writeFile(folder.file("real/file"), "old");
  // A chain of two links, the second one relative to its own folder.
  ASSERT_EQ(0, symlink("real/file", folder.file("inner").c_str()));
  ASSERT_EQ(0, symlink(folder.file("inner").c_str(), folder.file("outer").c_str()));
  replaceFile(folder.file("outer"), "new");
  EXPECT_EQ("new", readFile(folder.file("real/file")));
  EXPECT_EQ("real/file", readSymbolicLink(folder.file("inner")));
  EXPECT_EQ(folder.file("inner"), readSymbolicLink(folder.file("outer")));
  // A link to a file not yet there creates that file.
  ASSERT_EQ(0, symlink("real/later", folder.file("dangling").c_str()));
  replaceFile(folder.file("dangling"), "made");
  EXPECT_EQ("made", readFile(folder.file("real/later")));
}

TEST(Files, ReplaceFailureKeepsTheOldContent) {
  testing_support::TempFolder folder;
  createDirectory(folder.file("locked"));
  const std::string path = folder.file("locked/file");
  writeFile(path, "old");
  ASSERT_EQ(0, chmod(folder.file("locked").c_str(), 0500));
  if (access(folder.file("locked").c_str(), W_OK) == 0) GTEST_SKIP() << "running as root";
  EXPECT_THAT(failureText([&] { replaceFile(path, "new"); }),
              HasSubstr("Cannot replace file '" + path + "': Permission denied"));
  EXPECT_EQ("old", readFile(path));
}

TEST(Files, ReplaceRefusesAFileThatMayNotBeWritten) {
  testing_support::TempFolder folder;
  const std::string path = folder.file("read-only");
  writeFile(path, "old");
  ASSERT_EQ(0, chmod(path.c_str(), 0444));
  if (access(path.c_str(), W_OK) == 0) GTEST_SKIP() << "running as root";
  EXPECT_THAT(failureText([&] { replaceFile(path, "new"); }),
              HasSubstr("Cannot replace file '" + path + "': Permission denied"));
  EXPECT_EQ("old", readFile(path));
}

TEST(Files, ReplaceWritesAPipeInPlace) {
  testing_support::TempFolder folder;
  const std::string path = folder.file("pipe");
  ASSERT_EQ(0, mkfifo(path.c_str(), 0600));
  const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::thread writer([&] { replaceFile(path, "through the pipe"); });
  // The bytes arrive through the pipe; had it been swapped for a file, the
  // wait would end without them.
  std::string got;
  pollfd wait{reader, POLLIN, 0};
  while (poll(&wait, 1, 10000) > 0) {
    char buffer[64];
    const ssize_t n = read(reader, buffer, sizeof buffer);
    if (n <= 0) break;
    got.append(buffer, static_cast<size_t>(n));
  }
  writer.join();
  close(reader);
  EXPECT_EQ("through the pipe", got);
  struct stat status;
  ASSERT_EQ(0, lstat(path.c_str(), &status));
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST(Files, ReplaceFailureRemovesItsTemporaryFile) {
  testing_support::TempFolder folder;
  const std::string path = folder.file("folder");
  createDirectory(path);
  writeFile(path + "/inside", "kept");
  EXPECT_THAT(failureText([&] { replaceFile(path, "new"); }),
              HasSubstr("Cannot replace file '" + path + "': "));
  EXPECT_EQ("kept", readFile(path + "/inside"));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(std::vector<std::string>{"folder"}, names);
}

TEST(Files, ExistsSeesAnythingAtThePath) {
  testing_support::TempFolder folder;
  EXPECT_TRUE(exists(folder.path()));
  EXPECT_FALSE(exists(folder.file("nothing")));
  EXPECT_FALSE(exists(folder.file("nothing/below")));
  EXPECT_FALSE(exists(""));
  writeFile(folder.file("file"), "");
  EXPECT_TRUE(exists(folder.file("file")));
  EXPECT_FALSE(exists(folder.file("file/below")));
  ASSERT_EQ(0, symlink("nowhere", folder.file("dangling").c_str()));
  EXPECT_TRUE(exists(folder.file("dangling")));
}

TEST(Files, RemoveTreeNeverFollowsLinks) {
  testing_support::TempFolder folder;
  createDirectory(folder.file("keep"));
  writeFile(folder.file("keep/precious"), "x");
  const std::string tree = folder.file("tree");
  createDirectory(tree);
  createDirectory(tree + "/sub");
  createDirectory(tree + "/sub/deeper");
  writeFile(tree + "/sub/deeper/file", "x");
  writeFile(tree + "/top", "x");
  ASSERT_EQ(0, symlink(folder.file("keep").c_str(), (tree + "/sub/to-keep").c_str()));
  ASSERT_EQ(0, symlink(folder.file("keep/precious").c_str(), (tree + "/to-file").c_str()));
  removeTree(tree);
  EXPECT_FALSE(exists(tree));
  EXPECT_EQ("x", readFile(folder.file("keep/precious")));

  // A link given as the tree itself is removed, not what it names.
  ASSERT_EQ(0, symlink(folder.file("keep").c_str(), folder.file("link").c_str()));
  removeTree(folder.file("link"));
  EXPECT_FALSE(exists(folder.file("link")));
  EXPECT_EQ("x", readFile(folder.file("keep/precious")));
}

TEST(Files, RemoveTreeReportsWhatItCannotRemove) {
  testing_support::TempFolder folder;
  const std::string tree = folder.file("tree");
  createDirectory(tree);
  createDirectory(tree + "/locked");
  writeFile(tree + "/locked/file", "x");
  ASSERT_EQ(0, chmod((tree + "/locked").c_str(), 0500));
  if (access((tree + "/locked").c_str(), W_OK) == 0) GTEST_SKIP() << "running as root";
  EXPECT_EQ("Cannot remove '" + tree + "/locked/file': Permission denied",
            failureText([&] { removeTree(tree); }));
}

TEST(Files, ReadsALongLinkWhole) {
  testing_support::TempFolder folder;
  const std::string target = std::string(1000, 'a') + "/" + std::string(1000, 'b');
  ASSERT_EQ(0, symlink(target.c_str(), folder.file("long").c_str()));
  EXPECT_EQ(target, readSymbolicLink(folder.file("long")));
  EXPECT_THAT(failureText([&] { readSymbolicLink(folder.path()); }),
              HasSubstr("Cannot read link '" + folder.path() + "': Invalid argument"));
}

}  // namespace
}  // namespace platform
