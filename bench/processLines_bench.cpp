// Times processLines over 200 lines of Japanese prose against a shell loop
// that runs the same MeCab launcher with the same formats on the same lines,
// pair by pair, with the work folder in the current directory (run it from the
// build folder, on the file system a user's conversions use, not tmpfs). Goal:
// at most 1.1x, so the conversion's own work and its worker thread per run
// must vanish next to MeCab's runs.

#include <stdlib.h>
#include <sys/vfs.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/pmklog.h"
#include "bench/benchTiming.h"
#include "conversion/NuradicForm.h"
#include "conversion/nuradic.h"
#include "platform/ansi.h"
#include "platform/files.h"
#include "platform/process.h"

namespace {

// Prose of different lengths, with kana, kanji, katakana, numbers and
// punctuation, and paragraph breaks (empty lines, which MeCab also runs on).
const char* const kLines[] = {
    "吾輩は猫である。名前はまだ無い。",
    "どこで生れたかとんと見当がつかぬ。",
    "何でも薄暗いじめじめした所でニャーニャー泣いていた事だけは記憶している。",
    "",
    "今朝は六時に起きて、駅前のパン屋でクロワッサンを二つ買った。",
    "電車は思ったより混んでいなかったので、窓際の席に座って本を読んだ。",
    "会議は十時から始まり、来年度の予算について二時間ほど話し合った。",
    "昼休みには同僚と近くの定食屋へ行き、焼き魚定食を食べました。",
    "午後は取引先に送る見積書を作成し、部長に確認してもらった。",
    "帰りに雨が降り出したが、傘を持っていたので濡れずに済んだ。",
    "夜は家族と一緒にカレーライスを作り、食後にテレビでニュースを見た。",
    "",
    "日本の四季はそれぞれに美しく、春には桜、秋には紅葉を楽しむことができる。",
    "京都には千年以上の歴史を持つ寺院が数多く残っている。",
    "新幹線を使えば、東京から大阪まで約二時間半で移動できます。",
    "富士山の標高は三七七六メートルで、日本で最も高い山だ。",
    "温泉に入ると、一日の疲れがすっかり取れるような気がする。",
    "",
    "明日は友達と映画を見に行く約束をしている。",
    "駅で待ち合わせて、映画の後は喫茶店でゆっくり話すつもりだ。",
    "最近はスマートフォンで何でも調べられるので、とても便利になった。",
    "しかし、画面を見る時間が長くなりすぎるのは良くないと思う。",
};

// The same formats as the conversion passes, for the shell loop.
const char kNodeFormat[] = R"(--node-format=%f[0],%f[1]\t%f[6]\t%f[8]\t%f[5]-\t%f[7]\t\t)";
const char kEosFormat[] = R"(--eos-format=\n\t\t)";
const char kUnknownFormat[] = R"(--unk-format=UNKNOWN\t%m\t%m\t-UNKNOWN\tUNKNOWN\t\t)";

const char kShellLoop[] =
    "launcher=$1; node=$2; eos=$3; unk=$4\n"
    "while IFS= read -r line; do\n"
    "  printf '%s' \"$line\" > temp1.txt\n"
    "  \"$launcher\" \"$node\" \"$eos\" \"$unk\" temp1.txt -o temp2.txt\n"
    "done < lines.txt\n";

// The name of the file system that holds `path`.
std::string fileSystemOf(const std::string& path) {
  struct statfs status;
  if (::statfs(path.c_str(), &status) != 0) return "unknown";
  switch (static_cast<unsigned long>(status.f_type)) {
    case 0xEF53:
      return "ext2/3/4";
    case 0x01021994:
      return "tmpfs";
    case 0x9123683E:
      return "btrfs";
    case 0x58465342:
      return "xfs";
    case 0x794C7630:
      return "overlayfs";
  }
  char hex[32];
  std::snprintf(hex, sizeof hex, "0x%lx", static_cast<unsigned long>(status.f_type));
  return hex;
}

}  // namespace

int main() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string folderPattern = (std::filesystem::current_path() / "kiranowa-bench-XXXXXX").string();
  if (mkdtemp(folderPattern.data()) == nullptr) return 1;
  const std::string folder = folderPattern;
  std::filesystem::create_directory_symlink(KIRANOWA_MECAB_FOLDER, folder + "/mecab");
  std::filesystem::current_path(folder);
  kiranowa::exeDir = folder;

  std::string text;
  for (int i = 0; i < 200; ++i) text += kLines[i % std::size(kLines)] + std::string("\n");
  text = platform::utf8ToAnsiText(text);
  platform::writeFile("lines.txt", text);

  size_t words = 0;
  std::string conversionOutput;
  std::string shellOutput;
  const bench::PairedTimes times = bench::timePairs(
      11,
      [&] {
        kiranowa::Log log(folder + "/bench.log");
        kiranowa::NuradicForm form;
        form.log = &log;
        words = form.processLines(text).size();
        conversionOutput = platform::readFile("temp2.txt");
      },
      [&] {
        platform::runAndWait({"/bin/sh", "-c", kShellLoop, "sh", kiranowa::mecabPath(), kNodeFormat,
                              kEosFormat, kUnknownFormat});
        shellOutput = platform::readFile("temp2.txt");
      });
  std::filesystem::current_path("..");
  std::filesystem::remove_all(folder);
  // The last of the 200 lines is not empty, so both outputs hold its words.
  if (conversionOutput.empty() || conversionOutput != shellOutput) {
    std::printf("the two sides' MeCab output for the last line differs\n");
    return 1;
  }

  std::printf("work folder in %s (%s)\n", std::filesystem::path(folder).parent_path().c_str(),
              fileSystemOf(std::filesystem::current_path()).c_str());
  std::printf("200 lines, %zu records\n", words);
  bench::printSpread("processLines", bench::spreadOf(times.subject), 1e3, "ms");
  bench::printSpread("shell loop", bench::spreadOf(times.baseline), 1e3, "ms");
  bench::printRatio(times.ratios, 1.1);
  return 0;
}
