// Runs the progress window's word loop as a conversion does (the real window
// shown modally, the real timer, a log attached) over words that are all in
// "system.dic", paired run by run with the same number of bare 10 ms timer
// ticks through a modal window of the same size: what the pace alone allows.
// The difference per tick is the loop's own work; the ratio of the two times
// is printed last (goal: at most 1.03, i.e. at most 0.3 ms of work per 10 ms
// tick, or at least 97 words per second at a pace of 100).

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/pmklog.h"
#include "bench/benchTiming.h"
#include "conversion/JishoWord.h"
#include "dictionary/DictionaryReader.h"
#include "platform/ansi.h"
#include "platform/files.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/timer.h"
#include "testing/temp_folder.h"

namespace {

using platform::toolkit::EventArgs;
using platform::toolkit::Form;
using platform::toolkit::Timer;

constexpr int kWords = 300;
constexpr int kPairs = 11;
constexpr int kTickMilliseconds = 10;

// The words of an ordinary sentence, as MeCab gives them: base form, reading
// and whether the word attaches to the one before (particles, endings).
struct SampleWord {
  const char* baseForm;
  const char* reading;
  bool attached;
};

constexpr SampleWord kSentence[] = {
    {"今日", "きょう", false},
    {"は", "は", true},
    {"天気", "てんき", false},
    {"が", "が", true},
    {"良い", "よい", false},
    {"ので", "ので", true},
    {"公園", "こうえん", false},
    {"へ", "へ", true},
    {"散歩", "さんぽ", false},
    {"に", "に", true},
    {"行く", "いく", false},
    {"図書館", "としょかん", false},
    {"で", "で", true},
    {"日本語", "にほんご", false},
    {"の", "の", true},
    {"辞書", "じしょ", false},
    {"を", "を", true},
    {"引く", "ひく", false},
    {"東京", "とうきょう", false},
    {"大学", "だいがく", false},
};

// kWords records cycling through the sentence, and a "system.dic" that holds
// every one of them.
kiranowa::WordList sampleWords(std::string& systemDic) {
  kiranowa::WordList words;
  for (int i = 0; i < kWords; ++i) {
    const SampleWord& sample = kSentence[i % std::size(kSentence)];
    auto word = std::make_shared<kiranowa::JishoWord>();
    word->baseForm = platform::utf8ToAnsiText(sample.baseForm);
    word->reading = platform::utf8ToAnsiText(sample.reading);
    word->pronunciation = word->reading;
    word->attached = sample.attached;
    word->joiner = word->attached ? "" : " ";
    if (i < static_cast<int>(std::size(kSentence)))
      systemDic +=
          word->dictionaryWord() + ";" + word->reading + "\t" + std::to_string(i % 4) + "\r\n";
    words.push_back(word);
  }
  return words;
}

// A modal window whose only work is `ticks` ticks of a 10 ms timer, each
// stopping and restarting it as the word loop does; the last one closes it.
void bareTicks(int ticks) {
  Form form;
  form.setSizable(true);
  form.setClientSize(296, 156);
  form.setCaption("KIRANOWA");
  Timer timer;
  int count = 0;
  timer.setOnTick([&](Timer&, const EventArgs&) {
    timer.stop();
    timer.setInterval(kTickMilliseconds);
    if (++count < ticks)
      timer.start();
    else
      form.close();
  });
  timer.setInterval(kTickMilliseconds);
  timer.start();
  form.showDialog();
}

}  // namespace

int main() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing_support::TempFolder folder(true);
  std::string systemDic;
  kiranowa::WordList words = sampleWords(systemDic);
  platform::writeFile("system.dic", systemDic);
  for (const char* name : {"user.dic", "cache.dat", "unknown.dic"}) platform::writeFile(name, "");

  // A fresh reader and log for every run, built untimed.
  std::unique_ptr<kiranowa::DictionaryReader> reader;
  std::unique_ptr<kiranowa::Log> log;
  bool done = false;
  bool allResolved = true;
  auto prepare = [&] {
    reader.reset();
    log.reset();
    for (auto& word : words) word->accentType.clear();
    log = std::make_unique<kiranowa::Log>(folder.file("pmkdic.log"));
    reader = std::make_unique<kiranowa::DictionaryReader>(words);
    reader->log = log.get();
    done = false;
    reader->onDone = [&done] { done = true; };
  };
  auto wordLoop = [&] {
    reader->startReading();
    reader->showDialog();
    allResolved = allResolved && done && reader->files.newUnknownWords.empty() &&
                  reader->textProgress.text().size() > kWords;
  };
  // The loop takes one tick per record and one more that finishes it.
  const int ticks = kWords + 1;
  const bench::PairedTimes times = bench::timePairs(
      kPairs, wordLoop, [&] { bareTicks(ticks); }, prepare);
  if (!allResolved) {
    std::printf("the loop did not resolve every word locally\n");
    return 1;
  }

  std::vector<double> wordsPerSecond, ticksPerSecond, workPerTick;
  for (int pair = 0; pair < kPairs; ++pair) {
    wordsPerSecond.push_back(kWords / times.subject[pair]);
    ticksPerSecond.push_back(ticks / times.baseline[pair]);
    workPerTick.push_back((times.subject[pair] - times.baseline[pair]) / ticks);
  }
  std::printf("%d words, one per %d ms tick, %d pairs\n", kWords, kTickMilliseconds, kPairs);
  bench::printSpread("word loop, words per second", bench::spreadOf(wordsPerSecond), 1, "");
  bench::printSpread("bare ticks per second", bench::spreadOf(ticksPerSecond), 1, "");
  bench::printSpread("work per tick", bench::spreadOf(workPerTick), 1e3, "ms");
  bench::printRatio(times.ratios, 1.03);
  return 0;
}
