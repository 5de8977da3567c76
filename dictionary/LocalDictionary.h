#ifndef DICTIONARY_LOCALDICTIONARY_H_
#define DICTIONARY_LOCALDICTIONARY_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/DictionaryIndex.h"

namespace kiranowa {

// The local dictionary: one DictionaryIndex per dictionary file, in the order
// they were loaded ("system.dic", then "user.dic"). A lookup asks the files
// from the last loaded back to the first, so it answers as one map filled
// file by file would: a key of a later file wins, also with an empty value.
class LocalDictionary {
 public:
  // Adds the entries of one more file, given as its bytes.
  void addFile(std::string bytes);

  // The value stored under `key` (possibly empty), or nothing when no file
  // holds the key. The view stays valid until the dictionary is changed or
  // destroyed.
  std::optional<std::string_view> find(std::string_view key) const;

  // The indexes of the files, in load order.
  const std::vector<DictionaryIndex>& files() const { return files_; }

 private:
  std::vector<DictionaryIndex> files_;
};

}  // namespace kiranowa

#endif  // DICTIONARY_LOCALDICTIONARY_H_
