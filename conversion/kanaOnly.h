#ifndef CONVERSION_KANAONLY_H_
#define CONVERSION_KANAONLY_H_

#include <string>
#include <string_view>

namespace kiranowa {

// Only the hiragana, long-vowel marks ー and ヴ of a Shift-JIS text, in order.
std::string kanaOnly(std::string_view ansi);

}  // namespace kiranowa

#endif  // CONVERSION_KANAONLY_H_
