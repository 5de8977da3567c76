/*
 * Runs the request engine against loopback servers that play back scripted replies, and checks the
 * returned body, the text of the exception and the bytes the server got. Apart from the first
 * test, calls enter through httpGet or httpPost, so URL splitting is exercised too. A server given
 * one reply repeats it on later connections; a list is played in order, one reply per connection.
 * Tests that change requestLimits rely on the fixture to restore the defaults.
 */
#include "http/sendRequest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "http/HTMLget.h"
#include "http/client_fixture.h"
#include "testing/loopback_server.h"

namespace kiranowa {
namespace {

using namespace std::chrono_literals;
using testing_support::Ending;
using testing_support::LoopbackServer;
using testing_support::Reply;

// Ends with the blank line, so whatever a test appends is body; no length is given, and the close
// ends it.
const std::string kOkHead = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n";

// Spelled out apart from requestText, so that a mistake there can't hide in the expected value.
std::string getRequest(const std::string& path, const std::string& hostText) {
  return "GET " + path + " HTTP/1.1\r\nHost: " + hostText + "\r\n\r\n";
}

// The port is compared as text: "080" is 80 as a number but is still named. The tail passes
// through unchanged, here with a header, the blank line and a body.
TEST(RequestText, NamesThePortInTheHostLineUnlessItIsExactly80) {
  EXPECT_EQ("GET / HTTP/1.1\r\nHost: example.com\r\n\r\n",
            requestText("example.com", "80", "/", "GET ", "\r\n"));
  EXPECT_EQ("GET /a HTTP/1.1\r\nHost: example.com:080\r\n\r\n",
            requestText("example.com", "080", "/a", "GET ", "\r\n"));
  EXPECT_EQ("POST /p?q HTTP/1.1\r\nHost: h:8080\r\nX: y\r\n\r\nbody",
            requestText("h", "8080", "/p?q", "POST ", "X: y\r\n\r\nbody"));
}

using SendRequestTest = ClientTest;

TEST_F(SendRequestTest, AGetSendsTheRequestLineTheHostLineAndNothingElse) {
  LoopbackServer server(Reply{kOkHead + "hello"});
  EXPECT_EQ("hello\r\n", httpGet(server.hostAndPort() + "/a/b?c=%E3%81%82"));
  EXPECT_EQ(getRequest("/a/b?c=%E3%81%82", server.hostAndPort()), server.received(0));
  // Without a path the request asks for "/".
  EXPECT_EQ("hello\r\n", httpGet(server.url("")));
  EXPECT_EQ(getRequest("/", server.hostAndPort()), server.received(1));
}

// At least three characters must follow the first blank, so "20" is unreadable. With two blanks
// the code is " 20", which is refused, and the message keeps the extra blank. A 100 is taken as
// the final answer: what follows its headers is the body.
TEST_F(SendRequestTest, AcceptsStatusCodesOneAndTwoAndRejectsTheOthers) {
  struct Case {
    std::string statusLine;
    std::string failure;  // "" when accepted
  };
  const std::vector<Case> cases = {
      {"HTTP/1.1 200 OK", ""},
      {"HTTP/1.1 100 Continue", ""},
      {"HTTP/1.1 200", ""},
      {"HTTP/1.0 299 Whatever it is", ""},
      {"HTTP/1.1 20", "Can't read HTTP status code."},
      {"HTTP/1.1", "Can't read HTTP status code."},
      {"", "Can't read HTTP status code."},
      {"HTTP/1.1 304 Not Modified", "HTTP Status code: 304 Not Modified"},
      {"HTTP/1.1 303 See Other", "HTTP Status code: 303 See Other"},
      {"HTTP/1.1 404 Not Found", "HTTP Status code: 404 Not Found"},
      {"HTTP/1.1 500 Internal Server Error", "HTTP Status code: 500 Internal Server Error"},
      {"HTTP/1.1 600 Odd", "HTTP Status code: 600 Odd"},
      {"HTTP/1.1 x00 Letter", "HTTP Status code: x00 Letter"},
      {"HTTP/1.1  200 OK", "HTTP Status code:  200 OK"},
  };
  for (const Case& c : cases) {
    LoopbackServer server(Reply{c.statusLine + "\r\nX: y\r\n\r\nbody"});
    if (c.failure.empty()) {
      EXPECT_EQ("body\r\n", httpGet(server.url("/"))) << c.statusLine;
    } else {
      EXPECT_EQ(c.failure, failureOf([&] { httpGet(server.url("/")); })) << c.statusLine;
    }
  }
}

// A plain close makes readLine return an empty status line, which has no blank to find; a reset
// would fail the receive instead.
TEST_F(SendRequestTest, AnAnswerThatEndsWithoutAnyByteHasNoStatus) {
  LoopbackServer server(Reply{"", Ending::close});
  EXPECT_EQ("Can't read HTTP status code.", failureOf([&] { httpGet(server.url("/")); }));
}

// The body loop adds CR LF after each line it reads, and what follows the last line end counts as
// a line even when empty. So "a\nb\n" reads as "a", "b" and "", giving three CR LF. LF followed by
// CR is two line ends. After a close inside the headers atEnd already holds and the loop never
// runs, hence "" and not "\r\n".
TEST_F(SendRequestTest, MakesEveryLineEndOfTheBodyCrLf) {
  struct Case {
    std::string response, body;
  };
  const std::vector<Case> cases = {
      {kOkHead + "a\nb\n", "a\r\nb\r\n\r\n"},
      {kOkHead + "a\rb", "a\r\nb\r\n"},
      {kOkHead + "a\r\nb\r\n", "a\r\nb\r\n\r\n"},
      {kOkHead + "a\r\n\nb", "a\r\n\r\nb\r\n"},
      {kOkHead + "\r\r\r", "\r\n\r\n\r\n\r\n"},
      {kOkHead + "a\rb\nc\r\nd\n\re", "a\r\nb\r\nc\r\nd\r\n\r\ne\r\n"},
      {kOkHead + "no line end", "no line end\r\n"},
      {kOkHead, "\r\n"},
      // Header lines may end in LF alone; Content-Length is not honoured.
      {"HTTP/1.1 200 OK\nContent-Length: 1\n\nabc", "abc\r\n"},
      // A connection closed within the headers: they end there, no body.
      {"HTTP/1.1 200 OK\r\nX: y", ""},
      {"HTTP/1.1 200 OK\r\nX: y\r\n", ""},
      {kOkHead + std::string("\0\x01\xff\x80\r\n\x7f", 7),
       std::string("\0\x01\xff\x80\r\n\x7f\r\n", 9)},
  };
  for (const Case& c : cases) {
    LoopbackServer server(Reply{c.response});
    EXPECT_EQ(c.body, httpGet(server.url("/"))) << testing::PrintToString(c.response);
  }
}

// The value has no host, so the engine reuses the current host and port. It moves on at the
// Location line, before "X: unread" is read as a header.
TEST_F(SendRequestTest, FollowsARelativeLocationOnTheSameServer) {
  for (const std::string location : {"Location: /next", "location: /next", "LOCATION: /next"}) {
    LoopbackServer server({Reply{"HTTP/1.1 302 Found\r\n" + location + "\r\nX: unread\r\n\r\n"},
                           Reply{kOkHead + "there"}});
    EXPECT_EQ("there\r\n", httpGet(server.url("/first"))) << location;
    EXPECT_EQ(getRequest("/next", server.hostAndPort()), server.received(1)) << location;
  }
}

TEST_F(SendRequestTest, FollowsEachRedirectCode) {
  for (const std::string code : {"301", "302", "307"}) {
    LoopbackServer server(
        {Reply{"HTTP/1.1 " + code + " Moved\r\nLocation: /n\r\n\r\n"}, Reply{kOkHead + "there"}});
    EXPECT_EQ("there\r\n", httpGet(server.url("/"))) << code;
    EXPECT_EQ(2u, server.connections()) << code;
  }
}

// The server named other must exist first, since its port goes into the first server's reply. The
// second Host line has to name the new target.
TEST_F(SendRequestTest, FollowsALocationOnAnotherHostAndPort) {
  LoopbackServer other(Reply{kOkHead + "other"});
  std::string otherHost = "localhost:" + std::to_string(other.port());
  LoopbackServer first(Reply{"HTTP/1.1 301 Moved\r\nLocation: http://" + otherHost + "/b\r\n\r\n"});
  EXPECT_EQ("other\r\n", httpGet(first.url("/a")));
  EXPECT_EQ(getRequest("/a", first.hostAndPort()), first.received(0));
  EXPECT_EQ(getRequest("/b", otherHost), other.received(0));
}

TEST_F(SendRequestTest, TakesTheLocationValueAsItIs) {
  LoopbackServer server(
      {Reply{"HTTP/1.1 302 Found\r\nLocation: /next \r\n\r\n"}, Reply{kOkHead + "there"}});
  EXPECT_EQ("there\r\n", httpGet(server.url("/")));
  EXPECT_EQ(getRequest("/next ", server.hostAndPort()), server.received(1));
}

// A match needs "location: " with its blank and at least one more character: "Location:/next"
// lacks the blank, and "Location: " is just the 10 characters of the name. Under status 200 the
// header isn't looked at.
TEST_F(SendRequestTest, ReturnsTheBodyWhenNoUsableLocationCame) {
  for (const std::string headers :
       {"HTTP/1.1 302 Found\r\nLocation:/next\r\n", "HTTP/1.1 302 Found\r\nX: y\r\n",
        "HTTP/1.1 302 Found\r\nLocation: \r\n", "HTTP/1.1 200 OK\r\nLocation: /next\r\n"}) {
    LoopbackServer server(Reply{headers + "\r\nown body"});
    EXPECT_EQ("own body\r\n", httpGet(server.url("/"))) << headers;
    EXPECT_EQ(1u, server.connections()) << headers;
  }
}

// The fixture leaves maxRedirects at 10. The first request and ten followed redirects make 11
// connections; the eleventh reply finds redirectsLeft at 0 and throws before another connect.
TEST_F(SendRequestTest, StopsARedirectLoopAtTheBound) {
  LoopbackServer server(Reply{"HTTP/1.1 302 Found\r\nLocation: /again\r\n\r\n"});
  EXPECT_EQ("More than 10 redirects", failureOf([&] { httpGet(server.url("/")); }));
  EXPECT_EQ(11u, server.connections());
}

TEST_F(SendRequestTest, RefusesALocationWithAnotherScheme) {
  LoopbackServer server(Reply{"HTTP/1.1 302 Found\r\nLocation: https://x/\r\n\r\n"});
  EXPECT_EQ("http:// expected", failureOf([&] { httpGet(server.url("/")); }));
}

TEST_F(SendRequestTest, RefusesALocationWhoseHostHoldsANul) {
  LoopbackServer target(Reply{kOkHead + "reached"});
  const std::string port = std::to_string(target.port());
  const std::string host("127.0.0.1\0.evil.invalid", 23);
  LoopbackServer server(
      Reply{"HTTP/1.1 302 Found\r\nLocation: http://" + host + ":" + port + "/x\r\n\r\n"});
  // The text of the failure names the host, and so ends at its NUL.
  EXPECT_EQ("Unable to resolve host '127.0.0.1", failureOf([&] { httpGet(server.url("/")); }));
  EXPECT_EQ(0u, target.connections());
  EXPECT_THAT(logFile(), testing::HasSubstr("\r\nConnecting to " + host + " on port " + port +
                                            "...\n\r\nUnsuccessful Program Termination. "));
}

// The bound is checked after each digit, so the value can't wrap: 4294967296, which is 0 in 32
// bits, is stopped at 429496. The port is converted before the stream is built, so no server is
// needed.
TEST_F(SendRequestTest, RefusesAPortThatIsNotANumberUpTo65535) {
  for (const std::string port : {"", "8a", "-1", "+80", "65536", "4294967296", "99999999999"}) {
    EXPECT_EQ("Invalid port '" + port + "': not a number from 0 to 65535",
              failureOf([&] { httpGet("127.0.0.1:" + port + "/"); }))
        << port;
  }
}

TEST_F(SendRequestTest, NamesTheHostThatCannotBeResolvedAndTheRefusedConnect) {
  EXPECT_EQ("Unable to resolve host 'nonexistent.invalid'",
            failureOf([] { httpGet("nonexistent.invalid/"); }));
  // The server is started just to learn a port that nothing listens on once the block ends.
  uint16_t closedPort;
  {
    LoopbackServer gone(Reply{""});
    closedPort = gone.port();
  }
  EXPECT_EQ("Unable to connect socket",
            failureOf([&] { httpGet("127.0.0.1:" + std::to_string(closedPort) + "/"); }));
}

// The reset comes before any byte, inside the status line, inside a header, before the body and
// inside it. After a plain close the last two would return a body; a reset must throw instead.
TEST_F(SendRequestTest, AResetAtAnyPointFailsTheRequest) {
  for (const std::string& sent :
       {std::string(), std::string("HTTP/1.1 2"), std::string("HTTP/1.1 200 OK\r\nX: "), kOkHead,
        kOkHead + "a\nb"}) {
    LoopbackServer server(Reply{sent, Ending::reset});
    std::string failure = failureOf([&] { httpGet(server.url("/")); });
    EXPECT_EQ("Receive from " + server.hostAndPort() + " failed: Connection reset by peer", failure)
        << testing::PrintToString(sent);
  }
}

TEST_F(SendRequestTest, ASendThatFailsIsReported) {
  // The server resets once the head has come, while the long body is still
  // being sent.
  LoopbackServer server(Reply{"", Ending::reset});
  EXPECT_EQ("unable to write to stream", failureOf([&] {
              httpPost(server.url("/"), {{"f", std::string(32 << 20, 'x')}});
            }));
}

TEST_F(SendRequestTest, BoundsWhatAHostileServerSends) {
  struct Case {
    std::string sent, failure;
  };
  const std::vector<Case> cases = {
      {"HTTP/1.1 200 OK", "Response larger than 1048576 bytes"},         // endless status line
      {"HTTP/1.1 200 OK\r\nX: ", "Response larger than 1048576 bytes"},  // endless header line
      {kOkHead + "a\n", "Response larger than 1048576 bytes"},           // endless body
  };
  for (const Case& c : cases) {
    LoopbackServer server(Reply{c.sent, Ending::stream});
    EXPECT_EQ(c.failure, failureOf([&] { httpGet(server.url("/")); }))
        << testing::PrintToString(c.sent);
  }
  // Each line is 6 bytes, so the 51st, which breaks the limit of 50, comes at about 300 bytes,
  // long before the byte bound.
  LoopbackServer lines(Reply{"HTTP/1.1 200 OK\r\n", Ending::stream, "X: y\r\n"});
  EXPECT_EQ("More than 50 header lines", failureOf([&] { httpGet(lines.url("/")); }));
}

// One reply is 121 bytes: 20 for the status line, 85 for X, 14 for Location and 2 for the blank
// line. After the first, about 80 of the 200 remain, too few for the second. With a fresh 200 per
// connection each reply would fit, and the redirect bound would end the chain instead.
TEST_F(SendRequestTest, ARedirectChainSharesOneByteBudget) {
  requestLimits.maxResponseBytes = 200;
  std::string redirect =
      "HTTP/1.1 302 Found\r\nX: " + std::string(80, 'p') + "\r\nLocation: /n\r\n\r\n";
  LoopbackServer server(Reply{redirect});
  EXPECT_EQ("Response larger than 200 bytes", failureOf([&] { httpGet(server.url("/")); }));
  EXPECT_GE(3u, server.connections());
}

// The time-out applies to each receive; 50 ms is far below the 20 s request deadline, so it fires
// first.
TEST_F(SendRequestTest, ASilentServerTimesOut) {
  requestLimits.transferTimeout = 50ms;
  for (const std::string& sent :
       {std::string(), std::string("HTTP/1.1 200 OK\r\nX: y\r\n"), kOkHead + "a\n"}) {
    LoopbackServer server(Reply{sent, Ending::hold});
    EXPECT_EQ("Timed out after 50 ms receiving from " + server.hostAndPort(),
              failureOf([&] { httpGet(server.url("/")); }))
        << testing::PrintToString(sent);
  }
}

// Data keeps coming, so the transfer time-out doesn't fire; the deadline has to be checked even
// when receives return at once.
TEST_F(SendRequestTest, TheDeadlineHoldsWhileABodyKeepsArrivingWithoutWaits) {
  requestLimits.requestTimeout = 200ms;
  requestLimits.maxResponseBytes = 64 * 1024 * 1024;  // the deadline comes first
  // Lone CRs as fast as the server can send them: every byte ends a line, and
  // a receive rarely has to wait.
  LoopbackServer server(Reply{kOkHead, Ending::stream, std::string(64 * 1024, '\r')});
  EXPECT_EQ("Request not finished within 200 ms (redirects included)",
            failureOf([&] { httpGet(server.url("/")); }));
}

// The deadline is fixed once, when sendRequest starts, and handed on in the budget. The second
// reply stalls in its headers, and the 5 s transfer time-out is too long to fire first.
TEST_F(SendRequestTest, TheWholeRequestWithItsRedirectsHasADeadline) {
  requestLimits.requestTimeout = 100ms;
  LoopbackServer server({Reply{"HTTP/1.1 302 Found\r\nLocation: /n\r\n\r\n"},
                         Reply{"HTTP/1.1 200 OK\r\n", Ending::hold}});
  EXPECT_EQ("Request not finished within 100 ms (redirects included)",
            failureOf([&] { httpGet(server.url("/")); }));
  EXPECT_EQ(2u, server.connections());
}

}  // namespace
}  // namespace kiranowa
