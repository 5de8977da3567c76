#ifndef DICTIONARY_DICTIONARYLINES_H_
#define DICTIONARY_DICTIONARYLINES_H_

#include <cstddef>
#include <string_view>

// How the accent dictionaries' files are cut: into lines at CR LF, a lone CR
// or a lone LF, and each line into a key and a value at its TABs. Cuts only at
// those single ASCII bytes, so any bytes (NUL, lone lead bytes) pass through.
namespace kiranowa {

// Calls `visit(line)` for every line of `bytes`, in order. A last line without
// a line end counts; a line end at the very end adds no empty line; an empty
// text has no lines; two line ends in a row enclose an empty line.
template <typename Visit>
void forEachLine(std::string_view bytes, Visit&& visit) {
  const char* const data = bytes.data();
  const size_t size = bytes.size();
  size_t start = 0;
  size_t at = 0;
  while (at < size) {
    const char byte = data[at];
    if (byte != '\r' && byte != '\n') {
      ++at;
      continue;
    }
    visit(std::string_view(data + start, at - start));
    at += (byte == '\r' && at + 1 < size && data[at + 1] == '\n') ? 2 : 1;
    start = at;
  }
  if (start < size) visit(std::string_view(data + start, size - start));
}

struct DictionaryEntry {
  std::string_view key;    // before the first TAB, or the whole line
  std::string_view value;  // after it up to the next TAB or the line's end
};

// The key and value of one line; whatever follows a second TAB is dropped.
inline DictionaryEntry splitEntry(std::string_view line) {
  const size_t tab = line.find('\t');
  if (tab == std::string_view::npos) return {line, {}};
  std::string_view rest = line.substr(tab + 1);
  return {line.substr(0, tab), rest.substr(0, rest.find('\t'))};
}

}  // namespace kiranowa

#endif  // DICTIONARY_DICTIONARYLINES_H_
