#ifndef TESTING_STAMP_PATTERNS_H_
#define TESTING_STAMP_PATTERNS_H_

// Regular expressions for the logs' two time stamps, as tests check or mask
// them; they read the same in gmock's MatchesRegex, std::regex and RE2.
namespace testing_support {

// "Sat Mar 14 09:05:07 GMT+0900 2009".
inline constexpr char kDateTimeStampPattern[] =
    "(Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
    "[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} GMT[+-][0-9]{4} [0-9]+";

// "09:05:07 GMT+0900".
inline constexpr char kTimeOfDayStampPattern[] = "[0-9]{2}:[0-9]{2}:[0-9]{2} GMT[+-][0-9]{4}";

}  // namespace testing_support

#endif  // TESTING_STAMP_PATTERNS_H_
