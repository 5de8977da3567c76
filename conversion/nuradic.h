#ifndef CONVERSION_NURADIC_H_
#define CONVERSION_NURADIC_H_

#include <string>

namespace kiranowa {

// The program folder as UTF-8 and as ANSI text, set anew by every conversion.
extern std::string exeDir;
extern std::string exeDirAnsi;

// Converts ANSI text (up to its first NUL) into the nura script (ANSI). Keeps
// the log "pmkdic.log" in the program folder and a work directory "nuraNNNNN"
// in the current directory, removed on every way out. Failures pass through
// unchanged after the log has been saved. GUI thread only.
std::string textToScript(const std::string& text);

}  // namespace kiranowa

#endif  // CONVERSION_NURADIC_H_
