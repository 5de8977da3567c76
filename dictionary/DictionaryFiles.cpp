/*
 * Loads the dictionary, cache and unknown word files into memory and appends newly collected
 * entries to the last two. A load reads its file whole; dictionary bytes go to localDictionary,
 * the others through storeLines into a map. New entries gather in separate maps, so a save writes
 * only those and leaves the loaded lines alone. A save ends by clearing its file name, so a later
 * load needs the name set again.
 */
#include "dictionary/DictionaryFiles.h"

#include "app/pmklog.h"
#include "dictionary/dictionaryLines.h"
#include "platform/ansi.h"
#include "platform/files.h"

namespace kiranowa {
namespace {

// File names are ANSI texts; the file system takes UTF-8.
std::string readNamedFile(const std::string& ansiName) {
  return platform::readFile(platform::ansiToUtf8(ansiName));
}

void appendToNamedFile(const std::string& ansiName, const std::string& line) {
  platform::appendFile(platform::ansiToUtf8(ansiName), line);
}

size_t countLines(std::string_view bytes) {
  size_t lines = 0;
  forEachLine(bytes, [&lines](std::string_view) { ++lines; });
  return lines;
}

// Stores every line of `bytes` with a non-empty key in `map`.
void storeLines(std::string_view bytes, DictionaryFiles::Map& map) {
  // Lines with empty or repeated keys are counted too, so this is an upper bound and the inserts
  // below never rehash.
  map.reserve(map.size() + countLines(bytes));
  forEachLine(bytes, [&](std::string_view line) {
    const DictionaryEntry entry = splitEntry(line);
    if (entry.key.empty()) return;
    // The later of two lines with one key wins, also over an entry from an earlier load, as the
    // map is not cleared first.
    map.insert_or_assign(std::string(entry.key), std::string(entry.value));
  });
}

void writeLine(Log* log, const char* text) {
  if (log != nullptr) log->writeLine(text);
}

}  // namespace

void DictionaryFiles::loadDictionary(const std::string& fileName, Log* log) {
  writeLine(log, "(Dictionary) Loading dictionary...");
  localDictionary.addFile(readNamedFile(fileName));
  writeLine(log, "(Dictionary) Dictionary loaded.");
}

void DictionaryFiles::setCacheFile(const std::string& fileName, Log* log) {
  cacheFileName = fileName;
  loadCache(log);
}

void DictionaryFiles::loadCache(Log* log) {
  if (cacheFileName.empty()) {
    if (log != nullptr) log->error("Cache file name not specified.");
    return;
  }
  writeLine(log, "(Dictionary) Opening cache...");
  storeLines(readNamedFile(cacheFileName), cache);
  writeLine(log, "(Dictionary) Cache loaded.");
}

void DictionaryFiles::saveCache() {
  for (const auto& [key, accentType] : unsavedCache)
    appendToNamedFile(cacheFileName, key + "\t" + accentType + "\r\n");
  // Reached only after every append has succeeded; an exception from one leaves the name set.
  cacheFileName.clear();
}

void DictionaryFiles::addToCache(const std::string& cacheKey, const std::string& accentType) {
  // Goes to unsavedCache alone; cache does not see the entry.
  unsavedCache.insert_or_assign(cacheKey, accentType);
}

void DictionaryFiles::setUnknownWordFile(const std::string& fileName, Log* log) {
  unknownWordFileName = fileName;
  loadUnknownWords(log);
}

void DictionaryFiles::loadUnknownWords(Log* log) {
  if (unknownWordFileName.empty()) {
    if (log != nullptr) log->error("Unknown word dictionary file name not specified.");
    return;
  }
  writeLine(log, "(Dictionary) Opening unknown word dictionary...");
  storeLines(readNamedFile(unknownWordFileName), unknownWords);
  writeLine(log, "(Dictionary) Unknown word dictionary loaded.");
}

void DictionaryFiles::saveUnknownWords() {
  for (const auto& entry : newUnknownWords)
    appendToNamedFile(unknownWordFileName, entry.first + "\t\r\n");
  unknownWordFileName.clear();
}

void DictionaryFiles::addUnknownWord(const std::string& dictionaryKey) {
  newUnknownWords.insert_or_assign(dictionaryKey, std::string());
}

}  // namespace kiranowa
