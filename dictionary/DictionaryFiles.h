#ifndef DICTIONARY_DICTIONARYFILES_H_
#define DICTIONARY_DICTIONARYFILES_H_

#include <string>
#include <unordered_map>

#include "dictionary/LocalDictionary.h"

namespace kiranowa {

class Log;

// What the accent dictionaries know, held in memory: the local dictionary
// over the two read-only files ("system.dic" and "user.dic"), the four maps
// loaded from and collected for the two appended ones ("cache.dat" and
// "unknown.dic"), the names of these two files, and the operations that load,
// collect and append them. Both DictionaryReader and AccentDictionary keep
// their content in one of these. All texts are ANSI bytes; keys compare byte
// for byte. Files are read whole and each appended entry opens and closes its
// file once.
class DictionaryFiles {
 public:
  using Map = std::unordered_map<std::string, std::string>;

  LocalDictionary localDictionary;  // dictionaryKey -> accent type (possibly empty)
  Map cache;                        // cacheKey -> accent type, from the cache file
  Map unsavedCache;                 // cacheKey -> accent type found online by this holder
  Map unknownWords;                 // dictionaryKey -> accent type or empty, from the file
  Map newUnknownWords;              // dictionaryKey -> always empty: left unresolved here
  std::string cacheFileName;
  std::string unknownWordFileName;

  // The file's lines as one more file of localDictionary, lines with an empty
  // key included; a later line, or a line of a later file, wins over an
  // earlier one with the same key. Logs its two lines when `log` is given.
  // Throws Exception naming a file it cannot read.
  void loadDictionary(const std::string& fileName, Log* log);
  // cacheFileName = fileName, then loadCache.
  void setCacheFile(const std::string& fileName, Log* log);
  // The cache file's lines with a non-empty key into cache. With an empty
  // cacheFileName: Log::error (a FatalError) with a log, nothing without one.
  void loadCache(Log* log);
  // Appends key TAB type CR LF per unsavedCache entry, then empties
  // cacheFileName; unsavedCache keeps its entries. An empty map opens nothing.
  void saveCache();
  void addToCache(const std::string& cacheKey, const std::string& accentType);
  // unknownWordFileName = fileName, then loadUnknownWords.
  void setUnknownWordFile(const std::string& fileName, Log* log);
  // As loadCache, for unknownWordFileName and unknownWords.
  void loadUnknownWords(Log* log);
  // Appends key TAB CR LF per newUnknownWords key, then empties
  // unknownWordFileName. An empty map opens nothing.
  void saveUnknownWords();
  void addUnknownWord(const std::string& dictionaryKey);
};

}  // namespace kiranowa

#endif  // DICTIONARY_DICTIONARYFILES_H_
