/*
 * Tests the key functions, the line and field cutting, and the loads and saves of DictionaryFiles
 * against real files. Expected results come from tables written by hand and from slower reference
 * versions in the test support, which also handle inputs too large or too random to list. The load
 * tests write a file, load it and compare the maps; the save tests fill the maps, save and read
 * the bytes back.
 */
#include "dictionary/DictionaryFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/pmklog.h"
#include "dictionary/dictionaryKey.h"
#include "dictionary/dictionaryLines.h"
#include "dictionary/dictionaryTestSupport.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "testing/temp_folder.h"

namespace kiranowa {
namespace {

using Map = DictionaryFiles::Map;
using dictionary_test::fileOrMissing;
using dictionary_test::md5Hex;
using dictionary_test::SavedLog;

// 猫;ねこ
const std::string kCatKey = "\x94\x4C;\x82\xCB\x82\xB1";

TEST(DictionaryKeyTest, JoinsWordAndReadingWithSemicolon) {
  EXPECT_EQ(kCatKey, dictionaryKey("\x94\x4C", "\x82\xCB\x82\xB1"));
  // The semicolon stays even when the reading, or both parts, are empty.
  EXPECT_EQ("-;", dictionaryKey("-", ""));
  EXPECT_EQ(";", dictionaryKey("", ""));
}

TEST(DictionaryKeyTest, CacheKeyIsUpperCaseHexOfTheMd5OfTheKeyBytes) {
  // The well-known MD5 digests of the empty input and of "abc". Being fixed texts, they would
  // expose a mistake that cacheKey and md5Hex had in common.
  EXPECT_EQ("D41D8CD98F00B204E9800998ECF8427E", cacheKey(""));
  EXPECT_EQ("900150983CD24FB0D6963F7D28E17F72", cacheKey("abc"));
  // The explicit length keeps the NUL inside the key; built from the bare literal, the string
  // would end after "a".
  const std::string withNul("a\0b;", 4);
  for (const std::string& key : {kCatKey, withNul, std::string("\xFF\x80;\x82")})
    EXPECT_EQ(md5Hex(key), cacheKey(key)) << key;
}

// Copies every line, so the result does not depend on the views staying valid.
std::vector<std::string> cutLines(std::string_view bytes) {
  std::vector<std::string> lines;
  forEachLine(bytes, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

TEST(DictionaryLinesTest, CutsAtCrLfLoneCrAndLoneLf) {
  // A line break ends a line rather than separating two, so "a\r\n" gives one line and no empty
  // one after it. Only CR followed by LF counts as one break: "\r\r\n" is a lone CR and a pair,
  // "\n\r" is two single breaks, and both give two empty lines.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\n", {"a"}},
      {"a\r", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"a\n\nb", {"a", "", "b"}},
      {"\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"\r\r\n", {"", ""}},
      {"\n\r", {"", ""}},
      {std::string("a\0b\nc", 5), {std::string("a\0b", 3), "c"}},
  };
  for (const auto& [input, want] : cases) {
    EXPECT_EQ(want, cutLines(input)) << testing::PrintToString(input);
    // Holds the slow reference to the same table, so an error in it shows here.
    EXPECT_EQ(want, dictionary_test::linesTheSlowWay(input))
        << "oracle: " << testing::PrintToString(input);
  }
}

TEST(DictionaryLinesTest, SplitsKeyAndValueAtTheFirstTwoTabs) {
  // Anything after a second TAB is dropped: "k\tv\tx" gives the value "v", and "k\t\tx" gives the
  // empty text between the TABs. Spaces do not separate fields.
  const std::vector<std::pair<std::string, std::pair<std::string, std::string>>> cases = {
      {"k\tv", {"k", "v"}},    {"k", {"k", ""}},
      {"k\t", {"k", ""}},      {"\tv", {"", "v"}},
      {"k\tv\tx", {"k", "v"}}, {"k\t\tx", {"k", ""}},
      {"", {"", ""}},          {"k v\t0 1", {"k v", "0 1"}},
  };
  for (const auto& [line, want] : cases) {
    const DictionaryEntry entry = splitEntry(line);
    EXPECT_EQ(want.first, entry.key) << line;
    EXPECT_EQ(want.second, entry.value) << line;
    // entryKey has to agree with splitEntry, because DictionaryIndex takes its keys from the one
    // and the maps take theirs from the other.
    EXPECT_EQ(want.first, entryKey(line)) << line;
  }
}

// Google Test builds a new fixture for each test, so every test starts with empty maps and file
// names. The folder is declared first and is therefore destroyed after files.
class DictionaryFilesTest : public ::testing::Test {
 protected:
  testing_support::TempFolder folder{true};
  DictionaryFiles files;
};

TEST_F(DictionaryFilesTest, UserDictionaryOverridesSystemAndLaterLinesOverrideEarlier) {
  // b;y repeats within one file, where 3 must win; c;z is in both files, where the ^1 loaded
  // second must win. The second file also uses bare LF breaks.
  platform::writeFile("system.dic", "a;x\t1\r\nb;y\t2\r\nb;y\t3\r\nc;z\t4\r\n");
  platform::writeFile("user.dic", "c;z\t^1\nd;w\t\n");
  files.loadDictionary("system.dic", nullptr);
  files.loadDictionary("user.dic", nullptr);
  // An empty value and a missing key are different answers: d;w is found with an empty accent
  // type, while e;v is not found. The empty key is missing too, since the final line break of a
  // file adds no empty line.
  const std::vector<std::pair<std::string, std::optional<std::string>>> lookups = {
      {"a;x", "1"}, {"b;y", "3"},          {"c;z", "^1"},
      {"d;w", ""},  {"e;v", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& [key, want] : lookups) EXPECT_EQ(want, files.localDictionary.find(key)) << key;
}

TEST_F(DictionaryFilesTest, EmptyKeysStayInTheDictionaryButNotInCacheOrUnknownWords) {
  // One content for all three loaders: a normal line, an empty line, a line with an empty key, a
  // key without TAB, and a line with a third field that ends in a lone CR.
  const std::string content = "k1\t1\r\n\r\n\tlonely\r\nk2\r\nk3\t2\tmore\r";
  platform::writeFile("d.dic", content);
  platform::writeFile("c.dat", content);
  platform::writeFile("u.dic", content);
  files.loadDictionary("d.dic", nullptr);
  files.setCacheFile("c.dat", nullptr);
  files.setUnknownWordFile("u.dic", nullptr);
  // The empty line and the line that begins with TAB both store the empty key.
  ASSERT_EQ(1u, files.localDictionary.files().size());
  EXPECT_EQ(
      "", dictionary_test::differences(files.localDictionary.files()[0],
                                       Map{{"k1", "1"}, {"", "lonely"}, {"k2", ""}, {"k3", "2"}}));
  const Map withoutEmptyKey{{"k1", "1"}, {"k2", ""}, {"k3", "2"}};
  EXPECT_EQ(withoutEmptyKey, files.cache);
  EXPECT_EQ(withoutEmptyKey, files.unknownWords);
}

TEST_F(DictionaryFilesTest, LoadersTakeAnyBytes) {
  // The fixed seed gives the same bytes on every run. With 200000 bytes, each byte value, TAB, CR,
  // LF and NUL included, turns up about 780 times.
  std::mt19937 random(7);
  std::string noise(200000, '\0');
  for (char& byte : noise) byte = static_cast<char>(random() % 256);
  const std::vector<std::pair<std::string, std::string>> inputs = {
      {"no tab", "only a key, no tab at all"},
      {"empty lines", "\n\n\r\n\r\r"},
      {"lone CR", "a\t1\rb\t2\rc\t3"},
      {"NUL bytes", std::string("\0\t\0\r\nx\0y\t1\0", 12)},
      {"lone lead bytes", "\x82\t\x83\r\n\x94"},
      {"1 MB line", std::string(1 << 20, 'k') + "\t" + std::string(1 << 20, '9')},
      {"random bytes", noise},
  };
  for (const auto& [name, content] : inputs) {
    platform::writeFile("any.dic", content);
    // A new object for each input, because loads add to the maps and would mix in the entries of
    // the previous input.
    DictionaryFiles loaded;
    loaded.loadDictionary("any.dic", nullptr);
    loaded.setCacheFile("any.dic", nullptr);
    loaded.setUnknownWordFile("any.dic", nullptr);
    Map want = dictionary_test::entriesTheSlowWay(content);
    ASSERT_EQ(1u, loaded.localDictionary.files().size());
    EXPECT_EQ("", dictionary_test::differences(loaded.localDictionary.files()[0], want)) << name;
    // The dictionary was compared with the empty key still present; the two maps skip it, so it
    // goes before they are compared. Erasing a key that is absent does nothing.
    want.erase("");
    EXPECT_EQ(want, loaded.cache) << name;
    EXPECT_EQ(want, loaded.unknownWords) << name;
  }
}

TEST_F(DictionaryFilesTest, AMissingFileFailsWithItsName) {
  const std::vector<std::pair<std::string, std::function<void()>>> loads = {
      {"nothing-here.dic", [&] { files.loadDictionary("nothing-here.dic", nullptr); }},
      {"no-cache.dat", [&] { files.setCacheFile("no-cache.dat", nullptr); }},
      {"no-unknown.dic", [&] { files.setUnknownWordFile("no-unknown.dic", nullptr); }},
  };
  for (const auto& [name, load] : loads) {
    try {
      load();
      // Records the failure without leaving the test, so the remaining loads still run.
      ADD_FAILURE() << "no failure for " << name;
    } catch (const platform::Exception& failure) {
      EXPECT_NE(std::string(failure.what()).find(name), std::string::npos) << failure.what();
    }
  }
}

TEST_F(DictionaryFilesTest, LoadsLogTheirLinesOnlyWithALog) {
  platform::writeFile("d.dic", "a;b\t1\r\n");
  // Even an empty file must log both its opening and its loaded line.
  platform::writeFile("c.dat", "");
  platform::writeFile("u.dic", "");
  SavedLog log(folder.path());
  files.loadDictionary("d.dic", &log.log());
  files.setCacheFile("c.dat", &log.log());
  files.setUnknownWordFile("u.dic", &log.log());
  EXPECT_EQ((std::vector<std::string>{"(Dictionary) Loading dictionary...",
                                      "(Dictionary) Dictionary loaded.",
                                      "(Dictionary) Opening cache...", "(Dictionary) Cache loaded.",
                                      "(Dictionary) Opening unknown word dictionary...",
                                      "(Dictionary) Unknown word dictionary loaded."}),
            log.lines());
}

TEST_F(DictionaryFilesTest, LoadingWithoutAFileNameIsFatalWithALogAndNothingWithout) {
  // The seeded entry shows that a load without a file name leaves the map as it was.
  files.cache = {{"kept", "1"}};
  files.loadCache(nullptr);
  files.loadUnknownWords(nullptr);
  EXPECT_EQ((Map{{"kept", "1"}}), files.cache);

  SavedLog log(folder.path());
  const std::vector<std::pair<std::string, std::function<void()>>> loads = {
      {"Cache file name not specified.", [&] { files.loadCache(&log.log()); }},
      {"Unknown word dictionary file name not specified.",
       [&] { files.loadUnknownWords(&log.log()); }},
  };
  for (const auto& [text, load] : loads) {
    try {
      load();
      ADD_FAILURE() << "no fatal error: " << text;
    } catch (const platform::FatalError& failure) {
      EXPECT_EQ(text, failure.message());
    }
    // Each pass expects exactly one line, so the second must not see the line logged by the first.
    EXPECT_EQ(std::vector<std::string>{"** Error ** " + text}, log.lines());
  }
}

TEST_F(DictionaryFilesTest, SavesAppendOneLinePerEntryAndForgetTheFileName) {
  platform::writeFile("cache.dat", "OLD\t1\r\n");
  platform::writeFile("unknown.dic", "old;\t\r\n");
  // Set directly, because setCacheFile and setUnknownWordFile would also load the files.
  files.cacheFileName = "cache.dat";
  files.unknownWordFileName = "unknown.dic";
  files.addToCache("AAAA", "2");
  files.addToCache("AAAA", "3");  // replaces the earlier value
  files.addUnknownWord(kCatKey);
  files.addUnknownWord(kCatKey);  // written once
  files.saveUnknownWords();
  files.saveCache();
  // The old line stays in front. Each map holds a single entry, so the whole file can be compared
  // without regard to the map's order.
  EXPECT_EQ("OLD\t1\r\nAAAA\t3\r\n", platform::readFile("cache.dat"));
  EXPECT_EQ("old;\t\r\n" + kCatKey + "\t\r\n", platform::readFile("unknown.dic"));
  EXPECT_EQ("", files.cacheFileName);
  EXPECT_EQ("", files.unknownWordFileName);
  EXPECT_EQ((Map{{"AAAA", "3"}}), files.unsavedCache);
  EXPECT_EQ((Map{{kCatKey, ""}}), files.newUnknownWords);
}

TEST_F(DictionaryFilesTest, SavesWithNothingNewOpenNoFile) {
  files.cacheFileName = "cache.dat";
  files.unknownWordFileName = "unknown.dic";
  files.saveUnknownWords();
  files.saveCache();
  // Neither file existed before the saves, and an append creates a missing file, so finding none
  // shows that nothing was opened.
  EXPECT_EQ("<missing>", fileOrMissing("cache.dat"));
  EXPECT_EQ("<missing>", fileOrMissing("unknown.dic"));
}

TEST_F(DictionaryFilesTest, SavesCreateADeletedFileAgain) {
  files.cacheFileName = "cache.dat";
  files.unknownWordFileName = "unknown.dic";
  files.addToCache("K1", "0");
  files.addToCache("K2", "1");
  files.addUnknownWord("w;r");
  files.saveUnknownWords();
  files.saveCache();
  const std::string cache = platform::readFile("cache.dat");
  // An unordered_map has no fixed iteration order, so either order of the two lines is right.
  EXPECT_TRUE(cache == "K1\t0\r\nK2\t1\r\n" || cache == "K2\t1\r\nK1\t0\r\n") << cache;
  EXPECT_EQ("w;r\t\r\n", platform::readFile("unknown.dic"));
}

TEST_F(DictionaryFilesTest, AFailedAppendFailsTheSaveWithTheFileName) {
  // A directory under the cache file's name makes the append fail, and the exception has to pass
  // through saveCache to the caller.
  platform::createDirectory("blocked.dat");
  files.cacheFileName = "blocked.dat";
  files.addToCache("K", "1");
  try {
    files.saveCache();
    ADD_FAILURE() << "no failure";
  } catch (const platform::Exception& failure) {
    EXPECT_NE(std::string(failure.what()).find("blocked.dat"), std::string::npos) << failure.what();
  }
}

}  // namespace
}  // namespace kiranowa
