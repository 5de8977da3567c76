// URL splitting and percent-encoding on any text. A URL is refused only for a
// scheme other than http; otherwise its parts put together give back the URL
// without scheme and fragment, and splitting them again gives the same parts.
// Percent-encoding decodes back to the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzzCheck.h"
#include "http/url.h"
#include "platform/errors.h"

namespace {

using kiranowa::URLParts;

bool isHttp(std::string_view scheme) {
  return scheme.size() == 4 && (scheme[0] | 0x20) == 'h' && (scheme[1] | 0x20) == 't' &&
         (scheme[2] | 0x20) == 't' && (scheme[3] | 0x20) == 'p';
}

bool operator==(const URLParts& a, const URLParts& b) {
  return a.host == b.host && a.port == b.port && a.path == b.path;
}

void checkSplit(const std::string& url) {
  const size_t schemeEnd = url.find("://");
  URLParts parts;
  try {
    parts = kiranowa::splitURL(url);
  } catch (const platform::Exception& refused) {
    FUZZ_CHECK(std::string(refused.what()) == "http:// expected");
    FUZZ_CHECK(schemeEnd != std::string::npos &&
               !isHttp(std::string_view(url).substr(0, schemeEnd)));
    return;
  }
  FUZZ_CHECK(schemeEnd == std::string::npos || isHttp(std::string_view(url).substr(0, schemeEnd)));

  FUZZ_CHECK(parts.host.find_first_of(":/#") == std::string::npos);
  FUZZ_CHECK(parts.port.find_first_of("/#") == std::string::npos);
  FUZZ_CHECK(!parts.path.empty() && parts.path[0] == '/');
  FUZZ_CHECK(parts.path.find('#') == std::string::npos);

  // What the parts were cut from: the URL after its scheme, before its fragment.
  std::string rest = schemeEnd == std::string::npos ? url : url.substr(schemeEnd + 3);
  rest = rest.substr(0, rest.find('#'));
  const bool portWritten = rest.substr(0, rest.find('/')).find(':') != std::string::npos;
  const bool pathWritten = rest.find('/') != std::string::npos;
  FUZZ_CHECK(portWritten || parts.port == "80");
  FUZZ_CHECK(pathWritten || parts.path == "/");
  FUZZ_CHECK(rest ==
             parts.host + (portWritten ? ":" + parts.port : "") + (pathWritten ? parts.path : ""));

  // The parts written as a URL of their own split the same way.
  const URLParts again = kiranowa::splitURL("http://" + parts.host + ":" + parts.port + parts.path);
  FUZZ_CHECK(again == parts);
}

int hexValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  return -1;  // lower case is not written
}

void checkPercentEncode(std::string_view text) {
  const std::string encoded = kiranowa::percentEncode(text);
  FUZZ_CHECK(encoded.size() == 3 * text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    FUZZ_CHECK(encoded[3 * i] == '%');
    const int high = hexValue(encoded[3 * i + 1]);
    const int low = hexValue(encoded[3 * i + 2]);
    FUZZ_CHECK(high >= 0 && low >= 0);
    FUZZ_CHECK(high * 16 + low == static_cast<unsigned char>(text[i]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  checkSplit(text);
  checkPercentEncode(text);
  return 0;
}
