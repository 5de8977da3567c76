#ifndef CONVERSION_RECORDPARSER_H_
#define CONVERSION_RECORDPARSER_H_

#include <string>
#include <string_view>
#include <vector>

#include "conversion/JishoWord.h"

namespace kiranowa {

// The part-of-speech lists that the joining rules compare MeCab's fields
// with, byte for byte (Shift-JIS). The conversion form owns them.
struct PartOfSpeechLists {
  const std::vector<std::string>& attachPos;        // compared with item 0
  const std::vector<std::string>& attachPosDetail;  // item 1
  const std::vector<std::string>& nounPos;          // item 0
  const std::vector<std::string>& suruBase;         // the base form
  const std::vector<std::string>& sahenDetail;      // item 1
  const std::vector<std::string>& adverbialDetail;  // item 1
  const std::vector<std::string>& prefixPos;        // item 0
};

// Cuts the record stream at every pair of TABs, scanning from the start, so
// pairs never overlap: three TABs end a record and begin the next with a TAB.
// A stream ending in a pair has an empty last record; one without a pair is a
// single record.
std::vector<std::string> cutRecords(std::string_view stream);

// One word record per record, in order. A record of fewer than five
// TAB-separated fields is a literal; any other is a morpheme (part of speech
// "," detail, base form, pronunciation, conjugation form "-", reading) whose
// joiner and flags follow from the morphemes before it. Accepts any bytes.
WordList parseRecords(const std::vector<std::string>& records, const PartOfSpeechLists& lists);

}  // namespace kiranowa

#endif  // CONVERSION_RECORDPARSER_H_
