#include "dictionary/DictionaryIndex.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "dictionary/dictionaryLines.h"
#include "platform/errors.h"

namespace kiranowa {
namespace {

// Keys per partition on average: a partition's records and slots (about
// 6 KiB and 8 KiB) stay in the first-level cache while its table is filled.
constexpr uint64_t kKeysPerPartition = 512;

constexpr int kTagBits = 24;
constexpr uint64_t kTagMask = (uint64_t{1} << kTagBits) - 1;
constexpr uint64_t kOffsetLimit = uint64_t{1} << (64 - kTagBits);

// One line found by the first pass: its slot as it will be filled (the
// line's offset and its key's tag) and the high half of its key's hash, which
// places it. Packed to 12 bytes, as the scatter's memory traffic is its cost.
struct __attribute__((packed)) Record {
  uint32_t high;
  uint64_t slot;
};

// The two halves of the 128-bit product folded together: the mixing step of
// the key hash.
inline uint64_t mix(uint64_t a, uint64_t b) {
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
}

inline uint64_t load64(const char* at) {
  uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

inline uint64_t load32(const char* at) {
  uint32_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The index's own key hash: 16 bytes per step, the last 1 to 16 bytes read as
// two words that may overlap, the length mixed in.
inline uint64_t hashKey(std::string_view key) {
  constexpr uint64_t k0 = 0xa0761d6478bd642full;
  constexpr uint64_t k1 = 0xe7037ed1a0b428dbull;
  constexpr uint64_t k2 = 0x8ebc6af09c88c6e3ull;
  const char* at = key.data();
  size_t left = key.size();
  uint64_t state = k0 ^ left;
  while (left > 16) {
    state = mix(load64(at) ^ k1, load64(at + 8) ^ state);
    at += 16;
    left -= 16;
  }
  uint64_t a = 0;
  uint64_t b = 0;
  if (left >= 8) {
    a = load64(at);
    b = load64(at + left - 8);
  } else if (left >= 4) {
    a = load32(at);
    b = load32(at + left - 4);
  } else if (left > 0) {
    const auto byte = [at](size_t i) { return static_cast<uint64_t>(static_cast<uint8_t>(at[i])); };
    a = byte(0) << 16 | byte(left / 2) << 8 | byte(left - 1);
  }
  return mix(mix(a ^ k1, b ^ state) ^ k2, key.size() ^ k1);
}

inline uint64_t tagOf(uint64_t hash) {
  const uint64_t tag = hash & kTagMask;
  return tag != 0 ? tag : 1;
}

// Where a hash lands: its partition, and its first slot in a table of
// `capacity` slots. Both come from the hash's high 32 bits: the partition from
// their product with the number of partitions, the first slot from what is
// left of that product below the partition's step.
struct Place {
  uint64_t partition;
  uint64_t fraction;
};

inline Place placeOf(uint32_t high, uint64_t partitions) {
  const uint64_t scaled = high * partitions;
  return {scaled >> 32, scaled & 0xffffffffu};
}

inline uint64_t firstSlot(uint64_t fraction, uint64_t capacity) {
  return (fraction * capacity) >> 32;
}

inline bool endsKey(char byte) { return byte == '\t' || byte == '\r' || byte == '\n'; }

}  // namespace

DictionaryIndex::DictionaryIndex(std::string bytes, KeyHash hash)
    : bytes_(std::move(bytes)), hash_(hash) {
  if (bytes_.size() >= kOffsetLimit)
    throw platform::Exception("Dictionary file too large to index (1 TiB or more)");
  if (hash_ != nullptr)
    build(hash_);
  else
    build([](std::string_view key) { return hashKey(key); });
}

// Three steps, none of which jumps about in memory much larger than a cache:
// one pass over the lines records every key's offset and hash; a stable
// scatter groups the records by partition, keeping the lines' order inside
// each; then each partition's table is filled from its records, a repeated
// key overwriting its slot, so the last line of a key wins. Only a repeated
// key (or an equal tag) makes the fill compare key bytes in the file.
template <typename Hash>
void DictionaryIndex::build(Hash hash) {
  std::vector<Record> records;
  // A guess of the line count; the vector grows past it for short lines.
  records.reserve(bytes_.size() / 16 + 1);
  const char* const base = bytes_.data();
  forEachLine(bytes_, [&](std::string_view line) {
    const std::string_view key = splitEntry(line).key;
    longestKey_ = std::max(longestKey_, key.size());
    const uint64_t keyHash = hash(key);
    const uint64_t offset = static_cast<uint64_t>(line.data() - base);
    records.push_back({static_cast<uint32_t>(keyHash >> 32), offset << kTagBits | tagOf(keyHash)});
  });

  partitions_ = std::max<uint64_t>(1, (records.size() + kKeysPerPartition - 1) / kKeysPerPartition);
  std::vector<uint64_t> recordStart(partitions_ + 1, 0);
  for (const Record& record : records)
    ++recordStart[placeOf(record.high, partitions_).partition + 1];
  for (uint64_t p = 0; p < partitions_; ++p) recordStart[p + 1] += recordStart[p];
  const auto grouped = std::make_unique_for_overwrite<Record[]>(records.size());
  {
    std::vector<uint64_t> next(recordStart.begin(), recordStart.end() - 1);
    for (const Record& record : records)
      grouped[next[placeOf(record.high, partitions_).partition]++] = record;
  }
  std::vector<Record>().swap(records);

  // Each table has twice as many slots as records, and one slot more, so
  // every probe meets an empty slot. A table is cleared just before it is
  // filled, so its slots are in cache while its records go in.
  slotStart_.assign(partitions_ + 1, 0);
  for (uint64_t p = 0; p < partitions_; ++p) {
    const uint64_t count = recordStart[p + 1] - recordStart[p];
    slotStart_[p + 1] = slotStart_[p] + 2 * count + 1;
  }
  slots_ = std::make_unique_for_overwrite<uint64_t[]>(slotStart_[partitions_]);
  for (uint64_t p = 0; p < partitions_; ++p) {
    uint64_t* const table = slots_.get() + slotStart_[p];
    const uint64_t capacity = slotStart_[p + 1] - slotStart_[p];
    std::fill(table, table + capacity, 0);
    for (uint64_t r = recordStart[p]; r < recordStart[p + 1]; ++r) {
      const uint64_t filled = grouped[r].slot;
      uint64_t at = firstSlot(placeOf(grouped[r].high, partitions_).fraction, capacity);
      for (;;) {
        const uint64_t slot = table[at];
        if (slot == 0) {
          table[at] = filled;
          ++keys_;
          break;
        }
        if (((slot ^ filled) & kTagMask) == 0 &&
            fieldAt(slot >> kTagBits) == fieldAt(filled >> kTagBits)) {
          table[at] = filled;
          break;
        }
        if (++at == capacity) at = 0;
      }
    }
  }
}

std::optional<std::string_view> DictionaryIndex::find(std::string_view key) const {
  if (key.size() > longestKey_) return std::nullopt;
  const uint64_t hash = hash_ != nullptr ? hash_(key) : hashKey(key);
  const Place place = placeOf(static_cast<uint32_t>(hash >> 32), partitions_);
  const uint64_t* const table = slots_.get() + slotStart_[place.partition];
  const uint64_t capacity = slotStart_[place.partition + 1] - slotStart_[place.partition];
  const uint64_t tag = tagOf(hash);
  for (uint64_t at = firstSlot(place.fraction, capacity);;) {
    const uint64_t slot = table[at];
    if (slot == 0) return std::nullopt;
    if ((slot & kTagMask) == tag) {
      const size_t offset = static_cast<size_t>(slot >> kTagBits);
      const std::string_view stored = fieldAt(offset);
      if (stored == key) return valueAt(offset + stored.size());
    }
    if (++at == capacity) at = 0;
  }
}

std::string_view DictionaryIndex::fieldAt(size_t offset) const {
  size_t end = offset;
  while (end < bytes_.size() && !endsKey(bytes_[end])) ++end;
  return std::string_view(bytes_).substr(offset, end - offset);
}

std::string_view DictionaryIndex::valueAt(size_t keyEnd) const {
  if (keyEnd >= bytes_.size() || bytes_[keyEnd] != '\t') return {};
  return fieldAt(keyEnd + 1);
}

}  // namespace kiranowa
