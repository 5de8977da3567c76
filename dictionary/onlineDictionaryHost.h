#ifndef DICTIONARY_ONLINEDICTIONARYHOST_H_
#define DICTIONARY_ONLINEDICTIONARYHOST_H_

#include <string>

namespace kiranowa {

// The online dictionary's host, without scheme and without any "/" (a port
// may follow as ":port"). Set at build time by the CMake cache variable
// ONLINE_DICTIONARY_HOST; tests assign it.
extern std::string onlineDictionaryHost;

// The address of a word's page: onlineDictionaryHost, "/content/" and the
// ANSI word (up to its first NUL) as UTF-8, percent-encoded.
std::string onlinePageAddress(const std::string& word);

}  // namespace kiranowa

#endif  // DICTIONARY_ONLINEDICTIONARYHOST_H_
