#ifndef HTTP_HTMLGET_H_
#define HTTP_HTMLGET_H_

#include <map>
#include <string>

#include "http/htmlLog.h"
#include "http/sendRequest.h"
#include "http/url.h"

// The HTTP/1.1 client: URL splitting, percent-encoding, GET and POST requests
// with redirects over plain TCP, and the client's own log "htmlget.log".
// Every failure is a platform::Exception. GUI thread only.
namespace kiranowa {

// The response body of a GET of `url` (with or without "http://").
std::string httpGet(const std::string& url);

// POST of the fields as one line of name=value pairs (text/plain; Shift-JIS).
std::string httpPost(const std::string& url, const std::map<std::string, std::string>& fields);

// POST of the fields as multipart/form-data; fields named in `fileNames` are
// sent as files with that file name.
std::string httpPostMultipart(const std::string& url,
                              const std::map<std::string, std::string>& fields,
                              const std::map<std::string, std::string>& fileNames);

}  // namespace kiranowa

#endif  // HTTP_HTMLGET_H_
