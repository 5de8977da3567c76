#ifndef DICTIONARY_DICTIONARYKEY_H_
#define DICTIONARY_DICTIONARYKEY_H_

#include <string>
#include <string_view>

// The two key formats of the accent dictionaries. All texts are ANSI bytes.
namespace kiranowa {

// The word form, ";" and the reading form (which may be empty).
std::string dictionaryKey(std::string_view word, std::string_view reading);

// The MD5 digest of exactly the bytes of a dictionary key, as 32 upper-case
// hexadecimal digits, so the cache file holds no word in clear.
std::string cacheKey(std::string_view dictionaryKey);

}  // namespace kiranowa

#endif  // DICTIONARY_DICTIONARYKEY_H_
