#include "http/url.h"

#include "platform/errors.h"

namespace kiranowa {

namespace {

bool isHttpScheme(std::string_view scheme) {
  constexpr std::string_view kHttp = "http";
  if (scheme.size() != kHttp.size()) return false;
  for (size_t i = 0; i < scheme.size(); ++i) {
    char letter = scheme[i];
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    if (letter != kHttp[i]) return false;
  }
  return true;
}

}  // namespace

URLParts splitURL(const std::string& url) {
  std::string rest = url;
  // The scheme mark is looked for anywhere, not only at the start.
  size_t schemeEnd = rest.find("://");
  if (schemeEnd != std::string::npos) {
    if (!isHttpScheme(std::string_view(rest).substr(0, schemeEnd)))
      throw platform::Exception("http:// expected");
    rest.erase(0, schemeEnd + 3);
  }
  size_t fragment = rest.find('#');
  if (fragment != std::string::npos) rest.erase(fragment);

  URLParts parts;
  size_t slash = rest.find('/');
  if (slash != std::string::npos) {
    parts.host = rest.substr(0, slash);
    parts.path = rest.substr(slash);
  } else {
    parts.host = rest;
    parts.path = "/";
  }
  size_t colon = parts.host.find(':');
  if (colon != std::string::npos) {
    parts.port = parts.host.substr(colon + 1);
    parts.host.erase(colon);
  } else {
    parts.port = "80";
  }
  return parts;
}

std::string percentEncode(std::string_view text) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size() * 3);
  // Unsigned keeps byte >> 4 within 0 to 15; a signed char would turn 0x80 and up into a negative
  // index.
  for (unsigned char byte : text) {
    encoded += '%';
    encoded += kDigits[byte >> 4];
    encoded += kDigits[byte & 0x0F];
  }
  return encoded;
}

}  // namespace kiranowa
