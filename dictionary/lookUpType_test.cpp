/*
 * Checks how DictionaryReader::lookUpType fills word.accentType, which is the joiner followed by
 * the type found or a default. The dictionary files are written before the first reader is built,
 * and each lookup gets a reader of its own, so no result carries over to the next. A table drives
 * the offline lookups through one source after another, and a second test removes dictionary keys
 * one by one to show the order of the key variants. The online test serves pages from a loopback
 * server by assigning the shared onlineDictionaryHost, which it puts back at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "conversion/JishoWord.h"
#include "dictionary/DictionaryReader.h"
#include "dictionary/dictionaryTestSupport.h"
#include "dictionary/onlineDictionaryHost.h"
#include "testing/loopback_server.h"
#include "testing/temp_folder.h"

namespace kiranowa {
namespace {

using Map = DictionaryFiles::Map;
using dictionary_test::ansi;
using dictionary_test::md5Hex;

// 書く with the reading かい: an inflected occurrence.
const std::string kKaku = "\x8F\x91\x82\xAD";
// Both words are written as ANSI bytes because the reader's words and keys are ANSI; the online
// test converts UTF-8 literals with ansi() instead.
const std::string kKai = "\x82\xA9\x82\xA2";

// The input half of a table row. The constructor's defaults let a row stop after the joiner, which
// gives a word that is neither attached nor compound and has no previous conjugation.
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
  // Comes first in the expected accentType: joiner "&" with type "^1" gives "&^1".
  std::string joiner;
  bool attached;
  bool compound;
  // When not empty, it replaces the reading in the first key tried and in the log: ta with reading
  // ta and "renyo-" is logged as "ta;renyo-".
  std::string prevConjugation;
};

// One offline lookup: the word, what each source holds beforehand, and everything the lookup may
// change.
struct Case {
  // Added to each expectation, so that a failure inside the loop tells which row it belongs to.
  std::string name;
  Word word;
  // Plain key to type. An empty value here is logged as a hit but does not end the search, unlike
  // an empty value in the cache.
  Map local;
  // An empty value is a listed word without a type and gives 0; a value such as "^2" is used as
  // the type.
  Map unknown;
  Map cacheByKey;    // dictionaryKey -> type; stored under its MD5
  Map unsavedByKey;  // the same for the results found online earlier
  std::string wantType;
  // The whole lookup is one log line, even for an inflected word, whose line holds "searching"
  // twice: first with the full key, then with base form and ";".
  std::string wantLog;
  std::string wantShown;  // what the text box received (UTF-8)
  // Words the lookup itself adds, with an empty value. In this offline table these are the
  // attached words found nowhere; other words get their default without being listed.
  Map wantNewUnknown;
};

// The expected line stops after "type " and does not repeat the type. A row with an empty
// dictionary value expects this text twice: without a previous conjugation, variants 1 and 4 both
// look for "w;r".
const char kLocal[] = " found in local dictionary! ... type ";
const char kUnknown[] = " found in unknown word dictionary! ... ";

// Built once, on the first call, and shared by reference. The variant rows each hold a single
// dictionary key that only the variant under test, or an earlier one with the same key, can match.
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

// Lets the table name cache entries by readable keys, while the reader's cache maps hold the MD5
// of the key. An empty map stays empty.
Map hashed(const Map& byKey) {
  Map byHash;
  for (const auto& [key, type] : byKey) byHash[md5Hex(key)] = type;
  return byHash;
}

// Runs every table row offline. The files on disk are empty and the four source maps are assigned
// per row, so the row alone decides what can be found.
TEST(LookUpTypeTest, FindsTheTypeInTheSourcesInOrder) {
  testing_support::TempFolder folder(true);
  dictionary_test::writeDictionaryFiles("");
  for (const Case& c : cases()) {
    // A new reader per row keeps the status text, which grows with each hit, and the new unknown
    // words from reaching the next row.
    DictionaryReader reader({});
    dictionary_test::SavedLog log(folder.path());
    reader.log = &log.log();
    // Keeps a word found nowhere from going to the online dictionary; the online test leaves this
    // flag as the constructor sets it.
    reader.online = false;
    reader.files.localDictionary = dictionary_test::localDictionaryOf(c.local);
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
    // Comparing with a one-element list also fails when the lookup writes a second line or none.
    EXPECT_EQ(std::vector<std::string>{c.wantLog}, log.lines()) << c.name;
    EXPECT_EQ(c.wantShown, reader.textProgress.text()) << c.name;
    EXPECT_EQ(c.wantNewUnknown, reader.files.newUnknownWords) << c.name;
    // An offline lookup reads the results found online earlier but must not add to them or change
    // them.
    EXPECT_TRUE(reader.files.unsavedCache == hashed(c.unsavedByKey)) << c.name;
  }
}

// Fills the dictionary with all keys at once, then erases the winning key after each round. For
// the compound word, round 0 finds "&w;p" (v0), round 1 "w;p" (v1), and round 5, with just the
// ignored keys left, falls to the default "^1".
TEST(LookUpTypeTest, TheFirstVariantThatHoldsItsKeyWinsAndOnlyTheFlagsVariantsRun) {
  testing_support::TempFolder folder(true);
  dictionary_test::writeDictionaryFiles("");
  struct FlagCase {
    std::string name;
    bool attached;
    bool compound;
    // The position is the expected answer: the key at index 2 is stored with the value "v2".
    std::vector<std::string> keysInOrder;  // the variants that run, first to last
    // Present in all rounds. If one of these variants ran, the last round at the latest would give
    // "ignored" instead of the default.
    std::vector<std::string> ignoredKeys;  // keys of the variants that do not run
  };
  // Base form w, reading r, previous conjugation p.
  const std::vector<FlagCase> cases = {
      {"neither flag", false, false, {"w;p", "w;r"}, {"w;-r", "w;&r", "w;-", "w;&"}},
      {"attached", true, false, {"-w;p", "w;p", "-w;r", "w;-r", "w;-"}, {"w;&r", "w;&"}},
      {"compound", false, true, {"&w;p", "w;p", "&w;r", "w;&r", "w;&"}, {"w;-r", "w;-"}},
  };
  for (const FlagCase& c : cases) {
    Map local;
    for (const std::string& key : c.ignoredKeys) local[key] = "ignored";
    for (size_t i = 0; i < c.keysInOrder.size(); ++i)
      local[c.keysInOrder[i]] = "v" + std::to_string(i);
    // Take away the winner each round: the next variant in order answers.
    for (size_t winner = 0; winner <= c.keysInOrder.size(); ++winner) {
      // The joiner is left unset below, so accentType is compared with the bare type.
      DictionaryReader reader({});
      reader.online = false;
      reader.files.localDictionary = dictionary_test::localDictionaryOf(local);
      JishoWord word;
      word.baseForm = "w";
      word.reading = "r";
      word.prevConjugation = "p";
      word.attached = c.attached;
      word.compound = c.compound;
      reader.lookUpType(word);
      // Past the last key no variant can answer, and the default depends on the flags: 0 for
      // attached, ^1 for compound, otherwise 1.
      const std::string want = winner < c.keysInOrder.size() ? "v" + std::to_string(winner)
                               : c.attached                  ? "0"
                               : c.compound                  ? "^1"
                                                             : "1";
      EXPECT_EQ(want, word.accentType) << c.name << ", round " << winner;
      // The extra last round has no winner, so the check keeps the index within the list.
      if (winner < c.keysInOrder.size()) local.erase(c.keysInOrder[winner]);
    }
  }
}

// The online step is asked with the reading of the search, none for an
// inflected word, and its results land under the search key.
TEST(LookUpTypeTest, GoesOnlineWithTheReadingOfTheSearch) {
  testing_support::TempFolder folder(true);
  dictionary_test::writeDictionaryFiles("");
  // The host is a global that other tests share, so its value is kept for the end of the test.
  const std::string savedHost = onlineDictionaryHost;
  // Builds one headword element. The title is the same in each, so a page with two headwords can
  // be told apart by the bold reading and the number only.
  const auto headword = [](const std::string& bold, const std::string& number) {
    return "<h2 class=midashigo title=\"x\"><b>" + bold +
           "</b><span style=\"font-size:xx-small\">" + number + "</span></h2>\r\n";
  };
  // One online lookup and its page. The word's fields are converted to ANSI before the lookup.
  struct OnlineCase {
    std::string name;
    std::string baseForm, reading, prevConjugation;  // UTF-8
    std::string page;                                // UTF-8
    std::string wantType;
    // The base form alone, as percent-encoded UTF-8: 雨 is the bytes E9 9B A8. The reading is not
    // part of the request.
    std::string wantPath;
    std::string wantSearchKey;  // UTF-8: where the result or the word is filed
    // Selects which map must hold the key; the other one must stay empty.
    bool wantUnknown;
  };
  // In the first row the reading asked for is あま, so the headword あめ with 1 is passed over and あま
  // gives 2, stored after the joiner as " 2".
  const std::vector<OnlineCase> cases = {
      {"the previous conjugation is the reading asked for", "雨", "あめ", "あま",
       headword("あめ", "1") + headword("あま", "2"), " 2", "/content/%E9%9B%A8", "雨;あま", false},
      {"an inflected word takes the first headword whatever its reading", "書く", "かい", "",
       headword("はやい", "3"), " 3", "/content/%E6%9B%B8%E3%81%8F", "書く;", false},
      {"an inflected word without headword is listed under base form and ;", "書く", "かい", "",
       "<html></html>", " 1", "/content/%E6%9B%B8%E3%81%8F", "書く;", true},
  };
  for (const OnlineCase& c : cases) {
    // The server has to exist before the host is assigned, since its address is taken from the
    // running server.
    testing_support::LoopbackServer server(
        testing_support::Reply{dictionary_test::okResponse(c.page)});
    onlineDictionaryHost = server.hostAndPort();
    DictionaryReader reader({});
    JishoWord word;
    word.baseForm = ansi(c.baseForm);
    word.reading = ansi(c.reading);
    word.prevConjugation = ansi(c.prevConjugation);
    word.joiner = " ";
    reader.lookUpType(word);
    EXPECT_EQ(c.wantType, word.accentType) << c.name;
    // Position 0 means that the first request begins with exactly this request line.
    EXPECT_EQ(0u, server.received(0).find("GET " + c.wantPath + " HTTP/1.1\r\n")) << c.name;
    const std::string key = ansi(c.wantSearchKey);
    // The cache keeps the type without the joiner, so substr(1) turns " 2" into "2".
    const Map wantCache = c.wantUnknown ? Map() : Map{{md5Hex(key), c.wantType.substr(1)}};
    const Map wantUnknown = c.wantUnknown ? Map{{key, ""}} : Map();
    EXPECT_EQ(wantCache, reader.files.unsavedCache) << c.name;
    EXPECT_EQ(wantUnknown, reader.files.newUnknownWords) << c.name;
  }
  // Later tests must not be left pointing at a loopback server that is gone.
  onlineDictionaryHost = savedHost;
}

// Here the entry comes from the dictionary file itself, as key, tab and type, and reader.log is
// never assigned. The local hit ends the search before the online step, so no server is needed.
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
