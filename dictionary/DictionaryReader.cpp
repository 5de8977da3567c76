/*
 * Runs a word loop on a timer inside a progress window. The constructor lays out the controls and
 * loads the files, startReading arms the timer, and each tick handles one record and starts the
 * timer again until none is left, when finishReading saves and closes. Both ways of closing pass
 * through onWindowClosed, which tells them apart by finishing_. The load, save and add methods
 * hand their work to files.
 */
#include "dictionary/DictionaryReader.h"

#include "app/pmklog.h"
#include "platform/ansi.h"

namespace kiranowa {
namespace {

using platform::toolkit::Alignment;

constexpr int kTickMilliseconds = 10;

// One headword element of the online page: group 1 the title, group 2 the
// bold kana, group 3 the rest of the element up to its "</h2>" on the same line.
constexpr char kHeadwordPattern[] =
    "h2 class=midashigo title=\"([^\"]*)\"[^<]*<b>([^<]*)</b>(.*?)</h2>";
// The accent number: digits opening a small-font span.
constexpr char kAccentPattern[] = "<span style=\"font-size:xx-small\">([0-9]+)[^<0-9]*</span>";

}  // namespace

DictionaryReader::DictionaryReader(WordList words)
    : headwordPattern(kHeadwordPattern), accentPattern(kAccentPattern), words(std::move(words)) {
  setSizable(true);
  setClientSize(296, 156);
  setCaption("KIRANOWA");

  labelStatus.setText("辞書を参照しています...");
  labelStatus.setLocation(4, 16);
  labelStatus.setSize(288, 12);
  labelStatus.setTextAlign(Alignment::MiddleCenter);
  addControl(labelStatus);

  progressWords.setLocation(4, 32);
  progressWords.setSize(288, 12);
  progressWords.setMinimum(0);
  // The parameter words has been moved from, so the count must come from the member.
  progressWords.setMaximum(static_cast<int>(this->words.size()));
  progressWords.setValue(0);
  addControl(progressWords);

  textProgress.setMultiline(true);
  textProgress.setAcceptsReturn(true);
  textProgress.setEnabled(false);
  textProgress.setLocation(4, 48);
  textProgress.setSize(288, 96);
  addControl(textProgress);

  // The creator attaches the log only after construction, so loading logs
  // nothing.
  loadDictionary("system.dic");
  loadDictionary("user.dic");
  files.cacheFileName = "cache.dat";
  files.unknownWordFileName = "unknown.dic";
  loadCache();
  loadUnknownWords();
  setOnClosed([this] { onWindowClosed(); });
}

void DictionaryReader::startReading() {
  if (log != nullptr) log->writeLine("Start Dictionary Reading!" + timeOfDayStamp());
  timer.setOnTick([this](platform::toolkit::Timer& sender,
                         const platform::toolkit::EventArgs& args) { onTimerTick(sender, args); });
  timer.setInterval(kTickMilliseconds);
  timer.setEnabled(true);
  timer.start();
}

void DictionaryReader::finishReading() {
  // Set before close(), whose handler would otherwise take this for a close by hand and append
  // everything again. It stays set when an append throws, so closing the window afterwards does
  // not cancel either.
  finishing_ = true;
  timer.setEnabled(false);
  timer.stop();
  // Comes before the appends, so that a file error cannot keep the results from the creator.
  if (onDone) onDone();
  saveUnknownWords();
  saveCache();
  close();
}

void DictionaryReader::onTimerTick(platform::toolkit::Timer&, const platform::toolkit::EventArgs&) {
  // No new tick can arrive while a record is worked on; the timer starts again below if the loop
  // goes on.
  timer.stop();
  // A lookup that lengthened the interval did so for one wait only.
  timer.setInterval(kTickMilliseconds);
  if (log != nullptr) log->writeLine("(timer) " + timeOfDayStamp());
  if (wordIndex >= words.size()) {
    if (log != nullptr) log->writeLine("All done.");
    finishReading();
  } else {
    JishoWord& word = *words[wordIndex];
    // Records without a pronunciation get no type and no output here but still count as done.
    if (!word.pronunciation.empty()) {
      const std::string shown = word.dictionaryWord() + "(" + word.reading;
      appendLog("[" + shown + ")] ");
      showStatus(platform::ansiToUtf8(shown + ") "));
      // A type set before the run is kept, without a lookup.
      if (word.accentType.empty()) lookUpType(word);
      if (log != nullptr)
        log->writeLine("[kata " + word.accentType + "][script " + word.toScript() + "]");
      showStatus(platform::ansiToUtf8("[" + word.accentType + "]") + "\r\n");
    }
    ++wordIndex;
    progressWords.setValue(static_cast<int>(wordIndex));
    timer.start();
  }
  if (log != nullptr) log->writeLine("waiting for timer...");
}

void DictionaryReader::onWindowClosed() {
  if (finishing_ || cancelled_) return;
  // Closed by hand: nothing more may happen on the user's behalf, but what was
  // learnt so far is kept as at the end of a full run.
  cancelled_ = true;
  timer.setEnabled(false);
  timer.stop();
  if (log != nullptr) log->writeLine("Dictionary reading cancelled.");
  saveUnknownWords();
  saveCache();
}

void DictionaryReader::appendLog(const std::string& text) {
  if (log != nullptr) log->append(text);
}

void DictionaryReader::showStatus(const std::string& utf8Text) {
  // Takes UTF-8, so callers convert the records' ANSI text first.
  textProgress.setSelectedText(utf8Text);
}

void DictionaryReader::loadDictionary(const std::string& fileName) {
  files.loadDictionary(fileName, log);
}

void DictionaryReader::setCacheFile(const std::string& fileName) {
  files.setCacheFile(fileName, log);
}

void DictionaryReader::loadCache() { files.loadCache(log); }

void DictionaryReader::saveCache() { files.saveCache(); }

void DictionaryReader::addToCache(const std::string& cacheKey, const std::string& accentType) {
  files.addToCache(cacheKey, accentType);
}

void DictionaryReader::setUnknownWordFile(const std::string& fileName) {
  files.setUnknownWordFile(fileName, log);
}

void DictionaryReader::loadUnknownWords() { files.loadUnknownWords(log); }

void DictionaryReader::saveUnknownWords() { files.saveUnknownWords(); }

void DictionaryReader::addUnknownWord(const std::string& dictionaryKey) {
  files.addUnknownWord(dictionaryKey);
}

}  // namespace kiranowa
