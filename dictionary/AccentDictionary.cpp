/*
 * Finds the accent type of a word by asking one source after another, from the cheapest to the
 * slowest. lookUpType takes leading "&" off one at a time and tries the local dictionary and the
 * unknown-word list at each step. The part that remains goes on to the caches, then to a default
 * or to the online dictionary. What the online step learns is stored through addToCache or
 * addUnknownWord. Its pauses adapt through waitSeconds, which is kept from word to word, and once
 * it gives up, online stays false for later words.
 */
#include "dictionary/AccentDictionary.h"

#include <chrono>
#include <limits>
#include <string_view>
#include <utility>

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

// A leading "&" marks a compound part. While the part's own key is in neither
// local source, the "&" goes to the front of the answer and the rest is looked
// up afresh: one step per "&", taken in a loop, so any number of them costs no
// stack. Each step's key is the rest of the one key of the whole word.
std::string AccentDictionary::lookUpType(const std::string& word, const std::string& reading) {
  const std::string wholeKey = dictionaryKey(word, reading);
  std::string key;
  for (size_t stripped = 0;; ++stripped) {
    const std::string_view part = std::string_view(word).substr(stripped);
    // The key starts with the word, so dropping the same number of bytes gives the part's key:
    // "&&w;r" becomes "&w;r" at step 1.
    key.assign(wholeKey, stripped);
    // Tried before the "&" is looked at, so a compound part with an entry of its own keeps that
    // type: with "&w;r" listed as 6, "&&w" gives "&6".
    if (auto found = lookUpLocalSources(part, key))
      return std::string(stripped, '&') + std::move(*found);
    // The test for empty has to come first, because front() needs at least one character. A word
    // of "&&" ends here with an empty part and gives "&&:".
    if (part.empty() || part.front() != '&')
      return std::string(stripped, '&') + lookUpBeyondLocal(std::string(part), reading, key);
  }
}

std::string AccentDictionary::defaultTypeOf(std::string_view word) {
  return word.empty() || word.front() == '-' ? ":" : "^3";
}

// No value means that neither source has the key. An empty string is a real answer, since the
// local dictionary may list a word with an empty type.
std::optional<std::string> AccentDictionary::lookUpLocalSources(std::string_view word,
                                                                const std::string& key) {
  if (log != nullptr) log->append("searching " + key + " ...");
  if (const auto found = files.localDictionary.find(key)) {
    appendLog(" found in local dictionary! ... type ");
    return std::string(*found);
  }
  if (auto found = files.unknownWords.find(key); found != files.unknownWords.end()) {
    appendLog(" found in unknown word dictionary! ... ");
    // A listed word without a type gets the default for its form, ":" for "-w" and "^3" for "w",
    // and is not asked online.
    if (found->second.empty()) {
      appendLog("default type ");
      return defaultTypeOf(word);
    }
    appendLog("type name found! ... type ");
    return found->second;
  }
  return std::nullopt;
}

std::string AccentDictionary::lookUpBeyondLocal(const std::string& word, const std::string& reading,
                                                const std::string& key) {
  const std::string defaultType = defaultTypeOf(word);
  // An empty word (also the rest of "&" alone) has no part left to look up.
  if (word.empty()) {
    appendLog(" not found ... default type ");
    return defaultType;
  }
  // Both caches are indexed by cacheKey(key), not by the readable key that the unknown-word list
  // uses.
  const std::string hash = cacheKey(key);
  if (auto found = files.cache.find(hash); found != files.cache.end()) {
    appendLog(" found in offline cache! ... type ");
    return found->second;
  }
  if (auto found = files.unsavedCache.find(hash); found != files.unsavedCache.end()) {
    appendLog(" found in unsaved offline cache! ... type ");
    return found->second;
  }
  // Attached words are not asked online. This stands before the online check, so they are listed
  // as unknown even when that step is off.
  if (word.front() == '-') {
    appendLog(" not found ... default type ");
    addUnknownWord(key);
    return defaultType;
  }
  // The word is not listed as unknown here, because nobody has been asked about it.
  if (!online) {
    appendLog(" ... default type ");
    return defaultType;
  }
  return lookUpOnline(word, reading, defaultType);
}

std::string AccentDictionary::lookUpOnline(const std::string& word, const std::string& reading,
                                           const std::string& defaultType) {
  const std::string key = dictionaryKey(word, reading);
  // Left only by a return: the word was found, the page lacks it, or the access was given up.
  for (;;) {
    try {
      appendLog(" now connecting...");
      pauseSeconds(waitSeconds);
      const ExternalDictionaryEntry entry(word, reading, log);
      // The page may hold other words, so only an entry for exactly this word counts.
      const auto found = entry.entries.find(word);
      if (found == entry.entries.end()) {
        appendLog(" not found ... default type ");
        addUnknownWord(key);
        return defaultType;
      }
      appendLog(" found! ... ");
      // Each word found shortens the pause by one second, but not below 2; an initial 1 stays. A
      // page without the word leaves it unchanged.
      if (waitSeconds > 2) --waitSeconds;
      addToCache(cacheKey(key), found->second);
      appendLog("type ");
      return found->second;
    } catch (const platform::Exception& failure) {
      // Starting from 1 with a ceiling of 10, four failures raise the pause to 2, 4, 8 and 16. The
      // fifth finds 16 and goes on to the question, so the value can pass the ceiling.
      if (waitSeconds < maxWaitSeconds) {
        // Doubling saturates, so a holder's large ceiling cannot overflow it.
        waitSeconds = waitSeconds > std::numeric_limits<int32_t>::max() / 2
                          ? std::numeric_limits<int32_t>::max()
                          : waitSeconds * 2;
        pauseSeconds(maxWaitSeconds);
        appendLog(std::string(" access failed (") + failure.what() + ")... default type ");
        continue;
      }
      // Without a log there is nobody to ask, and the lookup gives up at once. After a yes
      // waitSeconds stays as it is, so the next failure asks again.
      if (log != nullptr && log->ask("Access to online dictionary failed.\nContinue?")) {
        appendLog(" access failed (Maybe server down) ... trying again. ");
        platform::pause(kPauseAfterYes);
        continue;
      }
      appendLog(" access failed (Maybe server down) ... aborted. default type ");
      // Turns the online step off for later words too. This word is not listed as unknown, since a
      // failed access says nothing about it.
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

// The online lookup stores its finds through this virtual method, so an override in a derived
// class sees them.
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
