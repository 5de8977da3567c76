#ifndef DICTIONARY_DICTIONARYLINES_H_
#define DICTIONARY_DICTIONARYLINES_H_

#include <cstddef>
#include <string_view>

#include "app/textLines.h"

// How the accent dictionaries' files are cut: into lines at CR LF, a lone CR
// or a lone LF (forEachLine), and each line into a key and a value at its
// TABs. Cuts only at those single ASCII bytes, so any bytes (NUL, lone lead
// bytes) pass through.
namespace kiranowa {

struct DictionaryEntry {
  std::string_view key;    // before the first TAB, or the whole line
  std::string_view value;  // after it up to the next TAB or the line's end
};

// The key of one line alone: the bytes before its first TAB, or the whole
// line.
inline std::string_view entryKey(std::string_view line) { return line.substr(0, line.find('\t')); }

// The key and value of one line; whatever follows a second TAB is dropped.
inline DictionaryEntry splitEntry(std::string_view line) {
  const std::string_view key = entryKey(line);
  if (key.size() == line.size()) return {line, {}};
  const std::string_view rest = line.substr(key.size() + 1);
  return {key, rest.substr(0, rest.find('\t'))};
}

}  // namespace kiranowa

#endif  // DICTIONARY_DICTIONARYLINES_H_
