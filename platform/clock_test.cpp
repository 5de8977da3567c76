/*
 * Checks the clock functions against zones that each test puts into the process-wide TZ variable.
 * The fixture saves TZ before a test and restores it afterwards, so no zone leaks into the next
 * one. Fixed instants are compared field by field as text, while readings of the moving clock are
 * bracketed between two other readings.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

// Sets TZ for one test and puts the previous value back afterwards. The zones
// are POSIX TZ texts, so no zone database is needed.
class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string, since a later setenv may invalidate the pointer from getenv. An unset
    // TZ stays nullopt, distinct from an empty one.
    if (const char* zone = std::getenv("TZ")) previousZone_ = zone;
  }
  void TearDown() override {
    if (previousZone_)
      setenv("TZ", previousZone_->c_str(), 1);
    else
      unsetenv("TZ");
    // Makes the C library take up the restored zone at once.
    tzset();
  }
  // Needs no tzset, because localTimeAt calls it before each conversion.
  static void useZone(const std::string& zone) { setenv("TZ", zone.c_str(), 1); }

 private:
  std::optional<std::string> previousZone_;
};

struct ZoneCase {
  std::string zone;
  int64_t unixMillis;
  LocalTime want;
};

std::string describe(const LocalTime& t) {
  char text[96];
  snprintf(text, sizeof text, "%04d-%02d-%02d (day %d) %02d:%02d:%02d.%03d %+ld s", t.year, t.month,
           t.day, t.weekday, t.hour, t.minute, t.second, t.millisecond, t.offsetSeconds);
  return text;
}

// POSIX offsets count west of UTC as positive, so CET-1 means offsetSeconds 3600. Summer time runs
// from the last Sunday of March to that of October.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

TEST_F(ClockTest, LocalTimeFollowsTheZoneInForce) {
  const int64_t march2009 = 1236989107123;  // 2009-03-14 00:05:07.123 UTC, a Saturday
  const std::vector<ZoneCase> cases = {
      {"JST-9", march2009, {2009, 3, 14, 6, 9, 5, 7, 123, 9 * 3600}},
      {"PST8", march2009, {2009, 3, 13, 5, 16, 5, 7, 123, -8 * 3600}},
      {"IST-5:30", march2009, {2009, 3, 14, 6, 5, 35, 7, 123, 5 * 3600 + 1800}},
      {kBerlin, 1719835200000, {2024, 7, 1, 1, 14, 0, 0, 0, 2 * 3600}},  // summer
      {kBerlin, 1705320000000, {2024, 1, 15, 1, 13, 0, 0, 0, 3600}},     // winter
      // The last second before the spring change and the first one after it.
      {kBerlin, 1711846799000, {2024, 3, 31, 0, 1, 59, 59, 0, 3600}},
      {kBerlin, 1711846800000, {2024, 3, 31, 0, 3, 0, 0, 0, 2 * 3600}},
      {"PST8", 1230786000000, {2008, 12, 31, 3, 21, 0, 0, 0, -8 * 3600}},  // back across a year
      {"UTC0", -500, {1969, 12, 31, 3, 23, 59, 59, 500, 0}},
  };
  for (const ZoneCase& c : cases) {
    useZone(c.zone);
    EXPECT_EQ(describe(c.want), describe(localTimeAt(c.unixMillis)))
        << c.zone << " at " << c.unixMillis;
  }
}

TEST_F(ClockTest, NowIsTheRealTimeClock) {
  const auto systemMillis = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  const int64_t before = systemMillis();
  // All three values are cut to whole milliseconds, so readings within the same millisecond
  // compare equal and pass.
  const int64_t now = nowMillis();
  const int64_t after = systemMillis();
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

TEST_F(ClockTest, LocalNowIsTheCurrentInstantInTheZone) {
  useZone("JST-9");
  const int64_t before = nowMillis();
  const LocalTime local = localNow();
  const int64_t after = nowMillis();
  EXPECT_EQ(9 * 3600, local.offsetSeconds);
  tm fields{};
  fields.tm_year = local.year - 1900;
  fields.tm_mon = local.month - 1;
  fields.tm_mday = local.day;
  fields.tm_hour = local.hour;
  fields.tm_min = local.minute;
  fields.tm_sec = local.second;
  // timegm reads the fields as UTC, so the offset is taken off again: 09:05:07 at +32400 s gives
  // 00:05:07 UTC.
  const int64_t instant =
      (static_cast<int64_t>(timegm(&fields)) - local.offsetSeconds) * 1000 + local.millisecond;
  EXPECT_LE(before, instant);
  EXPECT_LE(instant, after);
}

}  // namespace
}  // namespace platform
