#ifndef BENCH_BENCHTIMING_H_
#define BENCH_BENCHTIMING_H_

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

// Timing helpers shared by the benchmark programs. A comparison runs its two
// sides in turn, pair by pair, and reports the ratio of each pair, so a
// machine that speeds up or slows down moves both sides of a pair alike.
namespace bench {

// Seconds that one run of `work` takes; `prepare`, when given, runs untimed
// just before it.
inline double secondsOf(const std::function<void()>& work,
                        const std::function<void()>& prepare = {}) {
  if (prepare) prepare();
  const auto start = std::chrono::steady_clock::now();
  work();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return took.count();
}

// Minimum, median and maximum of a set of figures.
struct Spread {
  double min = 0;
  double median = 0;
  double max = 0;
};

inline Spread spreadOf(std::vector<double> figures) {
  if (figures.empty()) return {};
  std::sort(figures.begin(), figures.end());
  const size_t n = figures.size();
  const double median = n % 2 == 1 ? figures[n / 2] : (figures[n / 2 - 1] + figures[n / 2]) / 2;
  return {figures.front(), median, figures.back()};
}

// The figures of `pairs` interleaved pairs: each pair times `subject`, then
// `baseline` (after one untimed warm-up of each).
struct PairedTimes {
  std::vector<double> subject;   // seconds, run by run
  std::vector<double> baseline;  // seconds, run by run
  std::vector<double> ratios;    // subject / baseline, pair by pair
};

inline PairedTimes timePairs(int pairs, const std::function<void()>& subject,
                             const std::function<void()>& baseline,
                             const std::function<void()>& prepare = {}) {
  secondsOf(subject, prepare);
  secondsOf(baseline, prepare);
  PairedTimes times;
  for (int pair = 0; pair < pairs; ++pair) {
    const double a = secondsOf(subject, prepare);
    const double b = secondsOf(baseline, prepare);
    times.subject.push_back(a);
    times.baseline.push_back(b);
    times.ratios.push_back(b > 0 ? a / b : 0);
  }
  return times;
}

// Prints one line of a figure's spread, scaled by `scale` (1e3 for ms).
inline void printSpread(const char* what, const Spread& spread, double scale, const char* unit) {
  std::printf("%s: min %.3f, median %.3f, max %.3f %s\n", what, spread.min * scale,
              spread.median * scale, spread.max * scale, unit);
}

// Prints the median ratio of the pairs with its min and max, against a goal
// of at most `goal`, marked when the median is above it. Meant as the last
// line a comparison prints.
inline void printRatio(const std::vector<double>& ratios, double goal) {
  const Spread spread = spreadOf(ratios);
  std::printf("ratio over %zu pairs: median %.2fx (min %.2fx, max %.2fx; goal: at most %gx)%s\n",
              ratios.size(), spread.median, spread.min, spread.max, goal,
              spread.median <= goal ? "" : "  ** above goal **");
}

}  // namespace bench

#endif  // BENCH_BENCHTIMING_H_
