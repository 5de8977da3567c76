#ifndef APP_PROGRAMFOLDER_H_
#define APP_PROGRAMFOLDER_H_

#include <string>
#include <string_view>

namespace kiranowa {

// The folder part of a program path, scanned from its end: a ":" met before
// any separator ends the folder just after it ("C:x" -> "C:"); at the last "/"
// or "\" the folder is what lies before it, except that a separator first in
// the path ("/x" -> "/") or after a ":" ("C:\x" -> "C:\") is kept; a path
// with neither gives ".". The main routine and every conversion take the
// program folder this way.
std::string folderOf(std::string_view path);

}  // namespace kiranowa

#endif  // APP_PROGRAMFOLDER_H_
