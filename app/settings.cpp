#include "app/settings.h"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/errors.h"

namespace kiranowa {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kTab = '\t';
constexpr char kVerticalTab = '\v';

// Cuts `text` at every `separator`. An empty text gives no pieces; a separator
// at the end gives a final empty piece.
std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> pieces;
  if (text.empty()) return pieces;
  size_t start = 0;
  while (true) {
    size_t found = text.find(separator, start);
    if (found == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, found - start));
    start = found + separator.size();
  }
}

// strtof must read the number the same way whatever locale the toolkit set up.
locale_t classicLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return locale;
}

bool isStrtofSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

[[noreturn]] void rejectNumber(const std::string& key, const std::string& value) {
  // A damaged file may hold anything; the message shows enough to find it.
  constexpr size_t kShown = 40;
  std::string shown = value.size() > kShown ? value.substr(0, kShown) + "..." : value;
  throw platform::FatalError("Invalid " + key + " in " + settingsFileName + ": \"" + shown + "\"");
}

}  // namespace

SettingsContent parseSettings(std::string_view bytes) {
  std::vector<std::string_view> parts = split(bytes, std::string_view(&kVerticalTab, 1));
  parts.insert(parts.end(), 2, std::string_view());

  SettingsContent content;
  for (std::string_view line : split(parts[0], kLineEnd)) {
    std::vector<std::string_view> fields = split(line, std::string_view(&kTab, 1));
    fields.insert(fields.end(), 2, std::string_view());
    content.entries.insert_or_assign(std::string(fields[0]), std::string(fields[1]));
  }
  content.text = std::string(parts[1]);
  return content;
}

std::string formatSettings(int height, int width, bool keep, std::string_view text) {
  std::string bytes;
  auto addLine = [&bytes](std::string_view key, const std::string& value) {
    bytes.append(key).push_back(kTab);
    bytes.append(value).append(kLineEnd);
  };
  addLine("height", std::to_string(height));
  addLine("width", std::to_string(width));
  addLine("keep", keep ? "1" : "0");
  bytes.push_back(kVerticalTab);
  bytes.append(text);
  return bytes;
}

int settingsNumber(const std::string& key, const std::string& value) {
  if (value.empty() || isStrtofSpace(value.front())) rejectNumber(key, value);
  const char* begin = value.c_str();
  char* end = nullptr;
  errno = 0;
  float number = strtof_l(begin, &end, classicLocale());
  if (end != begin + value.size() || errno == ERANGE || !std::isfinite(number))
    rejectNumber(key, value);
  float truncated = std::trunc(number);
  // 2^31 is exact as a float; every float below it and at or above -2^31 fits.
  if (truncated < -2147483648.0f || truncated >= 2147483648.0f) rejectNumber(key, value);
  return static_cast<int>(truncated);
}

}  // namespace kiranowa
