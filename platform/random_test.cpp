/*
 * Checks the range and spread of the real generator, then that a replacement takes over and can be
 * removed.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform {
namespace {

TEST(DrawUniform, StaysInTheRangeAndReachesBothEnds) {
  std::set<uint32_t> seen;
  // With five values, the chance that 2000 draws miss one of them is practically zero.
  for (int i = 0; i < 2000; ++i) {
    const uint32_t value = drawUniform(3, 7);
    ASSERT_LE(3u, value);
    ASSERT_GE(7u, value);
    seen.insert(value);
  }
  EXPECT_EQ((std::set<uint32_t>{3, 4, 5, 6, 7}), seen);
  EXPECT_EQ(42u, drawUniform(42, 42));
  // The number of values here is 2^32, which does not fit in 32 bits.
  drawUniform(0, UINT32_MAX);
  EXPECT_THROW(drawUniform(2, 1), std::invalid_argument);
}

TEST(DrawUniform, DrawsDifferentNumbersOverAWideRange) {
  std::set<uint32_t> seen;
  for (int i = 0; i < 100; ++i) seen.insert(drawUniform(0, 99999));
  // Leaves room for chance repeats among the 100 draws.
  EXPECT_GT(seen.size(), 90u);
}

TEST(DrawUniform, UsesTheReplacementUntilItIsRemoved) {
  std::vector<std::pair<uint32_t, uint32_t>> asked;
  std::vector<uint32_t> answers = {5, 5, 6};
  setDrawForTesting([&](uint32_t lo, uint32_t hi) {
    asked.emplace_back(lo, hi);
    const uint32_t answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  });
  EXPECT_EQ(5u, drawUniform(0, 99999));
  EXPECT_EQ(5u, drawUniform(0, 99999));
  EXPECT_EQ(6u, drawUniform(1, 9));
  // The replacement refers to local variables, so it must be removed before they go away.
  setDrawForTesting(nullptr);
  EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{0, 99999}, {0, 99999}, {1, 9}}), asked);
  EXPECT_EQ(7u, drawUniform(7, 7));  // the real generator again
}

}  // namespace
}  // namespace platform
