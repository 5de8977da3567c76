/*
 * Checks the three request functions against a loopback server, by the body they return, the exact
 * bytes the server received and the whole text of htmlget.log. Expected log text is put together
 * from exchangeLines() and postHead(), and compared after masked() has replaced the time stamps.
 * Because the log grows with each request, several tests build up their expectation block by
 * block, so the order of their requests matters.
 */
#include "http/HTMLget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "http/client_fixture.h"
#include "platform/files.h"
#include "platform/regex.h"
#include "testing/loopback_server.h"
#include "testing/stamp_patterns.h"

namespace kiranowa {
namespace {

using testing_support::LoopbackServer;
using testing_support::Reply;

// The body comes back as "body\r\n\r\n": the line "body", then the empty read after its line end,
// each given a CR LF.
const std::string kOk = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nX: y\r\n\r\nbody\n";

// The log with every date-and-time stamp replaced by "<date>".
std::string masked(const std::string& log) {
  static const platform::Regex stamp(testing_support::kDateTimeStampPattern);
  std::string result;
  size_t from = 0;
  // Copies the text between stamps and goes on behind each match; what follows the last stamp is
  // added at the return.
  while (auto match = stamp.find(log, from)) {
    result += log.substr(from, match->begin - from) + "<date>";
    from = match->end;
  }
  return result + log.substr(from);
}

// The engine's lines of one GET exchange up to the end of its headers.
std::string exchangeLines(const std::string& host, const std::string& port, const std::string& path,
                          const std::string& responseHead) {
  // The log puts CR LF before a line, not after it. The "\n" before some of them belongs to the
  // message itself, which gives the odd "\n\r\n".
  std::string lines = "Connecting to " + host + " on port " + port + "...\n\r\n" +
                      "Connected!\nRequesting URL \"" + path + "\"...\n\r\n" + "GET " + path +
                      " HTTP/1.1\r\nHost: " + host + ":" + port + "\r\n\r\n";
  // Only lines ended by CR LF count. "HTTP/1.1 200 OK\r\n\r\n" gives "> HTTP/1.1 200 OK" and then
  // "> " for the blank line that ends the headers.
  for (size_t begin = 0, end; (end = responseHead.find("\r\n", begin)) != std::string::npos;
       begin = end + 2)
    lines += "\r\n> " + responseHead.substr(begin, end - begin);
  return lines;
}

using HttpGetTest = ClientTest;

TEST_F(HttpGetTest, TheFirstRequestOfARunCreatesTheLogAndLaterOnesAppendTheirBlocks) {
  LoopbackServer server(Reply{kOk});
  std::string port = std::to_string(server.port());
  EXPECT_EQ("body\r\n\r\n", httpGet(server.url("/a")));
  // The title line with its own stamp comes first, then the block's time and entry line. The
  // body's text is not logged; one more empty "> " line stands after the headers.
  const std::string first = "\r\n\r\nhtmlget.log <date>\r\n<date>\r\nget " + server.url("/a") +
                            "\r\nrequest:\r\n\r\n\r\n" +
                            exchangeLines("127.0.0.1", port, "/a",
                                          "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nX: "
                                          "y\r\n\r\n") +
                            "\r\n> \r\nSuccessful Program Termination.";
  EXPECT_EQ(first, masked(logFile()));

  EXPECT_EQ("body\r\n\r\n", httpGet(server.hostAndPort() + "/b"));
  // No title this time, as the log stays open between requests. The entry line shows the URL as
  // the caller gave it, here without a scheme.
  const std::string second = "\r\n\r\n<date>\r\nget " + server.hostAndPort() +
                             "/b\r\nrequest:\r\n\r\n\r\n" +
                             exchangeLines("127.0.0.1", port, "/b",
                                           "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nX: "
                                           "y\r\n\r\n") +
                             "\r\n> \r\nSuccessful Program Termination.";
  EXPECT_EQ(first + second, masked(logFile()));
}

TEST_F(HttpGetTest, AppendsToTheLogOfEarlierRuns) {
  platform::writeFile("htmlget.log", "earlier run");
  LoopbackServer server(Reply{kOk});
  httpGet(server.url("/"));
  const std::string start = "earlier run\r\n\r\nhtmlget.log <date>\r\n<date>\r\nget ";
  // Compares only the beginning: the old text must stay in front, and the title follows it
  // directly.
  EXPECT_EQ(start, masked(logFile()).substr(0, start.size()));
}

TEST_F(HttpGetTest, AFailureEndsTheBlockWithTheUnsuccessfulMarker) {
  LoopbackServer notFound(Reply{"HTTP/1.1 404 Not Found\r\nX: y\r\n\r\n"});
  std::string port = std::to_string(notFound.port());
  struct Case {
    std::string url, failure, lines;
  };
  // Ordered by how far the request gets. A refused scheme fails in splitURL(), before "request:"
  // is written; a bad host or port fails after the "Connecting" line; a 404 fails at the status
  // line, so its header "X: y" is never logged.
  const std::vector<Case> cases = {
      {"https://example.com/", "http:// expected", ""},
      {"nonexistent.invalid/", "Unable to resolve host 'nonexistent.invalid'",
       "\r\nrequest:\r\n\r\n\r\nConnecting to nonexistent.invalid on port 80...\n"},
      {"127.0.0.1:8x/", "Invalid port '8x': not a number from 0 to 65535",
       "\r\nrequest:\r\n\r\n\r\nConnecting to 127.0.0.1 on port 8x...\n"},
      {notFound.url("/c"), "HTTP Status code: 404 Not Found",
       "\r\nrequest:\r\n\r\n\r\n" +
           exchangeLines("127.0.0.1", port, "/c", "HTTP/1.1 404 Not Found\r\n")},
  };
  // Grows with every case, since all of them write to the same log; each comparison therefore also
  // shows that earlier blocks are unchanged.
  std::string expected = "\r\n\r\nhtmlget.log <date>\r\n";  // the first block
  for (const Case& c : cases) {
    EXPECT_EQ(c.failure, failureOf([&] { httpGet(c.url); })) << c.url;
    expected += "<date>\r\nget " + c.url + c.lines + "\r\nUnsuccessful Program Termination. ";
    EXPECT_EQ(expected, masked(logFile())) << c.url;
    // The blank line that opens the next block, added only after the comparison because the file
    // does not hold it yet.
    expected += "\r\n\r\n";
  }
}

TEST_F(HttpGetTest, ARedirectStaysInOneBlock) {
  LoopbackServer other(Reply{"HTTP/1.1 200 OK\r\n\r\nthere"});
  std::string otherPort = std::to_string(other.port());
  std::string location = "http://127.0.0.1:" + otherPort + "/b";
  // Reading stops at the Location line, so the header after it must not show up in the log.
  LoopbackServer first(
      Reply{"HTTP/1.1 302 Found\r\nX: 1\r\nLocation: " + location + "\r\nNever: logged\r\n\r\n"});
  EXPECT_EQ("there\r\n", httpGet(first.url("/a")));
  // One time stamp, one entry line and one end marker surround both exchanges, because the
  // redirect is followed inside a single sendRequest() call.
  EXPECT_EQ("\r\n\r\nhtmlget.log <date>\r\n<date>\r\nget " + first.url("/a") +
                "\r\nrequest:\r\n\r\n\r\n" +
                exchangeLines("127.0.0.1", std::to_string(first.port()), "/a",
                              "HTTP/1.1 302 Found\r\nX: 1\r\nLocation: " + location + "\r\n") +
                "\r\nnew location: " + location + "\r\n" +
                exchangeLines("127.0.0.1", otherPort, "/b", "HTTP/1.1 200 OK\r\n\r\n") +
                "\r\n> \r\nSuccessful Program Termination.",
            masked(logFile()));
}

TEST_F(HttpGetTest, AFailedSaveKeepsTheBlockForTheNextRequest) {
  LoopbackServer server(Reply{kOk});
  // A folder of the same name makes every save fail while the lines stay in memory.
  platform::createDirectory("htmlget.log");  // cannot be appended to
  // On the success path the file's failure comes out in place of the body.
  EXPECT_THAT(failureOf([&] { httpGet(server.url("/1")); }),
              testing::StartsWith("Cannot open file 'htmlget.log'"));
  // When the request fails as well, its own failure is the one reported.
  EXPECT_EQ("http:// expected", failureOf([&] { httpGet("ftp://x/"); }));
  // With the folder gone, the third request's save writes all three blocks.
  platform::removeTree("htmlget.log");
  httpGet(server.url("/3"));
  std::string log = masked(logFile());
  size_t one = log.find("get " + server.url("/1"));
  size_t two = log.find("get ftp://x/\r\nUnsuccessful Program Termination. ");
  size_t three = log.find("get " + server.url("/3"));
  EXPECT_EQ(0u, log.find("\r\n\r\nhtmlget.log <date>\r\n<date>\r\nget " + server.url("/1")));
  EXPECT_LT(one, two);
  EXPECT_LT(two, three);
  // Needed besides the comparisons: npos is larger than any position, so a missing third block
  // would pass the check above.
  EXPECT_NE(std::string::npos, three);
}

using HttpPostTest = ClientTest;

// The path is always /p, and `length` counts the bytes of the body alone.
std::string postHead(const std::string& host, size_t length, const std::string& type) {
  return "POST /p HTTP/1.1\r\nHost: " + host + "\r\nContent-Length: " + std::to_string(length) +
         "\r\nContent-Type: " + type + "\r\n\r\n";
}

TEST_F(HttpPostTest, SendsTheFieldsAsOneLineOfPairs) {
  const std::string type = "text/plain; charset=shift_jis";
  struct Case {
    std::map<std::string, std::string> fields;
    std::string body;
  };
  // The map sorts the names, so "a" goes before "b". Nothing is escaped, and only the last joining
  // "&" is dropped: "a=1&b=x y&&" becomes "a=1&b=x y&", keeping the one that belongs to the value.
  const std::vector<Case> cases = {
      {{}, ""},
      {{{"word", "1"}}, "word=1"},
      {{{"b", "x y&"}, {"a", "1"}}, "a=1&b=x y&"},
      {{{"k=&", "\x82\xA0 \xff"}, {"z", ""}}, "k=&=\x82\xA0 \xff&z="},
  };
  for (const Case& c : cases) {
    // A new server for each case, so that received(0) is this case's request.
    LoopbackServer server(Reply{kOk});
    EXPECT_EQ("body\r\n\r\n", httpPost(server.url("/p"), c.fields)) << c.body;
    EXPECT_EQ(postHead(server.hostAndPort(), c.body.size(), type) + c.body, server.received(0))
        << c.body;
  }
}

TEST_F(HttpPostTest, SendsTheFieldsAsMultipartFormData) {
  const std::string type = "multipart/form-data; boundary=999999999999";
  struct Case {
    std::map<std::string, std::string> fields, fileNames;
    std::string body;
  };
  // A file name without a field of that name is ignored, and no fields at all leave just the
  // closing boundary. An empty file name still makes the field a file, since its presence in the
  // map decides.
  const std::vector<Case> cases = {
      {{}, {{"f", "ignored.txt"}}, "--999999999999--\r\n"},
      {{{"n", ""}},
       {},
       "--999999999999\r\nContent-Disposition: form-data; name=\"n\"\r\n\r\n\r\n"
       "--999999999999--\r\n"},
      {{{"f", "line 1\r\nline 2"}, {"n", "v"}},
       {{"f", "a.txt"}, {"other", "b.txt"}},
       "--999999999999\r\nContent-Disposition: form-data; name=\"f\"; filename=\"a.txt\"\r\n"
       "Content-Type: text/plain\r\n\r\nline 1\r\nline 2\r\n"
       "--999999999999\r\nContent-Disposition: form-data; name=\"n\"\r\n\r\nv\r\n"
       "--999999999999--\r\n"},
      {{{"f", "x"}},
       {{"f", ""}},
       "--999999999999\r\nContent-Disposition: form-data; name=\"f\"; filename=\"\"\r\n"
       "Content-Type: text/plain\r\n\r\nx\r\n--999999999999--\r\n"},
  };
  for (const Case& c : cases) {
    LoopbackServer server(Reply{kOk});
    EXPECT_EQ("body\r\n\r\n", httpPostMultipart(server.url("/p"), c.fields, c.fileNames)) << c.body;
    EXPECT_EQ(postHead(server.hostAndPort(), c.body.size(), type) + c.body, server.received(0))
        << c.body;
  }
}

TEST_F(HttpPostTest, ARedirectRepeatsThePostWithItsBody) {
  // The location has no host, so the second request goes to the same server, which answers it with
  // the second reply.
  LoopbackServer server(
      {Reply{"HTTP/1.1 307 Temporary Redirect\r\nLocation: /p\r\n\r\n"}, Reply{kOk}});
  httpPost(server.url("/first"), {{"a", "1"}});
  // Request 1 is the repeated one: it has the new path /p and still carries the 3 bytes of "a=1".
  EXPECT_EQ(postHead(server.hostAndPort(), 3, "text/plain; charset=shift_jis") + "a=1",
            server.received(1));
}

TEST_F(HttpPostTest, LogsThePostBlockWithTheWholeRequest) {
  LoopbackServer server(Reply{"HTTP/1.1 200 OK\r\n\r\n"});
  httpPost(server.url("/p"), {{"a", "1"}});
  // A POST block has no "request:" lines; the request appears once, body included, after the
  // "Requesting" line.
  std::string request = postHead(server.hostAndPort(), 3, "text/plain; charset=shift_jis") + "a=1";
  std::string port = std::to_string(server.port());
  EXPECT_EQ("\r\n\r\nhtmlget.log <date>\r\n<date>\r\npost " + server.url("/p") +
                "\r\nConnecting to 127.0.0.1 on port " + port +
                "...\n\r\nConnected!\nRequesting URL \"/p\"...\n\r\n" + request +
                "\r\n> HTTP/1.1 200 OK\r\n> \r\n> \r\nSuccessful Program Termination.",
            masked(logFile()));
  // The multipart form writes the same "post" entry line, and a refused URL leaves only that line
  // and the failure marker in its block.
  EXPECT_EQ("http:// expected", failureOf([] { httpPostMultipart("ftp://x/", {}, {}); }));
  EXPECT_NE(std::string::npos,
            masked(logFile()).find("\r\n\r\n<date>\r\npost ftp://x/\r\nUnsuccessful Program "
                                   "Termination. "));
}

}  // namespace
}  // namespace kiranowa
