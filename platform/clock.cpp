#include "platform/clock.h"

#include <errno.h>
#include <time.h>

#include "platform/errors.h"

namespace platform {

int64_t nowMillis() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

LocalTime localTimeAt(int64_t unixMillis) {
  // Whole seconds rounded down, so that instants before 1970 keep a millisecond of 0-999.
  int64_t seconds = unixMillis / 1000;
  int64_t millisecond = unixMillis % 1000;
  if (millisecond < 0) {
    millisecond += 1000;
    --seconds;
  }
  // localtime_r reads TZ only once per process unless asked again.
  tzset();
  const time_t instant = static_cast<time_t>(seconds);
  tm fields;
  if (localtime_r(&instant, &fields) == nullptr)
    throw systemFailure("Cannot read the local time at " + std::to_string(unixMillis), errno);
  LocalTime local;
  local.year = fields.tm_year + 1900;
  local.month = fields.tm_mon + 1;
  local.day = fields.tm_mday;
  local.weekday = fields.tm_wday;
  local.hour = fields.tm_hour;
  local.minute = fields.tm_min;
  local.second = fields.tm_sec;
  local.millisecond = static_cast<int>(millisecond);
  local.offsetSeconds = fields.tm_gmtoff;
  return local;
}

LocalTime localNow() { return localTimeAt(nowMillis()); }

}  // namespace platform
