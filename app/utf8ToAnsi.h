#ifndef APP_UTF8TOANSI_H_
#define APP_UTF8TOANSI_H_

#include <string>
#include <string_view>

namespace kiranowa {

// UTF-8 text to ANSI (Shift-JIS) text, one character at a time, so a damaged
// or unconvertible character costs only itself (or the byte taken with it).
// Never fails.
std::string utf8ToAnsi(std::string_view utf8);

}  // namespace kiranowa

#endif  // APP_UTF8TOANSI_H_
