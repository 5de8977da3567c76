#ifndef PLATFORM_CLOCK_H_
#define PLATFORM_CLOCK_H_

#include <cstdint>

// Local date and time with the zone offset in force, honouring TZ.
namespace platform {

struct LocalTime {
  int year = 0;     // e.g. 2009
  int month = 0;    // 1-12
  int day = 0;      // 1-31
  int weekday = 0;  // 0 = Sunday
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  long offsetSeconds = 0;  // east of UTC, daylight saving included
};

// Milliseconds since the Unix epoch, from one read of the real-time clock.
int64_t nowMillis();

// The local time at the given instant, with the offset in force then.
LocalTime localTimeAt(int64_t unixMillis);

// localTimeAt(nowMillis()).
LocalTime localNow();

}  // namespace platform

#endif  // PLATFORM_CLOCK_H_
