/*
 * Joins a word and its reading into a lookup key, and turns such a key into the hexadecimal text
 * under which the cache knows it.
 */
#include "dictionary/dictionaryKey.h"

#include "platform/md5.h"

namespace kiranowa {

std::string dictionaryKey(std::string_view word, std::string_view reading) {
  std::string key;
  key.reserve(word.size() + 1 + reading.size());
  key.append(word);
  key.push_back(';');
  key.append(reading);
  return key;
}

std::string cacheKey(std::string_view dictionaryKey) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const std::string digest = platform::md5Digest(dictionaryKey);
  std::string hex;
  hex.reserve(2 * digest.size());
  // Unsigned, because a negative char would give a negative index into kDigits. The high half
  // comes first: 0xA5 becomes "A", then "5".
  for (unsigned char byte : digest) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0x0F]);
  }
  return hex;
}

}  // namespace kiranowa
