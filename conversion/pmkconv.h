#ifndef CONVERSION_PMKCONV_H_
#define CONVERSION_PMKCONV_H_

#include <string>
#include <string_view>

namespace kiranowa {

// Shift-JIS text with every katakana from ァ to ン made the hiragana of the
// same sound; every other byte unchanged, so the length stays.
std::string toHiragana(std::string_view ansi);

}  // namespace kiranowa

#endif  // CONVERSION_PMKCONV_H_
