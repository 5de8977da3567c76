#include "app/programFolder.h"

namespace kiranowa {

std::string folderOf(std::string_view path) {
  const size_t at = path.find_last_of(":/\\");
  if (at == std::string_view::npos) return ".";
  if (path[at] == ':' || at == 0 || path[at - 1] == ':') return std::string(path.substr(0, at + 1));
  return std::string(path.substr(0, at));
}

}  // namespace kiranowa
