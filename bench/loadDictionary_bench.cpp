// Times loading a 1,000,000-line "system.dic" into the dictionary map against
// only reading the same file and cutting it into lines, and prints the ratio
// (goal: at most 2x).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/benchTiming.h"
#include "dictionary/DictionaryFiles.h"
#include "dictionary/dictionaryLines.h"
#include "platform/files.h"
#include "testing/temp_folder.h"

namespace {

constexpr int kLines = 1000000;

// Lines like the real dictionary's: a word of two to four kanji, ";", its
// reading in hiragana, TAB and an accent type, CR LF; every key different.
std::string dictionaryText() {
  std::string text;
  text.reserve(kLines * 24);
  for (int i = 0; i < kLines; ++i) {
    unsigned n = static_cast<unsigned>(i);
    const int kanji = 2 + i % 3;
    for (int k = 0; k < kanji; ++k) {
      text += static_cast<char>(0x88 + n % 8);  // lead bytes of the kanji rows
      text += static_cast<char>(0x9F + n / 8 % 94);
      n /= 8 * 94;
    }
    text += ';';
    for (int k = 0; k < 3; ++k) {
      text += '\x82';
      text += static_cast<char>(0x9F + (static_cast<unsigned>(i) * 7 + k * 13) % 83);
    }
    text += '\t';
    text += std::to_string(i % 5);
    text += "\r\n";
  }
  return text;
}

}  // namespace

int main() {
  testing_support::TempFolder folder(true);
  platform::writeFile("system.dic", dictionaryText());

  std::string bytes;
  std::vector<std::string_view> lines;
  const double cutTime = bench::bestSeconds(
      5,
      [&] {
        bytes = platform::readFile("system.dic");
        kiranowa::forEachLine(bytes, [&lines](std::string_view line) { lines.push_back(line); });
      },
      [&] {
        bytes.clear();
        lines = {};
      });

  std::unique_ptr<kiranowa::DictionaryFiles> files;
  const double loadTime = bench::bestSeconds(
      5, [&] { files->loadDictionary("system.dic", nullptr); },
      [&] { files = std::make_unique<kiranowa::DictionaryFiles>(); });

  if (lines.size() != static_cast<size_t>(kLines) ||
      files->localDictionary.size() != static_cast<size_t>(kLines)) {
    std::printf("expected %d lines and keys, got %zu and %zu\n", kLines, lines.size(),
                files->localDictionary.size());
    return 1;
  }
  const double ratio = loadTime / cutTime;
  std::printf("loading %d lines (%zu bytes): %.1f ms; reading and cutting into lines: %.1f ms\n",
              kLines, bytes.size(), loadTime * 1e3, cutTime * 1e3);
  bench::printRatio(ratio, 2);
  return 0;
}
