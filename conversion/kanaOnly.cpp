#include "conversion/kanaOnly.h"

namespace kiranowa {

namespace {

bool isKeptKana(unsigned char lead, unsigned char trail) {
  return (lead == 0x82 && trail >= 0x9F && trail <= 0xF1)  // ぁ to ん
         || (lead == 0x81 && trail == 0x5B)                // ー
         || (lead == 0x83 && trail == 0x94);               // ヴ
}

}  // namespace

std::string kanaOnly(std::string_view ansi) {
  std::string out;
  size_t pos = 0;
  while (pos < ansi.size()) {
    const unsigned char lead = static_cast<unsigned char>(ansi[pos]);
    if (lead < 0x80 || (lead >= 0xA0 && lead <= 0xDF)) {  // one-byte character
      ++pos;
      continue;
    }
    if (pos + 1 == ansi.size()) break;  // a lone lead byte at the end is dropped
    const unsigned char trail = static_cast<unsigned char>(ansi[pos + 1]);
    if (isKeptKana(lead, trail)) out.append(ansi, pos, 2);
    pos += 2;
  }
  return out;
}

}  // namespace kiranowa
