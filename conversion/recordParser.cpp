#include "conversion/recordParser.h"

#include <algorithm>
#include <memory>

#include "conversion/pmkconv.h"

namespace kiranowa {

namespace {

// Cuts at every occurrence of `separator`; an empty text gives no piece, a
// separator at the end an empty last piece.
std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  size_t begin = 0;
  for (;;) {
    size_t end = text.find(separator, begin);
    if (end == std::string_view::npos) {
      pieces.emplace_back(text.substr(begin));
      return pieces;
    }
    pieces.emplace_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// What the records before the current one leave for it.
struct ParseState {
  std::string prevConjugation;
  bool prefix = false;  // the last morpheme was a prefix, literals after it or not
  bool noun = false;    // the record just before was a noun (not adverbial)
  bool sahen = false;   // the record just before was a サ変接続 noun
};

void attach(JishoWord& word, const ParseState& state) {
  word.attached = true;
  word.prevConjugation = state.prevConjugation;
  if (word.joiner == " ") word.joiner.clear();
}

std::shared_ptr<JishoWord> parseMorpheme(const std::vector<std::string>& fields,
                                         const PartOfSpeechLists& lists, ParseState& state) {
  auto word = std::make_shared<JishoWord>();
  word->baseForm = fields[1];
  word->pronunciation = toHiragana(fields[2]);
  word->reading = toHiragana(fields[4]);
  word->joiner = " ";
  const std::vector<std::string> items = split(fields[0], ',');
  const bool hasItem0 = !items.empty();
  const bool hasItem1 = items.size() >= 2;

  // The joining rules, later ones overwriting the joiner of earlier ones.
  if (state.prefix) {
    word->joiner = "+";
    word->compound = true;
  }
  if (state.sahen && contains(lists.suruBase, word->baseForm)) {
    word->joiner = "=";
    word->accentType = "0";
  }
  if (state.noun && hasItem0 && contains(lists.nounPos, items[0])) {
    word->joiner = "&";
    word->compound = true;
  }
  if (hasItem0 && contains(lists.attachPos, items[0])) attach(*word, state);
  if (hasItem1 && contains(lists.attachPosDetail, items[1])) attach(*word, state);

  state.prevConjugation = fields[3];
  state.prefix = state.noun = state.sahen = false;
  if (hasItem0 && contains(lists.nounPos, items[0])) {
    state.noun = true;
    if (hasItem1 && contains(lists.sahenDetail, items[1])) state.sahen = true;
    if (hasItem1 && contains(lists.adverbialDetail, items[1])) state.noun = false;
  }
  if (hasItem0 && contains(lists.prefixPos, items[0])) state.prefix = true;
  return word;
}

}  // namespace

std::vector<std::string> cutRecords(std::string_view stream) {
  std::vector<std::string> records;
  size_t begin = 0;
  for (;;) {
    size_t end = stream.find("\t\t", begin);
    if (end == std::string_view::npos) {
      records.emplace_back(stream.substr(begin));
      return records;
    }
    records.emplace_back(stream.substr(begin, end - begin));
    begin = end + 2;
  }
}

WordList parseRecords(const std::vector<std::string>& records, const PartOfSpeechLists& lists) {
  WordList words;
  words.reserve(records.size());
  ParseState state;
  for (const std::string& record : records) {
    const std::vector<std::string> fields = split(record, '\t');
    if (fields.size() < 5) {
      words.push_back(std::make_shared<JishoWord>(record));
      state.noun = state.sahen = false;
      continue;
    }
    words.push_back(parseMorpheme(fields, lists, state));
  }
  return words;
}

}  // namespace kiranowa
