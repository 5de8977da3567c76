#ifndef APP_TEXTLINES_H_
#define APP_TEXTLINES_H_

#include <cstddef>
#include <string_view>

namespace kiranowa {

// Calls `visit(line)` for every line of `bytes`, in order: the one line rule
// of a conversion's text and of the dictionary files. Lines end at CR LF, a
// lone CR or a lone LF, and only those bytes are looked at, so any others pass
// through. A last line without a line end counts; a line end at the very end
// adds no empty line; an empty text has no lines; two line ends in a row
// enclose an empty line.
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

}  // namespace kiranowa

#endif  // APP_TEXTLINES_H_
