#ifndef HTTP_SENDREQUEST_H_
#define HTTP_SENDREQUEST_H_

#include <chrono>
#include <cstddef>
#include <string>

// The request and response engine: one HTTP/1.1 exchange per connection,
// redirects followed as further exchanges, traced into htmlLog.
namespace kiranowa {

// The bounds of one request, its redirects included. One place for all of
// them, so that tests can lower them.
struct RequestLimits {
  std::chrono::milliseconds connectTimeout{10000};
  std::chrono::milliseconds transferTimeout{10000};  // each send and each receive
  std::chrono::milliseconds requestTimeout{60000};   // the whole request
  size_t maxResponseBytes = 32 * 1024 * 1024;        // all bytes received
  size_t maxHeaderLines = 1000;                      // per response
  int maxRedirects = 10;
};

extern RequestLimits requestLimits;

// The request as the engine sends it: `method` and `path`, " HTTP/1.1", the
// "Host: " line (the host alone on port text "80", else host, ":" and port
// text) and `tail`.
std::string requestText(const std::string& host, const std::string& port, const std::string& path,
                        const std::string& method, const std::string& tail);

// One exchange with redirects; returns the body with every line end made
// CR LF and one CR LF more at its end. `method` brings its blank ("GET "),
// `tail` is everything after the "Host: " line (for a GET exactly CR LF).
// Writes its trace into htmlLog, which must exist. Every failure is a
// platform::Exception; the connection is closed on every way out.
std::string sendRequest(const std::string& host, const std::string& port, const std::string& path,
                        const std::string& method, const std::string& tail);

}  // namespace kiranowa

#endif  // HTTP_SENDREQUEST_H_
