#include "platform/pause.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace platform {
namespace {

using std::chrono::milliseconds;

TEST(Pause, CallsTheReplacementAndHandsBackThePrevious) {
  std::vector<milliseconds> first, second;
  EXPECT_FALSE(setPauseForTesting([&](milliseconds d) { first.push_back(d); }));
  pause(milliseconds(5000));
  auto previous = setPauseForTesting([&](milliseconds d) { second.push_back(d); });
  pause(milliseconds(20));
  ASSERT_TRUE(previous);
  previous(milliseconds(1));  // the first replacement, handed back
  EXPECT_TRUE(setPauseForTesting({}));
  pause(milliseconds(0));  // the real one, which returns at once for zero
  EXPECT_EQ((std::vector<milliseconds>{milliseconds(5000), milliseconds(1)}), first);
  EXPECT_EQ(std::vector<milliseconds>{milliseconds(20)}, second);
}

}  // namespace
}  // namespace platform
