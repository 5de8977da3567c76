/*
 * Tests the dictionary reader on two kinds of bytes: a small lexicon compiled by mecab-dict-index,
 * and files assembled by hand for shapes that a lexicon does not easily give. visitsOf runs the
 * constructor and the whole walk, and failureOf turns the exception of either into text, so one
 * helper serves the checks of both stages. The damage tests overwrite header words, units or
 * tokens in a copy of the compiled file. The offsets and the packing used here repeat the reader's
 * layout and must change along with it.
 */
#include "mecab/compiledDictionary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "mecab/compileFixture.h"
#include "platform/errors.h"
#include "testing/random_bytes.h"

namespace kiranowa {
namespace {

using testing::ElementsAreArray;
using testing::HasSubstr;

// Where the header keeps its words.
constexpr size_t kMagic = 0, kVersion = 4, kUnitBytes = 24, kTokenBytes = 28, kFeatureBytes = 32;
constexpr size_t kUnits = 72;  // after the header and the charset name

// Little-endian, built from the highest byte down: 18 00 00 00 gives 24. The cast to unsigned char
// keeps a byte from 0x80 up from being sign-extended over the higher bits. The caller sees to it
// that four bytes exist at `at`.
uint32_t get32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Overwrites four existing bytes, lowest first, and does not lengthen the string.
void put32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// Owns a copy of the feature text, because a DictionaryToken only views the dictionary's bytes.
// The comparison serves the expectations, and the stream operator makes a failed one readable.
struct Visit {
  int cost;
  std::string features;
  bool operator==(const Visit&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Visit& v) {
    return out << v.cost << " " << v.features;
  }
};

std::vector<Visit> visitsOf(const std::string& bytes) {
  std::vector<Visit> visits;
  // The temporary dictionary lives until the end of this statement, which covers the whole walk.
  // When the walk throws, the visits gathered so far are lost with the vector.
  CompiledDictionary(bytes).forEachToken([&](const DictionaryToken& token) {
    visits.push_back({token.cost, std::string(token.features)});
  });
  return visits;
}

// The message of the Exception that reading and walking the bytes raise, or
// "no failure".
std::string failureOf(const std::string& bytes) {
  try {
    visitsOf(bytes);
  } catch (const platform::Exception& failure) {
    return failure.what();
  }
  return "no failure";
}

// A compiled dictionary put together by hand: the units as {base, check}
// pairs, one token for each cost (features at offset 0), the feature texts.
std::string assemble(const std::vector<std::pair<int32_t, uint32_t>>& units,
                     const std::vector<int16_t>& costs, const std::string& features) {
  // The zero fill does part of the work: it ends the charset name with a NUL and leaves each
  // token's feature offset at 0.
  std::string bytes(72 + 8 * units.size() + 16 * costs.size() + features.size(), '\0');
  // The reader XORs this word with the same mask and expects the file size, so the string must
  // already have its final length here.
  put32(bytes, kMagic, static_cast<uint32_t>(bytes.size()) ^ 0xEF718F77);
  put32(bytes, kVersion, 102);
  put32(bytes, kUnitBytes, static_cast<uint32_t>(8 * units.size()));
  put32(bytes, kTokenBytes, static_cast<uint32_t>(16 * costs.size()));
  put32(bytes, kFeatureBytes, static_cast<uint32_t>(features.size()));
  bytes.replace(40, 5, "UTF-8");
  size_t at = kUnits;
  for (const auto& [base, check] : units) {
    put32(bytes, at, static_cast<uint32_t>(base));
    put32(bytes, at + 4, check);
    at += 8;
  }
  for (int16_t cost : costs) {
    // The cost is a signed 16-bit number at offset 6 of the 16-byte token, low byte first: -20 is
    // stored as EC FF.
    bytes[at + 6] = static_cast<char>(cost & 0xFF);
    bytes[at + 7] = static_cast<char>((cost >> 8) & 0xFF);
    at += 16;
  }
  bytes.replace(at, features.size(), features);
  return bytes;
}

// One key of `length` bytes 0x01, a chain of nodes: node k has the base
// 3k + 1, its child for the byte 1 is the unit 3k + 3; the last node ends the
// key with token 0.
std::string chainOf(size_t length) {
  // The highest unit in use is 3 * length + 1. The 257 more keep every possible child of the last
  // node inside the array, up to unit 3 * length + 257.
  std::vector<std::pair<int32_t, uint32_t>> units(3 * length + 2 + 257);
  // The root has base 1, so its child for the byte 1 is unit 1 + 1 + 1 = 3, which holds base 4 and
  // check 1. Units left at {0, 0} are taken for nobody's child, since no node has base 0.
  units[0] = {1, 0};
  for (size_t k = 0; k < length; ++k)
    units[3 * k + 3] = {static_cast<int32_t>(3 * k + 4), static_cast<uint32_t>(3 * k + 1)};
  const auto last = static_cast<uint32_t>(3 * length + 1);
  // This stores -2, which the reader unpacks as 2 - 1 = 1: first token 0 in the high bits, a count
  // of 1 in the low 8.
  units[last] = {-(0 << 8 | 1) - 1, last};  // token 0, one token
  return assemble(units, {7}, std::string("x\0", 2));
}

// Chosen for the walk: one key with two tokens, keys that begin other keys (猫 and 猫舌, a and ab), a
// negative cost, and lines that are not in key order.
const std::vector<std::string> kLexicon = {
    "猫,0,0,5000,名詞,一般,*,*,*,*,猫,ネコ,ネコ,1/2,C1",
    "猫,0,0,4000,名詞,固有名詞,*,*,*,*,猫,ネコ,ネコ,2/2,C1",
    "猫舌,0,0,3000,名詞,一般,*,*,*,*,猫舌,ネコジタ,ネコジタ,0/4,C1",
    "ab,0,0,-20,名詞,一般,*,*,*,*,ab,エービー,エービー,1/3,C1",
    "a,0,0,1,名詞,一般,*,*,*,*,a,エー,エー,1/1,C1",
};

class CompiledDictionaryTest : public testing::Test {
 protected:
  // The compiler runs once for the whole suite. If it fails, the string is empty, which is why
  // each test first asserts that it is not.
  static void SetUpTestSuite() { fixture_ = new std::string(compileFixture(kLexicon)); }
  static void TearDownTestSuite() { delete fixture_; }
  static const std::string& fixture() { return *fixture_; }

 private:
  static std::string* fixture_;
};

std::string* CompiledDictionaryTest::fixture_ = nullptr;

TEST_F(CompiledDictionaryTest, VisitsEveryTokenInKeyOrderThenTokenOrder) {
  ASSERT_FALSE(fixture().empty());
  const CompiledDictionary dictionary(fixture());
  EXPECT_EQ("UTF-8", dictionary.charset());
  EXPECT_EQ(5u, dictionary.tokenCount());
  // "a" comes before "ab" because a node's own tokens are visited before its children, and both
  // come before 猫, whose first byte is E7. The two tokens of 猫 keep their lexicon order, 5000
  // before 4000, so cost plays no part here.
  EXPECT_THAT(visitsOf(fixture()), ElementsAreArray<Visit>({
                                       {1, "名詞,一般,*,*,*,*,a,エー,エー,1/1,C1"},
                                       {-20, "名詞,一般,*,*,*,*,ab,エービー,エービー,1/3,C1"},
                                       {5000, "名詞,一般,*,*,*,*,猫,ネコ,ネコ,1/2,C1"},
                                       {4000, "名詞,固有名詞,*,*,*,*,猫,ネコ,ネコ,2/2,C1"},
                                       {3000, "名詞,一般,*,*,*,*,猫舌,ネコジタ,ネコジタ,0/4,C1"},
                                   }));
}

TEST_F(CompiledDictionaryTest, ADamagedOrForeignFileFailsWithAClearMessage) {
  ASSERT_FALSE(fixture().empty());
  const std::string& good = fixture();
  const uint32_t unitBytes = get32(good, kUnitBytes);
  const uint32_t tokenBytes = get32(good, kTokenBytes);
  const size_t tokens = kUnits + unitBytes;
  const int32_t rootBase = static_cast<int32_t>(get32(good, kUnits));
  // The unit where a key ends (it checks back at itself, its base is
  // negative) and the root's child for "a".
  size_t keyEnd = 0;
  // Unit 0 is the root, so the search starts at 1 and 0 can stand for "not found".
  for (size_t unit = 1; unit < unitBytes / 8 && keyEnd == 0; ++unit)
    if (get32(good, kUnits + 8 * unit + 4) == unit &&
        static_cast<int32_t>(get32(good, kUnits + 8 * unit)) < 0)
      keyEnd = unit;
  ASSERT_NE(0u, keyEnd);
  const size_t childOfA = static_cast<size_t>(rootBase) + 'a' + 1;
  // Makes sure that the unit really is the root's child; otherwise the loop case below would
  // damage a unit that the walk may not reach.
  ASSERT_EQ(static_cast<uint32_t>(rootBase), get32(good, kUnits + 8 * childOfA + 4));

  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    const char* message;
  };
  // Cases that change the length leave the magic word alone and fail on it; the others keep the
  // length, so the later checks are reached. In the last case the child for "a" gets the root's
  // base, so its children are the root's own and the walk meets that child a second time.
  const Case cases[] = {
      {"empty", [](std::string& b) { b.clear(); }, "too short for its header"},
      {"cut inside the header", [](std::string& b) { b.resize(50); }, "too short for its header"},
      {"truncated by one byte", [](std::string& b) { b.pop_back(); },
       "magic number does not match its size"},
      {"one byte longer", [](std::string& b) { b.push_back('\0'); },
       "magic number does not match its size"},
      {"another version", [](std::string& b) { put32(b, kVersion, 101); }, "of version 101"},
      {"double array's size raised", [&](std::string& b) { put32(b, kUnitBytes, unitBytes + 8); },
       "do not fill its"},
      {"tokens' size raised", [&](std::string& b) { put32(b, kTokenBytes, tokenBytes + 16); },
       "do not fill its"},
      {"feature size raised beyond 32 bits",
       [&](std::string& b) { put32(b, kFeatureBytes, 0xFFFFFFFF); }, "do not fill its"},
      {"double array's size not of whole units",
       [&](std::string& b) {
         // Four bytes move from the units to the tokens, so the sum still fits the file. Both
         // sizes are now uneven, and the double array's is checked first.
         put32(b, kUnitBytes, unitBytes - 4);
         put32(b, kTokenBytes, tokenBytes + 4);
       },
       "not a positive multiple of 8"},
      {"tokens' size not of whole tokens",
       [&](std::string& b) {
         // The features take up the 8 bytes, so the sum still fits and only the tokens' size is
         // wrong.
         put32(b, kTokenBytes, tokenBytes - 8);
         put32(b, kFeatureBytes, get32(b, kFeatureBytes) + 8);
       },
       "not a multiple of 16"},
      {"charset name without end", [](std::string& b) { b.replace(40, 32, 32, 'A'); },
       "charset name has no end"},
      {"feature texts without a final NUL", [](std::string& b) { b.back() = 'x'; },
       "do not end with a NUL"},
      {"feature offset beyond the features",
       [&](std::string& b) { put32(b, tokens + 8, get32(b, kFeatureBytes)); },
       "token 0 points at feature offset"},
      {"tokens beyond the tokens",
       [&](std::string& b) {
         // Packs first token 1000 and count 2 as 256002, stored as -256003; the reader gets the
         // range 1000 to 1002 back, beyond the 5 tokens.
         put32(b, kUnits + 8 * keyEnd, static_cast<uint32_t>(-(1000 << 8 | 2) - 1));
       },
       "tokens 1000 to 1002 lie outside its 5 tokens"},
      {"a child leading back to the root",
       [&](std::string& b) { put32(b, kUnits + 8 * childOfA, static_cast<uint32_t>(rootBase)); },
       "reaches unit"},
  };
  for (const Case& c : cases) {
    std::string bytes = good;
    c.damage(bytes);
    EXPECT_THAT(failureOf(bytes), HasSubstr(c.message)) << c.what;
  }
  // The untouched file passes, so the failures above come from the damage alone.
  EXPECT_EQ("no failure", failureOf(good));
}

TEST(CompiledDictionaryChainTest, AKeyLongerThanTheBoundFails) {
  // The walk's path includes the root: when the 1024th byte is added it holds 1024 nodes, which is
  // still allowed. One byte more finds 1025 and throws before the key's token is visited.
  EXPECT_EQ(std::vector<Visit>({{7, "x"}}), visitsOf(chainOf(CompiledDictionary::kMaxKeyBytes)));
  EXPECT_THAT(failureOf(chainOf(CompiledDictionary::kMaxKeyBytes + 1)),
              HasSubstr("holds a key longer than 1024 bytes"));
}

TEST_F(CompiledDictionaryTest, RandomBytesFailOrWalkWithinBounds) {
  ASSERT_FALSE(fixture().empty());
  std::mt19937 random(12);
  for (int round = 0; round < 300; ++round) {
    // Random files, and the fixture with random bytes over its header's
    // sizes, its units or its tokens.
    std::string bytes;
    if (round % 2 == 0) {
      bytes = testing_support::randomBytes(random, random() % 400);
    } else {
      bytes = fixture();
      // Starting at offset 24 spares the magic word and the version, and the length stays as it
      // is, so the damage gets past the first checks.
      std::uniform_int_distribution<size_t> at(24, bytes.size() - 1);
      for (int i = 0; i < 8; ++i) bytes[at(random)] = static_cast<char>(random());
    }
    // Anything but platform::Exception leaves failureOf and fails the test.
    const std::string outcome = failureOf(bytes);
    // Purely random files stop at the length or the magic word, barring a chance match. An
    // overwritten fixture may still walk to the end, for instance when the bytes only change
    // letters of a feature text.
    if (round % 2 == 0)
      EXPECT_THAT(outcome, HasSubstr("not a compiled MeCab dictionary"));
    else
      EXPECT_THAT(outcome, testing::AnyOf("no failure", HasSubstr("MeCab dictionary")));
  }
}

}  // namespace
}  // namespace kiranowa
