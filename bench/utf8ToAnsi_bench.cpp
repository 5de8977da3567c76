// Times utf8ToAnsi over 1 MiB of Japanese UTF-8 text against one whole-text
// conversion of the same text and prints the ratio (goal: at most 3x).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "app/utf8ToAnsi.h"
#include "bench/benchTiming.h"
#include "platform/ansi.h"

namespace {

// Kana, kanji, full-width and half-width forms, ASCII and line ends, as a
// window's text would hold them.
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

}  // namespace

int main() {
  const std::string text = japaneseText(1 << 20);
  std::string perCharacter;
  std::string wholeText;
  double perCharacterTime =
      bench::bestSeconds(7, [&] { perCharacter = kiranowa::utf8ToAnsi(text); });
  double wholeTextTime = bench::bestSeconds(7, [&] { wholeText = platform::utf8ToAnsiText(text); });
  if (perCharacter != wholeText) {
    std::printf("the two conversions differ\n");
    return 1;
  }
  double ratio = perCharacterTime / wholeTextTime;
  std::printf("utf8ToAnsi over %zu bytes: %.2f ms; whole-text conversion: %.2f ms\n", text.size(),
              perCharacterTime * 1e3, wholeTextTime * 1e3);
  bench::printRatio(ratio, 3);
  return 0;
}
