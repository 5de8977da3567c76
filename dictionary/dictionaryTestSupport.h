#ifndef DICTIONARY_DICTIONARYTESTSUPPORT_H_
#define DICTIONARY_DICTIONARYTESTSUPPORT_H_

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/pmklog.h"

// Helpers for the accent dictionaries' tests: a log read back line by line,
// the four files in the current directory, an MD5 of the tests' own, and a
// recorder of the pauses that the code asks for.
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

// Writes the four dictionary files into the current directory.
void writeDictionaryFiles(const std::string& system, const std::string& user = "",
                          const std::string& cache = "", const std::string& unknown = "");

// The lines of a text cut at CR LF, CR and LF, written the slow way: the
// tests' own oracle for the files' cutting rule, and how they read a text
// box or an appended file line by line.
std::vector<std::string> linesTheSlowWay(const std::string& text);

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
