#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "conversion/JishoWord.h"
#include "dictionary/DictionaryReader.h"
#include "dictionary/dictionaryTestSupport.h"
#include "testing/temp_folder.h"

namespace kiranowa {
namespace {

using Map = DictionaryFiles::Map;
using dictionary_test::md5Hex;

// 書く with the reading かい: an inflected occurrence.
const std::string kKaku = "\x8F\x91\x82\xAD";
const std::string kKai = "\x82\xA9\x82\xA2";

struct Word {
  Word(std::string baseForm, std::string reading, std::string joiner, bool attached = false,
       bool compound = false, std::string prevConjugation = "")
      : baseForm(std::move(baseForm)),
        reading(std::move(reading)),
        joiner(std::move(joiner)),
        attached(attached),
        compound(compound),
        prevConjugation(std::move(prevConjugation)) {}
  std::string baseForm;
  std::string reading;
  std::string joiner;
  bool attached;
  bool compound;
  std::string prevConjugation;
};

struct Case {
  std::string name;
  Word word;
  Map local;
  Map unknown;
  Map cacheByKey;    // dictionaryKey -> type; stored under its MD5
  Map unsavedByKey;  // the same for the results found online earlier
  std::string wantType;
  std::string wantLog;
  std::string wantShown;  // what the text box received (UTF-8)
  Map wantNewUnknown;
};

const char kLocal[] = " found in local dictionary! ... type ";
const char kUnknown[] = " found in unknown word dictionary! ... ";

const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"plain word found nowhere, online off",
       {"w", "r", " "},
       {},
       {},
       {},
       {},
       " 1",
       "searching w;r ... ... default type 1",
       "",
       {}},
      {"attached word found nowhere joins the unknown words",
       {"ga", "r", "", true},
       {},
       {},
       {},
       {},
       "0",
       "searching ga;r ... not found ... default type 0",
       "",
       {{"ga;r", ""}}},
      {"compound word found nowhere",
       {"w", "r", "&", false, true},
       {},
       {},
       {},
       {},
       "&^1",
       "searching w;r ... ... default type ^1",
       "",
       {}},
      {"attached and compound takes the attached default",
       {"w", "r", "", true, true},
       {},
       {},
       {},
       {},
       "0",
       "searching w;r ... not found ... default type 0",
       "",
       {{"w;r", ""}}},
      {"variant 1: the word itself",
       {"w", "r", " "},
       {{"w;r", "2"}},
       {},
       {},
       {},
       " 2",
       std::string("searching w;r ...") + kLocal,
       "...ローカル辞書...",
       {}},
      {"an empty dictionary value is reported and the search goes on",
       {"w", "r", " "},
       {{"w;r", ""}},
       {},
       {},
       {},
       " 1",
       std::string("searching w;r ...") + kLocal + kLocal + " ... default type 1",
       "...ローカル辞書......ローカル辞書...",
       {}},
      {"unknown word without a type gives 0 and stays offline",
       {"w", "r", " "},
       {},
       {{"w;r", ""}},
       {},
       {},
       " 0",
       std::string("searching w;r ...") + kUnknown,
       "...未知語...",
       {}},
      {"unknown word with a type",
       {"w", "r", "+"},
       {},
       {{"w;r", "^2"}},
       {},
       {},
       "+^2",
       std::string("searching w;r ...") + kUnknown + "type name found! ... type ",
       "...未知語...",
       {}},
      {"the previous conjugation is the reading of variant 1, the reading of variant 4",
       {"ta", "ta", "", true, false, "renyo-"},
       {{"-ta;ta", "1"}},
       {},
       {},
       {},
       "1",
       std::string("searching ta;renyo- ...") + kLocal,
       "...ローカル辞書...",
       {}},
      {"variant 2: an attached word's base form",
       {"ga", "r", "", true},
       {{"ga;r", "8"}},
       {},
       {},
       {},
       "8",
       std::string("searching ga;r ...") + kLocal,
       "...ローカル辞書...",
       {}},
      {"variant 3: a compound word's base form",
       {"w", "r", "&", false, true},
       {{"w;r", "9"}},
       {},
       {},
       {},
       "&9",
       std::string("searching w;r ...") + kLocal,
       "...ローカル辞書...",
       {}},
      {"variant 5: - before the reading",
       {"ga", "r", "", true},
       {{"ga;-r", "4"}},
       {},
       {},
       {},
       "4",
       std::string("searching ga;r ...") + kLocal,
       "...ローカル辞書...",
       {}},
      {"variant 6: & before the reading",
       {"w", "r", "&", false, true},
       {{"w;&r", "5"}},
       {},
       {},
       {},
       "&5",
       std::string("searching w;r ...") + kLocal,
       "...ローカル辞書...",
       {}},
      {"variant 7: - alone",
       {"ga", "r", "", true},
       {{"ga;-", "6"}},
       {},
       {},
       {},
       "6",
       std::string("searching ga;r ...") + kLocal,
       "...ローカル辞書...",
       {}},
      {"variant 8: & alone",
       {"w", "r", "&", false, true},
       {{"w;&", "7"}},
       {},
       {},
       {},
       "&7",
       std::string("searching w;r ...") + kLocal,
       "...ローカル辞書...",
       {}},
      {"both flags: the dictionary word is -&",
       {"w", "r", "", true, true},
       {{"-&w;r", "2"}},
       {},
       {},
       {},
       "2",
       std::string("searching w;r ...") + kLocal,
       "...ローカル辞書...",
       {}},
      {"a local entry wins over the cache",
       {"w", "r", " "},
       {{"w;r", "2"}},
       {},
       {{"w;r", "3"}},
       {},
       " 2",
       std::string("searching w;r ...") + kLocal,
       "...ローカル辞書...",
       {}},
      {"offline cache",
       {"w", "r", " "},
       {},
       {},
       {{"w;r", "3"}},
       {},
       " 3",
       "searching w;r ... found in offline cache! ... type ",
       "...キャッシュ済み...",
       {}},
      {"a cache entry with an empty value stores the joiner alone",
       {"w", "r", " "},
       {},
       {},
       {{"w;r", ""}},
       {},
       " ",
       "searching w;r ... found in offline cache! ... type ",
       "...キャッシュ済み...",
       {}},
      {"results found online earlier in this conversion",
       {"w", "r", "&", false, true},
       {},
       {},
       {},
       {{"w;r", "^4"}},
       "&^4",
       "searching w;r ... found in unsaved offline cache! ... type ",
       "...キャッシュ済み...",
       {}},
      {"an attached word is cached like any other",
       {"ga", "r", "", true},
       {},
       {},
       {{"ga;r", "0"}},
       {},
       "0",
       "searching ga;r ... found in offline cache! ... type ",
       "...キャッシュ済み...",
       {}},
      {"an inflected word is cached under its base form and ; alone",
       {kKaku, kKai, " "},
       {},
       {},
       {{kKaku + ";", "1"}},
       {},
       " 1",
       "searching " + kKaku + ";" + kKai + " ...searching " + kKaku +
           "; ... found in offline cache! ... type ",
       "...キャッシュ済み...",
       {}},
      {"an inflected word's full key is not its cache key",
       {kKaku, kKai, " "},
       {},
       {},
       {{kKaku + ";" + kKai, "1"}},
       {},
       " 1",
       "searching " + kKaku + ";" + kKai + " ...searching " + kKaku + "; ... ... default type 1",
       "",
       {}},
      {"an inflected attached word is listed under base form and ;",
       {kKaku, kKai, "", true},
       {},
       {},
       {},
       {},
       "0",
       "searching " + kKaku + ";" + kKai + " ...searching " + kKaku +
           "; ... not found ... default type 0",
       "",
       {{kKaku + ";", ""}}},
  };
  return table;
}

Map hashed(const Map& byKey) {
  Map byHash;
  for (const auto& [key, type] : byKey) byHash[md5Hex(key)] = type;
  return byHash;
}

TEST(LookUpTypeTest, FindsTheTypeInTheSourcesInOrder) {
  testing_support::TempFolder folder(true);
  dictionary_test::writeDictionaryFiles("");
  for (const Case& c : cases()) {
    DictionaryReader reader({});
    dictionary_test::SavedLog log(folder.path());
    reader.log = &log.log();
    reader.online = false;
    reader.files.localDictionary = c.local;
    reader.files.unknownWords = c.unknown;
    reader.files.cache = hashed(c.cacheByKey);
    reader.files.unsavedCache = hashed(c.unsavedByKey);

    JishoWord word;
    word.baseForm = c.word.baseForm;
    word.reading = c.word.reading;
    word.pronunciation = c.word.reading;
    word.joiner = c.word.joiner;
    word.attached = c.word.attached;
    word.compound = c.word.compound;
    word.prevConjugation = c.word.prevConjugation;
    reader.lookUpType(word);

    EXPECT_EQ(c.wantType, word.accentType) << c.name;
    EXPECT_EQ(std::vector<std::string>{c.wantLog}, log.lines()) << c.name;
    EXPECT_EQ(c.wantShown, reader.textProgress.text()) << c.name;
    EXPECT_EQ(c.wantNewUnknown, reader.files.newUnknownWords) << c.name;
    EXPECT_TRUE(reader.files.unsavedCache == hashed(c.unsavedByKey)) << c.name;
  }
}

TEST(LookUpTypeTest, WithoutALogOnlyTheWordAndTheTextBoxChange) {
  testing_support::TempFolder folder(true);
  dictionary_test::writeDictionaryFiles("w;r\t2\r\n");
  DictionaryReader reader({});
  JishoWord word;
  word.baseForm = "w";
  word.reading = "r";
  word.joiner = " ";
  reader.lookUpType(word);
  EXPECT_EQ(" 2", word.accentType);
  EXPECT_EQ("...ローカル辞書...", reader.textProgress.text());
}

}  // namespace
}  // namespace kiranowa
