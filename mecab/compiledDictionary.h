#ifndef MECAB_COMPILEDDICTIONARY_H_
#define MECAB_COMPILEDDICTIONARY_H_

#include <cstdint>
#include <functional>
#include <string_view>

namespace kiranowa {

// One token of a compiled MeCab dictionary: its word cost and its feature
// text, in the dictionary's charset, without the NUL that ends it.
struct DictionaryToken {
  int cost = 0;
  std::string_view features;
};

// A compiled MeCab dictionary (the sys.dic that mecab-dict-index writes, read
// little-endian): a header of ten 32-bit words, 32 bytes of charset name, the
// double array of the keys, the tokens and the feature texts. The bytes are
// the caller's and must outlive the object. Every size and offset is checked
// against the bytes before it is used, so a damaged or foreign file fails
// with an Exception and is never read out of bounds.
class CompiledDictionary {
 public:
  // Checks the header, the sizes of the parts and that the feature texts end
  // with a NUL. Throws platform::Exception when they do not fit.
  explicit CompiledDictionary(std::string_view bytes);

  // The charset name of the header, e.g. "UTF-8".
  std::string_view charset() const { return charset_; }
  uint32_t tokenCount() const { return tokenCount_; }

  // Calls `visit` for every token of every key of the double array: keys in
  // the order of their bytes, the tokens of one key in their order. Throws
  // platform::Exception, possibly after some visits, when the trie reaches a
  // unit twice (a loop), holds a key longer than kMaxKeyBytes, or points at
  // tokens or feature texts outside their parts.
  void forEachToken(const std::function<void(const DictionaryToken&)>& visit) const;

  // Far above the longest word of any real dictionary (NAIST-jdic's longest
  // key has 102 bytes).
  static constexpr size_t kMaxKeyBytes = 1024;

 private:
  int32_t baseOf(uint32_t unit) const;
  uint32_t checkOf(uint32_t unit) const;
  // Visits the tokens of the key that ends at `base`, when one does.
  void visitKeyEnd(int32_t base, const std::function<void(const DictionaryToken&)>& visit) const;

  std::string_view charset_;
  std::string_view units_;     // 8 bytes each: int32 base, uint32 check
  std::string_view tokens_;    // 16 bytes each
  std::string_view features_;  // NUL-terminated texts; the last byte is a NUL
  uint32_t unitCount_ = 0;
  uint32_t tokenCount_ = 0;
};

}  // namespace kiranowa

#endif  // MECAB_COMPILEDDICTIONARY_H_
