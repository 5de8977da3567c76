/*
 * Appends one index per loaded file and walks them backwards on a lookup, stopping at the first
 * that holds the key.
 */
#include "dictionary/LocalDictionary.h"

#include <utility>

namespace kiranowa {

void LocalDictionary::addFile(std::string bytes) { files_.emplace_back(std::move(bytes)); }

std::optional<std::string_view> LocalDictionary::find(std::string_view key) const {
  // Tests whether there is a value, not whether it has text, so an empty value in a later file
  // still hides an earlier one.
  for (auto file = files_.rbegin(); file != files_.rend(); ++file)
    if (const auto value = file->find(key)) return value;
  return std::nullopt;
}

}  // namespace kiranowa
