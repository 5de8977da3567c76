// The code page conversions on any bytes, in both directions. Decoding ANSI
// never fails and gives valid UTF-8 that encodes and decodes back to itself;
// the character-by-character conversion agrees with the whole-text one on
// valid text, never grows the text, and gives ANSI that survives a round trip.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/utf8ToAnsi.h"
#include "fuzz/fuzzCheck.h"
#include "platform/ansi.h"
#include "platform/errors.h"

namespace {

// The whole-text conversion, or nothing for text that is not valid UTF-8.
std::optional<std::string> wholeTextToAnsi(std::string_view utf8) {
  try {
    return platform::utf8ToAnsiText(utf8);
  } catch (const platform::Exception&) {
    return std::nullopt;
  }
}

size_t count(std::string_view text, char byte) {
  return std::count(text.begin(), text.end(), byte);
}

bool isContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// ANSI to UTF-8 and back.
void checkFromAnsi(std::string_view ansi) {
  const std::string utf8 = platform::ansiToUtf8(ansi);
  FUZZ_CHECK(utf8.size() <= 3 * ansi.size());
  const std::optional<std::string> back = wholeTextToAnsi(utf8);
  FUZZ_CHECK(back.has_value());  // valid UTF-8, all of it in the code page
  FUZZ_CHECK(back->size() <= ansi.size());
  FUZZ_CHECK(count(*back, '\0') == count(ansi, '\0'));
  // Each byte that began no character became "?", so the text decodes back to
  // the same characters, even where the code page has two codes for one.
  FUZZ_CHECK(platform::ansiToUtf8(*back) == utf8);
  // The text holds characters of the Basic Multilingual Plane only, which the
  // character-by-character conversion takes the same way.
  FUZZ_CHECK(kiranowa::utf8ToAnsi(utf8) == *back);
}

// Any bytes taken as UTF-8 to ANSI.
void checkToAnsi(std::string_view utf8) {
  const std::string ansi = kiranowa::utf8ToAnsi(utf8);
  FUZZ_CHECK(ansi.size() <= utf8.size());
  FUZZ_CHECK(count(ansi, '\0') <= count(utf8, '\0'));
  // What it gives is ANSI text of whole characters: decoded and encoded again
  // it comes back byte for byte.
  const std::optional<std::string> again = wholeTextToAnsi(platform::ansiToUtf8(ansi));
  FUZZ_CHECK(again.has_value() && *again == ansi);

  // On valid UTF-8 without characters beyond the Basic Multilingual Plane
  // (which the character-by-character rule drops and the whole-text one makes
  // "?"), the two conversions agree.
  const std::optional<std::string> whole = wholeTextToAnsi(utf8);
  const bool beyondBmp = std::any_of(
      utf8.begin(), utf8.end(), [](char byte) { return static_cast<unsigned char>(byte) >= 0xF0; });
  if (whole && !beyondBmp) FUZZ_CHECK(ansi == *whole);
}

// One UTF-8 sequence, the first bytes of the input.
void checkCharacter(std::string_view sequence) {
  // Empty when refused: no character's CP932 form is empty.
  const std::string_view ansi = platform::utf8CharToAnsi(sequence);
  const std::optional<std::string> whole = wholeTextToAnsi(sequence);
  const size_t characters = std::count_if(sequence.begin(), sequence.end(),
                                          [](char byte) { return !isContinuation(byte); });
  const bool oneBmpCharacter = whole && characters == 1 && sequence.size() <= 3;
  FUZZ_CHECK(!ansi.empty() == oneBmpCharacter);
  if (ansi.empty()) return;
  FUZZ_CHECK(ansi == *whole);
  FUZZ_CHECK(ansi.size() == 1 || ansi.size() == 2);
  // Only the character NUL itself gives a NUL byte.
  FUZZ_CHECK(ansi.find('\0') == std::string_view::npos || sequence == std::string_view("\0", 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkFromAnsi(bytes);
  checkToAnsi(bytes);
  for (size_t length = 1; length <= std::min<size_t>(size, 4); ++length)
    checkCharacter(bytes.substr(0, length));
  return 0;
}
