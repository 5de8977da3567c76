// Times httpGet of a 4 MiB body from a loopback server against curl fetching
// the same body from the same server, and prints both and the ratio (goal:
// at most 1.5x). curl is timed twice: the whole run of the program, and the
// transfer time that curl itself reports (without its start-up).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "bench/benchTiming.h"
#include "http/HTMLget.h"
#include "testing/loopback_server.h"
#include "testing/temp_folder.h"

namespace {

// HTML-like lines of about 100 bytes, each ended by LF.
std::string pageBody(size_t bytes) {
  std::string body;
  for (int line = 0; body.size() < bytes; ++line)
    body += "<tr><td class=\"midashigo\">line " + std::to_string(line) + "</td><td>" +
            std::string(60, 'a' + line % 26) + "</td></tr>\n";
  body.resize(bytes);
  return body;
}

// Runs curl on `url`; returns the transfer time it reports, in seconds.
double curlFetch(const std::string& url) {
  std::string command = "curl -s -o /dev/null -w '%{time_total}' '" + url + "'";
  FILE* output = popen(command.c_str(), "r");
  if (output == nullptr) {
    std::perror("popen");
    std::exit(1);
  }
  char text[64] = {};
  size_t length = std::fread(text, 1, sizeof text - 1, output);
  if (pclose(output) != 0 || length == 0) {
    std::fprintf(stderr, "curl failed\n");
    std::exit(1);
  }
  return std::atof(text);
}

}  // namespace

int main() {
  const std::string body = pageBody(4 << 20);
  testing_support::LoopbackServer server(
      testing_support::Reply{"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n" + body});
  testing_support::TempFolder folder(true);  // htmlget.log goes here

  std::string got;
  double client = bench::bestSeconds(15, [&] { got = kiranowa::httpGet(server.url("/page")); });
  std::string expected;
  for (char byte : body) expected += byte == '\n' ? std::string("\r\n") : std::string(1, byte);
  if (got != expected + "\r\n") {
    std::fprintf(stderr, "httpGet returned %zu unexpected bytes\n", got.size());
    return 1;
  }
  double curlReported = 1e9;
  double curlWhole = bench::bestSeconds(
      15, [&] { curlReported = std::min(curlReported, curlFetch(server.url("/page"))); });

  std::printf("httpGet of a 4 MiB body: %.2f ms\n", client * 1e3);
  std::printf("curl, whole run:         %.2f ms   ratio %.2fx\n", curlWhole * 1e3,
              client / curlWhole);
  std::printf("curl, its transfer time: %.2f ms   ratio %.2fx (goal: at most 1.5x)\n",
              curlReported * 1e3, client / curlReported);
  return 0;
}
