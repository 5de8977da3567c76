#ifndef HTTP_HTMLLOG_H_
#define HTTP_HTMLLOG_H_

#include <memory>

#include "app/pmklog.h"

namespace kiranowa {

// The client's one log, "htmlget.log" in the current directory, appended to
// after every request. Empty until the first request of the run creates it;
// then it stays for the rest of the run. Tests reset it to start a new "run".
extern std::unique_ptr<Log> htmlLog;

// htmlLog, created first (in append mode) when it holds nothing.
Log& openHtmlLog();

}  // namespace kiranowa

#endif  // HTTP_HTMLLOG_H_
