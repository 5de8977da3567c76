/*
 * Builds a word's page address from a host string read at each call, so assigning it redirects
 * later lookups.
 */
#include "dictionary/onlineDictionaryHost.h"

#include <string_view>

#include "http/HTMLget.h"
#include "platform/ansi.h"

namespace kiranowa {

std::string onlineDictionaryHost = ONLINE_DICTIONARY_HOST;

std::string onlinePageAddress(const std::string& word) {
  // Without a NUL, find gives npos and the whole word is kept.
  const std::string_view untilNul = std::string_view(word).substr(0, word.find('\0'));
  return onlineDictionaryHost + "/content/" + percentEncode(platform::ansiToUtf8(untilNul));
}

}  // namespace kiranowa
