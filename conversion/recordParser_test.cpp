/*
 * Checks how a stream of MeCab output becomes records and how each record becomes one word. The
 * constants below are ready morpheme records in Shift-JIS, which the tests put in sequence with
 * literals such as "#" and a line feed. The joining tests look mainly at the last word of a
 * sequence, because its joiner and flags depend on what came before. The part-of-speech lists come
 * from a NuradicForm, so the rules are tested against the form's own lists. A closing test feeds
 * random bytes and checks the outcome against a plain count of TABs.
 */
#include "conversion/recordParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "conversion/NuradicForm.h"
#include "conversion/conversionFixture.h"

namespace kiranowa {
namespace {

using namespace std::string_literals;

TEST(CutRecordsTest, CutsAtEveryPairOfTabs) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"", {""}},
      {"a\tb", {"a\tb"}},
      {"#\n", {"#\n"}},
      {"a\t\t", {"a", ""}},
      {"a\t\t\tb", {"a", "\tb"}},  // three TABs: the next record begins with a TAB
      {"\t\t\t\t", {"", "", ""}},
      {"\t\t\t\t\t", {"", "", "\t"}},
      {"#\t\tx\t\t\n\t\t", {"#", "x", "\n", ""}},
  };
  for (const auto& [stream, want] : cases) {
    // PrintToString writes TABs and line feeds as escapes, so a failing stream can be read in the
    // message.
    EXPECT_EQ(want, cutRecords(stream)) << testing::PrintToString(stream);
  }
}

// A morpheme record as MeCab writes it, from UTF-8 fields.
std::string morpheme(const std::string& partOfSpeech, const std::string& baseForm,
                     const std::string& pronunciation, const std::string& conjugation,
                     const std::string& reading) {
  // The four TABs make five fields, the fewest that count as a morpheme. The closing pair of TABs
  // is absent because cutRecords would already have removed it.
  return sjis(partOfSpeech + "\t" + baseForm + "\t" + pronunciation + "\t" + conjugation + "\t" +
              reading);
}

const std::string kNoun = morpheme("名詞,一般", "猫", "ネコ", "-", "ネコ");
// Item 0 is the same as in kNoun and only the detail differs, so this record counts as a noun and
// as a sahen noun: a following noun gets "&", a following kSuru gets "=".
const std::string kSahenNoun = morpheme("名詞,サ変接続", "勉強", "ベンキョー", "-", "ベンキョウ");
// Also a noun by item 0, but its detail keeps the next noun from joining: the joiner is " " where
// kNoun would give "&".
const std::string kAdverbialNoun = morpheme("名詞,副詞可能", "今日", "キョー", "-", "キョウ");
// The conjugation field "p-" differs from the "-" of the nouns, so a test can tell that
// prevConjugation was taken from the prefix.
const std::string kPrefix = morpheme("接頭詞,名詞接続", "全", "ゼン", "p-", "ゼン");
// Item 0 says noun and item 1 makes it attach, so it can come out attached and compound at once.
const std::string kSuffix = morpheme("名詞,接尾", "さん", "サン", "-", "サン");
const std::string kVerb = morpheme("動詞,自立", "食べる", "タベ", "連用形-", "タベ");
const std::string kSuru = morpheme("動詞,自立", "する", "スル", "基本形-", "スル");
// The detail after the comma is empty, so item 0 alone has to make this word attach.
const std::string kAuxiliary = morpheme("助動詞,", "ます", "マシ", "連用形-", "マシ");
const std::string kParticle = morpheme("助詞,格助詞", "が", "ガ", "-", "ガ");
// Has the five fields of the unknown-word format, with "abc" as the surface. Field 0 has no comma,
// hence no detail.
const std::string kUnknown = "UNKNOWN\tabc\tabc\t-UNKNOWN\tUNKNOWN";

class RecordParserTest : public testing::Test {
 protected:
  // The lists are passed as references into the form, so the form has to live through the call.
  WordList parse(const std::vector<std::string>& records) {
    return parseRecords(records, form.partOfSpeechLists());
  }
  NuradicForm form;
};

// The fields that follow from the preceding morphemes. Text is given in UTF-8 here, and
// prevConjugation is converted to Shift-JIS when compared.
struct Expected {
  std::string joiner;
  bool attached;
  bool compound;
  std::string prevConjugation;
  std::string accentType;
};

void expectWord(const Expected& want, const JishoWord& got, const std::string& what) {
  EXPECT_EQ(want.joiner, got.joiner) << what;
  EXPECT_EQ(want.attached, got.attached) << what;
  EXPECT_EQ(want.compound, got.compound) << what;
  EXPECT_EQ(sjis(want.prevConjugation), got.prevConjugation) << what;
  EXPECT_EQ(want.accentType, got.accentType) << what;
  // An empty literal shows that the record was taken as a morpheme.
  EXPECT_EQ("", got.literal()) << what;
}

TEST_F(RecordParserTest, JoiningRulesFollowThePreviousMorpheme) {
  struct Case {
    const char* what;
    std::vector<std::string> records;  // the last one is checked
    Expected want;
  };
  // A prefix outranks the noun rule and lasts across literals, giving "+", while a line feed
  // record ends the noun rule. The accent type "0" depends on the base form する after a sahen noun,
  // not on the joiner: it also appears with "&" when する is tagged as a noun.
  const Case cases[] = {
      {"first morpheme", {kNoun}, {" ", false, false, "", ""}},
      {"noun after noun", {kNoun, kNoun}, {"&", false, true, "", ""}},
      {"suru after sahen noun", {kSahenNoun, kSuru}, {"=", false, false, "", "0"}},
      {"noun after sahen noun", {kSahenNoun, kNoun}, {"&", false, true, "", ""}},
      {"noun after adverbial noun", {kAdverbialNoun, kNoun}, {" ", false, false, "", ""}},
      {"noun after prefix", {kPrefix, kNoun}, {"+", false, true, "", ""}},
      {"suffix after prefix", {kPrefix, kSuffix}, {"+", true, true, "p-", ""}},
      {"suffix after noun", {kNoun, kSuffix}, {"&", true, true, "-", ""}},
      {"auxiliary after verb", {kVerb, kAuxiliary}, {"", true, false, "連用形-", ""}},
      {"particle after noun", {kNoun, kParticle}, {"", true, false, "-", ""}},
      {"noun after noun of the line before",
       {kNoun, "\n", "#", kNoun},
       {" ", false, false, "", ""}},
      {"prefix at the end of a line", {kPrefix, "\n", "#", kNoun}, {"+", false, true, "", ""}},
      {"prefix across pass-through lines",
       {kPrefix, "\n", "@x\n", "#y\n", "#", kNoun},
       {"+", false, true, "", ""}},
      {"unknown word", {kUnknown}, {" ", false, false, "", ""}},
      {"unknown word after prefix", {kPrefix, kUnknown}, {"+", false, true, "", ""}},
      {"particle after unknown word", {kUnknown, kParticle}, {"", true, false, "-UNKNOWN", ""}},
      {"attached first morpheme of a line",
       {kVerb, "\n", "#", kAuxiliary},
       {"", true, false, "連用形-", ""}},
      {"attached before any morpheme", {"#", kParticle}, {"", true, false, "", ""}},
      {"suru that is a noun after sahen noun",
       {kSahenNoun, morpheme("名詞,一般", "する", "スル", "-", "スル")},
       {"&", false, true, "", "0"}},
      {"longer item 0 is no noun",
       {kNoun, morpheme("名詞X,一般", "猫", "ネコ", "-", "ネコ")},
       {" ", false, false, "", ""}},
      {"item 0 without detail",
       {kNoun, morpheme("名詞", "猫", "ネコ", "-", "ネコ")},
       {"&", false, true, "", ""}},
      {"sahen needs item 1",
       {morpheme("名詞", "勉強", "ベンキョー", "-", ""), kSuru},
       {" ", false, false, "", ""}},
  };
  for (const Case& c : cases) {
    WordList words = parse(c.records);
    // Stops the test on a wrong count, so that back() is not called on an empty list.
    ASSERT_EQ(c.records.size(), words.size()) << c.what;
    expectWord(c.want, *words.back(), c.what);
  }
}

// Only pronunciation and reading are turned from katakana to hiragana; the base form keeps its
// bytes, and ASCII passes through unchanged.
TEST_F(RecordParserTest, MorphemeFieldsAreTakenAndKanaMadeHiragana) {
  WordList words = parse({kVerb});
  ASSERT_EQ(1u, words.size());
  EXPECT_EQ(sjis("食べる"), words[0]->baseForm);
  EXPECT_EQ(sjis("たべ"), words[0]->pronunciation);
  EXPECT_EQ(sjis("たべ"), words[0]->reading);

  words = parse({kUnknown});
  EXPECT_EQ("abc", words[0]->baseForm);
  EXPECT_EQ("abc", words[0]->pronunciation);
  EXPECT_EQ("UNKNOWN", words[0]->reading);
}

TEST_F(RecordParserTest, FewerThanFiveFieldsMakeALiteral) {
  // The longest of these have three TABs and so four fields, one short of a morpheme. Their TABs
  // must survive unchanged in the script.
  const std::string records[] = {"", "#", "\n", "@a\tb\tc\td\n", "\tB\tC\tD"};
  for (const std::string& record : records) {
    WordList words = parse({record});
    ASSERT_EQ(1u, words.size());
    EXPECT_EQ(record, words[0]->literal()) << testing::PrintToString(record);
    EXPECT_EQ(record, words[0]->toScript()) << testing::PrintToString(record);
    EXPECT_EQ("", words[0]->pronunciation);
  }
}

TEST_F(RecordParserTest, EmptyFieldZeroIsAMorphemeThatMatchesNothing) {
  // Three TABs in a row: the record after them begins with a TAB.
  std::vector<std::string> records = cutRecords(kNoun + "\t\t\tB\tC\tD\tE");
  // The cut takes the first two of the three TABs, leaving "\tB\tC\tD\tE": five fields, the first
  // one empty.
  ASSERT_EQ(2u, records.size());
  WordList words = parse(records);
  expectWord({" ", false, false, "", ""}, *words[1], "after a noun");
  EXPECT_EQ("B", words[1]->baseForm);
  // It clears the noun flag like any morpheme that is no noun.
  words = parse({kNoun, "\tB\tC\tD\tE", kNoun});
  expectWord({" ", false, false, "", ""}, *words[2], "noun after it");
  // Field 3, here "D", is handed on as prevConjugation even though the part of speech is empty.
  words = parse({"\tB\tC\tD\tE", kParticle});
  expectWord({"", true, false, "D", ""}, *words[1], "particle after it");
  words = parse({kPrefix, "\tB\tC\tD\tE"});
  expectWord({"+", false, true, "", ""}, *words[1], "after a prefix");
}

TEST_F(RecordParserTest, LiteralsClearNounAndSahenButKeepPrefixAndConjugation) {
  // Without the "x" in between, kSuru would get the joiner "=" and the accent type "0".
  WordList words = parse({kSahenNoun, "x", kSuru});
  expectWord({" ", false, false, "", ""}, *words[2], "suru after a literal");
  words = parse({kVerb, "x", kParticle});
  expectWord({"", true, false, "連用形-", ""}, *words[2], "particle after a literal");
}

TEST_F(RecordParserTest, HostileRecordsGiveOneWordEach) {
  // The fixed seed repeats the same sequence of random numbers on each run, so a failure can be
  // reproduced.
  std::mt19937 random(2103);
  // TAB is listed three times to make pairs and five-field records frequent. '\x83' can begin a
  // two-byte Shift-JIS character, so streams also contain broken characters.
  const char alphabet[] = {'\t', '\t', '\t', ',', ',', 'a', '\n', '\x83', '\x40', '\0'};
  // Both bounds are inclusive, hence the minus one.
  std::uniform_int_distribution<size_t> pick(0, sizeof alphabet - 1);
  std::uniform_int_distribution<size_t> length(0, 40);
  for (int round = 0; round < 2000; ++round) {
    std::string stream(length(random), '\0');
    for (char& b : stream) b = alphabet[pick(random)];
    std::vector<std::string> records = cutRecords(stream);
    WordList words = parse(records);
    ASSERT_EQ(records.size(), words.size()) << testing::PrintToString(stream);
    for (size_t i = 0; i < records.size(); ++i) {
      size_t tabs = std::count(records[i].begin(), records[i].end(), '\t');
      // Fewer than four TABs means fewer than five fields. Counting them here keeps the
      // expectation independent of the parser's own splitting.
      bool literal = records[i].empty() || tabs < 4;
      EXPECT_EQ(literal ? records[i] : "", words[i]->literal()) << testing::PrintToString(stream);
      if (!literal) {
        EXPECT_TRUE(words[i]->joiner == " " || words[i]->joiner == "" || words[i]->joiner == "+" ||
                    words[i]->joiner == "=" || words[i]->joiner == "&")
            << testing::PrintToString(stream);
      }
    }
  }
}

}  // namespace
}  // namespace kiranowa
