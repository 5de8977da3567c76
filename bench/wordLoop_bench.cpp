// Runs the progress window's word loop, modally as a conversion does, over a
// 2,000-word text whose words are all in "system.dic", and prints its pace in
// words per second against the 100 per second that one word per 10 ms tick
// allows (goal: at least 90 per second).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/pmklog.h"
#include "conversion/JishoWord.h"
#include "dictionary/DictionaryReader.h"
#include "platform/files.h"
#include "testing/temp_folder.h"

namespace {

constexpr int kWords = 2000;

}  // namespace

int main() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing_support::TempFolder folder(true);

  // Words of a few kana each, every fifth one attached, all found locally.
  std::string system;
  kiranowa::WordList words;
  for (int i = 0; i < kWords; ++i) {
    auto word = std::make_shared<kiranowa::JishoWord>();
    word->baseForm = "\x82\xA9" + std::to_string(i);  // か and a number
    word->reading = "\x82\xA9\x82\xC8";               // かな
    word->pronunciation = word->reading;
    word->attached = i % 5 == 4;
    word->joiner = word->attached ? "" : " ";
    system += word->dictionaryWord() + ";" + word->reading + "\t" + std::to_string(i % 4) + "\r\n";
    words.push_back(word);
  }
  platform::writeFile("system.dic", system);
  for (const char* name : {"user.dic", "cache.dat", "unknown.dic"}) platform::writeFile(name, "");

  kiranowa::Log log(folder.file("pmkdic.log"));
  kiranowa::DictionaryReader reader(words);
  reader.log = &log;
  bool done = false;
  reader.onDone = [&done] { done = true; };
  const auto start = std::chrono::steady_clock::now();
  reader.startReading();
  reader.showDialog();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  if (!done || reader.files.newUnknownWords.size() != 0) {
    std::printf("the loop did not resolve every word locally\n");
    return 1;
  }
  const double pace = kWords / took.count();
  std::printf("%d words in %.2f s: %.1f words per second (the 10 ms tick allows 100)\n", kWords,
              took.count(), pace);
  std::printf("goal: at least 90 per second%s\n", pace >= 90 ? "" : "  ** below goal **");
  return 0;
}
