// Times httpGet of a 4 MiB body from a loopback server against curl fetching
// the same body from the same server, pair by pair. curl's side is the
// transfer time that curl itself reports, without the start of its process;
// the whole run of curl is printed too. A body of 4 MiB of lone CRs, one line
// per byte, is timed the same way. The median ratio for the page comes last
// (goal: at most 1.5x).

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/benchTiming.h"
#include "http/HTMLget.h"
#include "testing/loopback_server.h"
#include "testing/temp_folder.h"

namespace {

constexpr int kPairs = 25;

// HTML-like lines of about 100 bytes, each ended by LF.
std::string pageBody(size_t bytes) {
  std::string body;
  for (int line = 0; body.size() < bytes; ++line)
    body += "<tr><td class=\"midashigo\">line " + std::to_string(line) + "</td><td>" +
            std::string(60, 'a' + line % 26) + "</td></tr>\n";
  body.resize(bytes);
  return body;
}

// What httpGet returns for `body`: every line end made CR LF, one more at the end.
std::string withCrLf(const std::string& body) {
  std::string result;
  for (size_t at = 0; at < body.size(); ++at) {
    if (body[at] == '\r' || body[at] == '\n') {
      if (body[at] == '\r' && at + 1 < body.size() && body[at + 1] == '\n') ++at;
      result += "\r\n";
    } else {
      result += body[at];
    }
  }
  return result + "\r\n";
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

// The pairs of httpGet and curl for one body: their figures printed under
// `what`; returns httpGet's time over curl's transfer time, pair by pair.
std::vector<double> compare(const char* what, const std::string& body) {
  testing_support::LoopbackServer server(
      testing_support::Reply{"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n" + body});
  const std::string url = server.url("/page");
  const std::string expected = withCrLf(body);
  std::string got;
  std::vector<double> curlTransfer;
  const bench::PairedTimes times = bench::timePairs(
      kPairs, [&] { got = kiranowa::httpGet(url); },
      [&] { curlTransfer.push_back(curlFetch(url)); });
  if (got != expected) {
    std::fprintf(stderr, "%s: httpGet returned %zu unexpected bytes\n", what, got.size());
    std::exit(1);
  }
  curlTransfer.erase(curlTransfer.begin());  // the warm-up run
  std::vector<double> ratios;
  for (size_t pair = 0; pair < times.subject.size(); ++pair)
    ratios.push_back(times.subject[pair] / curlTransfer[pair]);
  std::printf("%s:\n", what);
  bench::printSpread("  httpGet", bench::spreadOf(times.subject), 1e3, "ms");
  bench::printSpread("  curl, its transfer time", bench::spreadOf(curlTransfer), 1e3, "ms");
  bench::printSpread("  curl, whole run", bench::spreadOf(times.baseline), 1e3, "ms");
  return ratios;
}

}  // namespace

int main() {
  testing_support::TempFolder folder(true);  // htmlget.log goes here
  const std::vector<double> loneCarriageReturns =
      compare("4 MiB of lone CRs", std::string(4 << 20, '\r'));
  bench::printSpread("  ratio to curl's transfer time", bench::spreadOf(loneCarriageReturns), 1,
                     "x");
  const std::vector<double> page = compare("a 4 MiB page of 100-byte lines", pageBody(4 << 20));
  bench::printRatio(page, 1.5);
  return 0;
}
