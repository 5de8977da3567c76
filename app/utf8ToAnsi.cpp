#include "app/utf8ToAnsi.h"

#include <cstring>

#include "platform/ansi.h"

namespace kiranowa {

std::string utf8ToAnsi(std::string_view utf8) {
  // Every step adds at most as many bytes as it takes, so the result fits in
  // the input's size, and bytes are written straight into it.
  std::string out(utf8.size(), '\0');
  char* next = out.data();
  const char* const data = utf8.data();
  const size_t size = utf8.size();
  // The ANSI bytes of the sequence at `pos`; an invalid or unconvertible
  // sequence adds nothing.
  const auto appendCharacter = [&](size_t pos, size_t length) {
    for (char byte : platform::utf8CharToAnsi(std::string_view(data + pos, length))) *next++ = byte;
  };
  size_t pos = 0;
  while (pos < size) {
    // ASCII runs (NUL included) are copied as they stand.
    size_t asciiEnd = pos;
    while (asciiEnd < size && static_cast<unsigned char>(data[asciiEnd]) < 0x80) ++asciiEnd;
    std::memcpy(next, data + pos, asciiEnd - pos);
    next += asciiEnd - pos;
    pos = asciiEnd;
    if (pos == size) break;

    const unsigned char lead = static_cast<unsigned char>(data[pos]);
    if (pos + 1 == size) {  // a non-ASCII byte with nothing after it
      *next++ = '?';
      break;
    }
    if (lead >= 0xC0 && lead <= 0xDF) {
      appendCharacter(pos, 2);
      pos += 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      if (pos + 2 == size) {  // cut off after its second byte
        *next++ = '?';
        break;
      }
      appendCharacter(pos, 3);
      pos += 3;
    } else {
      // A continuation byte where a character should begin, or the lead of a
      // sequence longer than three bytes: dropped with the byte after it.
      pos += 2;
    }
  }
  out.resize(static_cast<size_t>(next - out.data()));
  return out;
}

}  // namespace kiranowa
