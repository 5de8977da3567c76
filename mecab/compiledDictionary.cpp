#include "mecab/compiledDictionary.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/errors.h"

namespace kiranowa {

namespace {

constexpr uint32_t kMagicMask = 0xEF718F77;  // the magic word is the file size XORed with this
constexpr uint32_t kVersion = 102;
constexpr size_t kHeaderBytes = 10 * 4;
constexpr size_t kCharsetBytes = 32;
constexpr size_t kUnitBytes = 8;
constexpr size_t kTokenBytes = 16;

uint16_t load16(const char* at) {
  const auto* b = reinterpret_cast<const unsigned char*>(at);
  return static_cast<uint16_t>(b[0] | b[1] << 8);
}

uint32_t load32(const char* at) {
  const auto* b = reinterpret_cast<const unsigned char*>(at);
  return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
}

platform::Exception damaged(const std::string& what) {
  return platform::Exception("damaged compiled MeCab dictionary: " + what);
}

}  // namespace

CompiledDictionary::CompiledDictionary(std::string_view bytes) {
  const uint64_t size = bytes.size();
  if (size < kHeaderBytes + kCharsetBytes)
    throw platform::Exception("not a compiled MeCab dictionary: " + std::to_string(size) +
                              " bytes, too short for its header");
  uint32_t header[10];
  for (int i = 0; i < 10; ++i) header[i] = load32(bytes.data() + 4 * i);
  if ((header[0] ^ kMagicMask) != size)
    throw platform::Exception(
        "not a compiled MeCab dictionary: its magic number does not match its size of " +
        std::to_string(size) + " bytes");
  if (header[1] != kVersion)
    throw platform::Exception("compiled MeCab dictionary of version " + std::to_string(header[1]) +
                              "; only version " + std::to_string(kVersion) + " is read");
  const uint64_t unitBytes = header[6];
  const uint64_t tokenBytes = header[7];
  const uint64_t featureBytes = header[8];
  if (unitBytes % kUnitBytes != 0 || unitBytes == 0)
    throw damaged("the double array's size " + std::to_string(unitBytes) +
                  " is not a positive multiple of 8 bytes");
  if (tokenBytes % kTokenBytes != 0)
    throw damaged("the tokens' size " + std::to_string(tokenBytes) +
                  " is not a multiple of 16 bytes");
  if (kHeaderBytes + kCharsetBytes + unitBytes + tokenBytes + featureBytes != size)
    throw damaged("its parts (72 + " + std::to_string(unitBytes) + " + " +
                  std::to_string(tokenBytes) + " + " + std::to_string(featureBytes) +
                  " bytes) do not fill its " + std::to_string(size) + " bytes");

  const std::string_view charset = bytes.substr(kHeaderBytes, kCharsetBytes);
  const size_t charsetEnd = charset.find('\0');
  if (charsetEnd == std::string_view::npos) throw damaged("its charset name has no end");
  charset_ = charset.substr(0, charsetEnd);
  units_ = bytes.substr(kHeaderBytes + kCharsetBytes, unitBytes);
  tokens_ = bytes.substr(kHeaderBytes + kCharsetBytes + unitBytes, tokenBytes);
  features_ = bytes.substr(kHeaderBytes + kCharsetBytes + unitBytes + tokenBytes);
  if (features_.empty() || features_.back() != '\0')
    throw damaged("its feature texts do not end with a NUL");
  unitCount_ = static_cast<uint32_t>(unitBytes / kUnitBytes);
  tokenCount_ = static_cast<uint32_t>(tokenBytes / kTokenBytes);
}

inline int32_t CompiledDictionary::baseOf(uint32_t unit) const {
  return static_cast<int32_t>(load32(units_.data() + kUnitBytes * unit));
}

inline uint32_t CompiledDictionary::checkOf(uint32_t unit) const {
  return load32(units_.data() + kUnitBytes * unit + 4);
}

void CompiledDictionary::visitKeyEnd(
    int32_t base, const std::function<void(const DictionaryToken&)>& visit) const {
  // A key ends at a node when the unit at its base points back at it and holds
  // a negative base: -base - 1 packs the first token (high bits) and the
  // number of tokens (low 8 bits).
  if (base < 0 || static_cast<uint32_t>(base) >= unitCount_) return;
  const auto unit = static_cast<uint32_t>(base);
  const int32_t value = baseOf(unit);
  if (checkOf(unit) != unit || value >= 0) return;
  const uint32_t packed = static_cast<uint32_t>(-static_cast<int64_t>(value) - 1);
  const uint64_t first = packed >> 8;
  const uint64_t end = first + (packed & 0xFF);
  if (end > tokenCount_)
    throw damaged("a key's tokens " + std::to_string(first) + " to " + std::to_string(end) +
                  " lie outside its " + std::to_string(tokenCount_) + " tokens");
  for (uint64_t t = first; t < end; ++t) {
    const char* token = tokens_.data() + kTokenBytes * t;
    const uint32_t offset = load32(token + 8);
    if (offset >= features_.size())
      throw damaged("token " + std::to_string(t) + " points at feature offset " +
                    std::to_string(offset) + ", outside its " + std::to_string(features_.size()) +
                    " bytes of feature texts");
    const char* text = features_.data() + offset;
    visit(DictionaryToken{static_cast<int16_t>(load16(token + 6)),
                          std::string_view(text, std::strlen(text))});
  }
}

void CompiledDictionary::forEachToken(
    const std::function<void(const DictionaryToken&)>& visit) const {
  // A node is its base b; the child for the byte c is the unit b + c + 1 when
  // that unit's check is b, and the child's base is that unit's base. In a
  // sound double array every unit is the child of one node only, so a unit
  // reached twice means a loop (or a damaged array) and ends the walk.
  struct Node {
    int32_t base;
    int next;  // the next byte to try
  };
  std::vector<bool> reached(unitCount_);
  reached[0] = true;
  std::vector<Node> path{{baseOf(0), 1}};
  visitKeyEnd(path.back().base, visit);
  while (!path.empty()) {
    Node& node = path.back();
    // The next child: the first byte from node.next on whose unit checks back.
    const int64_t firstUnit = static_cast<int64_t>(node.base) + 1;
    const auto parent = static_cast<uint32_t>(node.base);
    int byte = node.next;
    for (; byte <= 255; ++byte) {
      const int64_t unit = firstUnit + byte;
      if (unit >= unitCount_) {
        byte = 256;
        break;
      }
      if (unit >= 0 && checkOf(static_cast<uint32_t>(unit)) == parent) break;
    }
    if (byte > 255) {
      path.pop_back();
      continue;
    }
    node.next = byte + 1;
    const int64_t unit = firstUnit + byte;
    if (reached[unit])
      throw damaged("its trie reaches unit " + std::to_string(unit) + " twice (a loop)");
    reached[unit] = true;
    if (path.size() > kMaxKeyBytes)
      throw damaged("its trie holds a key longer than " + std::to_string(kMaxKeyBytes) + " bytes");
    const int32_t base = baseOf(static_cast<uint32_t>(unit));
    path.push_back({base, 1});
    visitKeyEnd(base, visit);
  }
}

}  // namespace kiranowa
