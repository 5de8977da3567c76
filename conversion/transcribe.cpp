// NuradicForm::transcribe: the word records joined into the nura script.

#include <string>

#include "conversion/NuradicForm.h"

namespace kiranowa {

std::string NuradicForm::transcribe(const WordList& words) {
  std::string script;
  if (log != nullptr) {
    log->append("Transcripting to nura script:");
    log->writeLine("length " + std::to_string(words.size()));
  }
  for (const auto& word : words) {
    // The base forms stay on the pending line until the log's next line.
    if (log != nullptr) log->append("[" + word->baseForm + "]");
    script += word->toScript();
  }
  return script;
}

}  // namespace kiranowa
