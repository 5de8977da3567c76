#include "app/utf8ToAnsi.h"

#include <optional>

#include "platform/ansi.h"

namespace kiranowa {

namespace {

// Appends the ANSI bytes of one UTF-8 sequence; an invalid or unconvertible
// sequence adds nothing.
void appendCharacter(std::string_view sequence, std::string& out) {
  if (std::optional<std::string> ansi = platform::utf8CharToAnsi(sequence)) out += *ansi;
}

}  // namespace

std::string utf8ToAnsi(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  const size_t size = utf8.size();
  while (pos < size) {
    // ASCII runs (NUL included) are copied as they stand.
    size_t asciiEnd = pos;
    while (asciiEnd < size && static_cast<unsigned char>(utf8[asciiEnd]) < 0x80) ++asciiEnd;
    out.append(utf8, pos, asciiEnd - pos);
    pos = asciiEnd;
    if (pos == size) break;

    const unsigned char lead = static_cast<unsigned char>(utf8[pos]);
    if (pos + 1 == size) {  // a non-ASCII byte with nothing after it
      out += '?';
      break;
    }
    if (lead >= 0xC0 && lead <= 0xDF) {
      appendCharacter(utf8.substr(pos, 2), out);
      pos += 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      if (pos + 2 == size) {  // cut off after its second byte
        out += '?';
        break;
      }
      appendCharacter(utf8.substr(pos, 3), out);
      pos += 3;
    } else {
      // A continuation byte where a character should begin, or the lead of a
      // sequence longer than three bytes: dropped with the byte after it.
      pos += 2;
    }
  }
  return out;
}

}  // namespace kiranowa
