#ifndef HTTP_HTMLGET_H_
#define HTTP_HTMLGET_H_

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/pmklog.h"

// The HTTP/1.1 client: URL splitting, percent-encoding, GET and POST requests
// with redirects over plain TCP, and the client's own log "htmlget.log".
// Every failure is a platform::Exception. GUI thread only.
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

// One exchange with redirects; returns the body with every line end made
// CR LF. Writes its trace into htmlLog, which must exist.
std::string sendRequest(const std::string& host, const std::string& port, const std::string& path,
                        const std::string& method, const std::string& tail);

// The response body of a GET of `url` (with or without "http://").
std::string httpGet(const std::string& url);

// POST of the fields as one line of name=value pairs (text/plain; Shift-JIS).
std::string httpPost(const std::string& url, const std::map<std::string, std::string>& fields);

// POST of the fields as multipart/form-data; fields named in `fileNames` are
// sent as files with that file name.
std::string httpPostMultipart(const std::string& url,
                              const std::map<std::string, std::string>& fields,
                              const std::map<std::string, std::string>& fileNames);

// The client's one log, "htmlget.log" in append mode; created by the first
// request of the run.
extern std::unique_ptr<Log> htmlLog;

}  // namespace kiranowa

#endif  // HTTP_HTMLGET_H_
