// The settings file on any bytes. Reading never fails and takes the text
// between the first two VT bytes; every key line's key and value hold no
// separator; a window size either reads as a number that writes back the same
// or is refused with a fatal error. A file written from what was read reads
// back to the same size, keep flag and text.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/settings.h"
#include "fuzz/fuzzCheck.h"
#include "platform/errors.h"

namespace {

// The size the window takes from `value`, or nothing when the file is refused.
std::optional<int> windowSize(const std::string& key, const std::string& value) {
  try {
    return kiranowa::settingsNumber(key, value);
  } catch (const platform::FatalError&) {
    return std::nullopt;
  }
}

void checkNumber(const std::string& value) {
  const std::optional<int> number = windowSize("width", value);
  if (!number) return;
  // Nothing but the number: no blank before it, no NUL cutting it short.
  FUZZ_CHECK(!value.empty() && value.find('\0') == std::string::npos);
  FUZZ_CHECK(value.front() != ' ' && value.front() != '\t');
  // Written back as the program writes it, the size reads the same: it is a
  // whole float, so its decimal digits read back exactly.
  FUZZ_CHECK(windowSize("width", std::to_string(*number)) == number);
}

void checkRead(std::string_view bytes, const kiranowa::SettingsContent& content) {
  const size_t firstVt = bytes.find('\v');
  const std::string_view text =
      firstVt == std::string_view::npos
          ? std::string_view()
          : bytes.substr(firstVt + 1, bytes.find('\v', firstVt + 1) - firstVt - 1);
  FUZZ_CHECK(content.text == text);
  const std::string_view keyLines = bytes.substr(0, firstVt);
  for (const auto& [key, value] : content.entries) {
    for (const std::string* field : {&key, &value}) {
      FUZZ_CHECK(field->find('\t') == std::string::npos && field->find('\v') == std::string::npos);
      FUZZ_CHECK(field->find("\r\n") == std::string::npos);
    }
    // Some key line holds the key and then, after a TAB, the value.
    const std::string wrapped = "\r\n" + std::string(keyLines) + "\r\n";
    const std::string line = "\r\n" + (value.empty() ? key : key + "\t" + value);
    FUZZ_CHECK(wrapped.find(line + "\r\n") != std::string::npos ||
               wrapped.find(line + "\t") != std::string::npos);
  }
}

// What the window takes from the file, as the main window reads it.
struct Restored {
  bool keep = false;
  int height = 0;
  int width = 0;
};

void checkRoundTrip(const kiranowa::SettingsContent& content) {
  Restored restored;
  const auto keep = content.entries.find("keep");
  restored.keep = keep != content.entries.end() && keep->second == "1";
  const std::pair<const char*, int*> sizes[] = {{"height", &restored.height},
                                                {"width", &restored.width}};
  for (const auto& [key, size] : sizes) {
    const auto entry = content.entries.find(key);
    if (entry == content.entries.end()) continue;
    if (const std::optional<int> number = windowSize(key, entry->second)) *size = *number;
  }
  const std::string written =
      kiranowa::formatSettings(restored.height, restored.width, restored.keep, content.text);
  const kiranowa::SettingsContent again = kiranowa::parseSettings(written);
  // The CR LF that ends the keep line leaves an empty last line: the empty key.
  const std::map<std::string, std::string> writtenEntries = {
      {"height", std::to_string(restored.height)},
      {"width", std::to_string(restored.width)},
      {"keep", restored.keep ? "1" : "0"},
      {"", ""}};
  FUZZ_CHECK(again.entries == writtenEntries);
  FUZZ_CHECK(again.text == content.text);
  FUZZ_CHECK(windowSize("height", again.entries.at("height")).has_value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const kiranowa::SettingsContent content = kiranowa::parseSettings(bytes);
  checkRead(bytes, content);
  for (const auto& [key, value] : content.entries) checkNumber(value);
  checkRoundTrip(content);
  return 0;
}
