#include "platform/md5.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

std::string hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (const unsigned char byte : bytes) {
    text += digits[byte >> 4];
    text += digits[byte & 0xF];
  }
  return text;
}

std::string eightTimes(const std::string& text) {
  std::string result;
  for (int i = 0; i < 8; ++i) result += text;
  return result;
}

TEST(Md5Digest, MatchesTheReferenceVectors) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {eightTimes("1234567890"), "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [input, digest] : cases) {
    const std::string raw = md5Digest(input);
    EXPECT_EQ(16u, raw.size()) << input;
    EXPECT_EQ(digest, hex(raw)) << input;
  }
}

TEST(Md5Digest, TakesEveryByte) {
  // The digest of "a\0b" differs from that of "a": the NUL does not end the input.
  EXPECT_EQ("70350f6027bce3713f6b76473084309b", hex(md5Digest(std::string("a\0b", 3))));
}

}  // namespace
}  // namespace platform
