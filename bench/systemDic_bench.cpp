// Times the start of a conversion with the system.dic generated from
// NAIST-jdic, that is building the DictionaryReader (which loads its four
// files), against only reading the same file and cutting it into lines, in
// interleaved pairs, and prints the ratio (goal: at most 2x).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/benchTiming.h"
#include "dictionary/DictionaryReader.h"
#include "dictionary/dictionaryLines.h"
#include "platform/files.h"
#include "testing/temp_folder.h"

int main() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (!platform::exists(KIRANOWA_SYSTEM_DIC)) {
    std::printf("%s was not generated (package open-jtalk-mecab-naist-jdic missing?)\n",
                KIRANOWA_SYSTEM_DIC);
    return 1;
  }
  testing_support::TempFolder folder(true);
  std::filesystem::copy_file(KIRANOWA_SYSTEM_DIC, "system.dic");
  for (const char* name : {"user.dic", "cache.dat", "unknown.dic"}) platform::writeFile(name, "");

  std::string bytes;
  std::vector<std::string_view> lines;
  std::optional<kiranowa::DictionaryReader> reader;
  std::string found;
  const bench::PairedTimes times = bench::timePairs(
      10,
      [&] {
        reader.emplace(kiranowa::WordList{});
        found = reader->lookUpLocal("\x94\x4C", "\x82\xCB\x82\xB1");  // 猫;ねこ
        reader.reset();
      },
      [&] {
        bytes = platform::readFile("system.dic");
        lines.clear();
        kiranowa::forEachLine(bytes, [&lines](std::string_view line) { lines.push_back(line); });
      });
  if (found != "1" || lines.size() < 600000) {
    std::printf("expected the type 1 for 猫;ねこ and 600,000 lines or more, got \"%s\" and %zu\n",
                found.c_str(), lines.size());
    return 1;
  }
  std::printf("system.dic: %zu lines, %zu bytes\n", lines.size(), bytes.size());
  bench::printSpread("building the DictionaryReader", bench::spreadOf(times.subject), 1e3, "ms");
  bench::printSpread("reading and cutting into lines", bench::spreadOf(times.baseline), 1e3, "ms");
  bench::printRatio(times.ratios, 2);
  return 0;
}
