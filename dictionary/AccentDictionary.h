#ifndef DICTIONARY_ACCENTDICTIONARY_H_
#define DICTIONARY_ACCENTDICTIONARY_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dictionary/DictionaryFiles.h"

namespace kiranowa {

class Log;

// An accent dictionary without a window over the same four kinds of file as
// DictionaryReader: given a word form ("-" in front marks an attached word,
// "&" a compound part) and a reading, it returns the accent type. A word no
// local source knows is asked online; failed accesses are retried with
// growing pauses and, once these reach their ceiling, the user is asked
// whether to go on. The holder names the files and may assign `log`,
// `waitSeconds` and `maxWaitSeconds` after construction. One thread at a time.
class AccentDictionary {
 public:
  AccentDictionary() = default;
  virtual ~AccentDictionary() = default;

  // The five maps and the names of the two appended files (empty at first).
  DictionaryFiles files;
  int32_t waitSeconds = 1;      // pause before each online access
  int32_t maxWaitSeconds = 10;  // ceiling of waitSeconds; pause after a failure below it
  bool online = true;           // false once the online step is given up
  Log* log = nullptr;

  // The accent type of word;reading; appends the lookup's texts to the log's
  // pending line. May pause the thread and ask the user (through Log::ask).
  virtual std::string lookUpType(const std::string& word, const std::string& reading);
  virtual void loadDictionary(const std::string& fileName);
  virtual void setCacheFile(const std::string& fileName);
  virtual void loadCache();
  virtual void saveCache();
  virtual void addToCache(const std::string& cacheKey, const std::string& accentType);
  virtual void setUnknownWordFile(const std::string& fileName);
  virtual void loadUnknownWords();
  virtual void saveUnknownWords();
  virtual void addUnknownWord(const std::string& dictionaryKey);

 private:
  // ":" for an attached-like word (empty or "-" first), "^3" for any other.
  static std::string defaultTypeOf(std::string_view word);
  // Logs the search for `key` (word;reading) and answers from the local
  // dictionary or the unknown-word list, or gives nothing.
  std::optional<std::string> lookUpLocalSources(std::string_view word, const std::string& key);
  // The type of a word that begins with no "&" and that the local sources do
  // not know: from the caches, by default, or online.
  std::string lookUpBeyondLocal(const std::string& word, const std::string& reading,
                                const std::string& key);
  std::string lookUpOnline(const std::string& word, const std::string& reading,
                           const std::string& defaultType);
  void appendLog(const std::string& text);
};

}  // namespace kiranowa

#endif  // DICTIONARY_ACCENTDICTIONARY_H_
