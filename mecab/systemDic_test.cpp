// The system.dic that the build generates from the installed NAIST-jdic: its
// format, the package's types for common words, and a whole conversion that
// takes every independent word's type from it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "conversion/conversionFixture.h"
#include "conversion/nuradic.h"
#include "platform/files.h"

namespace kiranowa {
namespace {

using testing::HasSubstr;
using testing::Not;

// The generated file; a build without the package has none, and these tests
// then fail.
std::string generatedFile() {
  const std::string path = KIRANOWA_SYSTEM_DIC;
  EXPECT_TRUE(platform::exists(path))
      << path << " was not generated: is open-jtalk-mecab-naist-jdic installed?";
  return platform::exists(path) ? platform::readFile(path) : std::string();
}

TEST(SystemDicTest, HoldsOneSortedLinePerKeyWithThePackagesTypes) {
  const std::string text = generatedFile();
  std::map<std::string, std::string> types;
  std::string previousKey;
  size_t lines = 0;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string line = text.substr(start, end - start);
    ++lines;
    const size_t tab = line.find('\t');
    ASSERT_NE(std::string::npos, tab) << line;
    const std::string key = line.substr(0, tab);
    const std::string type = line.substr(tab + 1);
    ASSERT_NE(std::string::npos, key.find(';')) << line;
    ASSERT_FALSE(type.empty()) << line;
    ASSERT_EQ(std::string::npos, type.find_first_not_of("0123456789")) << line;
    ASSERT_EQ(std::string::npos, line.find_first_of("\r\n")) << line;
    if (lines > 1) {
      ASSERT_LT(previousKey, key) << "sorted by bytes, each key once";
    }
    previousKey = key;
    types.emplace(key, type);
  }
  EXPECT_EQ(text.size(), start) << "every line ends with CR LF";
  EXPECT_GE(lines, 600000u);

  // As the package gives them, the lowest word cost first: 桜 is 0 as a
  // common noun, 1 as a proper one; なる;なり is 1 as an independent verb
  // (its non-independent use is left out).
  const std::pair<const char*, const char*> words[] = {
      {"猫;ねこ", "1"},     {"公園;こうえん", "0"},   {"新幹線;しんかんせん", "3"},
      {"桜;さくら", "0"},   {"花;はな", "2"},         {"満開;まんかい", "0"},
      {"鳴く;ない", "0"},   {"なる;なり", "1"},       {"箸;はし", "1"},
      {"橋;はし", "2"},     {"端;はし", "0"},         {"雨;あめ", "1"},
      {"飴;あめ", "0"},     {"東京;とうきょう", "0"}, {"日本;にっぽん", "3"},
      {"青い;あおい", "2"},
  };
  for (const auto& [key, type] : words) {
    const auto found = types.find(sjis(key));
    ASSERT_NE(types.end(), found) << key;
    EXPECT_EQ(type, found->second) << key;
  }
  // Words that the package has only as attached ones have no line (が;が has
  // one, from が as a conjunction).
  for (const char* key : {"です;です", "。;。", "られる;られ"})
    EXPECT_EQ(0u, types.count(sjis(key))) << key;
}

class SystemDicConversionTest : public ConversionFixture {};

TEST_F(SystemDicConversionTest, EveryIndependentWordTakesItsTypeFromTheLocalDictionary) {
  std::filesystem::copy_file(KIRANOWA_SYSTEM_DIC, "system.dic",
                             std::filesystem::copy_options::overwrite_existing);
  const std::string script =
      textToScript(sjis("桜の花が満開になりました。\n猫が鳴いた。\n音楽学校へ行く"));
  EXPECT_EQ(sjis("#  0さくら0の  2はな0が  0まんかい0に  1なり0まし0た0。\n"
                 "#  1ねこ0が  0ない0た0。\n"
                 "#  1おんがく&&0がっこー0え  0いく\n"),
            script);

  // Each word's lookup line begins with "[" and the word; an attached word
  // shows as "[-". Every other word is found in the local dictionary, and
  // nothing goes online.
  const std::string log = conversionLog();
  EXPECT_THAT(log, Not(HasSubstr("now connecting")));
  std::vector<std::string> independent;
  size_t start = 0;
  for (size_t end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string line = log.substr(start, end - start);
    if (line.rfind("[", 0) != 0 || line.find("] searching ") == std::string::npos) continue;
    if (line.rfind("[-", 0) == 0) continue;
    independent.push_back(line.substr(0, line.find("] searching ") + 1));
    EXPECT_THAT(line, HasSubstr(" found in local dictionary! ")) << line;
  }
  std::vector<std::string> want;
  for (const char* word :
       {"[桜(さくら)]", "[花(はな)]", "[満開(まんかい)]", "[なる(なり)]", "[猫(ねこ)]",
        "[鳴く(ない)]", "[音楽(おんがく)]", "[&学校(がっこう)]", "[行く(いく)]"})
    want.push_back(sjis(word));
  EXPECT_EQ(want, independent);
}

}  // namespace
}  // namespace kiranowa
