#ifndef DICTIONARY_EXTERNALDICTIONARYENTRY_H_
#define DICTIONARY_EXTERNALDICTIONARYENTRY_H_

#include <map>
#include <string>
#include <string_view>

namespace kiranowa {

class Log;

// One word's page of the online dictionary, read when the entry is created:
// `entries` maps the title of the first headword whose kana fit the reading
// to its accent number (at most one entry). Used by AccentDictionary.
class ExternalDictionaryEntry {
 public:
  // Fetches and reads the page of `word` (ANSI). An empty `reading` accepts
  // the first headword. Every failure of the access passes out as an
  // Exception, so no entry exists after one. `log` may be null.
  ExternalDictionaryEntry(const std::string& word, const std::string& reading, Log* log);

  std::map<std::string, std::string> entries;  // title -> accent number, ANSI
  Log* log;

  // Fills `entries` from the word's page; appends its texts to the log's
  // pending line without ending it.
  ExternalDictionaryEntry& fetch(const std::string& word, const std::string& reading);
};

// Only the hiragana (ぁ to ん) of a Shift-JIS text, in their order; a lone
// lead byte at the end is dropped.
std::string hiraganaOnly(std::string_view ansi);

}  // namespace kiranowa

#endif  // DICTIONARY_EXTERNALDICTIONARYENTRY_H_
