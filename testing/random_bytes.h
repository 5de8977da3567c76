#ifndef TESTING_RANDOM_BYTES_H_
#define TESTING_RANDOM_BYTES_H_

#include <cstddef>
#include <random>
#include <string>

namespace testing_support {

// `length` bytes drawn uniformly from 0x00-0xFF: the hostile input of the
// tests that check that a function takes any byte string.
std::string randomBytes(std::mt19937& random, size_t length);

}  // namespace testing_support

#endif  // TESTING_RANDOM_BYTES_H_
