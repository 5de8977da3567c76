/*
 * Checks the texts a JishoWord builds from its fields and its test for inflection, first with
 * tables of fixed Shift-JIS cases, then with random bytes. The expected values are written as byte
 * escapes because the class compares and joins bytes, whatever the encoding of this source.
 */
#include "conversion/JishoWord.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "testing/random_bytes.h"

namespace kiranowa {
namespace {

JishoWord word(std::string baseForm, std::string reading) {
  JishoWord w;
  w.baseForm = std::move(baseForm);
  w.reading = std::move(reading);
  return w;
}

TEST(JishoWordTest, ToScriptOfANewRecordIsEmpty) {
  EXPECT_EQ("", JishoWord().toScript());
  // An empty literal counts as none, so the record falls back to its three morpheme fields, here
  // empty too.
  EXPECT_EQ("", JishoWord("").toScript());
}

TEST(JishoWordTest, ToScriptOfALiteralIsTheLiteralAlone) {
  // The morpheme fields are filled as well, so the test fails if any of them leaks into the
  // literal's script.
  JishoWord literal("#\t");
  literal.joiner = " ";
  literal.accentType = "1";
  literal.pronunciation = "\x82\xCB\x82\xB1";
  EXPECT_EQ("#\t", literal.toScript());
  literal.literal("\n");
  EXPECT_EQ("\n", literal.toScript());
  EXPECT_EQ("\n", literal.literal());
}

TEST(JishoWordTest, ToScriptOfAMorphemeIsJoinerTypeAndPronunciation) {
  struct Case {
    std::string joiner, accentType, want;
  };
  // The fields are joined as they stand: joiner "+" and type "+2" give "++2", with no mark dropped
  // as a duplicate.
  const Case cases[] = {
      {" ", " 1", "  1\x82\xCB\x82\xB1"},  // a looked-up word shows its joiner twice
      {"", "0", "0\x82\xCB\x82\xB1"},     {"+", "+2", "++2\x82\xCB\x82\xB1"},
      {"&", "&0", "&&0\x82\xCB\x82\xB1"}, {"=", "0", "=0\x82\xCB\x82\xB1"},
      {"&", "", "&\x82\xCB\x82\xB1"},  // type never set
  };
  for (const Case& c : cases) {
    JishoWord w;
    w.joiner = c.joiner;
    w.accentType = c.accentType;
    w.pronunciation = "\x82\xCB\x82\xB1";  // ねこ
    EXPECT_EQ(c.want, w.toScript()) << "joiner '" << c.joiner << "'";
  }
}

TEST(JishoWordTest, DictionaryWordMarksAttachedAndCompound) {
  struct Case {
    bool attached, compound;
    std::string want;
  };
  for (const Case& c : {Case{false, false, "\x94\x4C"}, Case{true, false, "-\x94\x4C"},
                        Case{false, true, "&\x94\x4C"}, Case{true, true, "-&\x94\x4C"}}) {
    JishoWord w = word("\x94\x4C", "");  // 猫
    w.attached = c.attached;
    w.compound = c.compound;
    EXPECT_EQ(c.want, w.dictionaryWord()) << c.attached << c.compound;
  }
}

TEST(JishoWordTest, IsInflectedWhenTheBaseFormEndsInAKanaTheReadingLacks) {
  struct Case {
    std::string baseForm, reading;
    bool want;
    const char* what;
  };
  // An ending counts only if it differs from the reading's and kanaOnly keeps it: ー and ヴ pass,
  // while カ, a kanji and ASCII do not.
  const Case cases[] = {
      {"\x90\x48\x82\xD7\x82\xE9", "\x82\xBD\x82\xD7\x82\xE9", false, "食べる / たべる"},
      {"\x8F\x91\x82\xAD", "\x82\xA9\x82\xA2", true, "書く / かい"},
      {"\x94\x4C", "\x82\xCB\x82\xB1", false, "猫 / ねこ: ends in a kanji"},
      {"\x82\xA0", "", false, "reading shorter than two bytes"},
      {"a", "\x82\xA0", false, "base form shorter than two bytes"},
      {"\x83\x4A\x81\x5B", "\x82\xA9", true, "ends in ー"},
      {"\x83\x4A\x83\x94", "\x82\xA9", true, "ends in ヴ"},
      {"\x83\x4A\x83\x4A", "\x82\xA9", false, "ends in katakana カ"},
      {"ab", "cd", false, "ASCII ending"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.want, word(c.baseForm, c.reading).isInflected()) << c.what;
  }
}

TEST(JishoWordTest, HostileFieldsNeverFail) {
  // The fixed seed repeats the same byte sequence on every run, so a failure can be reproduced.
  std::mt19937 random(2104);
  // Lengths 0 and 1 fall below the two bytes isInflected needs, 2 is the limit itself, and odd
  // lengths can split a character.
  std::uniform_int_distribution<size_t> length(0, 5);
  std::bernoulli_distribution coin;
  auto draw = [&] { return testing_support::randomBytes(random, length(random)); };
  for (int round = 0; round < 5000; ++round) {
    JishoWord w = word(draw(), draw());
    w.pronunciation = draw();
    w.joiner = draw();
    w.accentType = draw();
    w.attached = coin(random);
    w.compound = coin(random);
    if (w.isInflected()) {
      // These must stop the test: on a shorter string size() - 2 wraps around and substr below
      // would throw.
      ASSERT_GE(w.baseForm.size(), 2u);
      ASSERT_GE(w.reading.size(), 2u);
      EXPECT_NE(w.baseForm.substr(w.baseForm.size() - 2), w.reading.substr(w.reading.size() - 2));
    }
    // Holds for any bytes because no literal is set in this loop.
    EXPECT_EQ(w.joiner + w.accentType + w.pronunciation, w.toScript());
    // Each flag adds as 0 or 1, the one byte of its mark.
    EXPECT_EQ(w.baseForm.size() + w.attached + w.compound, w.dictionaryWord().size());
  }
}

}  // namespace
}  // namespace kiranowa
