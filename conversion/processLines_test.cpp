// Tests of NuradicForm::processLines.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/NuradicForm.h"
#include "conversion/conversionFixture.h"
#include "platform/ansi.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace kiranowa {
namespace {

using namespace std::string_literals;
using testing::ElementsAreArray;
using testing::HasSubstr;

// A word record in readable form: "L:" and the literal, or the base form,
// joiner, flags ("a" attached, "c" compound), previous conjugation and type.
std::string describe(const JishoWord& word) {
  // attach() clears a blank joiner, so an empty joiner alone does not mark a literal: an attached
  // particle has one too. Only when the three text fields are empty as well is the word shown by
  // its literal.
  if (word.joiner.empty() && word.baseForm.empty() && word.pronunciation.empty() &&
      word.reading.empty())
    return "L:" + platform::ansiToUtf8(word.literal());
  // The reading counts in the test above but is not shown, so a wrong reading would not fail the
  // comparisons below.
  return platform::ansiToUtf8(word.baseForm) + "|" + word.joiner + "|" +
         (word.attached ? "a" : "") + (word.compound ? "c" : "") + "|" +
         platform::ansiToUtf8(word.prevConjugation) + "|" + word.accentType + "|" +
         platform::ansiToUtf8(word.pronunciation);
}

std::vector<std::string> describe(const WordList& words) {
  std::vector<std::string> described;
  for (const auto& word : words) described.push_back(describe(*word));
  return described;
}

class ProcessLinesTest : public ConversionFormFixture {};

TEST_F(ProcessLinesTest, JoinersAndFlagsFromMecab) {
  struct Case {
    const char* text;
    std::vector<std::string> words;
  };
  // Each text sets off one joining rule. 音楽 is a noun, so 学校 after it gets "&" and "c"; 今日 is an
  // adverbial noun, which clears the noun state, so the same 学校 keeps its blank. さん takes "&" from
  // the noun rule and then "a" from the suffix rule, which drops only a blank joiner. The closing
  // "L:\n" and "L:" come from the "\n" and TAB pair that end a sentence: the cut leaves an empty
  // record after the last pair.
  const Case cases[] = {
      {"音楽学校", {"L:#", "音楽| ||||おんがく", "学校|&|c|||がっこー", "L:\n", "L:"}},
      {"勉強する", {"L:#", "勉強| ||||べんきょー", "する|=|||0|する", "L:\n", "L:"}},
      {"全世界", {"L:#", "全| ||||ぜん", "世界|+|c|||せかい", "L:\n", "L:"}},
      {"食べました",
       {"L:#", "食べる| ||||たべ", "ます||a|連用形-||まし", "た||a|連用形-||た", "L:\n", "L:"}},
      {"今日学校", {"L:#", "今日| ||||きょー", "学校| ||||がっこー", "L:\n", "L:"}},
      {"田中さんが", {"L:#", "田中| ||||たなか", "さん|&|ac|-||さん", "が||a|-||が", "L:\n", "L:"}},
      // Unknown words, without the white space before them.
      {"a\tb", {"L:#", "a| ||||a", "b| ||||b", "L:\n", "L:"}},
      {"abc  def", {"L:#", "abc| ||||abc", "def| ||||def", "L:\n", "L:"}},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(describe(form.processLines(sjis(c.text))), ElementsAreArray(c.words)) << c.text;
  }
}

TEST_F(ProcessLinesTest, PassThroughLinesAreCutByTheirTabs) {
  struct Case {
    std::string text;
    std::vector<std::string> words;
  };
  // The cut goes from left to right by TAB pairs, so of three TABs the third stays at the head of
  // the next record. In the last case no two TABs touch: the fields are "#a", "b", "c", "d" and
  // "e\n", and both the "#" and the line feed vanish from the shown word, the latter into the
  // reading.
  const Case cases[] = {
      {"@cmd", {"L:@cmd\n", "L:"}},
      {"#direct\r\n@", {"L:#direct\n", "L:@\n", "L:"}},
      {"@x\t\ty", {"L:@x", "L:y\n", "L:"}},
      {"#a\tb\t\t\tc", {"L:#a\tb", "L:\tc\n", "L:"}},
      // Four TABs make five fields: the line becomes a morpheme record.
      {"#a\tb\tc\td\te", {"b| ||||c", "L:"}},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(describe(form.processLines(c.text)), ElementsAreArray(c.words))
        << testing::PrintToString(c.text);
  }
}

// MeCab runs on an empty line too and writes nothing for it; the line still
// ends with a line feed of its own, as the empty text does.
TEST_F(ProcessLinesTest, EmptyLineIsAnalysedAndEndsItsLine) {
  useFakeMecab("printf '[%s]' \"$(cat \"$4\")\" >> \"$PWD/runs\"\nexec \"$REAL_MECAB\" \"$@\"");
  EXPECT_THAT(describe(form.processLines("\n")), ElementsAreArray({"L:#", "L:\n", "L:"}));
  // The file exists but is empty, so the line's end in the stream was added by processLines.
  EXPECT_EQ("", platform::readFile(form.mecabOutputFile()));
  // The two blanks after the colon enclose the empty line. The last entry is the records "#", "\n"
  // and "" joined by CR LF.
  EXPECT_EQ(
      "\n\r\n"
      "Started line processing.\r\n"
      ":  // calling MeCab... // reading MeCab result...\r\n"
      " // done.\r\n"
      "#\t\t\n\t\t\r\n"
      "#\r\n\n\r\n",
      savedLog());
  EXPECT_THAT(describe(form.processLines(sjis("猫\n\n犬"))),
              ElementsAreArray({"L:#", "猫| ||||ねこ", "L:\n", "L:#", "L:\n", "L:#", "犬| ||||いぬ",
                                "L:\n", "L:"}));
  // The first pair of brackets is from the call with "\n" above, as the file grows over both
  // calls.
  EXPECT_EQ(sjis("[][猫][][犬]"), platform::readFile(current.file("runs")));
  // A text without lines never reaches MeCab; the stream is set to "#\n", which has no TAB pair
  // and so stays one record.
  EXPECT_THAT(describe(form.processLines("")), ElementsAreArray({"L:#\n"}));
}

TEST_F(ProcessLinesTest, OneMegabyteLineGivesItsWords) {
  const std::string sentence = sjis("猫が好きです。");
  std::string line;
  size_t sentences = 0;
  // A sentence has 14 bytes, so the loop stops at 71429 sentences, or 1000006 bytes.
  for (; line.size() < 1000000; ++sentences) line += sentence;
  const WordList words = form.processLines(line);
  size_t cats = 0;
  for (const auto& word : words) cats += word->baseForm == sjis("猫");
  // MeCab cuts so long a line into pieces the size of its input buffer; each
  // cut may break the sentence it falls in.
  EXPECT_LE(cats, sentences);
  // At most 714 of the 71429 sentences may lose their 猫.
  EXPECT_GE(cats, sentences - sentences / 100);
  const std::string script = form.transcribe(words);
  // 19 bytes: two for "# ", six for ねこが, one blank and ten for すきです。
  EXPECT_EQ(sjis("# ねこが すきです。"), script.substr(0, 19));
  EXPECT_EQ('\n', script.back());
}

TEST_F(ProcessLinesTest, HostileBytesGiveWordsOrAClearFailure) {
  for (const std::string& text : randomTexts(2101, 20, 64)) {
    try {
      EXPECT_FALSE(form.transcribe(form.processLines(text)).empty())
          << testing::PrintToString(text);
    } catch (const platform::Exception& failure) {
      EXPECT_STRNE("", failure.what()) << testing::PrintToString(text);
    }
  }
}

TEST_F(ProcessLinesTest, LinesEndAtCrLfCrOrLf) {
  removeMecab();  // each analysed line then stands as its own text
  // CR LF counts as one end, but LF CR as two, which gives "a\n\rb" an empty line in the middle.
  // An end at the very end of the text opens no further line.
  const std::pair<std::string, std::string> cases[] = {
      {"", "#\n"},
      {"a", "#a\n"},
      {"a\n", "#a\n"},
      {"a\rb", "#a\n#b\n"},
      {"a\r\nb", "#a\n#b\n"},
      {"a\n\rb", "#a\n#\n#b\n"},
      {"a\r\r\n", "#a\n#\n"},
      {" #x\n@y", "# #x\n@y\n"},  // a blank first: analysed
  };
  for (const auto& [text, script] : cases) {
    EXPECT_EQ(script, form.transcribe(form.processLines(text))) << testing::PrintToString(text);
  }
}

TEST_F(ProcessLinesTest, LogShowsEveryLineInOrder) {
  removeMecab();
  form.processLines("@c\n#d\n" + sjis("猫"));
  // "calling MeCab..." is logged before the program is looked for, so it appears here too. After
  // the lines come the whole stream and then its records; a pass-through record carries its own
  // line feed, while an analysed line has its "#" in a separate record.
  const std::string want = "@c\n#d\n" + sjis("猫") +
                           "\r\n"
                           "Started line processing.\r\n"
                           ": @c\r\n"
                           " // command line.\r\n"
                           ": #d\r\n"
                           " // direct input line.\r\n"
                           ": " +
                           sjis("猫") +
                           " // calling MeCab...\r\n"
                           "MeCab not found.\r\n"
                           " // reading MeCab result...\r\n"
                           " // done.\r\n"
                           "@c\n\t\t#d\n\t\t#\t\t" +
                           sjis("猫") +
                           "\n\t\t\r\n"
                           "@c\n\r\n#d\n\r\n#\r\n" +
                           sjis("猫") + "\n\r\n";
  EXPECT_EQ(want, savedLog());
}

TEST_F(ProcessLinesTest, OutputFileIsRemovedBeforeEachRun) {
  // MeCab that writes its output for the first line only.
  useFakeMecab("[ -e once ] && exit 0\n: > once\nexec \"$REAL_MECAB\" \"$@\"");
  try {
    // The second run exits without writing. Had the first output stayed, 犬 would silently get the
    // words of 猫; with it removed, reading fails and names the file.
    form.processLines(sjis("猫\n犬"));
    FAIL() << "the second line read the first line's output";
  } catch (const platform::Exception& failure) {
    EXPECT_THAT(failure.what(), HasSubstr("temp2.txt"));
    EXPECT_THAT(savedLog(), testing::EndsWith("\r\n" + std::string(failure.what())));
  }
}

TEST_F(ProcessLinesTest, UnwritableInputFileIsLoggedAndPassedOn) {
  form.workDirectory("missing");
  try {
    form.processLines("x");
    FAIL() << "no failure";
  } catch (const platform::Exception& failure) {
    EXPECT_THAT(failure.what(), HasSubstr("missing/temp1.txt"));
    // The input file is written before "calling MeCab..." is logged, so only the line itself
    // stands before the message.
    EXPECT_THAT(savedLog(), testing::EndsWith(": x\r\n" + std::string(failure.what())));
  }
}

TEST_F(ProcessLinesTest, WithoutALogTheWordsAreTheSame) {
  // One line of each kind, so that every branch of the loop runs without a log. The joining state
  // is local to each parse, so the first call leaves nothing that could change the second.
  const std::string text = sjis("@x\n猫が好き\n#y");
  const std::vector<std::string> withLog = describe(form.processLines(text));
  form.log = nullptr;
  EXPECT_EQ(withLog, describe(form.processLines(text)));
}

}  // namespace
}  // namespace kiranowa
