#include "mecab/accentEntries.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "conversion/conversionFixture.h"
#include "mecab/compileFixture.h"
#include "platform/errors.h"

namespace kiranowa {
namespace {

using testing::HasSubstr;

struct EntryCase {
  std::string features;  // UTF-8
  std::optional<std::string> key;
  std::string type;
};

TEST(AccentEntryTest, AnIndependentWordGivesItsLookupKeyAndType) {
  const EntryCase cases[] = {
      {"名詞,一般,*,*,*,*,猫,ネコ,ネコ,1/2,C1", "猫;ねこ", "1"},
      // An inflected form: the base form with the reading of this form, the
      // key that the lookup builds for 鳴い of 鳴いた.
      {"動詞,自立,*,*,五段・カ行イ音便,連用タ接続,鳴く,ナイ,ナイ,0/2,*", "鳴く;ない", "0"},
      {"名詞,固有名詞,地域,一般,*,*,東京,トウキョウ,トーキョー,0/4,C1", "東京;とうきょう", "0"},
      // A prefix is not attached; the word after it is, in context, compound.
      {"接頭詞,名詞接続,*,*,*,*,お,オ,オ,0/1,P2", "お;お", "0"},
      // toHiragana leaves ヴ as it is.
      {"名詞,一般,*,*,*,*,ヴァイオリン,ヴァイオリン,ヴァイオリン,0/5,C1",
       "ヴァイオリン;ヴぁいおりん", "0"},
      {"名詞,一般,*,*,*,*,猫,ネコ,ネコ,12/2", "猫;ねこ", "12"},    // exactly ten fields
      {"名詞,一般,*,*,*,*,何?,ナニ,ナニ,1/2,*", "何?;なに", "1"},  // a "?" of its own stays
      // Attached by item 0 or item 1: left out.
      {"助詞,格助詞,一般,*,*,*,が,ガ,ガ,0/1,*", std::nullopt, ""},
      {"助動詞,*,*,*,特殊・タ,基本形,た,タ,タ,0/1,*", std::nullopt, ""},
      {"記号,句点,*,*,*,*,。,。,。,0/0,*", std::nullopt, ""},
      {"名詞,接尾,人名,*,*,*,さん,サン,サン,0/2,*", std::nullopt, ""},
      {"動詞,非自立,*,*,五段・ラ行,連用形,なる,ナリ,ナリ,1/2,*", std::nullopt, ""},
      // No single type number.
      {"名詞,一般,*,*,*,*,猫,ネコ,ネコ,*/*,C1", std::nullopt, ""},
      {"名詞,一般,*,*,*,*,猫,ネコ,ネコ,/2,C1", std::nullopt, ""},
      {"名詞,一般,*,*,*,*,猫,ネコ,ネコ,1a/2,C1", std::nullopt, ""},
      {"名詞,一般,*,*,*,*,猫,ネコ,ネコ,1,C1", std::nullopt, ""},
      {"感動詞,*,*,*,*,*,あー:あ,アー:ア,アー:ア,1/2:1/1,C1", std::nullopt, ""},
      // No base form or reading, or too few fields.
      {"名詞,一般,*,*,*,*,*,ネコ,ネコ,1/2,C1", std::nullopt, ""},
      {"名詞,一般,*,*,*,*,猫,*,*,1/2,C1", std::nullopt, ""},
      {"名詞,一般,*,*,*,*,,ネコ,ネコ,1/2,C1", std::nullopt, ""},
      {"名詞,一般,*,*,*,*,猫,,,1/2,C1", std::nullopt, ""},
      {"名詞,一般,*,*,*,*,猫,ネコ,ネコ", std::nullopt, ""},
      {"", std::nullopt, ""},
      // Not convertible without loss.
      {"名詞,一般,*,*,*,*,ไก่,カイ,カイ,1/2,C1", std::nullopt, ""},
      {"名詞,一般,*,*,*,*,猫,ネコก,ネコ,1/2,C1", std::nullopt, ""},
      {"名詞,固有名詞,組織,*,*,*,𠮷野家,ヨシノヤ,ヨシノヤ,2/4,C1", std::nullopt, ""},
      {"名詞,一般,*,*,*,*,猫\xE3\x81,ネコ,ネコ,1/2,C1", std::nullopt, ""},
  };
  for (const EntryCase& c : cases) {
    const std::optional<AccentEntry> entry = accentEntryOf(c.features);
    ASSERT_EQ(c.key.has_value(), entry.has_value()) << c.features;
    if (!entry) continue;
    EXPECT_EQ(sjis(*c.key), entry->key) << c.features;
    EXPECT_EQ(c.type, entry->type) << c.features;
  }
}

TEST(AccentEntryTest, ConversionWithoutLossIsUtf8ToAnsiOrNothing) {
  struct Case {
    std::string utf8;
    std::optional<std::string> ansi;
  };
  const Case cases[] = {
      {"", ""},
      {"?", "?"},
      {"a?b", "a?b"},
      {"猫", "\x94\x4C"},
      {"〜", "\x81\x60"},  // U+301C takes the code page's wave dash, as in the program
      {"ก", std::nullopt},
      {"?ก", std::nullopt},  // a "?" of its own does not cover a "?" put in
      {"𠮷", std::nullopt},
      {"\xC3\x41", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(c.ansi, toAnsiWithoutLoss(c.utf8)) << c.utf8;
}

TEST(SystemDictionaryTextTest, OneSortedLinePerKeyWithTheLowestCostFirstMet) {
  const std::string bytes = compileFixture({
      // The lower cost wins, whatever the order.
      "犬,0,0,5000,名詞,一般,*,*,*,*,犬,イヌ,イヌ,1/2,C1",
      "犬,0,0,3000,名詞,固有名詞,*,*,*,*,犬,イヌ,イヌ,2/2,C1",
      // Equal costs: the first in the trie's order; ネコ (E3 83 8D) comes
      // before 猫 (E7 8C AB), though both give 猫;ねこ.
      "猫,0,0,4000,名詞,一般,*,*,*,*,猫,ネコ,ネコ,1/2,C1",
      "ネコ,0,0,4000,名詞,一般,*,*,*,*,猫,ネコ,ネコ,3/2,C1",
      "猫,0,0,6000,名詞,固有名詞,*,*,*,*,猫,ネコ,ネコ,4/2,C1",
      // Equal costs of one surface: the first token.
      "鳥,0,0,100,名詞,一般,*,*,*,*,鳥,トリ,トリ,0/2,C1",
      "鳥,0,0,100,名詞,固有名詞,*,*,*,*,鳥,トリ,トリ,1/2,C1",
      "ab,0,0,-5,名詞,一般,*,*,*,*,ab,エービー,エービー,3/3,C1",
      // Left out.
      "が,0,0,10,助詞,格助詞,一般,*,*,*,が,ガ,ガ,0/1,*",
      "さん,0,0,10,名詞,接尾,人名,*,*,*,さん,サン,サン,0/2,*",
      "何,0,0,10,名詞,一般,*,*,*,*,何,ナニ,ナニ,*/*,C1",
      "ไก่,0,0,10,名詞,一般,*,*,*,*,ไก่,カイ,カイ,1/2,C1",
  });
  ASSERT_FALSE(bytes.empty());
  // In Shift-JIS 犬 is 8C A2, 鳥 92 B9 and 猫 94 4C.
  EXPECT_EQ(sjis("ab;えーびー\t3\r\n"
                 "犬;いぬ\t2\r\n"
                 "鳥;とり\t0\r\n"
                 "猫;ねこ\t3\r\n"),
            systemDictionaryText(CompiledDictionary(bytes)));
}

TEST(SystemDictionaryTextTest, OnlyAUtf8DictionaryIsRead) {
  const std::string bytes =
      compileFixture({"猫,0,0,4000,名詞,一般,*,*,*,*,猫,ネコ,ネコ,1/2,C1"}, "EUC-JP");
  ASSERT_FALSE(bytes.empty());
  try {
    systemDictionaryText(CompiledDictionary(bytes));
    ADD_FAILURE() << "an EUC-JP dictionary was read";
  } catch (const platform::Exception& failure) {
    EXPECT_THAT(failure.what(), HasSubstr("charset is EUC-JP; only UTF-8 is read"));
  }
}

}  // namespace
}  // namespace kiranowa
