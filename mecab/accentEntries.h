#ifndef MECAB_ACCENTENTRIES_H_
#define MECAB_ACCENTENTRIES_H_

#include <optional>
#include <string>
#include <string_view>

#include "mecab/compiledDictionary.h"

namespace kiranowa {

// One line of system.dic: the key that the accent lookup builds for a word
// that stands alone (neither attached nor in a compound), and its type.
struct AccentEntry {
  std::string key;   // ANSI: dictionaryKey of the base form and the reading in hiragana
  std::string type;  // decimal digits
};

// The UTF-8 text in the ANSI code page, as utf8ToAnsi makes it, or nothing
// when that drops a character or puts "?" for one the code page lacks.
std::optional<std::string> toAnsiWithoutLoss(std::string_view utf8);

// The line that a token of NAIST-jdic's speech edition gives, from its UTF-8
// features (the IPA ones: part of speech and three details, conjugation type
// and form, base form, reading, pronunciation; then the accent "type/morae").
// Nothing for a word that the joining rules attach to the word before, a
// base form or reading that is empty, "*" or not convertible without loss, a
// phrase of several accent parts ("1/2:1/2"), an accent without a type
// number ("*/*"), or fewer than ten fields.
std::optional<AccentEntry> accentEntryOf(std::string_view features);

// The content of system.dic for every token of the dictionary: one line per
// key, key TAB type CR LF, sorted by key bytes. Where several tokens give one
// key, the lowest word cost wins, then the first in the dictionary's order.
// Throws platform::Exception when the dictionary's charset is not UTF-8, and
// passes on the failures of its walk.
std::string systemDictionaryText(const CompiledDictionary& dictionary);

}  // namespace kiranowa

#endif  // MECAB_ACCENTENTRIES_H_
