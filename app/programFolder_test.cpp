#include "app/programFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace kiranowa {
namespace {

TEST(FolderOfTest, TakesTheFolderPartFromTheEnd) {
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\x.exe", "C:\\"},
      {"C:\\tools\\kiranowa\\x.exe", "C:\\tools\\kiranowa"},
      {"/usr/bin/x", "/usr/bin"},
      {"/x", "/"},
      {"x", "."},
      {"", "."},
      {"C:x", "C:"},
      {"dir/sub\\x", "dir/sub"},
      {"dir\\sub/x", "dir\\sub"},
      {"//x", "/"},
      {"/a/b:c", "/a/b:"},
      {"/a:b/c", "/a:b"},
      {"/usr/bin/", "/usr/bin"},
  };
  for (const auto& [path, want] : cases) EXPECT_EQ(want, folderOf(path)) << path;
}

}  // namespace
}  // namespace kiranowa
