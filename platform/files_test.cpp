/*
 * Exercises the whole-file operations against the real file system, each test in a temporary
 * folder of its own. Calls expected to fail run through failureText, which turns the Exception
 * into text to compare. The replaceFile tests tell its two routes apart by what they leave behind:
 * the inode, owner, rights and links of the file, and the names in its folder. Cases that depend
 * on access rights run as an ordinary user, since mode bits do not stop root from writing.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/errors.h"
#include "testing/file_size_limit.h"
#include "testing/ordinary_user.h"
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

// Only an Exception becomes text; any other kind passes through and fails the test. An action that
// throws nothing yields "no failure", which then shows up in the failed comparison.
std::string failureText(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& failure) {
    return failure.what();
  }
  return "no failure";
}

// The names in a folder, sorted.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  // The iterator leaves out "." and ".." but lists other names with a leading dot, so a temporary
  // file left by replaceFile, such as ".target.txt.tmp12-0", would appear here. Its order is
  // unspecified, hence the sort.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Follows links, as stat does. The status starts zeroed, so that after a failed stat, which is
// only recorded, the caller still compares defined values.
struct stat statusOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(0, stat(path.c_str(), &status)) << path;
  return status;
}

TEST(Files, WritesAndReadsEveryByte) {
  testing_support::TempFolder folder;
  const std::string path = folder.file("data.bin");
  writeFile(path, allBytes());
  EXPECT_EQ(allBytes(), readFile(path));
  writeFile(path, "short");  // truncates
  EXPECT_EQ("short", readFile(path));
  // Far larger than the 65536-byte buffer of readFile: 48 full buffers and 17 bytes over, so the
  // content must be put together from many reads.
  const std::string large(3 * 1024 * 1024 + 17, '\x82');
  writeFile(path, large);
  EXPECT_EQ(large, readFile(path));
  writeFile(path, "");
  EXPECT_EQ("", readFile(path));
}

TEST(Files, RelativePathsResolveAgainstTheCurrentDirectory) {
  testing_support::TempFolder folder(/*enter=*/true);
  writeFile("relative.txt", "here");
  // Written by bare name and read by full path: the two meet only if the bare name resolved inside
  // the folder.
  EXPECT_EQ("here", readFile(folder.file("relative.txt")));
}

TEST(Files, FailuresNameThePathAndTheSystemsText) {
  testing_support::TempFolder folder;
  // The parent folder is what is missing, so even the calls that create a missing file fail here.
  const std::string missing = folder.file("missing/x");
  EXPECT_EQ("Cannot open file '" + missing + "': No such file or directory",
            failureText([&] { readFile(missing); }));
  EXPECT_EQ("Cannot open file '" + missing + "': No such file or directory",
            failureText([&] { writeFile(missing, "a"); }));
  EXPECT_EQ("Cannot open file '" + missing + "': No such file or directory",
            failureText([&] { appendFile(missing, "a"); }));
  EXPECT_THAT(failureText([&] { replaceFile(missing, "a"); }),
              HasSubstr("Cannot replace file '" + missing + "': No such file or directory"));
  // A folder can be opened for reading; it is the first read that fails, so the text says "read"
  // and not "open".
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
  // The NUL is added as a string of length one, because a plain literal would end at it. To a
  // system call this path would look like the existing file "a", which is why the last check wants
  // that file's content untouched.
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
  // No file exists yet, so there is no owner or mode to carry over. The second replaceFile has
  // one: its new file is created with 0666 less the umask, typically 0644, and shows 0640 only
  // because the old mode is copied to it.
  replaceFile(path, "first");
  EXPECT_EQ("first", readFile(path));
  ASSERT_EQ(0, chmod(path.c_str(), 0640));
  replaceFile(path, allBytes());
  EXPECT_EQ(allBytes(), readFile(path));
  EXPECT_EQ(0640u, statusOf(path).st_mode & 07777);
  EXPECT_EQ(std::vector<std::string>{"target.txt"}, namesIn(folder.path()));
}

TEST(Files, ReplaceThroughALinkReplacesItsTarget) {
  testing_support::TempFolder folder;
  createDirectory(folder.file("real"));
  writeFile(folder.file("real/file"), "old");
  // A chain of two links, the second one relative to its own folder.
  ASSERT_EQ(0, symlink("real/file", folder.file("inner").c_str()));
  ASSERT_EQ(0, symlink(folder.file("inner").c_str(), folder.file("outer").c_str()));
  // The walk goes from "outer" to the absolute path of "inner", then joins "real/file" to the
  // folder of "inner" and stops there, as that is no link. The rename lands on that last path, so
  // both links survive.
  replaceFile(folder.file("outer"), "new");
  EXPECT_EQ("new", readFile(folder.file("real/file")));
  EXPECT_EQ("real/file", readSymbolicLink(folder.file("inner")));
  EXPECT_EQ(folder.file("inner"), readSymbolicLink(folder.file("outer")));
  // A link to a file not yet there creates that file.
  ASSERT_EQ(0, symlink("real/later", folder.file("dangling").c_str()));
  replaceFile(folder.file("dangling"), "made");
  EXPECT_EQ("made", readFile(folder.file("real/later")));
}

// A file with a single name goes through a new file, which a failure leaves
// unused; a file with a second name is written in place, so a failure cuts it
// short, and the other name sees what the write has made.
TEST(Files, ReplaceFailureKeepsTheOldContentUnlessWrittenInPlace) {
  testing_support::TempFolder folder;
  const std::string single = folder.file("single");
  const std::string linked = folder.file("linked");
  writeFile(single, "old");
  writeFile(linked, "old");
  ASSERT_EQ(0, link(linked.c_str(), folder.file("second-name").c_str()));
  {
    // With 16 bytes allowed, the first write stores 16 of the 1000 and the next one, for the other
    // 984, fails. For "single" those 16 bytes are in the temporary file, which is removed;
    // "linked" was truncated first and keeps them as its whole content.
    testing_support::FileSizeLimit limit(16);
    for (const std::string& path : {single, linked}) {
      EXPECT_THAT(failureText([&] { replaceFile(path, std::string(1000, 'n')); }),
                  HasSubstr("Cannot replace file '" + path + "': File too large"));
    }
  }
  EXPECT_EQ("old", readFile(single));
  EXPECT_EQ(std::string(16, 'n'), readFile(linked));
  EXPECT_EQ(std::string(16, 'n'), readFile(folder.file("second-name")));
  EXPECT_EQ((std::vector<std::string>{"linked", "second-name", "single"}), namesIn(folder.path()))
      << "a temporary file was left behind";
}

TEST(Files, ReplaceRefusesAFileThatMayNotBeWritten) {
  testing_support::TempFolder folder;
  // Others need search permission on the outer folder, or the ordinary user could not reach the
  // paths inside it.
  ASSERT_EQ(0, chmod(folder.path().c_str(), 0755));
  // The user may make files in one folder and not in the other; neither helps.
  const struct {
    const char* name;
    mode_t folderMode;
  } cases[] = {{"own folder", 0700}, {"locked folder", 0555}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string inner = folder.file(c.name);
    const std::string path = inner + "/read-only";
    createDirectory(inner);
    writeFile(path, "old");
    ASSERT_EQ(0, chmod(path.c_str(), 0444));
    testing_support::giveToOrdinaryUser(inner);
    testing_support::giveToOrdinaryUser(path);
    // The folder's mode is set last: under 0555, a process without root's privileges could no
    // longer create the file in it.
    ASSERT_EQ(0, chmod(inner.c_str(), c.folderMode));
    testing_support::runAsOrdinaryUser([&] {
      // In the user's own folder a temporary file and a rename would both succeed, so the refusal
      // has to come from the check of write access to the file itself, which replaceFile makes
      // before it creates anything.
      EXPECT_THAT(failureText([&] { replaceFile(path, "new"); }),
                  HasSubstr("Cannot replace file '" + path + "': Permission denied"));
      EXPECT_EQ("old", readFile(path));
      EXPECT_EQ(std::vector<std::string>{"read-only"}, namesIn(inner));
    });
  }
}

// Where the user may write the file but make no file beside it, the file is
// written in place: a file of mode 666 in a folder of root's of mode 755.
TEST(Files, ReplaceWritesInPlaceWhereTheFolderTakesNoNewFile) {
  testing_support::TempFolder folder;
  ASSERT_EQ(0, chmod(folder.path().c_str(), 0755));
  const std::string locked = folder.file("locked");
  const std::string path = locked + "/target";
  createDirectory(locked);
  writeFile(path, "old content, longer than the new");
  ASSERT_EQ(0, chmod(path.c_str(), 0666));
  ASSERT_EQ(0, chmod(locked.c_str(), 0555));
  // Taken before the write, to compare inodes afterwards: a renamed new file would have brought
  // another inode, while truncating and writing keeps it. The old content is longer than the new,
  // so a missing truncation would show as well.
  const struct stat before = statusOf(path);
  testing_support::runAsOrdinaryUser([&] {
    replaceFile(path, "new");
    EXPECT_EQ("new", readFile(path));
    EXPECT_EQ(std::vector<std::string>{"target"}, namesIn(locked));
  });
  const struct stat after = statusOf(path);
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(before.st_uid, after.st_uid);
  EXPECT_EQ(0666u, after.st_mode & 07777);
}

// A new file would take the second name's content away from it.
TEST(Files, ReplaceWritesAFileWithASecondNameForBothNames) {
  testing_support::TempFolder folder;
  const std::string path = folder.file("first");
  writeFile(path, "old");
  ASSERT_EQ(0, link(path.c_str(), folder.file("second").c_str()));
  // The link count of 2 rules out the route through a new file. A rename would have left "second"
  // with the old content and each name with a count of 1.
  replaceFile(path, "new");
  EXPECT_EQ("new", readFile(folder.file("second")));
  EXPECT_EQ(2u, statusOf(path).st_nlink);
  EXPECT_EQ(statusOf(folder.file("second")).st_ino, statusOf(path).st_ino);
}

// Root writing a user's file, and a user writing a file of root's that anyone
// may write: the file stays its owner's, with its group and rights.
TEST(Files, ReplaceKeepsTheOwnerOfAnotherUsersFile) {
  if (!testing_support::runningAsRoot())
    GTEST_SKIP() << "only root can make a file that belongs to another user";
  testing_support::TempFolder folder;
  ASSERT_EQ(0, chmod(folder.path().c_str(), 0755));
  const testing_support::OrdinaryUser user = testing_support::ordinaryUser();

  const std::string usersFile = folder.file("users");
  writeFile(usersFile, "old");
  ASSERT_EQ(0, chown(usersFile.c_str(), user.uid, user.gid));
  ASSERT_EQ(0, chmod(usersFile.c_str(), 0640));
  // Root may hand a file to another user, so the new file can take over owner, group and mode
  // before it is renamed into place.
  replaceFile(usersFile, "by root");
  EXPECT_EQ("by root", readFile(usersFile));
  EXPECT_EQ(user.uid, statusOf(usersFile).st_uid);
  EXPECT_EQ(user.gid, statusOf(usersFile).st_gid);
  EXPECT_EQ(0640u, statusOf(usersFile).st_mode & 07777);

  // The user may make files in this folder, but not files of root's.
  const std::string usersFolder = folder.file("users-folder");
  const std::string rootsFile = usersFolder + "/roots";
  createDirectory(usersFolder);
  testing_support::giveToOrdinaryUser(usersFolder);
  writeFile(rootsFile, "old");
  ASSERT_EQ(0, chmod(rootsFile.c_str(), 0666));
  // Here the temporary file can be created but not given to root, so it is removed and the bytes
  // go into the existing file, which mode 0666 lets the user write. The final look at the folder's
  // names confirms the removal.
  testing_support::runAsOrdinaryUser([&] { replaceFile(rootsFile, "by the user"); });
  EXPECT_EQ("by the user", readFile(rootsFile));
  EXPECT_EQ(0u, statusOf(rootsFile).st_uid);
  EXPECT_EQ(0u, statusOf(rootsFile).st_gid);
  EXPECT_EQ(0666u, statusOf(rootsFile).st_mode & 07777);
  EXPECT_EQ(std::vector<std::string>{"roots"}, namesIn(usersFolder));
}

TEST(Files, ReplaceWritesAPipeInPlace) {
  testing_support::TempFolder folder;
  const std::string path = folder.file("pipe");
  ASSERT_EQ(0, mkfifo(path.c_str(), 0600));
  // Without O_NONBLOCK this open would wait for a writer that has not started yet. With the reader
  // in place, the writer's own open does not have to wait.
  const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::thread writer([&] { replaceFile(path, "through the pipe"); });
  // The bytes arrive through the pipe; had it been swapped for a file, the
  // wait would end without them.
  std::string got;
  pollfd wait{reader, POLLIN, 0};
  // Waits up to ten seconds for each event. Reading without the wait could return 0 before the
  // writer has opened the pipe and end the loop too early. Once the writer has closed its end,
  // poll reports the hang-up and read returns 0.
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
  // A folder is not a regular file, so replaceFile tries to open it in place, and that open fails
  // before anything is written.
  EXPECT_THAT(failureText([&] { replaceFile(path, "new"); }),
              HasSubstr("Cannot replace file '" + path + "': "));
  EXPECT_EQ("kept", readFile(path + "/inside"));
  EXPECT_EQ(std::vector<std::string>{"folder"}, namesIn(folder.path()));
}

TEST(Files, ExistsSeesAnythingAtThePath) {
  testing_support::TempFolder folder;
  EXPECT_TRUE(exists(folder.path()));
  EXPECT_FALSE(exists(folder.file("nothing")));
  EXPECT_FALSE(exists(folder.file("nothing/below")));
  EXPECT_FALSE(exists(""));
  writeFile(folder.file("file"), "");
  EXPECT_TRUE(exists(folder.file("file")));
  // The lookup fails here because "file" is not a folder, and above because "nothing" does not
  // exist; both count as not there.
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
  // One link lies in a subfolder and names a folder, the other lies at the top and names a file.
  // Entries are examined without following links, so both are unlinked like plain files and "keep"
  // is never entered.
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
  ASSERT_EQ(0, chmod(folder.path().c_str(), 0755));
  const std::string tree = folder.file("tree");
  createDirectory(tree);
  createDirectory(tree + "/locked");
  writeFile(tree + "/locked/file", "x");
  ASSERT_EQ(0, chmod(tree.c_str(), 0755));
  // Deleting a file takes write permission on its folder, not on the file. The removal descends
  // into "locked", fails at its first entry and throws from there, so the message names the
  // innermost path and not the tree.
  ASSERT_EQ(0, chmod((tree + "/locked").c_str(), 0555));
  testing_support::runAsOrdinaryUser([&] {
    EXPECT_EQ("Cannot remove '" + tree + "/locked/file': Permission denied",
              failureText([&] { removeTree(tree); }));
  });
  EXPECT_EQ("x", readFile(tree + "/locked/file"));
}

TEST(Files, ReadsALongLinkWhole) {
  testing_support::TempFolder folder;
  // 2001 bytes: the buffer grows from 256 through 512 and 1024 to 2048, the first size that is not
  // filled. The target need not exist, so the length of its parts does not matter.
  const std::string target = std::string(1000, 'a') + "/" + std::string(1000, 'b');
  ASSERT_EQ(0, symlink(target.c_str(), folder.file("long").c_str()));
  EXPECT_EQ(target, readSymbolicLink(folder.file("long")));
  EXPECT_THAT(failureText([&] { readSymbolicLink(folder.path()); }),
              HasSubstr("Cannot read link '" + folder.path() + "': Invalid argument"));
}

}  // namespace
}  // namespace platform
