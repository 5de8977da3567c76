/*
 * Creates the shared log lazily, setting append mode before handing it out.
 */
#include "http/htmlLog.h"

namespace kiranowa {

std::unique_ptr<Log> htmlLog;

Log& openHtmlLog() {
  if (!htmlLog) {
    htmlLog = std::make_unique<Log>("htmlget.log");
    htmlLog->appendMode = true;
  }
  return *htmlLog;
}

}  // namespace kiranowa
