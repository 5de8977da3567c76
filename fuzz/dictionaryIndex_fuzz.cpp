// Fuzz target for the dictionary index: builds the index over the input's
// bytes, with the index's own hash and with a weak one that makes first slots
// and tags collide, and checks that it answers as a plain map filled line by
// line: every key with its last line's value, no key beyond those, and no key
// found that no line has. Aborts on the first difference.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "dictionary/DictionaryIndex.h"
#include "dictionary/dictionaryLines.h"
#include "fuzz/fuzzCheck.h"

namespace {

// Four bits in the high half, the only half the index keeps: many keys share
// their hash bits, so the fill's checks of repeated keys fail and are redone.
uint64_t weakHash(std::string_view key) {
  const uint64_t hash = std::hash<std::string_view>{}(key);
  return hash & 0x0000000F00000000ull;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::unordered_map<std::string, std::string> map;
  kiranowa::forEachLine(bytes, [&map](std::string_view line) {
    const kiranowa::DictionaryEntry entry = kiranowa::splitEntry(line);
    map.insert_or_assign(std::string(entry.key), std::string(entry.value));
  });
  for (const kiranowa::DictionaryIndex::KeyHash hash :
       {kiranowa::DictionaryIndex::KeyHash{}, &weakHash}) {
    const kiranowa::DictionaryIndex index(bytes, hash);
    FUZZ_CHECK(index.size() == map.size());
    for (const auto& [key, value] : map) {
      const auto found = index.find(key);
      FUZZ_CHECK(found.has_value() && *found == value);
      // Near misses: the key with a byte more or less.
      for (const std::string& near :
           {key + "\t", key + "x", key.substr(0, key.size() - !key.empty())})
        FUZZ_CHECK(index.find(near).has_value() == (map.count(near) == 1));
    }
  }
  return 0;
}
