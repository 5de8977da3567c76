#include "http/sendRequest.h"

#include <cstdint>

#include "http/htmlLog.h"
#include "http/url.h"
#include "platform/errors.h"
#include "platform/net.h"

namespace kiranowa {

RequestLimits requestLimits;

namespace {

using platform::Exception;
using platform::NetError;

// What is left of the bounds while a request and its redirects run.
struct Budget {
  platform::StreamLimits::Clock::time_point deadline;
  int redirectsLeft;
  size_t bytesLeft;
};

// The port text as a number. A text that is empty, holds anything but the
// digits 0-9 or names a number above 65535 is refused before any connection.
uint16_t portNumber(const std::string& port) {
  uint32_t value = 0;
  bool valid = !port.empty();
  for (char digit : port) {
    if (digit < '0' || digit > '9' || (value = value * 10 + (digit - '0')) > 65535) {
      valid = false;
      break;
    }
  }
  if (!valid) throw Exception("Invalid port '" + port + "': not a number from 0 to 65535");
  return static_cast<uint16_t>(value);
}

// Checks the status line: false to go on with the headers and the body, true
// for a redirect (301, 302, 307). Throws for every other status.
bool isRedirect(const std::string& statusLine) {
  size_t blank = statusLine.find(' ');
  if (blank == std::string::npos || statusLine.size() - blank - 1 < 3)
    throw Exception("Can't read HTTP status code.");
  std::string rest = statusLine.substr(blank + 1);
  std::string code = rest.substr(0, 3);
  if (code[0] == '1' || code[0] == '2') return false;
  if (code == "301" || code == "302" || code == "307") return true;
  throw Exception("HTTP Status code: " + rest);
}

// The value of a "Location: " header line (the name compared without regard
// to case, the colon and one blank included); empty for any other line.
std::string locationValue(const std::string& line) {
  constexpr std::string_view kName = "location: ";
  if (line.size() <= kName.size()) return "";
  for (size_t i = 0; i < kName.size(); ++i) {
    char byte = line[i];
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte - 'A' + 'a');
    if (byte != kName[i]) return "";
  }
  return line.substr(kName.size());
}

// A network failure in the terms of the client's messages.
Exception inClientTerms(const NetError& failure, const std::string& host) {
  switch (failure.step()) {
    case NetError::Step::resolve:
      return Exception("Unable to resolve host '" + host + "'");
    case NetError::Step::connect:
      return Exception("Unable to connect socket");
    case NetError::Step::send:
      return Exception("unable to write to stream");
    case NetError::Step::deadline:
      return Exception("Request not finished within " +
                       std::to_string(requestLimits.requestTimeout.count()) +
                       " ms (redirects included)");
    case NetError::Step::limit:
      return Exception("Response larger than " + std::to_string(requestLimits.maxResponseBytes) +
                       " bytes");
    case NetError::Step::receive:
    case NetError::Step::timeout:
      break;
  }
  return failure;  // already names the time-out or the failed receive
}

std::string exchange(const std::string& host, const std::string& port, const std::string& path,
                     const std::string& method, const std::string& tail, Budget& budget);

// The exchange on an open connection, from the request on.
std::string talk(platform::TcpStream& stream, const std::string& host, const std::string& port,
                 const std::string& path, const std::string& method, const std::string& tail,
                 Budget& budget) {
  std::string request = requestText(host, port, path, method, tail);
  htmlLog->writeLine(request);
  stream.write(request);

  std::string statusLine = stream.readLine();
  htmlLog->writeLine("> " + statusLine);
  bool redirect = isRedirect(statusLine);

  for (size_t headerLines = 0;; ++headerLines) {
    std::string line = stream.readLine();
    if (headerLines == requestLimits.maxHeaderLines && !line.empty())
      throw Exception("More than " + std::to_string(requestLimits.maxHeaderLines) +
                      " header lines");
    htmlLog->writeLine("> " + line);
    // A connection closed within the headers reads as the empty line too.
    if (line.empty()) {
      htmlLog->writeLine("> ");
      break;
    }
    std::string location = redirect ? locationValue(line) : "";
    if (location.empty()) continue;

    htmlLog->writeLine("new location: " + location);
    if (budget.redirectsLeft-- == 0)
      throw Exception("More than " + std::to_string(requestLimits.maxRedirects) + " redirects");
    URLParts next = splitURL(location);
    // The rest of this response is left unread; the connection stays open
    // until the next exchange returns.
    budget.bytesLeft -= stream.received();
    if (next.host.empty()) return exchange(host, port, next.path, method, tail, budget);
    return exchange(next.host, next.port, next.path, method, tail, budget);
  }

  std::string body;
  while (!stream.atEnd()) {
    stream.appendLine(body);
    body += "\r\n";
  }
  return body;
}

std::string exchange(const std::string& host, const std::string& port, const std::string& path,
                     const std::string& method, const std::string& tail, Budget& budget) {
  htmlLog->writeLine("Connecting to " + host + " on port " + port + "...\n");
  platform::StreamLimits limits;
  limits.connectTimeout = requestLimits.connectTimeout;
  limits.transferTimeout = requestLimits.transferTimeout;
  limits.deadline = budget.deadline;
  limits.maxReceived = budget.bytesLeft;
  try {
    platform::TcpStream stream(host, portNumber(port), limits);
    htmlLog->writeLine("Connected!\nRequesting URL \"" + path + "\"...\n");
    return talk(stream, host, port, path, method, tail, budget);
  } catch (const NetError& failure) {
    throw inClientTerms(failure, host);
  }
}

}  // namespace

std::string requestText(const std::string& host, const std::string& port, const std::string& path,
                        const std::string& method, const std::string& tail) {
  std::string hostText = port == "80" ? host : host + ":" + port;
  return method + path + " HTTP/1.1\r\nHost: " + hostText + "\r\n" + tail;
}

std::string sendRequest(const std::string& host, const std::string& port, const std::string& path,
                        const std::string& method, const std::string& tail) {
  Budget budget{platform::StreamLimits::Clock::now() + requestLimits.requestTimeout,
                requestLimits.maxRedirects, requestLimits.maxResponseBytes};
  return exchange(host, port, path, method, tail, budget);
}

}  // namespace kiranowa
