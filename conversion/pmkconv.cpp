#include "conversion/pmkconv.h"

namespace kiranowa {

std::string toHiragana(std::string_view ansi) {
  std::string out(ansi);
  size_t pos = 0;
  while (pos < out.size()) {
    const unsigned char lead = static_cast<unsigned char>(out[pos]);
    if (lead < 0x80 || (lead >= 0xA0 && lead <= 0xDF)) {  // one-byte character
      ++pos;
      continue;
    }
    if (pos + 1 == out.size()) break;  // a lone lead byte at the end stays
    const unsigned char trail = static_cast<unsigned char>(out[pos + 1]);
    if (lead == 0x83 && trail >= 0x40 && trail <= 0x93) {
      // ァ (83 40) to ミ (83 7E) and ム (83 80) to ン (83 93), which skip the
      // trail byte 7F, map onto ぁ (82 9F) to ん (82 F1) without a gap.
      out[pos] = static_cast<char>(0x82);
      out[pos + 1] = static_cast<char>(trail < 0x80 ? trail + 0x5F : trail + 0x5E);
    }
    pos += 2;
  }
  return out;
}

}  // namespace kiranowa
