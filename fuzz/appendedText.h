#ifndef FUZZ_APPENDEDTEXT_H_
#define FUZZ_APPENDEDTEXT_H_

#include <string>

#include "app/pmklog.h"

namespace kiranowa_fuzz {

// A log that keeps what is appended to its pending line, so that a target can
// check what an online lookup step reported.
class AppendedText : public kiranowa::Log {
 public:
  explicit AppendedText(const std::string& fileName) : Log(fileName) {}
  void append(const std::string& text) override { appended += text; }
  std::string appended;
};

}  // namespace kiranowa_fuzz

#endif  // FUZZ_APPENDEDTEXT_H_
