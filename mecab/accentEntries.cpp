#include "mecab/accentEntries.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "app/utf8ToAnsi.h"
#include "conversion/partsOfSpeech.h"
#include "conversion/pmkconv.h"
#include "dictionary/dictionaryKey.h"
#include "platform/ansi.h"
#include "platform/errors.h"

namespace kiranowa {

namespace {

// The fields that a token's features must have, and where they are.
constexpr size_t kPartOfSpeech = 0;
constexpr size_t kDetail = 1;
constexpr size_t kBaseForm = 6;
constexpr size_t kReading = 7;
constexpr size_t kAccent = 9;
constexpr size_t kFieldsNeeded = 10;

size_t charactersOf(std::string_view utf8) {
  return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // not a continuation byte
  }));
}

std::vector<std::string_view> fieldsOf(std::string_view features) {
  std::vector<std::string_view> fields;
  for (;;) {
    const size_t comma = features.find(',');
    fields.push_back(features.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    features.remove_prefix(comma + 1);
  }
}

// A list of the joining rules in UTF-8, the dictionary's charset, so that the
// features are compared without converting each one.
std::vector<std::string> inUtf8(const std::vector<std::string>& ansiList) {
  std::vector<std::string> list;
  for (const std::string& entry : ansiList) list.push_back(platform::ansiToUtf8(entry));
  return list;
}

bool contains(const std::vector<std::string>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

bool isAttached(std::string_view partOfSpeech, std::string_view detail) {
  static const std::vector<std::string> attachPos = inUtf8(partsOfSpeech::attachPos);
  static const std::vector<std::string> attachPosDetail = inUtf8(partsOfSpeech::attachPosDetail);
  return contains(attachPos, partOfSpeech) || contains(attachPosDetail, detail);
}

// The digits before the first "/" of a single "type/morae"; empty when there
// are none or the accent has several parts.
std::string_view typeOf(std::string_view accent) {
  if (accent.find(':') != std::string_view::npos) return {};
  const size_t slash = accent.find('/');
  if (slash == std::string_view::npos || slash == 0) return {};
  const std::string_view type = accent.substr(0, slash);
  const bool digits =
      std::all_of(type.begin(), type.end(), [](char c) { return c >= '0' && c <= '9'; });
  return digits ? type : std::string_view{};
}

bool isWord(std::string_view field) { return !field.empty() && field != "*"; }

bool isUtf8(std::string_view charset) {
  std::string name;
  for (char c : charset)
    if (c != '-') name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return name == "UTF8";
}

}  // namespace

std::optional<std::string> toAnsiWithoutLoss(std::string_view utf8) {
  std::string ansi = utf8ToAnsi(utf8);
  // utf8ToAnsi drops what it cannot read and puts "?" for a character the
  // code page lacks; a character of the code page comes back as one.
  const auto questionMarks = [](std::string_view text) {
    return std::count(text.begin(), text.end(), '?');
  };
  if (questionMarks(ansi) != questionMarks(utf8) ||
      charactersOf(platform::ansiToUtf8(ansi)) != charactersOf(utf8))
    return std::nullopt;
  return ansi;
}

std::optional<AccentEntry> accentEntryOf(std::string_view features) {
  const std::vector<std::string_view> fields = fieldsOf(features);
  if (fields.size() < kFieldsNeeded) return std::nullopt;
  if (isAttached(fields[kPartOfSpeech], fields[kDetail])) return std::nullopt;
  if (!isWord(fields[kBaseForm]) || !isWord(fields[kReading])) return std::nullopt;
  const std::string_view type = typeOf(fields[kAccent]);
  if (type.empty()) return std::nullopt;
  const std::optional<std::string> baseForm = toAnsiWithoutLoss(fields[kBaseForm]);
  const std::optional<std::string> reading = toAnsiWithoutLoss(fields[kReading]);
  if (!baseForm || !reading) return std::nullopt;
  return AccentEntry{dictionaryKey(*baseForm, toHiragana(*reading)), std::string(type)};
}

std::string systemDictionaryText(const CompiledDictionary& dictionary) {
  if (!isUtf8(dictionary.charset()))
    throw platform::Exception("the dictionary's charset is " + std::string(dictionary.charset()) +
                              "; only UTF-8 is read");
  struct Candidate {
    AccentEntry entry;
    int cost;
  };
  std::vector<Candidate> candidates;
  candidates.reserve(dictionary.tokenCount());
  dictionary.forEachToken([&](const DictionaryToken& token) {
    if (std::optional<AccentEntry> entry = accentEntryOf(token.features))
      candidates.push_back({std::move(*entry), token.cost});
  });
  // Stable, so that among equal costs the first in the dictionary's order
  // comes first.
  std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
    if (a.entry.key != b.entry.key) return a.entry.key < b.entry.key;
    return a.cost < b.cost;
  });
  std::string text;
  const std::string* previousKey = nullptr;
  for (const Candidate& candidate : candidates) {
    if (previousKey != nullptr && *previousKey == candidate.entry.key) continue;
    text += candidate.entry.key;
    text += '\t';
    text += candidate.entry.type;
    text += "\r\n";
    previousKey = &candidate.entry.key;
  }
  return text;
}

}  // namespace kiranowa
