// DictionaryReader's online step: one page of the online dictionary, scraped
// for the first headword whose kana fit the word's reading.
#include "app/pmklog.h"
#include "app/utf8ToAnsi.h"
#include "conversion/kanaOnly.h"
#include "conversion/pmkconv.h"
#include "dictionary/DictionaryReader.h"
#include "dictionary/dictionaryKey.h"
#include "dictionary/onlineDictionaryHost.h"
#include "http/HTMLget.h"
#include "platform/errors.h"

namespace kiranowa {
namespace {

// The pause before the word after one that went online, so that the site is
// asked at most once every 1.5 s.
constexpr int kOnlineTickMilliseconds = 1500;

}  // namespace

std::string DictionaryReader::lookUpOnline(const std::string& word, const std::string& reading) {
  if (!online) return std::string();
  const std::string searchKey = dictionaryKey(word, reading);
  try {
    appendLog(" now connecting...");
    showStatus("...接続中...");
    timer.setInterval(kOnlineTickMilliseconds);
    const std::string page = utf8ToAnsi(httpGet(onlinePageAddress(word)));

    auto headword = headwordPattern.find(page);
    if (!headword) {
      appendLog("[not found]");
      addUnknownWord(searchKey);
      return std::string();
    }
    for (; headword; headword = headwordPattern.find(page, headword->end)) {
      const std::string& title = headword->groups[1];
      const std::string& bold = headword->groups[2];
      const auto accent = accentPattern.find(headword->groups[3]);
      const std::string type = accent ? accent->groups[1] : "0";
      appendLog("[" + title + "(" + bold + ")]");
      if (reading.empty() || reading == kanaOnly(toHiragana(bold))) {
        appendLog("[found " + title + "(" + bold + ")!]");
        appendLog(" found! ... ");
        addToCache(cacheKey(searchKey), type);
        appendLog("type " + type);
        return type;
      }
    }
    return std::string();
  } catch (const platform::Exception&) {
    appendLog(" access failed (Maybe server down) ... aborted.");
    online = false;
    return std::string();
  }
}

}  // namespace kiranowa
