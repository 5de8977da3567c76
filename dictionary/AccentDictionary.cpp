#include "dictionary/AccentDictionary.h"

#include <chrono>
#include <limits>

#include "app/pmklog.h"
#include "dictionary/ExternalDictionaryEntry.h"
#include "dictionary/dictionaryKey.h"
#include "platform/errors.h"
#include "platform/pause.h"

namespace kiranowa {
namespace {

// The pause after the user chose to go on trying.
constexpr std::chrono::seconds kPauseAfterYes{20};

void pauseSeconds(int32_t seconds) { platform::pause(std::chrono::seconds(seconds)); }

}  // namespace

std::string AccentDictionary::lookUpType(const std::string& word, const std::string& reading) {
  const bool attachedLike = word.empty() || word.front() == '-';
  const bool compoundLike = word.empty() || word.front() == '&';
  const std::string defaultType = attachedLike ? ":" : "^3";
  const std::string key = dictionaryKey(word, reading);
  appendLog("searching " + key + " ...");

  if (const auto found = files.localDictionary.find(key)) {
    appendLog(" found in local dictionary! ... type ");
    return std::string(*found);
  }
  if (auto found = files.unknownWords.find(key); found != files.unknownWords.end()) {
    appendLog(" found in unknown word dictionary! ... ");
    if (found->second.empty()) {
      appendLog("default type ");
      return defaultType;
    }
    appendLog("type name found! ... type ");
    return found->second;
  }
  // An empty word (also the rest of "&" alone) has no part left to look up.
  if (word.empty()) {
    appendLog(" not found ... default type ");
    return defaultType;
  }
  if (compoundLike) return "&" + lookUpType(word.substr(1), reading);

  const std::string hash = cacheKey(key);
  if (auto found = files.cache.find(hash); found != files.cache.end()) {
    appendLog(" found in offline cache! ... type ");
    return found->second;
  }
  if (auto found = files.unsavedCache.find(hash); found != files.unsavedCache.end()) {
    appendLog(" found in unsaved offline cache! ... type ");
    return found->second;
  }
  if (attachedLike) {
    appendLog(" not found ... default type ");
    addUnknownWord(key);
    return defaultType;
  }
  if (!online) {
    appendLog(" ... default type ");
    return defaultType;
  }
  return lookUpOnline(word, reading, defaultType);
}

std::string AccentDictionary::lookUpOnline(const std::string& word, const std::string& reading,
                                           const std::string& defaultType) {
  const std::string key = dictionaryKey(word, reading);
  for (;;) {
    try {
      appendLog(" now connecting...");
      pauseSeconds(waitSeconds);
      const ExternalDictionaryEntry entry(word, reading, log);
      const auto found = entry.entries.find(word);
      if (found == entry.entries.end()) {
        appendLog(" not found ... default type ");
        addUnknownWord(key);
        return defaultType;
      }
      appendLog(" found! ... ");
      if (waitSeconds > 2) --waitSeconds;
      addToCache(cacheKey(key), found->second);
      appendLog("type ");
      return found->second;
    } catch (const platform::Exception& failure) {
      if (waitSeconds < maxWaitSeconds) {
        // Doubling saturates, so a holder's large ceiling cannot overflow it.
        waitSeconds = waitSeconds > std::numeric_limits<int32_t>::max() / 2
                          ? std::numeric_limits<int32_t>::max()
                          : waitSeconds * 2;
        pauseSeconds(maxWaitSeconds);
        appendLog(std::string(" access failed (") + failure.what() + ")... default type ");
        continue;
      }
      if (log != nullptr && log->ask("Access to online dictionary failed.\nContinue?")) {
        appendLog(" access failed (Maybe server down) ... trying again. ");
        platform::pause(kPauseAfterYes);
        continue;
      }
      appendLog(" access failed (Maybe server down) ... aborted. default type ");
      online = false;
      return defaultType;
    }
  }
}

void AccentDictionary::appendLog(const std::string& text) {
  if (log != nullptr) log->append(text);
}

void AccentDictionary::loadDictionary(const std::string& fileName) {
  files.loadDictionary(fileName, log);
}

void AccentDictionary::setCacheFile(const std::string& fileName) {
  files.setCacheFile(fileName, log);
}

void AccentDictionary::loadCache() { files.loadCache(log); }

void AccentDictionary::saveCache() { files.saveCache(); }

void AccentDictionary::addToCache(const std::string& cacheKey, const std::string& accentType) {
  files.addToCache(cacheKey, accentType);
}

void AccentDictionary::setUnknownWordFile(const std::string& fileName) {
  files.setUnknownWordFile(fileName, log);
}

void AccentDictionary::loadUnknownWords() { files.loadUnknownWords(log); }

void AccentDictionary::saveUnknownWords() { files.saveUnknownWords(); }

void AccentDictionary::addUnknownWord(const std::string& dictionaryKey) {
  files.addUnknownWord(dictionaryKey);
}

}  // namespace kiranowa
