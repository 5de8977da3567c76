#ifndef BENCH_BENCHTIMING_H_
#define BENCH_BENCHTIMING_H_

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

// Timing helpers shared by the benchmark programs.
namespace bench {

// The shortest of `runs` runs of `work`, in seconds; `prepare`, when given,
// runs untimed before each run.
inline double bestSeconds(int runs, const std::function<void()>& work,
                          const std::function<void()>& prepare = {}) {
  double best = 1e300;
  for (int run = 0; run < runs; ++run) {
    if (prepare) prepare();
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

// Prints the ratio against its goal, marked when it is above the goal.
inline void printRatio(double ratio, double goal) {
  std::printf("ratio %.2fx (goal: at most %gx)%s\n", ratio, goal,
              ratio <= goal ? "" : "  ** above goal **");
}

}  // namespace bench

#endif  // BENCH_BENCHTIMING_H_
