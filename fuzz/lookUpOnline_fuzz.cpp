// The progress window's online step on any page. The input is the reading
// (ANSI bytes up to the first LF) and then the page, which a server on
// 127.0.0.1 sends as the body of a 200 answer. The step must come back with
// the empty text or an accent number; an accepted number is cached under the
// word's key and stands in the page; a page without a headword element puts
// the key on the unknown-word list; an empty reading takes the first headword;
// the log, the status text and the pause say what happened.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/pmklog.h"
#include "app/utf8ToAnsi.h"
#include "dictionary/DictionaryReader.h"
#include "dictionary/dictionaryKey.h"
#include "dictionary/onlineDictionaryHost.h"
#include "fuzz/appendedText.h"
#include "fuzz/fuzzCheck.h"
#include "fuzz/replyServer.h"
#include "http/HTMLget.h"
#include "platform/files.h"
#include "testing/temp_folder.h"

namespace {

using Map = kiranowa::DictionaryFiles::Map;

constexpr char kWord[] = "\x89\x4A";  // 雨

using kiranowa_fuzz::AppendedText;

const testing_support::TempFolder* folder = nullptr;
kiranowa_fuzz::ReplyServer* server = nullptr;
AppendedText* recorder = nullptr;

// A reader built in the dictionary files' folder; the current directory
// comes back at once, since libFuzzer resolves its own paths against it.
std::unique_ptr<kiranowa::DictionaryReader> readerInFolder() {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder->path());
  auto reader = std::make_unique<kiranowa::DictionaryReader>(kiranowa::WordList{});
  std::filesystem::current_path(previous);
  return reader;
}

bool isNumber(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The four dictionary files, the logs and htmlget.log (replaced after every
  // request) lie in a folder of their own.
  static testing_support::TempFolder theFolder;
  folder = &theFolder;
  for (const char* file : {"system.dic", "user.dic", "cache.dat", "unknown.dic"})
    platform::writeFile(folder->file(file), "");
  static kiranowa_fuzz::ReplyServer theServer;
  server = &theServer;
  static AppendedText theLog(folder->file("pmkdic.log"));
  recorder = &theLog;
  kiranowa::onlineDictionaryHost = server->hostAndPort();
  kiranowa::htmlLog = std::make_unique<kiranowa::Log>(folder->file("htmlget.log"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t lineEnd = input.find('\n');
  const std::string reading(input.substr(0, lineEnd));
  const std::string body(lineEnd == std::string_view::npos ? "" : input.substr(lineEnd + 1));
  server->setReply("HTTP/1.1 200 OK\r\n\r\n" + body);

  const std::unique_ptr<kiranowa::DictionaryReader> built = readerInFolder();
  kiranowa::DictionaryReader& reader = *built;
  reader.log = recorder;
  recorder->appended.clear();
  const std::string type = reader.lookUpOnline(kWord, reading);
  // The page as the step saw it.
  const std::string page =
      kiranowa::utf8ToAnsi(kiranowa::httpGet(kiranowa::onlinePageAddress(kWord)));

  FUZZ_CHECK(reader.online);
  FUZZ_CHECK(type.empty() || isNumber(type));
  FUZZ_CHECK(reader.timer.interval() == 1500);
  FUZZ_CHECK(reader.textProgress.text() == "...接続中...");
  FUZZ_CHECK(recorder->appended.rfind(" now connecting...", 0) == 0);

  const std::string key = kiranowa::dictionaryKey(kWord, reading);
  const bool unknown = !reader.files.newUnknownWords.empty();
  FUZZ_CHECK(reader.files.newUnknownWords == (unknown ? Map{{key, ""}} : Map{}));
  FUZZ_CHECK(reader.files.unsavedCache ==
             (type.empty() ? Map{} : Map{{kiranowa::cacheKey(key), type}}));
  FUZZ_CHECK(!(unknown && !type.empty()));
  if (unknown) FUZZ_CHECK(recorder->appended == " now connecting...[not found]");
  if (!type.empty()) {
    FUZZ_CHECK(endsWith(recorder->appended, " found! ... type " + type));
    for (const char* part : {"h2 class=midashigo title=\"", "<b>", "</b>", "</h2>"})
      FUZZ_CHECK(page.find(part) != std::string::npos);
    if (type != "0")
      FUZZ_CHECK(page.find("<span style=\"font-size:xx-small\">" + type) != std::string::npos);
  }
  // Without those marks the page has no headword element.
  if (page.find("h2 class=midashigo title=\"") == std::string::npos ||
      page.find("</h2>") == std::string::npos)
    FUZZ_CHECK(unknown);
  // An empty reading accepts the first headword there is.
  if (reading.empty()) FUZZ_CHECK(unknown != !type.empty());
  return 0;
}
