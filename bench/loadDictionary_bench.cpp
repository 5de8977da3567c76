// Times loading a "system.dic" into the local dictionary against reading the
// same file and cutting it into lines and fields (forEachLine, splitEntry), in
// interleaved pairs, and reports the time to free a load and the memory that
// one load takes in a process of its own. Two files: the generated dictionary
// at data/system.dic beside this program, when it is there, and always a
// realistic 1,000,000-line file made here. The last line is the median ratio
// for the 1,000,000-line file (goal: at most 2x).

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/programFolder.h"
#include "bench/benchTiming.h"
#include "dictionary/DictionaryFiles.h"
#include "dictionary/dictionaryLines.h"
#include "platform/files.h"
#include "platform/process.h"
#include "testing/temp_folder.h"

namespace {

using kiranowa::DictionaryFiles;

constexpr int kLines = 1000000;
constexpr int kPairs = 15;
constexpr double kGoal = 2;

// Shift-JIS characters: kanji of the first level, hiragana and katakana.
void appendKanji(std::string& text, std::mt19937& random) {
  text += static_cast<char>(0x88 + random() % 0x18);  // lead bytes 0x88-0x9F
  const unsigned trail = random() % 188;              // 0x40-0x7E, 0x80-0xFC
  text += static_cast<char>(trail < 63 ? 0x40 + trail : 0x80 + (trail - 63));
}

void appendKana(std::string& text, std::mt19937& random, bool katakana) {
  text += katakana ? '\x83' : '\x82';
  text += static_cast<char>(katakana ? 0x40 + random() % 0x56 : 0x9F + random() % 0x53);
}

// A key of the form base form ";" reading, with the lengths of real ones:
// mostly two to four kanji, some with kana after them or in katakana, the
// reading one to three kana per kanji.
std::string realisticKey(std::mt19937& random) {
  static const int kWordChars[] = {1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 5, 6};
  const int chars = kWordChars[random() % std::size(kWordChars)];
  const bool katakanaWord = random() % 10 == 0;
  std::string word;
  std::string reading;
  for (int i = 0; i < chars; ++i) {
    if (katakanaWord) {
      appendKana(word, random, true);
      appendKana(reading, random, false);
      continue;
    }
    appendKanji(word, random);
    for (int kana = 1 + random() % 2 + (random() % 4 == 0); kana > 0; --kana)
      appendKana(reading, random, false);
  }
  if (!katakanaWord && random() % 4 == 0)  // a verb or adjective ending
    for (int kana = 1 + random() % 2; kana > 0; --kana) {
      appendKana(word, random, false);
      appendKana(reading, random, false);
    }
  return word + ";" + reading;
}

// Accent types as the files hold them: mostly one digit, some two.
std::string realisticType(std::mt19937& random) {
  const unsigned pick = random() % 100;
  if (pick < 90) return std::to_string(pick % 6);
  return std::to_string(pick % 3) + std::to_string(pick % 10);
}

// kLines lines of key TAB type CR LF; 1 % of them repeat an earlier key, all
// others are keys of their own.
std::string realisticDictionary() {
  std::mt19937 random(1234);
  std::vector<std::string> keys;
  std::unordered_set<std::string> used;
  keys.reserve(kLines);
  std::string text;
  text.reserve(static_cast<size_t>(kLines) * 24);
  for (int line = 0; line < kLines; ++line) {
    if (!keys.empty() && random() % 100 == 0) {
      keys.push_back(keys[random() % keys.size()]);
    } else {
      std::string key;
      do key = realisticKey(random);
      while (!used.insert(key).second);
      keys.push_back(std::move(key));
    }
    text += keys.back() + "\t" + realisticType(random) + "\r\n";
  }
  return text;
}

// The file's shape: lines, key lengths and how many keys differ.
void describe(const std::string& bytes, const std::unordered_map<std::string, std::string>& map) {
  size_t lines = 0;
  size_t keyBytes = 0;
  size_t longKeys = 0;
  kiranowa::forEachLine(bytes, [&](std::string_view line) {
    const size_t length = kiranowa::splitEntry(line).key.size();
    ++lines;
    keyBytes += length;
    longKeys += length > 15;
  });
  std::printf(
      "%zu lines, %zu bytes, %zu different keys; keys of %.1f bytes on average, %.0f %% "
      "longer than 15\n",
      lines, bytes.size(), map.size(), lines ? double(keyBytes) / lines : 0.0,
      lines ? 100.0 * longKeys / lines : 0.0);
}

// Checks the loaded dictionary against a plain map filled line by line.
bool answersAsAPlainMap(const std::string& path) {
  const std::string bytes = platform::readFile(path);
  std::unordered_map<std::string, std::string> map;
  kiranowa::forEachLine(bytes, [&map](std::string_view line) {
    const kiranowa::DictionaryEntry entry = kiranowa::splitEntry(line);
    map.insert_or_assign(std::string(entry.key), std::string(entry.value));
  });
  describe(bytes, map);
  DictionaryFiles files;
  files.loadDictionary(path, nullptr);
  if (files.localDictionary.files().at(0).size() != map.size()) {
    std::printf("the index holds %zu keys, the map %zu\n", files.localDictionary.files()[0].size(),
                map.size());
    return false;
  }
  for (const auto& [key, value] : map) {
    const auto found = files.localDictionary.find(key);
    if (!found || *found != value) {
      std::printf("the index does not answer as the map for a key\n");
      return false;
    }
  }
  return true;
}

// A figure of this process from /proc/self/status, in KiB ("VmRSS", "VmHWM").
long statusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string name;
  long value = -1;
  while (status >> name) {
    if (name == std::string(field) + ":") {
      status >> value;
      return value;
    }
    status.ignore(1 << 20, '\n');
  }
  return -1;
}

// Run in a process of its own: the memory and the free time of one load.
int measureOneLoad(const std::string& path) {
  const long before = statusKiB("VmRSS");
  auto files = std::make_unique<DictionaryFiles>();
  const auto start = std::chrono::steady_clock::now();
  files->loadDictionary(path, nullptr);
  const std::chrono::duration<double> load = std::chrono::steady_clock::now() - start;
  const long peak = statusKiB("VmHWM");
  const long loaded = statusKiB("VmRSS");
  const auto freeing = std::chrono::steady_clock::now();
  files.reset();
  const std::chrono::duration<double> freed = std::chrono::steady_clock::now() - freeing;
  std::printf(
      "one load in a fresh process: %.1f ms, then free %.3f ms; memory %.1f MiB before, "
      "peak %.1f MiB, %.1f MiB held by the loaded dictionary, %.1f MiB after free\n",
      load.count() * 1e3, freed.count() * 1e3, before / 1024.0, peak / 1024.0,
      (loaded - before) / 1024.0, statusKiB("VmRSS") / 1024.0);
  return 0;
}

bool memoryOfOneLoad(const std::string& path) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    const std::string program = platform::programPath();
    execl(program.c_str(), program.c_str(), "--one-load", path.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// The paired timings of one file; the pairs' ratios are printed last.
bool compare(const std::string& path) {
  if (!answersAsAPlainMap(path) || !memoryOfOneLoad(path)) return false;
  std::unique_ptr<DictionaryFiles> files;
  std::string bytes;
  size_t cutBytes = 0;
  std::vector<double> freeTimes;
  const bench::PairedTimes times = bench::timePairs(
      kPairs, [&] { files->loadDictionary(path, nullptr); },
      [&] {
        bytes = platform::readFile(path);
        size_t sum = 0;
        kiranowa::forEachLine(bytes, [&sum](std::string_view line) {
          const kiranowa::DictionaryEntry entry = kiranowa::splitEntry(line);
          sum += entry.key.size() + entry.value.size() + 1;
        });
        cutBytes = sum;
      },
      [&] {
        if (files != nullptr && !files->localDictionary.files().empty())
          freeTimes.push_back(bench::secondsOf([&] { files.reset(); }));
        files = std::make_unique<DictionaryFiles>();
        bytes = std::string();
      });
  if (cutBytes == 0) return false;
  bench::printSpread("load", bench::spreadOf(times.subject), 1e3, "ms");
  bench::printSpread("read and cut", bench::spreadOf(times.baseline), 1e3, "ms");
  bench::printSpread("free a load", bench::spreadOf(freeTimes), 1e3, "ms");
  bench::printRatio(times.ratios, kGoal);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--one-load") return measureOneLoad(argv[2]);

  const std::string generated = kiranowa::folderOf(platform::programPath()) + "/data/system.dic";
  if (platform::exists(generated)) {
    std::printf("generated dictionary %s:\n", generated.c_str());
    if (!compare(generated)) return 1;
  } else {
    std::printf("no generated dictionary at %s: skipped\n", generated.c_str());
  }

  testing_support::TempFolder folder(true);
  platform::writeFile("system.dic", realisticDictionary());
  std::printf("realistic %d-line dictionary:\n", kLines);
  return compare(folder.file("system.dic")) ? 0 : 1;
}
