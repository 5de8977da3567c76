#include "platform/net.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace platform {

namespace {

using Clock = StreamLimits::Clock;

// Bytes asked of the system per receive.
constexpr size_t kReceiveChunk = 256 * 1024;

NetError systemNetError(NetError::Step step, const std::string& what, int errorNumber) {
  return NetError(step, systemFailure(what, errorNumber).what());
}

// True for names in the special-use domain "invalid", which never resolve
// (RFC 6761), so they fail without a query.
bool inInvalidDomain(std::string name) {
  if (!name.empty() && name.back() == '.') name.pop_back();
  for (char& letter : name) {
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  }
  constexpr std::string_view kDomain = "invalid";
  return name == kDomain || (name.size() > kDomain.size() && name.ends_with(kDomain) &&
                             name[name.size() - kDomain.size() - 1] == '.');
}

// The first IPv4 address of `host`; a dotted address is taken as it is.
in_addr resolveIPv4(const std::string& host) {
  // A NUL would cut the text short for the address parser and the resolver:
  // "127.0.0.1\0.evil.invalid" would be taken for 127.0.0.1.
  if (host.find('\0') != std::string::npos)
    throw NetError(NetError::Step::resolve, "Cannot resolve a host name holding a NUL byte");
  in_addr address{};
  if (inet_pton(AF_INET, host.c_str(), &address) == 1) return address;
  if (inInvalidDomain(host))
    throw NetError(NetError::Step::resolve,
                   "Cannot resolve host '" + host + "': the domain \"invalid\" never resolves");
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  int status = getaddrinfo(host.c_str(), nullptr, &hints, &found);
  if (status != 0) {
    int error = errno;
    std::string reason =
        status == EAI_SYSTEM ? systemFailure("getaddrinfo", error).what() : gai_strerror(status);
    throw NetError(NetError::Step::resolve, "Cannot resolve host '" + host + "': " + reason);
  }
  address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return address;
}

}  // namespace

TcpStream::TcpStream(const std::string& host, uint16_t port, const StreamLimits& limits)
    : host_(host), port_(port), limits_(limits) {
  in_addr address = resolveIPv4(host);
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    int error = errno;
    throw systemNetError(NetError::Step::connect, "Cannot create a socket", error);
  }
  try {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    target.sin_addr = address;
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
      int error = errno;
      if (error != EINPROGRESS)
        throw systemNetError(NetError::Step::connect, "Cannot connect to " + peer(), error);
      waitFor(POLLOUT, Clock::now() + limits_.connectTimeout, limits_.connectTimeout,
              "connecting to");
      socklen_t size = sizeof error;
      if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
      if (error != 0)
        throw systemNetError(NetError::Step::connect, "Cannot connect to " + peer(), error);
    }
  } catch (...) {
    ::close(fd_);
    throw;
  }
}

TcpStream::~TcpStream() { ::close(fd_); }

void TcpStream::write(std::string_view bytes) {
  Clock::time_point until = Clock::now() + limits_.transferTimeout;
  while (!bytes.empty()) {
    ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    int error = errno;
    if (sent >= 0) {
      bytes.remove_prefix(static_cast<size_t>(sent));
    } else if (error == EAGAIN || error == EWOULDBLOCK) {
      waitFor(POLLOUT, until, limits_.transferTimeout, "sending to");
    } else if (error != EINTR) {
      throw systemNetError(NetError::Step::send, "Cannot send to " + peer(), error);
    }
  }
}

std::string TcpStream::readLine() {
  std::string line;
  appendLine(line);
  return line;
}

void TcpStream::appendLine(std::string& text) {
  if (atEnd_) return;
  for (;;) {
    if (skipLineFeed_ && readFrom_ < filled_) {
      if (buffer_[readFrom_] == '\n') ++readFrom_;
      skipLineFeed_ = false;
    }
    size_t end = std::min(nextOf('\r', carriageReturnFrom_), nextOf('\n', lineFeedFrom_));
    if (end < filled_) {
      text.append(buffer_, readFrom_, end - readFrom_);
      // The LF of a CR LF may be here already or arrive with a later receive.
      skipLineFeed_ = buffer_[end] == '\r';
      readFrom_ = end + 1;
      return;
    }
    // Keep only the unfinished line before receiving more.
    if (readFrom_ > 0) {
      std::memmove(buffer_.data(), buffer_.data() + readFrom_, filled_ - readFrom_);
      filled_ -= readFrom_;
      readFrom_ = 0;
    }
    carriageReturnFrom_ = lineFeedFrom_ = filled_;
    if (!receiveMore()) {
      atEnd_ = true;
      text.append(buffer_, 0, filled_);
      filled_ = 0;
      return;
    }
  }
}

size_t TcpStream::nextOf(char byte, size_t& searchFrom) {
  searchFrom = std::max(searchFrom, readFrom_);
  auto found = static_cast<const char*>(
      std::memchr(buffer_.data() + searchFrom, byte, filled_ - searchFrom));
  searchFrom = found != nullptr ? static_cast<size_t>(found - buffer_.data()) : filled_;
  return searchFrom;
}

bool TcpStream::receiveMore() {
  Clock::time_point now = Clock::now();
  // Checked at every receive, not only when one waits: bytes that keep coming
  // at once must not carry the caller past its deadline. At most one chunk is
  // cut into lines between two checks.
  if (now >= limits_.deadline) throw deadlinePassed("receiving from");
  Clock::time_point until = now + limits_.transferTimeout;
  // The buffer only grows while one line is longer than it.
  if (buffer_.size() < filled_ + kReceiveChunk) buffer_.resize(filled_ + kReceiveChunk);
  for (;;) {
    ssize_t count = ::recv(fd_, buffer_.data() + filled_, kReceiveChunk, 0);
    if (count > 0) {
      filled_ += static_cast<size_t>(count);
      received_ += static_cast<size_t>(count);
      if (received_ > limits_.maxReceived)
        throw NetError(NetError::Step::limit, "More than " + std::to_string(limits_.maxReceived) +
                                                  " bytes received from " + peer());
      return true;
    }
    if (count == 0) return false;
    int error = errno;
    if (error == EAGAIN || error == EWOULDBLOCK) {
      waitFor(POLLIN, until, limits_.transferTimeout, "receiving from");
    } else if (error != EINTR) {
      throw systemNetError(NetError::Step::receive, "Receive from " + peer() + " failed", error);
    }
  }
}

void TcpStream::waitFor(short events, Clock::time_point until, std::chrono::milliseconds timeout,
                        const char* doing) {
  bool deadlineFirst = limits_.deadline <= until;
  Clock::time_point end = std::min(until, limits_.deadline);
  for (;;) {
    Clock::time_point now = Clock::now();
    if (now >= end) {
      if (deadlineFirst) throw deadlinePassed(doing);
      throw NetError(NetError::Step::timeout, "Timed out after " + std::to_string(timeout.count()) +
                                                  " ms " + doing + " " + peer());
    }
    auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now).count();
    pollfd watched{fd_, events, 0};
    int ready = ::poll(&watched, 1, static_cast<int>(std::min<decltype(left)>(left, INT_MAX)));
    // Readiness, an error or a hang-up: the next call on the socket tells which.
    if (ready > 0) return;
    int error = errno;
    if (ready < 0 && error != EINTR)
      throw systemNetError(events == POLLIN ? NetError::Step::receive : NetError::Step::send,
                           std::string("Cannot wait for ") + peer(), error);
  }
}

NetError TcpStream::deadlinePassed(const char* doing) const {
  return NetError(NetError::Step::deadline,
                  std::string("Deadline passed while ") + doing + " " + peer());
}

std::string TcpStream::peer() const { return host_ + ":" + std::to_string(port_); }

}  // namespace platform
