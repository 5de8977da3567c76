// DictionaryReader's accent type lookup: the local key variants, the offline
// cache, this conversion's online results, the online step and the defaults.
#include "app/pmklog.h"
#include "dictionary/DictionaryReader.h"
#include "dictionary/dictionaryKey.h"

namespace kiranowa {

// Asks the local dictionary first, then the unknown words. An empty result tells lookUpType to try
// its next variant; a local key with an empty value gives that too, without a look at the unknown
// words.
std::string DictionaryReader::lookUpLocal(const std::string& word, const std::string& reading) {
  const std::string key = dictionaryKey(word, reading);
  if (const auto found = files.localDictionary.find(key)) {
    appendLog(" found in local dictionary! ... type ");
    showStatus("...ローカル辞書...");
    return std::string(*found);
  }
  if (auto found = files.unknownWords.find(key); found != files.unknownWords.end()) {
    appendLog(" found in unknown word dictionary! ... ");
    showStatus("...未知語...");
    // A word listed without a type counts as found with type 0, which ends the search before the
    // caches and the online step.
    if (found->second.empty()) return "0";
    appendLog("type name found! ... type ");
    return found->second;
  }
  return std::string();
}

// Tries the sources in a fixed order and stops at the first type found: local variants, saved
// cache, unsaved cache, online page, default. Each way out puts word.joiner in front of the type.
void DictionaryReader::lookUpType(JishoWord& word) {
  const std::string& reading = word.prevConjugation.empty() ? word.reading : word.prevConjugation;
  // `attached` is asked first and so wins when both flags are set.
  const std::string defaultType = word.attached ? "0" : word.compound ? "^1" : "1";
  std::string searchKey = dictionaryKey(word.baseForm, reading);
  appendLog("searching " + searchKey + " ...");

  struct Variant {
    bool applies;
    std::string word;
    std::string reading;
  };
  const std::string dictionaryWord = word.dictionaryWord();
  // Runs from the narrowest key to the widest, so a specific entry beats a general one. For an
  // attached word with reading "か", "-か" is tried before the bare "-", which matches the base form
  // with any reading.
  const Variant variants[] = {
      {true, dictionaryWord, reading},
      {word.attached, word.baseForm, reading},
      {word.compound, word.baseForm, reading},
      {true, dictionaryWord, word.reading},
      {word.attached, word.baseForm, "-" + word.reading},
      {word.compound, word.baseForm, "&" + word.reading},
      {word.attached, word.baseForm, "-"},
      {word.compound, word.baseForm, "&"},
  };
  for (const Variant& variant : variants) {
    if (!variant.applies) continue;
    const std::string found = lookUpLocal(variant.word, variant.reading);
    if (!found.empty()) {
      word.accentType = word.joiner + found;
      return;
    }
  }

  // An inflected word is searched by base form with an empty reading. The same empty reading goes
  // to lookUpOnline below, which builds its cache key from it; were the two to differ, a type
  // stored there would not be found under `hash` next time.
  const bool inflected = word.isInflected();
  if (inflected) {
    searchKey = dictionaryKey(word.baseForm, "");
    appendLog("searching " + searchKey + " ...");
  }
  const std::string hash = cacheKey(searchKey);
  if (auto found = files.cache.find(hash); found != files.cache.end()) {
    appendLog(" found in offline cache! ... type ");
    showStatus("...キャッシュ済み...");
    word.accentType = word.joiner + found->second;
    return;
  }
  // Holds the types that lookUpOnline has added, so a repeated word needs no second request.
  if (auto found = files.unsavedCache.find(hash); found != files.unsavedCache.end()) {
    appendLog(" found in unsaved offline cache! ... type ");
    showStatus("...キャッシュ済み...");
    word.accentType = word.joiner + found->second;
    return;
  }
  // Attached words do not go online, so they are recorded as unknown here; for the others
  // lookUpOnline decides that itself. The default type is not put into the cache in either case.
  if (!word.attached) {
    const std::string found = lookUpOnline(word.baseForm, inflected ? std::string() : reading);
    if (!found.empty()) {
      word.accentType = word.joiner + found;
      return;
    }
    appendLog(" ... default type " + defaultType);
  } else {
    appendLog(" not found ... default type " + defaultType);
    addUnknownWord(searchKey);
  }
  word.accentType = word.joiner + defaultType;
}

}  // namespace kiranowa
