// ExternalDictionaryEntry on any page. The input is the reading (ANSI bytes up
// to the first LF) and then the page, which a server on 127.0.0.1 sends as the
// body of a 200 answer. An entry holds at most one headword: a title that
// stands in the page after the element's class, with a number that stands in
// a small-font span, taken only for a reading of hiragana; the log ends as an
// accepted or a missing headword says. hiraganaOnly, on the input's bytes,
// keeps hiragana characters only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/pmklog.h"
#include "app/utf8ToAnsi.h"
#include "dictionary/ExternalDictionaryEntry.h"
#include "dictionary/onlineDictionaryHost.h"
#include "fuzz/appendedText.h"
#include "fuzz/fuzzCheck.h"
#include "fuzz/replyServer.h"
#include "http/HTMLget.h"
#include "testing/temp_folder.h"

namespace {

constexpr char kWord[] = "\x89\x4A";  // 雨

using kiranowa_fuzz::AppendedText;

kiranowa_fuzz::ReplyServer* server = nullptr;
AppendedText* recorder = nullptr;

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void checkHiraganaOnly(std::string_view bytes) {
  const std::string hiragana = kiranowa::hiraganaOnly(bytes);
  FUZZ_CHECK(hiragana.size() % 2 == 0 && hiragana.size() <= bytes.size());
  for (size_t i = 0; i < hiragana.size(); i += 2) {
    const auto trail = static_cast<unsigned char>(hiragana[i + 1]);
    FUZZ_CHECK(static_cast<unsigned char>(hiragana[i]) == 0x82 && trail >= 0x9F && trail <= 0xF1);
  }
  FUZZ_CHECK(kiranowa::hiraganaOnly(hiragana) == hiragana);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The logs and htmlget.log (replaced after every request) go into a folder
  // of their own.
  static testing_support::TempFolder folder;
  static kiranowa_fuzz::ReplyServer theServer;
  server = &theServer;
  static AppendedText theLog(folder.file("pmkdic.log"));
  recorder = &theLog;
  kiranowa::onlineDictionaryHost = server->hostAndPort();
  kiranowa::htmlLog = std::make_unique<kiranowa::Log>(folder.file("htmlget.log"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  checkHiraganaOnly(input);
  const size_t lineEnd = input.find('\n');
  const std::string reading(input.substr(0, lineEnd));
  const std::string body(lineEnd == std::string_view::npos ? "" : input.substr(lineEnd + 1));
  server->setReply("HTTP/1.1 200 OK\r\n\r\n" + body);

  recorder->appended.clear();
  const kiranowa::ExternalDictionaryEntry entry(kWord, reading, recorder);
  // The page as the entry saw it.
  const std::string page =
      kiranowa::utf8ToAnsi(kiranowa::httpGet(kiranowa::onlinePageAddress(kWord)));

  FUZZ_CHECK(entry.entries.size() <= 1);
  const std::string& appended = recorder->appended;
  if (page.find("h2 class=midashigo ") == std::string::npos) {
    FUZZ_CHECK(appended == "[not found]");
    FUZZ_CHECK(entry.entries.empty());
  }
  // Only an accepted headword ends the log with "... ]".
  FUZZ_CHECK(endsWith(appended, "... ]") == !entry.entries.empty());
  if (entry.entries.empty()) return 0;

  const auto& [title, number] = *entry.entries.begin();
  FUZZ_CHECK(!number.empty() && number.find_first_not_of("0123456789") == std::string::npos);
  FUZZ_CHECK(page.find("h2 class=midashigo title=\"" + title + "\"") != std::string::npos);
  FUZZ_CHECK(page.find("<span style=\"font-size:xx-small\">" + number) != std::string::npos);
  FUZZ_CHECK(kiranowa::hiraganaOnly(reading) == reading);
  return 0;
}
