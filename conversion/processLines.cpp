// NuradicForm::processLines: the text's lines through MeCab into the record
// stream, and the stream into word records.

#include <string>
#include <string_view>
#include <vector>

#include "app/textLines.h"
#include "conversion/NuradicForm.h"
#include "conversion/recordParser.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/process.h"

namespace kiranowa {

namespace {

std::string joinRecords(const std::vector<std::string>& records) {
  std::string joined;
  for (size_t i = 0; i < records.size(); ++i) {
    if (i > 0) joined += "\r\n";
    joined += records[i];
  }
  return joined;
}

}  // namespace

WordList NuradicForm::processLines(const std::string& text) {
  // Runs a file operation; a failure is logged and passed on.
  auto logFailure = [this](const auto& operation) {
    try {
      return operation();
    } catch (const platform::Exception& failure) {
      if (log != nullptr) log->writeLineAnsi(failure.what());
      throw;
    }
  };

  if (log != nullptr) {
    log->writeLine(text);
    log->writeLine("Started line processing.");
  }
  std::vector<std::string_view> lines;
  forEachLine(text, [&lines](std::string_view line) { lines.push_back(line); });
  std::string stream;
  for (std::string_view line : lines) {
    if (log != nullptr) log->append(": " + std::string(line));
    if (!line.empty() && (line[0] == '@' || line[0] == '#')) {
      stream.append(line).append("\n\t\t");
      if (log != nullptr)
        log->writeLine(line[0] == '@' ? " // command line." : " // direct input line.");
      continue;
    }

    logFailure([&] { platform::writeFile(mecabInputFile(), line); });
    if (log != nullptr) log->append(" // calling MeCab...");
    const bool mecabPresent = platform::exists(mecabPath());
    if (mecabPresent) {
      // A run that writes nothing must not leave the previous line's output.
      logFailure([&] {
        if (platform::exists(mecabOutputFile())) platform::removeTree(mecabOutputFile());
      });
      platform::runOnWorker([this] { runMecab(); });
    } else if (log != nullptr) {
      log->writeLine("MeCab not found.");
    }
    if (log != nullptr) log->append(" // reading MeCab result...");
    stream += "#\t\t";
    if (mecabPresent) {
      const std::string output = logFailure([&] { return platform::readFile(mecabOutputFile()); });
      // MeCab writes nothing at all for an empty line, not even the end of
      // the sentence; without it the line's "#" would run into the next one.
      stream += output.empty() ? std::string_view("\n\t\t") : std::string_view(output);
    } else {
      // Without MeCab the line stands as its own text, ended like a sentence.
      stream.append(line).append("\n\t\t");
    }
    if (log != nullptr) log->writeLine(" // done.");
  }
  if (lines.empty()) stream = "#\n";

  if (log != nullptr) log->writeLine(stream);
  const std::vector<std::string> records = cutRecords(stream);
  if (log != nullptr) log->writeLine(joinRecords(records));
  return parseRecords(records, partOfSpeechLists());
}

}  // namespace kiranowa
