#ifndef PLATFORM_ANSI_H_
#define PLATFORM_ANSI_H_

#include <string>
#include <string_view>

// The system ANSI code page, fixed to Windows code page 932 (Shift-JIS with
// the Microsoft extensions), served by glibc iconv under the name "CP932".
// Characters that the code page lacks become its default character "?".
// Like Windows' best fit, iconv's table takes U+00A5 (yen sign) to 5C and
// U+203E (overline) to 7E, and both U+FF5E and U+301C to 81 60, which decodes
// to U+FF5E. The bytes 80, A0 and FD-FF begin no character of this table.
namespace platform {

// One UTF-8 sequence (one character of two or three bytes, or any bytes given
// as one character) to its CP932 bytes: one or two bytes, or "?" when the code
// page lacks the character. Empty when the bytes are not exactly one valid
// UTF-8 encoded character of the Basic Multilingual Plane. The view points
// into `sequence` (an ASCII character) or into a table that lives as long as
// the program, so a caller appends it without any copy in between.
std::string_view utf8CharToAnsi(std::string_view sequence);

// A whole UTF-8 text to CP932; characters the code page lacks become "?".
// Throws Exception when the text is not valid UTF-8.
std::string utf8ToAnsiText(std::string_view utf8);

// A whole CP932 text to UTF-8. Never fails: a byte that does not begin a valid
// CP932 character (a lone lead byte at the end, an undefined code) becomes "?"
// and decoding goes on with the byte after it.
std::string ansiToUtf8(std::string_view ansi);

}  // namespace platform

#endif  // PLATFORM_ANSI_H_
