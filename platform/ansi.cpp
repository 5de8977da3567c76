#include "platform/ansi.h"

#include <errno.h>
#include <iconv.h>

#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/errors.h"

namespace platform {
namespace {

constexpr const char* kCodePage = "CP932";

// One iconv descriptor. Not safe for two threads at once: each owner keeps
// its own or guards it.
class Converter {
 public:
  Converter(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {
    if (descriptor_ == reinterpret_cast<iconv_t>(-1))
      throw Exception(std::string("Cannot convert from ") + from + " to " + to + ": " +
                      std::strerror(errno));
  }
  ~Converter() { iconv_close(descriptor_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts from *in on, advancing *in and *out; returns 0 when all of the
  // input went through, otherwise the errno of the stop (EILSEQ, EINVAL, E2BIG).
  int convert(const char** in, size_t* inLeft, char** out, size_t* outLeft) {
    // iconv takes char** for its input but never writes through it.
    if (iconv(descriptor_, const_cast<char**>(in), inLeft, out, outLeft) == static_cast<size_t>(-1))
      return errno;
    return 0;
  }

  void reset() { iconv(descriptor_, nullptr, nullptr, nullptr, nullptr); }

 private:
  iconv_t descriptor_;
};

struct Utf8Char {
  char32_t codePoint;
  size_t length;
};

// The UTF-8 character at the start of `text`: shortest form only, no
// surrogates, nothing above U+10FFFF. std::nullopt when the text does not
// start with one. Inlined: it runs once per character of every conversion.
[[gnu::always_inline]] inline std::optional<Utf8Char> decodeUtf8(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto byteAt = [&](size_t i) -> char32_t { return static_cast<unsigned char>(text[i]); };
  const auto continues = [&](size_t i) { return (byteAt(i) & 0xC0) == 0x80; };
  const char32_t lead = byteAt(0);
  if (lead < 0x80) return Utf8Char{lead, 1};
  if (lead >= 0xC2 && lead <= 0xDF) {
    if (text.size() < 2 || !continues(1)) return std::nullopt;
    return Utf8Char{(lead & 0x1F) << 6 | (byteAt(1) & 0x3F), 2};
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (text.size() < 3 || !continues(1) || !continues(2)) return std::nullopt;
    const char32_t codePoint = (lead & 0x0F) << 12 | (byteAt(1) & 0x3F) << 6 | (byteAt(2) & 0x3F);
    // Shorter forms and surrogates.
    if (codePoint < 0x800 || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return std::nullopt;
    return Utf8Char{codePoint, 3};
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (text.size() < 4 || !continues(1) || !continues(2) || !continues(3)) return std::nullopt;
    const char32_t codePoint = (lead & 0x07) << 18 | (byteAt(1) & 0x3F) << 12 |
                               (byteAt(2) & 0x3F) << 6 | (byteAt(3) & 0x3F);
    // Shorter forms and what lies beyond U+10FFFF.
    if (codePoint < 0x10000 || codePoint > 0x10FFFF) return std::nullopt;
    return Utf8Char{codePoint, 4};
  }
  return std::nullopt;
}

// The CP932 form of one character: one or two bytes.
struct AnsiChar {
  std::array<char, 2> bytes;
  unsigned char size;

  std::string_view view() const { return {bytes.data(), size}; }
};

// Every character of the Basic Multilingual Plane to its CP932 bytes, asked of
// iconv once per block of 256 code points, when a character of the block is
// first looked up. Safe for any number of threads.
class BmpTable {
 public:
  const AnsiChar& lookup(char32_t codePoint) {
    Block& block = blocks_[codePoint >> 8];
    if (!block.filled.load(std::memory_order_acquire)) fill(block, codePoint >> 8);
    return block.chars[codePoint & 0xFF];
  }

 private:
  struct Block {
    std::atomic<bool> filled{false};
    std::array<AnsiChar, 256> chars{};
  };

  void fill(Block& block, char32_t blockIndex) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (block.filled.load(std::memory_order_relaxed)) return;
    if (converter_ == nullptr) converter_ = std::make_unique<Converter>(kCodePage, "UTF-8");
    for (char32_t low = 0; low < 256; ++low) block.chars[low] = convert((blockIndex << 8) | low);
    block.filled.store(true, std::memory_order_release);
  }

  // "?", the code page's default character, for a character it lacks.
  AnsiChar convert(char32_t codePoint) {
    const AnsiChar unmapped{{'?', 0}, 1};
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return unmapped;
    char utf8[3];
    size_t utf8Length;
    if (codePoint < 0x80) {
      utf8[0] = static_cast<char>(codePoint);
      utf8Length = 1;
    } else if (codePoint < 0x800) {
      utf8[0] = static_cast<char>(0xC0 | (codePoint >> 6));
      utf8[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
      utf8Length = 2;
    } else {
      utf8[0] = static_cast<char>(0xE0 | (codePoint >> 12));
      utf8[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
      utf8[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
      utf8Length = 3;
    }
    const char* in = utf8;
    size_t inLeft = utf8Length;
    AnsiChar result{{0, 0}, 0};
    char* out = result.bytes.data();
    size_t outLeft = result.bytes.size();
    const int stop = converter_->convert(&in, &inLeft, &out, &outLeft);
    converter_->reset();
    if (stop != 0) return unmapped;
    result.size = static_cast<unsigned char>(result.bytes.size() - outLeft);
    return result;
  }

  std::array<Block, 256> blocks_;
  std::mutex mutex_;
  std::unique_ptr<Converter> converter_;
};

// Constant-initialized, so that a lookup checks no guard of a local static.
constinit BmpTable bmpTable;

}  // namespace

std::string_view utf8CharToAnsi(std::string_view sequence) {
  const std::optional<Utf8Char> decoded = decodeUtf8(sequence);
  if (!decoded || decoded->length != sequence.size() || decoded->codePoint > 0xFFFF) return {};
  if (decoded->codePoint < 0x80) return sequence;
  return bmpTable.lookup(decoded->codePoint).view();
}

std::string utf8ToAnsiText(std::string_view utf8) {
  std::string ansi;
  ansi.reserve(utf8.size());
  size_t position = 0;
  while (position < utf8.size()) {
    const std::optional<Utf8Char> decoded = decodeUtf8(utf8.substr(position));
    if (!decoded)
      throw Exception("Cannot convert to the ANSI code page: invalid UTF-8 at byte " +
                      std::to_string(position));
    if (decoded->codePoint < 0x80)
      ansi += static_cast<char>(decoded->codePoint);
    else if (decoded->codePoint > 0xFFFF)
      ansi += '?';
    else
      ansi += bmpTable.lookup(decoded->codePoint).view();
    position += decoded->length;
  }
  return ansi;
}

std::string ansiToUtf8(std::string_view ansi) {
  thread_local Converter converter("UTF-8", kCodePage);
  converter.reset();
  // Every CP932 byte becomes at most three UTF-8 bytes.
  std::string utf8(ansi.size() * 3, '\0');
  const char* in = ansi.data();
  size_t inLeft = ansi.size();
  size_t written = 0;
  while (inLeft > 0) {
    char* out = utf8.data() + written;
    size_t outLeft = utf8.size() - written;
    const int stop = converter.convert(&in, &inLeft, &out, &outLeft);
    written = utf8.size() - outLeft;
    if (stop == E2BIG) {
      utf8.resize(utf8.size() * 2 + 16);
    } else if (stop != 0) {  // EILSEQ or EINVAL: the byte at `in` begins no character
      if (written == utf8.size()) utf8.resize(utf8.size() * 2 + 16);
      utf8[written++] = '?';
      ++in;
      --inLeft;
      converter.reset();
    }
  }
  utf8.resize(written);
  return utf8;
}

}  // namespace platform
