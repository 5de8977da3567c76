// The MeCab record parser on any record stream. Cutting keeps every byte and
// cuts exactly at the pairs of TABs; parsing gives one word per record, copies
// the fields that a record has, and keeps each word's joiner, flags and
// conjugation consistent with the morphemes before it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/NuradicForm.h"
#include "conversion/pmkconv.h"
#include "conversion/recordParser.h"
#include "fuzz/fuzzCheck.h"

namespace {

using kiranowa::JishoWord;

// The part-of-speech lists of the conversion form, which the parser is given.
const kiranowa::NuradicForm* form = nullptr;

bool contains(const std::vector<std::string>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Piece `index` of `text` cut at every `separator`; empty past the last one.
std::string_view piece(std::string_view text, char separator, size_t index) {
  for (; index > 0; --index) {
    const size_t end = text.find(separator);
    if (end == std::string_view::npos) return {};
    text.remove_prefix(end + 1);
  }
  return text.substr(0, text.find(separator));
}

// A record of five TAB-separated fields or more.
bool isMorpheme(std::string_view record) {
  return std::count(record.begin(), record.end(), '\t') >= 4;
}

void checkCut(std::string_view stream, const std::vector<std::string>& records) {
  std::string joined;
  for (size_t i = 0; i < records.size(); ++i) {
    if (i > 0) joined += "\t\t";
    joined += records[i];
    FUZZ_CHECK(records[i].find("\t\t") == std::string::npos);
    // A TAB at the end of a record would have formed a pair with the next one.
    FUZZ_CHECK(i + 1 == records.size() || records[i].empty() || records[i].back() != '\t');
  }
  FUZZ_CHECK(joined == stream);
}

void checkLiteral(const JishoWord& word, const std::string& record) {
  FUZZ_CHECK(word.literal() == record);
  FUZZ_CHECK(word.baseForm.empty() && word.pronunciation.empty() && word.reading.empty());
  FUZZ_CHECK(word.joiner.empty() && word.accentType.empty() && word.prevConjugation.empty());
  FUZZ_CHECK(!word.attached && !word.compound);
}

void checkParse(const std::vector<std::string>& records, const kiranowa::WordList& words) {
  FUZZ_CHECK(words.size() == records.size());
  // What the morphemes before the current record left.
  std::string_view lastConjugation;
  bool lastWasPrefix = false;
  const std::string* previous = nullptr;  // the record just before, when a morpheme
  for (size_t i = 0; i < records.size(); ++i) {
    const std::string& record = records[i];
    const JishoWord& word = *words[i];
    if (!isMorpheme(record)) {
      checkLiteral(word, record);
      previous = nullptr;
      continue;
    }
    const std::string_view item0 = piece(piece(record, '\t', 0), ',', 0);
    const std::string_view item1 = piece(piece(record, '\t', 0), ',', 1);
    const bool hasItem1 = piece(record, '\t', 0).find(',') != std::string_view::npos;

    FUZZ_CHECK(word.literal().empty());
    FUZZ_CHECK(word.baseForm == piece(record, '\t', 1));
    FUZZ_CHECK(word.pronunciation == kiranowa::toHiragana(piece(record, '\t', 2)));
    FUZZ_CHECK(word.reading == kiranowa::toHiragana(piece(record, '\t', 4)));

    const bool attaches =
        contains(form->attachPos, item0) || (hasItem1 && contains(form->attachPosDetail, item1));
    FUZZ_CHECK(word.attached == attaches);
    FUZZ_CHECK(word.prevConjugation == (attaches ? lastConjugation : std::string_view()));
    FUZZ_CHECK(word.joiner == "+" || word.joiner == "=" || word.joiner == "&" ||
               word.joiner == (attaches ? "" : " "));
    FUZZ_CHECK(word.compound == (word.joiner == "+" || word.joiner == "&"));
    FUZZ_CHECK((word.joiner == "+") == lastWasPrefix);

    // "&" and "=" need the record just before to be a noun morpheme.
    const std::string_view previousItem0 =
        previous != nullptr ? piece(piece(*previous, '\t', 0), ',', 0) : std::string_view();
    const std::string_view previousItem1 =
        previous != nullptr ? piece(piece(*previous, '\t', 0), ',', 1) : std::string_view();
    if (word.joiner == "&") {
      FUZZ_CHECK(contains(form->nounPos, item0) && contains(form->nounPos, previousItem0));
      FUZZ_CHECK(!contains(form->adverbialDetail, previousItem1));
    }
    FUZZ_CHECK(word.accentType.empty() || word.accentType == "0");
    FUZZ_CHECK(word.joiner != "=" || word.accentType == "0");
    if (word.accentType == "0") {
      FUZZ_CHECK(contains(form->suruBase, word.baseForm));
      FUZZ_CHECK(contains(form->nounPos, previousItem0) &&
                 contains(form->sahenDetail, previousItem1));
    }

    lastConjugation = piece(record, '\t', 3);
    lastWasPrefix = contains(form->prefixPos, item0);
    previous = &record;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static const kiranowa::NuradicForm theForm;
  form = &theForm;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view stream(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> records = kiranowa::cutRecords(stream);
  checkCut(stream, records);
  checkParse(records, kiranowa::parseRecords(records, form->partOfSpeechLists()));
  return 0;
}
