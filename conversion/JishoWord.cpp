/*
 * Puts a record's texts together from its fields on each call, so a changed field shows in the
 * next result.
 */
#include "conversion/JishoWord.h"

#include "conversion/kanaOnly.h"

namespace kiranowa {

std::string JishoWord::toScript() const {
  if (!literal_.empty()) return literal_;
  return joiner + accentType + pronunciation;
}

std::string JishoWord::dictionaryWord() const {
  std::string word;
  if (attached) word += "-";
  if (compound) word += "&";
  return word + baseForm;
}

bool JishoWord::isInflected() const {
  if (baseForm.size() < 2 || reading.size() < 2) return false;
  // The last two bytes are one double-byte character: 書く read かい compares く with い and counts as
  // inflected.
  std::string_view baseEnd = std::string_view(baseForm).substr(baseForm.size() - 2);
  std::string_view readingEnd = std::string_view(reading).substr(reading.size() - 2);
  return baseEnd != readingEnd && !kanaOnly(baseEnd).empty();
}

}  // namespace kiranowa
