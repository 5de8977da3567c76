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
// 4 KiB and 6 KiB) stay in the first-level cache while its table is filled.
constexpr uint64_t kKeysPerPartition = 512;

// Offsets are 32 bits: a slot holds one and the key's placing hash.
constexpr uint64_t kOffsetLimit = uint64_t{1} << 32;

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

// The 32 bits of a key's hash that the index keeps: its high half, made odd
// so that no filled slot is 0. They place the key and tell keys apart.
inline uint32_t placingOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32) | 1; }

// A filled slot: the line's offset in the high half, its key's placing hash
// in the low half.
inline uint64_t slotOf(uint64_t offset, uint32_t placing) { return offset << 32 | placing; }
inline uint32_t placingIn(uint64_t slot) { return static_cast<uint32_t>(slot); }
inline size_t offsetIn(uint64_t slot) { return static_cast<size_t>(slot >> 32); }

// Where a placing hash lands: its partition, from its product with the
// number of partitions, and its first slot in a table of `capacity` slots,
// from what is left of that product below the partition's step.
struct Place {
  uint64_t partition;
  uint64_t fraction;
};

inline Place placeOf(uint32_t placing, uint64_t partitions) {
  const uint64_t scaled = placing * partitions;
  return {scaled >> 32, scaled & 0xffffffffu};
}

inline uint64_t firstSlot(uint64_t fraction, uint64_t capacity) {
  return (fraction * capacity) >> 32;
}

inline bool endsKey(char byte) { return byte == '\t' || byte == '\r' || byte == '\n'; }

// The field of `bytes` that starts at `offset`: up to the next TAB, CR or LF,
// or the end.
std::string_view fieldIn(std::string_view bytes, size_t offset) {
  size_t end = offset;
  while (end < bytes.size() && !endsKey(bytes[end])) ++end;
  return bytes.substr(offset, end - offset);
}

// Repeated keys that one table's fill may take on trust before it checks
// them; a partition of a realistic file meets a handful.
constexpr size_t kTrusted = 64;

// Fills one partition's table, cleared here, with its records first to last;
// a record whose key is already in the table takes that key's slot, so the
// later line wins. With `trusting`, equal hash bits count as the same key at
// first: such pairs of lines are noted, and once the table is full their
// lines are fetched from the file all at once and compared. The answer is
// then nothing when a pair held two keys, or when more than kTrusted pairs
// came up, and the caller fills the table again without trusting. Without
// `trusting`, keys with equal hash bits are compared in `bytes` at once.
// Gives the number of keys in the table.
std::optional<size_t> fillTable(std::string_view bytes, const uint64_t* first, const uint64_t* last,
                                uint64_t partitions, uint64_t* table, uint64_t capacity,
                                bool trusting) {
  std::fill(table, table + capacity, 0);
  size_t keys = 0;
  uint64_t trusted[kTrusted][2];
  size_t trustedCount = 0;
  for (const uint64_t* record = first; record != last; ++record) {
    const uint64_t filled = *record;
    uint64_t at = firstSlot(placeOf(placingIn(filled), partitions).fraction, capacity);
    for (;;) {
      const uint64_t slot = table[at];
      if (slot == 0) {
        table[at] = filled;
        ++keys;
        break;
      }
      if (placingIn(slot) == placingIn(filled)) {
        if (trusting) {
          if (trustedCount == kTrusted) return std::nullopt;
          trusted[trustedCount][0] = slot;
          trusted[trustedCount][1] = filled;
          ++trustedCount;
          table[at] = filled;
          break;
        }
        if (fieldIn(bytes, offsetIn(slot)) == fieldIn(bytes, offsetIn(filled))) {
          table[at] = filled;
          break;
        }
      }
      if (++at == capacity) at = 0;
    }
  }
  for (size_t t = 0; t < trustedCount; ++t) {
    __builtin_prefetch(bytes.data() + offsetIn(trusted[t][0]));
    __builtin_prefetch(bytes.data() + offsetIn(trusted[t][1]));
  }
  for (size_t t = 0; t < trustedCount; ++t)
    if (fieldIn(bytes, offsetIn(trusted[t][0])) != fieldIn(bytes, offsetIn(trusted[t][1])))
      return std::nullopt;
  return keys;
}

}  // namespace

DictionaryIndex::DictionaryIndex(std::string bytes, KeyHash hash)
    : bytes_(std::move(bytes)), hash_(hash) {
  if (bytes_.size() >= kOffsetLimit)
    throw platform::Exception("Dictionary file too large to index (4 GiB or more)");
  if (hash_ != nullptr)
    build(hash_);
  else
    build([](std::string_view key) { return hashKey(key); });
}

// Three steps, none of which jumps about in memory much larger than a cache:
// one pass over the lines records every line as the slot it will fill (its
// offset and its key's hash bits); a stable scatter groups the records by
// partition, keeping the lines' order inside each; then each partition's
// table is filled from its records, a repeated key overwriting its slot, so
// the last line of a key wins. Only the records of repeated keys (and of two
// keys with the same 32 hash bits) make the fill look at the file's bytes.
template <typename Hash>
void DictionaryIndex::build(Hash hash) {
  // The records' room is later the tables' room, so it is sized for both:
  // from a guess of the line count, growing past it for short lines.
  std::vector<uint64_t> records;
  const size_t guessedLines = bytes_.size() / 16 + 1;
  records.reserve(guessedLines + guessedLines / 2 + guessedLines / kKeysPerPartition + 2);
  const char* const base = bytes_.data();
  forEachLine(bytes_, [&](std::string_view line) {
    const std::string_view key = entryKey(line);
    longestKey_ = std::max(longestKey_, key.size());
    records.push_back(slotOf(static_cast<uint64_t>(line.data() - base), placingOf(hash(key))));
  });

  partitions_ = std::max<uint64_t>(1, (records.size() + kKeysPerPartition - 1) / kKeysPerPartition);
  std::vector<uint64_t> recordStart(partitions_ + 1, 0);
  for (const uint64_t record : records)
    ++recordStart[placeOf(placingIn(record), partitions_).partition + 1];
  for (uint64_t p = 0; p < partitions_; ++p) recordStart[p + 1] += recordStart[p];
  const auto grouped = std::make_unique_for_overwrite<uint64_t[]>(records.size());
  {
    std::vector<uint64_t> next(recordStart.begin(), recordStart.end() - 1);
    for (const uint64_t record : records)
      grouped[next[placeOf(placingIn(record), partitions_).partition]++] = record;
  }

  // Each table has half again as many slots as records, and one slot more,
  // so every probe meets an empty slot. A table is cleared just before it is
  // filled, so its slots are in cache while its records go in.
  slotStart_.assign(partitions_ + 1, 0);
  for (uint64_t p = 0; p < partitions_; ++p) {
    const uint64_t count = recordStart[p + 1] - recordStart[p];
    slotStart_[p + 1] = slotStart_[p] + count + count / 2 + 1;
  }
  slots_ = std::move(records);
  slots_.resize(slotStart_[partitions_]);
  for (uint64_t p = 0; p < partitions_; ++p) {
    const auto fill = [&](bool trusting) {
      return fillTable(bytes_, grouped.get() + recordStart[p], grouped.get() + recordStart[p + 1],
                       partitions_, slots_.data() + slotStart_[p],
                       slotStart_[p + 1] - slotStart_[p], trusting);
    };
    std::optional<size_t> keys = fill(true);
    if (!keys) keys = fill(false);
    keys_ += *keys;
  }
}

std::optional<std::string_view> DictionaryIndex::find(std::string_view key) const {
  if (key.size() > longestKey_) return std::nullopt;
  const uint32_t placing = placingOf(hash_ != nullptr ? hash_(key) : hashKey(key));
  const Place place = placeOf(placing, partitions_);
  const uint64_t* const table = slots_.data() + slotStart_[place.partition];
  const uint64_t capacity = slotStart_[place.partition + 1] - slotStart_[place.partition];
  for (uint64_t at = firstSlot(place.fraction, capacity);;) {
    const uint64_t slot = table[at];
    if (slot == 0) return std::nullopt;
    if (placingIn(slot) == placing) {
      const std::string_view stored = fieldAt(offsetIn(slot));
      if (stored == key) return valueAt(offsetIn(slot) + stored.size());
    }
    if (++at == capacity) at = 0;
  }
}

std::string_view DictionaryIndex::fieldAt(size_t offset) const { return fieldIn(bytes_, offset); }

std::string_view DictionaryIndex::valueAt(size_t keyEnd) const {
  if (keyEnd >= bytes_.size() || bytes_[keyEnd] != '\t') return {};
  return fieldAt(keyEnd + 1);
}

}  // namespace kiranowa
