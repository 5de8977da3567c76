#ifndef APP_PMKLOG_H_
#define APP_PMKLOG_H_

#include <mutex>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace kiranowa {

// A plain-text log kept in memory as finished lines plus one pending partial
// line, written to its file only by save(): replacing the file, or appending
// to it after CR LF CR LF when appendMode is set. Texts are stored as the
// bytes the callers give (ANSI or UTF-8); only writeLineAnsi converts.
// Thread-safe: every buffer operation takes the log's own re-entrant lock.
class Log {
 public:
  // Records the first line (the file name, a blank, dateTimeStamp());
  // nothing reaches the disk before save().
  explicit Log(std::string fileName);
  // Saves what is still unsaved; a failure of that save is dropped.
  virtual ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  virtual void put(const std::string& text);
  // Message box "Message", OK, warning icon; `text` is ANSI. Logs nothing and
  // raises nothing, also when the box cannot be shown.
  virtual void showMessage(const std::string& text);
  // Message box "Message", Yes/No, question icon; true only for Yes.
  virtual bool ask(const std::string& text);
  // Ends the pending line, then records `text` unless it is empty.
  virtual void writeLine(const std::string& text);
  // writeLine of the UTF-8 text converted to ANSI; throws Exception (logging
  // nothing) when the text is not valid UTF-8.
  virtual void writeLineAnsi(const std::string& text);
  virtual void writeTime();
  virtual void writeHeader(const std::string& text);
  // Adds to the pending line.
  virtual void append(const std::string& text);
  // A non-empty pending line becomes a finished line.
  virtual void endLine();
  // Records "** Error ** " + text, then throws platform::FatalError(text).
  [[noreturn]] virtual void error(const std::string& text);
  // Writes the file (Exception on failure, keeping the lines), then empties
  // the lines.
  virtual void save();

 private:
  std::vector<std::string> lines;
  std::string currentLine;
  std::string fileName;

 public:
  // Public field without setter: true makes save() append.
  bool appendMode = false;

 private:
  std::recursive_mutex lock;
};

// "%.3s %.3s %02d %02d:%02d:%02d GMT%c%02d%02d %d" of the current local time,
// e.g. "Sat Mar 14 09:05:07 GMT+0900 2009".
std::string dateTimeStamp();
// "%02d:%02d:%02d GMT%c%02d%02d", e.g. "09:05:07 GMT+0900".
std::string timeOfDayStamp();

// The same two texts for a given local time (what the stamps are made of).
std::string formatDateTimeStamp(const platform::LocalTime& time);
std::string formatTimeOfDayStamp(const platform::LocalTime& time);

}  // namespace kiranowa

#endif  // APP_PMKLOG_H_
