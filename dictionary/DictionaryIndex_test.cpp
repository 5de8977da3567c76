/*
 * Compares DictionaryIndex with expected maps over small hand-written files, random files and one
 * large shuffled file, and checks that near-miss keys are absent. The maps are written out, filled
 * line by line, or cut from the same bytes by entriesTheSlowWay. The weak hashes of kHashes make
 * keys share hash bits, so an answer that relied on those bits without comparing the key's bytes
 * would show. The last test asks the same of LocalDictionary, where entries come from two files
 * and the later one wins.
 */
#include "dictionary/DictionaryIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dictionary/LocalDictionary.h"
#include "dictionary/dictionaryTestSupport.h"

namespace kiranowa {
namespace {

using dictionary_test::differences;
using dictionary_test::entriesTheSlowWay;
using Map = DictionaryFiles::Map;

// Weak hashes that force what a good one makes rare. The index keeps the high
// 32 bits of a hash: they place a key and tell keys apart.
uint64_t allCollide(std::string_view) { return 0; }
// Keeps bits 1 to 9 of the key's hash and moves them up by 32, into the half the index stores. At
// most 512 different values result, all even and below 1024 as stored bits: a hash ending in 0x3FF
// gives 0x3FE.
uint64_t oneFirstSlot(std::string_view key) {
  return (std::hash<std::string_view>{}(key)&0x3FE) << 32;
}
// The remainder 0 to 6 lands in the top three bits, so 6 becomes 0xC0000000 in the stored half and
// nothing is shifted out.
uint64_t sevenValues(std::string_view key) {
  return (std::hash<std::string_view>{}(key) % 7) << 61;
}

const std::vector<std::pair<const char*, DictionaryIndex::KeyHash>> kHashes = {
    {"own hash", nullptr},
    {"every hash equal", allCollide},
    {"one first slot, hashes differ", oneFirstSlot},
    {"seven hashes over several first slots", sevenValues},
};

// The key k on `lines` lines, each with another value.
std::string sameKey(int lines) {
  std::string bytes;
  for (int line = 0; line < lines; ++line) bytes += "k\t" + std::to_string(line) + "\r\n";
  return bytes;
}

TEST(DictionaryIndexTest, HoldsEveryLinesKeyWithItsValue) {
  // The expected maps fix the edge rules: no bytes give no entry, while a lone line end gives one
  // entry with an empty key and value. A line end that closes the file starts no further line, CR
  // followed by CR LF ends two lines, and a second TAB ends the value. Zero bytes need an explicit
  // length, since a plain literal would stop at the first one.
  const std::vector<std::pair<std::string, Map>> cases = {
      {"", {}},
      {"a\t1", {{"a", "1"}}},
      {"a\t1\r\nb\t2\r\n", {{"a", "1"}, {"b", "2"}}},
      {"a\t1\nb\t2\n", {{"a", "1"}, {"b", "2"}}},
      {"a\t1\rb\t2\r", {{"a", "1"}, {"b", "2"}}},
      {"a\t1\rb\t2\nc\t3\r\nd\t4", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}},
      {"a\t1\na\t2\n", {{"a", "2"}}},
      {"a\t1\nb\t2\na\t\n", {{"a", ""}, {"b", "2"}}},
      {"a\t\na\t1", {{"a", "1"}}},
      {"\n", {{"", ""}}},
      {"\r\r\n", {{"", ""}}},
      {"\tv", {{"", "v"}}},
      {"\tv\n\n", {{"", ""}}},
      {"k\t", {{"k", ""}}},
      {"k", {{"k", ""}}},
      {"k\r\n", {{"k", ""}}},
      {"k\tv\tx", {{"k", "v"}}},
      {"k\t\tx\r\n", {{"k", ""}}},
      {"k v\t0 1", {{"k v", "0 1"}}},
      {std::string("a\0b\t\0\n\0\t1", 9),
       {{std::string("a\0b", 3), std::string(1, '\0')}, {std::string(1, '\0'), "1"}}},
      {"\x94\x4C;\x82\xCB\x82\xB1\t1\r\n\x82\xA0;\t^2\r\n",
       {{"\x94\x4C;\x82\xCB\x82\xB1", "1"}, {"\x82\xA0;", "^2"}}},
      {"ab\t1\nabc\t2\na\t3\n", {{"ab", "1"}, {"abc", "2"}, {"a", "3"}}},
      {sameKey(100), {{"k", "99"}}},
      {sameKey(70) + "\tx\nj\t1", {{"k", "69"}, {"", "x"}, {"j", "1"}}},
  };
  for (const auto& [hashName, hash] : kHashes) {
    for (const auto& [bytes, want] : cases) {
      const DictionaryIndex index(bytes, hash);
      EXPECT_EQ("", differences(index, want)) << hashName << ": " << testing::PrintToString(bytes);
    }
  }
}

TEST(DictionaryIndexTest, FindsNoKeyThatNoLineHasWholeBeforeItsFirstTab) {
  const std::string bytes = "ab\tv\tw\r\nabc\t1\n\x82\xA0\t2";
  // Near misses of the three keys: shorter and longer ones, keys running on into the TAB, value or
  // line end, half of a two-byte character, and one with a zero byte added. With every hash equal,
  // only comparing the bytes can refuse them.
  const std::vector<std::string> absent = {
      "",
      "a",
      "b",
      "abcd",
      "ab\t",
      "ab\tv",
      "ab\tv\tw",
      "ab\r",
      "ab\r\n",
      "abc\t1",
      "abc\n",
      "bc",
      "v",
      "1",
      "\x82",
      "\xA0",
      "\x82\xA0\t",
      "\x82\xA0\t2",
      std::string("ab\0", 3),
  };
  for (const auto& [hashName, hash] : kHashes) {
    const DictionaryIndex index(bytes, hash);
    EXPECT_EQ(3u, index.size()) << hashName;
    for (const std::string& key : absent)
      EXPECT_EQ(std::nullopt, index.find(key)) << hashName << ": " << testing::PrintToString(key);
    EXPECT_EQ("v", index.find("ab")) << hashName;
    EXPECT_EQ("2", index.find("\x82\xA0")) << hashName;
  }
}

// Random files over a few bytes, the cut bytes among them, so keys repeat, lines
// are empty or hold no TAB, and any line end may follow: the index must answer
// as the plain map of the slow cutter does, for every key and for keys absent.
std::string randomFile(std::mt19937& random, size_t lines) {
  static const std::vector<std::string> pieces = {
      "a", "b", ";", std::string(1, '\0'), "\x82", "\xA0", "\t", "0", "^"};
  static const std::vector<std::string> ends = {"\n", "\r\n", "\r"};
  std::string bytes;
  for (size_t line = 0; line < lines; ++line) {
    const size_t length = random() % 9;
    for (size_t i = 0; i < length; ++i) bytes += pieces[random() % pieces.size()];
    // The last line goes without an end about half the time. An empty line ended by LF after a
    // line ended by CR reads as one CR LF, so the file can have fewer lines than asked for.
    if (line + 1 < lines || random() % 2 == 0) bytes += ends[random() % ends.size()];
  }
  return bytes;
}

std::string randomKey(std::mt19937& random) {
  // The literal is split because \xA0 followed directly by 0 would be read as one longer hex
  // escape. TAB, CR and LF are left out, so each key drawn could be a line's whole key.
  static const std::string alphabet = std::string(
                                          "ab;\x82\xA0"
                                          "0^",
                                          7) +
                                      std::string(1, '\0');
  std::string key;
  for (size_t length = random() % 7; length > 0; --length)
    key += alphabet[random() % alphabet.size()];
  return key;
}

TEST(DictionaryIndexTest, AnswersAsAPlainMapOverRandomFiles) {
  std::mt19937 random(20240611);
  for (int round = 0; round < 300; ++round) {
    const size_t lines = round % 10 == 0 ? random() % 20000 : random() % 600;
    const std::string bytes = randomFile(random, lines);
    const Map want = entriesTheSlowWay(bytes);
    // Even rounds use the index's own hash, odd ones the weak hashes in turn, which relies on the
    // order of kHashes: round 1 gives 1 + 0 % 3 = 1, round 3 gives 2, round 5 gives 3 and round 7
    // gives 1 again.
    const auto& [hashName, hash] = kHashes[round % 2 == 0 ? 0 : 1 + round / 2 % 3];
    // Whole chains of equal hashes make filling quadratic: keep those files small.
    if (hash != nullptr && lines > 2000) continue;
    const DictionaryIndex index(bytes, hash);
    ASSERT_EQ("", differences(index, want)) << hashName << ", round " << round;
    for (int probe = 0; probe < 200; ++probe) {
      const std::string key = randomKey(random);
      const auto found = want.find(key);
      // An optional keeps a missing key apart from a key with an empty value.
      const std::optional<std::string> wantValue =
          found == want.end() ? std::nullopt : std::optional<std::string>(found->second);
      ASSERT_EQ(wantValue, index.find(key))
          << hashName << ", round " << round << ": " << testing::PrintToString(key);
    }
  }
}

// 60,000 keys make about 120 partitions and, with the weak hashes, long
// probe chains that wrap round their table; every key occurs three times at
// random places, so its last line lies far from its first ones.
TEST(DictionaryIndexTest, ManyKeysOverManyPartitionsKeepTheirLastLine) {
  std::mt19937 random(42);
  std::vector<std::pair<std::string, std::string>> lines;
  // The copies of a key have values of different lengths, such as 7, 3^ and 5^^, so the value of a
  // wrong copy cannot pass by chance.
  for (int key = 0; key < 60000; ++key)
    for (int copy = 0; copy < 3; ++copy)
      lines.push_back({"\x8A\xBF" + std::to_string(key) + ";\x82\xA9",
                       std::to_string(random() % 10) + std::string(copy, '^')});
  std::shuffle(lines.begin(), lines.end(), random);
  std::string bytes;
  Map want;
  for (const auto& [key, value] : lines) {
    bytes += key + "\t" + value + "\r\n";
    want.insert_or_assign(key, value);
  }
  EXPECT_EQ("", differences(DictionaryIndex(bytes), want));

  std::string fewer;
  Map wantFewer;
  for (size_t i = 0; i < 3000; ++i) {
    fewer += lines[i].first + "\t" + lines[i].second + "\n";
    wantFewer.insert_or_assign(lines[i].first, lines[i].second);
  }
  for (const auto& [hashName, hash] : kHashes)
    EXPECT_EQ("", differences(DictionaryIndex(fewer, hash), wantFewer)) << hashName;
}

TEST(LocalDictionaryTest, ALaterFileWinsAsInOneMapFilledFileByFile) {
  LocalDictionary dictionary;
  EXPECT_EQ(std::nullopt, dictionary.find("a;x"));
  // The blank line at the end adds the empty key, which the lookups expect with an empty value.
  dictionary.addFile("a;x\t1\r\nb;y\t2\r\nc;z\t3\r\n\r\n");
  // b;y has the value 2 in the first file and an empty one here: the empty value must win, not
  // count as missing.
  dictionary.addFile("b;y\t\r\nc;z\t^1\r\nd;w\t4\r\n");
  const std::vector<std::pair<std::string, std::optional<std::string>>> lookups = {
      {"a;x", "1"}, {"b;y", ""}, {"c;z", "^1"}, {"d;w", "4"}, {"", ""}, {"e;v", std::nullopt},
  };
  for (const auto& [key, want] : lookups) EXPECT_EQ(want, dictionary.find(key)) << key;

  std::mt19937 random(5);
  for (int round = 0; round < 100; ++round) {
    const std::string system = randomFile(random, random() % 400);
    const std::string user = randomFile(random, random() % 100);
    LocalDictionary both;
    both.addFile(system);
    both.addFile(user);
    Map want = entriesTheSlowWay(system);
    for (auto& [key, value] : entriesTheSlowWay(user)) want.insert_or_assign(key, value);
    for (const auto& [key, value] : want)
      ASSERT_EQ(value, both.find(key)) << "round " << round << ": " << testing::PrintToString(key);
    for (int probe = 0; probe < 100; ++probe) {
      const std::string key = randomKey(random);
      if (want.count(key) == 0) {
        ASSERT_EQ(std::nullopt, both.find(key)) << round;
      }
    }
  }
}

}  // namespace
}  // namespace kiranowa
