// Times utf8ToAnsi over 1 MiB of Japanese UTF-8 text against one iconv() call
// converting the same text to CP932, pair by pair, and prints the median
// ratio last (goal: at most 1.5x).

#include <iconv.h>

#include <cstdio>
#include <string>

#include "app/utf8ToAnsi.h"
#include "bench/benchTiming.h"

namespace {

// Kana, kanji, full-width and half-width forms, ASCII and line ends, as a
// window's text would hold them; every character is in the code page, so one
// iconv() call converts the whole text.
const char kSample[] =
    "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。\n"
    "カタカナ、ｶﾀｶﾅ、ＡＢＣ１２３と ASCII text 2009 が混ざった行です。\r\n"
    "「東京都」～「大阪府」①②③ー―‐・…￥\n";

std::string japaneseText(size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += kSample;
  // Cut at a character boundary.
  size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

// The whole text through one iconv() call into a result of the input's size
// (CP932 never takes more bytes than UTF-8); false when iconv stopped early.
bool convertWithOneCall(iconv_t descriptor, const std::string& text, std::string& result) {
  result.resize(text.size());
  char* in = const_cast<char*>(text.data());  // iconv never writes through it
  size_t inLeft = text.size();
  char* out = result.data();
  size_t outLeft = result.size();
  iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
  const bool whole = iconv(descriptor, &in, &inLeft, &out, &outLeft) == 0 && inLeft == 0;
  result.resize(result.size() - outLeft);
  return whole;
}

}  // namespace

int main() {
  const std::string text = japaneseText(1 << 20);
  iconv_t descriptor = iconv_open("CP932", "UTF-8");
  if (descriptor == reinterpret_cast<iconv_t>(-1)) {
    std::perror("iconv_open CP932");
    return 1;
  }
  std::string perCharacter;
  std::string oneCall;
  bool whole = true;
  const bench::PairedTimes times = bench::timePairs(
      25, [&] { perCharacter = kiranowa::utf8ToAnsi(text); },
      [&] { whole = convertWithOneCall(descriptor, text, oneCall) && whole; });
  iconv_close(descriptor);
  if (!whole || perCharacter != oneCall) {
    std::printf("the two conversions differ\n");
    return 1;
  }
  std::printf("%zu bytes of UTF-8 to %zu bytes of CP932\n", text.size(), oneCall.size());
  bench::printSpread("utf8ToAnsi", bench::spreadOf(times.subject), 1e3, "ms");
  bench::printSpread("one iconv() call", bench::spreadOf(times.baseline), 1e3, "ms");
  bench::printRatio(times.ratios, 1.5);
  return 0;
}
