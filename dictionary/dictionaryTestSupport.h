#ifndef DICTIONARY_DICTIONARYTESTSUPPORT_H_
#define DICTIONARY_DICTIONARYTESTSUPPORT_H_

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/pmklog.h"
#include "dictionary/DictionaryFiles.h"

// Helpers for the accent dictionaries' tests: a log read back line by line,
// local dictionaries made from maps and compared with them, the four files in
// the current directory, the slow cutting of lines and entries, an MD5 of the
// tests' own, and a recorder of the pauses that the code asks for.
namespace kiranowa::dictionary_test {

// A Log in `folder` whose saved lines can be read back.
class SavedLog {
 public:
  explicit SavedLog(const std::string& folder);
  Log& log() { return log_; }
  Log* operator->() { return &log_; }
  // Saves and returns every line written since the previous call, the first
  // call dropping the log's own first line (its name and date).
  std::vector<std::string> lines();

 private:
  std::string path_;
  Log log_;
  size_t linesRead_ = 0;
};

// A local dictionary of one file holding the entries, one line each.
// std::invalid_argument for a key or value holding TAB, CR or LF, which no
// line can carry.
LocalDictionary localDictionaryOf(const DictionaryFiles::Map& entries);

// Empty when `index` holds exactly the entries (each key with its value and
// no other key), else a text saying what differs.
std::string differences(const DictionaryIndex& index, const DictionaryFiles::Map& entries);

// Writes the four dictionary files into the current directory.
void writeDictionaryFiles(const std::string& system, const std::string& user = "",
                          const std::string& cache = "", const std::string& unknown = "");

// The lines of a text cut at CR LF, CR and LF, written the slow way: the
// tests' own oracle for the files' cutting rule, and how they read a text
// box or an appended file line by line.
std::vector<std::string> linesTheSlowWay(const std::string& text);

// The entries of a dictionary file's bytes as a plain map filled line by line
// (key before the first TAB, value up to the next one, the last line of a key
// winning), cut with linesTheSlowWay: the oracle of the loaders' tests.
DictionaryFiles::Map entriesTheSlowWay(const std::string& bytes);

// The file's bytes, or "<missing>" when it does not exist.
std::string fileOrMissing(const std::string& path);

// MD5 of the bytes as 32 upper-case hexadecimal digits, computed here with
// OpenSSL's one-shot digest and a formatting of its own, apart from the code
// under test.
std::string md5Hex(const std::string& bytes);

// The Shift-JIS bytes of a UTF-8 text, so that tests can write Japanese.
std::string ansi(const std::string& utf8);

// An HTTP 200 response carrying `body`.
std::string okResponse(const std::string& body);

// Replaces platform::pause while it lives and records every pause in seconds.
class PauseRecorder {
 public:
  PauseRecorder();
  ~PauseRecorder();
  std::vector<double> seconds;

 private:
  std::function<void(std::chrono::milliseconds)> previous_;
};

}  // namespace kiranowa::dictionary_test

#endif  // DICTIONARY_DICTIONARYTESTSUPPORT_H_
