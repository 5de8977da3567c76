/*
 * Holds splitURL and percentEncode to exact results, odd input included: no scheme, no host, an
 * empty port, bytes that are not UTF-8. The rejection test also compares the exception's whole
 * text, so a change of wording in splitURL fails here.
 */
#include "http/url.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"

namespace kiranowa {
namespace {

TEST(SplitURL, CutsHostPortAndPath) {
  struct Case {
    std::string url, host, port, path;
  };
  const std::vector<Case> cases = {
      {"http://example.com/a/b?q=1#top", "example.com", "80", "/a/b?q=1"},
      {"HTTP://example.com:8080", "example.com", "8080", "/"},
      {"hTtP://example.com/", "example.com", "80", "/"},
      {"example.com", "example.com", "80", "/"},
      {"", "", "80", "/"},
      {"/next?x", "", "80", "/next?x"},
      {"example.com/content/%E3%81%82", "example.com", "80", "/content/%E3%81%82"},
      {"example.com:/a", "example.com", "", "/a"},
      {"example.com:abc/a", "example.com", "abc", "/a"},
      {"example.com/a:99", "example.com", "80", "/a:99"},
      {"example.com#frag/a", "example.com", "80", "/"},
      {"user:pw@example.com/a", "user", "pw@example.com", "/a"},
      {"http://host/\x82\xA0\xff", "host", "80", "/\x82\xA0\xff"},
  };
  for (const Case& c : cases) {
    URLParts parts = splitURL(c.url);
    EXPECT_EQ(c.host, parts.host) << c.url;
    EXPECT_EQ(c.port, parts.port) << c.url;
    EXPECT_EQ(c.path, parts.path) << c.url;
  }
}

TEST(SplitURL, RejectsEveryOtherScheme) {
  // The scheme mark counts wherever it stands, so a path holding it is
  // rejected too.
  for (const std::string url :
       {"https://example.com/", "ftp://example.com/", "://example.com/", "httpx://a/", "htt://a/",
        "example.com/redirect?to=http://other/"}) {
    // A URL that is accepted runs on into ADD_FAILURE; an exception of another type is not caught
    // and fails the test as well.
    try {
      splitURL(url);
      ADD_FAILURE() << "accepted " << url;
    } catch (const platform::Exception& failure) {
      EXPECT_STREQ("http:// expected", failure.what()) << url;
    }
  }
}

TEST(PercentEncode, EncodesEveryByte) {
  EXPECT_EQ("%61%62%63", percentEncode("abc"));
  EXPECT_EQ("", percentEncode(""));
  // The length 3 is needed: without it the string would end at its leading NUL and be empty.
  EXPECT_EQ("%00%7F%FF", percentEncode(std::string("\x00\x7F\xFF", 3)));
  EXPECT_EQ("%2F%25%20%7E", percentEncode("/% ~"));
  // Two three-byte UTF-8 characters: 18 characters.
  EXPECT_EQ("%E6%97%A5%E6%9C%AC", percentEncode("日本"));
}

}  // namespace
}  // namespace kiranowa
