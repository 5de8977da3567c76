#ifndef DICTIONARY_DICTIONARYREADER_H_
#define DICTIONARY_DICTIONARYREADER_H_

#include <cstdint>
#include <functional>
#include <string>

#include "conversion/JishoWord.h"
#include "dictionary/DictionaryFiles.h"
#include "platform/regex.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/timer.h"

namespace kiranowa {

class Log;

// The modal progress window of one conversion: it loads the dictionary files
// when built, then gives every word record its accent type, one record per
// tick of a window-less timer, showing and logging each word. After the last
// record it calls onDone, appends the new unknown words and cache entries to
// their files and closes. Closing it by hand cancels: the loop stops, onDone
// is never called, and what was found so far is appended all the same.
// GUI thread only.
class DictionaryReader : public platform::toolkit::Form {
 public:
  // Builds the window and loads "system.dic", "user.dic", "cache.dat" and
  // "unknown.dic" from the current directory; throws Exception naming a file
  // that cannot be read. The records are shared with the creator, which reads
  // their accent types back in onDone.
  explicit DictionaryReader(WordList words);

  // Set by the creator before startReading; may stay null (nothing logged).
  Log* log = nullptr;
  // The five maps and the names of the two appended files.
  DictionaryFiles files;
  platform::Regex headwordPattern;
  platform::Regex accentPattern;
  WordList words;
  uint32_t wordIndex = 0;  // the next record; also the number done
  platform::toolkit::Timer timer;
  bool online = true;  // false after a failed online access
  // Called once by finishReading, before the files are appended.
  std::function<void()> onDone;
  platform::toolkit::Label labelStatus;
  platform::toolkit::ProgressBar progressWords;
  platform::toolkit::TextBox textProgress;

  // Starts the word loop; the creator then shows the window with showDialog.
  virtual void startReading();
  // Ends the loop after the last record: onDone, the appends, close.
  virtual void finishReading();
  virtual void loadDictionary(const std::string& fileName);
  virtual void setCacheFile(const std::string& fileName);
  virtual void loadCache();
  virtual void saveCache();
  virtual void addToCache(const std::string& cacheKey, const std::string& accentType);
  virtual void setUnknownWordFile(const std::string& fileName);
  virtual void loadUnknownWords();
  virtual void saveUnknownWords();
  virtual void addUnknownWord(const std::string& dictionaryKey);

  // Processes one record (or finishes after the last one).
  void onTimerTick(platform::toolkit::Timer& sender, const platform::toolkit::EventArgs& args);
  // Gives the word its stored type: its joiner and the accent type found in
  // the local files, the cache, online or by default.
  void lookUpType(JishoWord& word);
  // The type stored under word;reading in localDictionary or unknownWords,
  // or the empty text when neither holds the key.
  std::string lookUpLocal(const std::string& word, const std::string& reading);
  // The accent number of the word's online page, or the empty text (online
  // off, no headword, none accepted, a failed access, which turns online off).
  std::string lookUpOnline(const std::string& word, const std::string& reading);

  // True after the window was closed by hand before its last record: the
  // timer stopped, onDone has not run, the unknown words and cache entries
  // found so far were appended, and the creator treats the conversion as
  // cancelled.
  bool cancelled() const { return cancelled_; }

 private:
  // Runs whenever the window closes; only a close before the loop finished
  // cancels. Exception when an append fails.
  void onWindowClosed();
  void appendLog(const std::string& text);
  void showStatus(const std::string& utf8Text);

  bool finishing_ = false;
  bool cancelled_ = false;
};

}  // namespace kiranowa

#endif  // DICTIONARY_DICTIONARYREADER_H_
