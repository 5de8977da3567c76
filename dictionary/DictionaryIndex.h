#ifndef DICTIONARY_DICTIONARYINDEX_H_
#define DICTIONARY_DICTIONARYINDEX_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiranowa {

// The entries of one dictionary file, looked up in the file's own bytes. The
// index keeps the bytes and holds no string per entry: its keys are spread by
// hash over partitions of about 512 keys, and each partition is an
// open-addressing table of 8-byte slots, each the line's offset and 32 bits
// of its key's hash, so 12 bytes of table per line. Lines are cut by
// forEachLine and keys and values as splitEntry cuts them; a key repeated in
// the file gives the value of its last line, and a line with an empty key is
// an entry like any other. Built once, then only read: a const index may be
// read from several threads at once.
class DictionaryIndex {
 public:
  // The hash that places the keys; the index keeps its high 32 bits. Tests
  // pass a weak one to force collisions; nullptr picks the index's own.
  using KeyHash = uint64_t (*)(std::string_view key);

  // Indexes every line of `bytes`. Throws Exception for bytes of 4 GiB or
  // more, which the slots' 32-bit offsets cannot address.
  explicit DictionaryIndex(std::string bytes, KeyHash hash = nullptr);

  // The value of the last line whose key is `key` (possibly empty), or
  // nothing when no line has this key. The view points into the index's
  // bytes: valid while the index lives and is not moved.
  std::optional<std::string_view> find(std::string_view key) const;

  // The number of different keys.
  size_t size() const { return keys_; }

 private:
  template <typename Hash>
  void build(Hash hash);
  // The field that starts at `offset`: up to the next TAB, CR or LF, or the
  // end of the bytes. At a line's start that is the line's key.
  std::string_view fieldAt(size_t offset) const;
  // The value of a line whose key ends at `keyEnd`.
  std::string_view valueAt(size_t keyEnd) const;

  std::string bytes_;
  KeyHash hash_;
  uint64_t partitions_ = 0;
  // Partition p's slots are slots_[slotStart_[p]] up to slotStart_[p + 1].
  std::vector<uint64_t> slotStart_;
  // 0 for an empty slot, else the line's offset << 32 | its key's hash bits.
  std::vector<uint64_t> slots_;
  size_t keys_ = 0;
  size_t longestKey_ = 0;  // a longer key is refused without hashing it
};

}  // namespace kiranowa

#endif  // DICTIONARY_DICTIONARYINDEX_H_
