#ifndef HTTP_URL_H_
#define HTTP_URL_H_

#include <string>
#include <string_view>

// Cutting a URL into what a request is made of, and percent-encoding. Both
// work on bytes: only the ASCII marks "://", "#", "/" and ":" are looked for,
// everything in between passes unchanged. No state, no log, no network.
namespace kiranowa {

struct URLParts {
  std::string host;  // may be empty (a location relative to the server)
  std::string port;  // as written; "80" when the URL names none
  std::string path;  // from the first "/" on, query included, fragment dropped
};

// Throws Exception("http:// expected") for a scheme other than http.
URLParts splitURL(const std::string& url);

// Every byte as "%" and two upper-case hexadecimal digits.
std::string percentEncode(std::string_view text);

}  // namespace kiranowa

#endif  // HTTP_URL_H_
