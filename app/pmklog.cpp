/*
 * Buffers log lines in memory, hands them to the file in one piece on save(), and builds the time
 * stamps used in the header and time lines. put, writeTime and writeHeader go through writeLine,
 * which calls endLine first so that a pending partial line keeps its place before newer text.
 * These methods call one another while holding the lock, which is why it has to be recursive. The
 * message boxes touch neither the buffer nor the lock.
 */
#include "app/pmklog.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/ansi.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/toolkit/dialogs.h"

namespace kiranowa {

namespace {

// Names are three letters each with no separator, so entry 6 starts at offset 18 and gives "Sat".
constexpr std::string_view kWeekdays = "SunMonTueWedThuFriSat";
constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
constexpr std::string_view kLineBreak = "\r\n";

bool isAscii(std::string_view text) {
  // The loop variable is unsigned because a signed char is never 0x80 or more, and the test would
  // then miss every non-ASCII byte.
  for (unsigned char byte : text) {
    if (byte >= 0x80) return false;
  }
  return true;
}

// The zone label's sign and the offset's whole hours and remaining minutes.
struct ZoneLabel {
  char sign;
  int hours;
  int minutes;
};

// The three letters for `index` in a table of abbreviations; an index outside
// the table is a logic fault.
std::string abbreviation(std::string_view table, int index) {
  // The test for negative values comes before the cast, which would turn -1 into a huge index. A
  // month of 0 arrives here as -1.
  if (index < 0 || static_cast<size_t>(index) >= table.size() / 3)
    throw std::out_of_range("time stamp field out of range");
  return std::string(table.substr(3 * static_cast<size_t>(index), 3));
}

ZoneLabel zoneLabel(long offsetSeconds) {
  // Splitting the magnitude keeps the minus sign out of both numbers: -12600 gives '-', 3 and 210
  // % 60 = 30, shown as -0330. Zero counts as '+'.
  long magnitude = std::labs(offsetSeconds);
  return {offsetSeconds >= 0 ? '+' : '-', static_cast<int>(magnitude / 3600),
          static_cast<int>(magnitude / 60 % 60)};
}

}  // namespace

// this-> is needed because the parameter of the same name has already been moved from. During
// construction the virtual calls reach Log's own methods, not a derived class's overrides.
Log::Log(std::string fileName) : fileName(std::move(fileName)) { writeHeader(this->fileName); }

Log::~Log() {
  // Without this return, a log already saved in replace mode would overwrite its file with an
  // empty one.
  if (lines.empty() && currentLine.empty()) return;
  try {
    save();
  } catch (...) {
    // A destructor must not throw; the lines are lost with the object.
  }
}

void Log::put(const std::string& text) { writeLine(text); }

void Log::showMessage(const std::string& text) {
  try {
    platform::toolkit::messageBox(platform::ansiToUtf8(text), "Message",
                                  platform::toolkit::Buttons::Ok, platform::toolkit::Icon::Warning);
  } catch (const platform::Exception&) {
    // A box that cannot be shown is nothing the caller could act on.
  }
}

bool Log::ask(const std::string& text) {
  try {
    return platform::toolkit::messageBox(
               platform::ansiToUtf8(text), "Message", platform::toolkit::Buttons::YesNo,
               platform::toolkit::Icon::Question) == platform::toolkit::Answer::Yes;
  } catch (const platform::Exception&) {
    return false;  // a box that cannot be shown answers nothing, so not Yes
  }
}

void Log::writeLine(const std::string& text) {
  std::lock_guard guard(lock);
  endLine();
  if (!text.empty()) lines.push_back(text);
}

void Log::writeLineAnsi(const std::string& text) {
  std::lock_guard guard(lock);
  // Conversion happens before writeLine is called, so a text that fails to convert leaves the
  // pending line unended.
  if (isAscii(text)) {
    writeLine(text);
    return;
  }
  // The converted text ends at its first NUL, as a C string would.
  std::string ansi = platform::utf8ToAnsiText(text);
  writeLine(ansi.substr(0, ansi.find('\0')));
}

void Log::writeTime() {
  std::lock_guard guard(lock);
  writeLine(dateTimeStamp());
}

void Log::writeHeader(const std::string& text) {
  std::lock_guard guard(lock);
  writeLine(text + " " + dateTimeStamp());
}

void Log::append(const std::string& text) {
  std::lock_guard guard(lock);
  currentLine += text;
}

void Log::endLine() {
  std::lock_guard guard(lock);
  if (!currentLine.empty()) lines.push_back(std::move(currentLine));
  // A moved-from string has an unspecified value, so it is cleared explicitly.
  currentLine.clear();
}

void Log::error(const std::string& text) {
  std::lock_guard guard(lock);
  endLine();
  // The line is stored before the throw, so a later save() still writes it; unwinding releases the
  // lock.
  lines.push_back("** Error ** " + text);
  throw platform::FatalError(text);
}

void Log::save() {
  std::lock_guard guard(lock);
  endLine();
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Breaks go between lines only, so the file does not end with one.
    if (i > 0) joined += kLineBreak;
    joined += lines[i];
  }
  if (appendMode) {
    platform::appendFile(fileName, std::string(kLineBreak) + std::string(kLineBreak) + joined);
  } else {
    platform::writeFile(fileName, joined);
  }
  // Reached only when the write succeeded. After a failure the lines stay for the next save, with
  // the former pending text now a finished line.
  lines.clear();
}

std::string formatDateTimeStamp(const platform::LocalTime& time) {
  std::string weekday = abbreviation(kWeekdays, time.weekday);
  std::string month = abbreviation(kMonths, time.month - 1);
  ZoneLabel zone = zoneLabel(time.offsetSeconds);
  char text[96];
  std::snprintf(text, sizeof text, "%.3s %.3s %02d %02d:%02d:%02d GMT%c%02d%02d %d",
                weekday.c_str(), month.c_str(), time.day, time.hour, time.minute, time.second,
                zone.sign, zone.hours, zone.minutes, time.year);
  return text;
}

std::string formatTimeOfDayStamp(const platform::LocalTime& time) {
  ZoneLabel zone = zoneLabel(time.offsetSeconds);
  char text[64];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d GMT%c%02d%02d", time.hour, time.minute,
                time.second, zone.sign, zone.hours, zone.minutes);
  return text;
}

std::string dateTimeStamp() { return formatDateTimeStamp(platform::localNow()); }

std::string timeOfDayStamp() { return formatTimeOfDayStamp(platform::localNow()); }

}  // namespace kiranowa
