// The HTTP response engine on any response: the input is what a server on
// 127.0.0.1 answers to the request, read through the real TCP line stream. The
// outcome must be the one worked out from the whole response at once, with
// the conversion's own line cutter in place of the stream: the body with its
// line ends made CR LF, or the failure that the status line, the headers or a
// bound call for. Only a platform::Exception may leave the engine.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/pmklog.h"
#include "app/textLines.h"
#include "fuzz/fuzzCheck.h"
#include "fuzz/replyServer.h"
#include "http/htmlLog.h"
#include "http/sendRequest.h"
#include "http/url.h"
#include "platform/errors.h"
#include "testing/temp_folder.h"

namespace {

using kiranowa::requestLimits;

kiranowa_fuzz::ReplyServer* server = nullptr;

// The outcome of one request: a body, or a failure with its text (an empty
// text where the wording is the engine's own choice).
struct Outcome {
  bool failed = false;
  std::string text;
};

bool startsWithLocation(std::string_view line) {
  constexpr std::string_view kName = "location: ";
  if (line.size() <= kName.size()) return false;
  for (size_t i = 0; i < kName.size(); ++i) {
    const char byte = line[i];
    if ((byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte) != kName[i]) return false;
  }
  return true;
}

// The reads the line stream gives: every line, then an empty one that meets
// the end when the response is empty or ends with a line end; "" from then on.
class WholeResponse {
 public:
  explicit WholeResponse(std::string_view response) {
    kiranowa::forEachLine(response, [this](std::string_view line) { reads_.push_back(line); });
    if (response.empty() || response.back() == '\r' || response.back() == '\n')
      reads_.emplace_back();
  }
  std::string readLine() { return next_ < reads_.size() ? std::string(reads_[next_++]) : ""; }
  bool atEnd() const { return next_ >= reads_.size(); }

 private:
  std::vector<std::string_view> reads_;
  size_t next_ = 0;
};

Outcome expectedOutcome(std::string_view response) {
  WholeResponse stream(response);
  const std::string status = stream.readLine();
  const size_t blank = status.find(' ');
  if (blank == std::string::npos || status.size() - blank - 1 < 3)
    return {true, "Can't read HTTP status code."};
  const std::string rest = status.substr(blank + 1);
  const std::string code = rest.substr(0, 3);
  const bool redirect = code == "301" || code == "302" || code == "307";
  if (code[0] != '1' && code[0] != '2' && !redirect) return {true, "HTTP Status code: " + rest};

  for (size_t headerLines = 0;; ++headerLines) {
    const std::string line = stream.readLine();
    if (line.empty()) break;
    if (headerLines == requestLimits.maxHeaderLines) return {true, ""};
    if (redirect && startsWithLocation(line)) {
      try {
        kiranowa::splitURL(line.substr(10));
      } catch (const platform::Exception& refused) {
        return {true, refused.what()};
      }
      // The server gives the same answer on every connection, so the
      // redirects go on until their bound.
      return {true, ""};
    }
  }
  std::string body;
  while (!stream.atEnd()) body += stream.readLine() + "\r\n";
  return {false, body};
}

// A redirect that could leave this machine's test server: such an input is
// not tried, so that no name is resolved and no other host is asked. Judged
// without the status line's rules: any of the three codes anywhere, and any
// line that names a location with a host.
bool redirectsElsewhere(std::string_view response) {
  if (response.find("301") == std::string_view::npos &&
      response.find("302") == std::string_view::npos &&
      response.find("307") == std::string_view::npos)
    return false;
  bool elsewhere = false;
  kiranowa::forEachLine(response, [&](std::string_view line) {
    if (!startsWithLocation(line)) return;
    try {
      elsewhere = elsewhere || !kiranowa::splitURL(std::string(line.substr(10))).host.empty();
    } catch (const platform::Exception&) {
      // Refused before any connection.
    }
  });
  return elsewhere;
}

Outcome actualOutcome() {
  try {
    return {false, kiranowa::sendRequest("127.0.0.1", std::to_string(server->port()), "/", "GET ",
                                         "\r\n")};
  } catch (const platform::Exception& failure) {
    return {true, failure.what()};
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // htmlget.log goes into a folder of its own, replaced after every input.
  static testing_support::TempFolder folder;
  static kiranowa_fuzz::ReplyServer theServer;
  server = &theServer;
  kiranowa::htmlLog = std::make_unique<kiranowa::Log>(folder.file("htmlget.log"));
  // Bounds low enough for inputs to reach them; waits that end a run early
  // show as a failure where a body was due.
  requestLimits.maxHeaderLines = 20;
  requestLimits.maxRedirects = 2;
  requestLimits.maxResponseBytes = 64;
  requestLimits.connectTimeout = std::chrono::seconds(5);
  requestLimits.transferTimeout = std::chrono::seconds(5);
  requestLimits.requestTimeout = std::chrono::seconds(8);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string response(reinterpret_cast<const char*>(data), size);
  if (redirectsElsewhere(response)) return -1;
  server->setReply(response);
  const Outcome expected = expectedOutcome(response);
  const Outcome actual = actualOutcome();
  kiranowa::htmlLog->save();

  if (response.size() > requestLimits.maxResponseBytes && !expected.failed) {
    // The body is read to the end, so all of it arrives and passes the bound.
    FUZZ_CHECK(actual.failed);
    return 0;
  }
  if (response.size() > requestLimits.maxResponseBytes && actual.failed) return 0;
  FUZZ_CHECK(actual.failed == expected.failed);
  // An exception's text is a C string, cut at a NUL that the status line holds.
  if (expected.failed && !expected.text.empty())
    FUZZ_CHECK(actual.text == expected.text.substr(0, expected.text.find('\0')));
  if (!expected.failed) FUZZ_CHECK(actual.text == expected.text);
  return 0;
}
