#ifndef FUZZ_FUZZCHECK_H_
#define FUZZ_FUZZCHECK_H_

#include <cstdio>
#include <cstdlib>

// FUZZ_CHECK(condition): when a property of the code under test does not
// hold, prints it and aborts, so that libFuzzer keeps the input as a crash
// (and the corpus replay fails). Checked in every build.
#define FUZZ_CHECK(condition) \
  ((condition) ? void(0) : ::kiranowa_fuzz::fail(#condition, __FILE__, __LINE__))

namespace kiranowa_fuzz {

[[noreturn]] inline void fail(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, condition);
  std::abort();
}

}  // namespace kiranowa_fuzz

#endif  // FUZZ_FUZZCHECK_H_
