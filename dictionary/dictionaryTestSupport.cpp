/*
 * Gives the dictionary tests their fixtures and a second, simpler way to compute what they expect.
 * linesTheSlowWay cuts a text, entriesTheSlowWay builds a map on top of it, and differences
 * compares such a map with an index. md5Hex goes straight to OpenSSL, so a mistake in the tested
 * key code cannot hide in the expected value. SavedLog and PauseRecorder keep state between calls:
 * the first counts the lines already handed out, the second holds the pause function it replaced.
 */
#include "dictionary/dictionaryTestSupport.h"

#include <openssl/evp.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/ansi.h"
#include "platform/files.h"
#include "platform/pause.h"

namespace kiranowa::dictionary_test {

namespace {

// A file name of its own for every log of the process.
std::string freshLogPath(const std::string& folder) {
  static int count = 0;
  return folder + "/test" + std::to_string(++count) + ".log";
}

}  // namespace

// path_ is declared before log_ and so is set first; log_ could not be built from it in the other
// order.
SavedLog::SavedLog(const std::string& folder) : path_(freshLogPath(folder)), log_(path_) {}

std::vector<std::string> SavedLog::lines() {
  // Appending keeps the earlier lines in the file, which linesRead_ relies on: it counts the
  // non-empty lines from the start of the file.
  log_.appendMode = true;
  log_.save();
  const std::string text = platform::readFile(path_);
  std::vector<std::string> all;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    all.push_back(text.substr(start, end - start));
  all.push_back(text.substr(start));
  // Every append-mode save begins with CR LF CR LF: drop those empty lines.
  std::vector<std::string> written;
  for (auto& line : all)
    if (!line.empty()) written.push_back(std::move(line));
  // On the first call the log's own line counts as already read. With 3 lines written, the call
  // returns the last 2 and sets linesRead_ to 3.
  if (linesRead_ == 0 && !written.empty()) linesRead_ = 1;  // the log's first line
  std::vector<std::string> fresh(written.begin() + static_cast<long>(linesRead_), written.end());
  linesRead_ = written.size();
  return fresh;
}

LocalDictionary localDictionaryOf(const DictionaryFiles::Map& entries) {
  std::string bytes;
  for (const auto& [key, value] : entries) {
    if ((key + value).find_first_of("\t\r\n") != std::string::npos)
      throw std::invalid_argument("no line can hold " + key + " and " + value);
    bytes += key + "\t" + value + "\n";
  }
  LocalDictionary dictionary;
  dictionary.addFile(bytes);
  return dictionary;
}

std::string differences(const DictionaryIndex& index, const DictionaryFiles::Map& entries) {
  std::string found;
  // The count finds surplus keys, which the loop below cannot see because it asks only for the
  // expected ones.
  if (index.size() != entries.size())
    found += "holds " + std::to_string(index.size()) + " keys, not " +
             std::to_string(entries.size()) + "; ";
  for (const auto& [key, value] : entries) {
    const auto got = index.find(key);
    if (!got)
      found += "no key '" + key + "'; ";
    else if (*got != value)
      found += "'" + key + "' gives '" + std::string(*got) + "', not '" + value + "'; ";
  }
  return found;
}

void writeDictionaryFiles(const std::string& system, const std::string& user,
                          const std::string& cache, const std::string& unknown) {
  platform::writeFile("system.dic", system);
  platform::writeFile("user.dic", user);
  platform::writeFile("cache.dat", cache);
  platform::writeFile("unknown.dic", unknown);
}

std::vector<std::string> linesTheSlowWay(const std::string& text) {
  std::string unified;
  for (size_t i = 0; i < text.size(); ++i) {
    // Skips the CR of a CR LF so that the pair gives one line end: "a\r\nb\rc" becomes "a\nb\nc".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    unified += text[i] == '\r' ? '\n' : text[i];
  }
  std::vector<std::string> lines;
  std::string current;
  for (char c : unified) {
    if (c == '\n') {
      lines.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  // A last line without a line end still counts, but a final line end opens no further line: "a"
  // and "a\n" both give one line, "a\n\n" gives "a" and an empty one.
  if (!current.empty()) lines.push_back(current);
  return lines;
}

DictionaryFiles::Map entriesTheSlowWay(const std::string& bytes) {
  DictionaryFiles::Map entries;
  for (const std::string& line : linesTheSlowWay(bytes)) {
    // Without a TAB, npos makes the substr below take the whole line as the key, and the value
    // stays empty. An empty line thus becomes an entry with an empty key.
    const size_t tab = line.find('\t');
    std::string value;
    if (tab != std::string::npos) {
      value = line.substr(tab + 1);
      value = value.substr(0, value.find('\t'));
    }
    entries.insert_or_assign(line.substr(0, tab), value);
  }
  return entries;
}

std::string fileOrMissing(const std::string& path) {
  return platform::exists(path) ? platform::readFile(path) : "<missing>";
}

std::string md5Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    const unsigned char byte = digest[i];
    // Two digits and the closing NUL of snprintf.
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", byte);
    hex += pair;
  }
  return hex;
}

std::string ansi(const std::string& utf8) { return platform::utf8ToAnsiText(utf8); }

std::string okResponse(const std::string& body) {
  return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n\r\n" + body;
}

// The installed function holds `this`, so the recorder has to stay where it is until its
// destructor puts the previous function back. A pause of 1500 ms is recorded as 1.5.
PauseRecorder::PauseRecorder() {
  previous_ = platform::setPauseForTesting(
      [this](std::chrono::milliseconds pause) { seconds.push_back(pause.count() / 1000.0); });
}

PauseRecorder::~PauseRecorder() { platform::setPauseForTesting(previous_); }

}  // namespace kiranowa::dictionary_test
