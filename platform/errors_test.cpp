/*
 * Checks that describeCurrentFailure turns whatever is being handled into its message or a fixed
 * text, and that systemFailure joins its own words to the system's. The failures are really
 * thrown, because the description is taken from the exception being handled.
 */
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

template <typename Failure>
std::string describeThrown(const Failure& failure) {
  try {
    throw failure;
  } catch (...) {
    return describeCurrentFailure();
  }
}

TEST(DescribeCurrentFailure, GivesTheMessageOfEveryKind) {
  EXPECT_EQ("file gone", describeThrown(Exception("file gone")));
  EXPECT_EQ("key missing", describeThrown(FatalError("key missing")));
  EXPECT_EQ("index", describeThrown(std::out_of_range("index")));
  EXPECT_EQ("Unknown failure", describeThrown(42));
  EXPECT_EQ("Unknown failure", describeCurrentFailure());  // outside a catch block
}

TEST(DescribeCurrentFailure, WorksInANestedHandler) {
  try {
    throw Exception("outer");
  } catch (...) {
    EXPECT_EQ("inner", describeThrown(FatalError("inner")));
    // The inner handler has ended, so the outer exception is the current one again.
    EXPECT_EQ("outer", describeCurrentFailure());
  }
}

TEST(SystemFailure, AppendsTheSystemsText) {
  EXPECT_STREQ("Cannot open file 'x': No such file or directory",
               systemFailure("Cannot open file 'x'", ENOENT).what());
}

}  // namespace
}  // namespace platform
