// Times processLines over a 200-line text against 200 runs of the same MeCab
// launcher on the same lines from a shell loop, and prints the ratio (goal:
// at most 1.2x: the conversion's own work per line must vanish next to
// starting MeCab).

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "app/pmklog.h"
#include "bench/benchTiming.h"
#include "conversion/NuradicForm.h"
#include "conversion/nuradic.h"
#include "platform/ansi.h"
#include "platform/files.h"
#include "platform/process.h"

namespace {

const char* const kSentences[] = {
    "吾輩は猫である。",         "名前はまだ無い。",
    "東京の大学で勉強する。",   "お茶を飲みながら本を読みました。",
    "今日は天気が良いですね。", "田中さんが駅まで来た。",
};

// The same formats as the conversion passes, for the shell loop.
const char kShellLoop[] =
    "launcher=$1; node=$2; eos=$3; unk=$4\n"
    "while IFS= read -r line; do\n"
    "  printf '%s' \"$line\" > temp1.txt\n"
    "  \"$launcher\" \"$node\" \"$eos\" \"$unk\" temp1.txt -o temp2.txt\n"
    "done < lines.txt\n";

}  // namespace

int main() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string folderPattern =
      (std::filesystem::temp_directory_path() / "kiranowa-bench-XXXXXX").string();
  if (mkdtemp(folderPattern.data()) == nullptr) return 1;
  const std::string folder = folderPattern;
  std::filesystem::create_directory_symlink(KIRANOWA_MECAB_FOLDER, folder + "/mecab");
  std::filesystem::current_path(folder);
  kiranowa::exeDir = folder;

  std::string text;
  for (int i = 0; i < 200; ++i) text += kSentences[i % std::size(kSentences)] + std::string("\n");
  text = platform::utf8ToAnsiText(text);
  platform::writeFile("lines.txt", text);

  size_t words = 0;
  double conversion = bench::bestSeconds(3, [&] {
    kiranowa::Log log(folder + "/bench.log");
    kiranowa::NuradicForm form;
    form.log = &log;
    words = form.processLines(text).size();
  });
  double shellLoop = bench::bestSeconds(3, [&] {
    platform::runAndWait({"/bin/sh", "-c", kShellLoop, "sh", kiranowa::mecabPath(),
                          R"(--node-format=%f[0],%f[1]\t%f[6]\t%f[8]\t%f[5]-\t%f[7]\t\t)",
                          R"(--eos-format=\n\t\t)",
                          R"(--unk-format=UNKNOWN\t%M\t%M\t-UNKNOWN\tUNKNOWN\t\t)"});
  });
  std::filesystem::current_path("/");
  std::filesystem::remove_all(folder);

  double ratio = conversion / shellLoop;
  std::printf("processLines over 200 lines (%zu records): %.0f ms; shell loop: %.0f ms\n", words,
              conversion * 1e3, shellLoop * 1e3);
  bench::printRatio(ratio, 1.2);
  return 0;
}
