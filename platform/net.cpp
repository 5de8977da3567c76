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

// The first IPv4 address of `host`; a dotted address is taken as it is.
in_addr resolveIPv4(const std::string& host) {
  in_addr address{};
  if (inet_pton(AF_INET, host.c_str(), &address) == 1) return address;
  // A NUL would cut the name short for the resolver.
  if (host.find('\0') != std::string::npos)
    throw NetError(NetError::Step::resolve, "Cannot resolve a host name holding a NUL byte");
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  int status = getaddrinfo(host.c_str(), nullptr, &hints, &found);
  if (status != 0) {
    std::string reason =
        status == EAI_SYSTEM ? systemFailure("getaddrinfo", errno).what() : gai_strerror(status);
    throw NetError(NetError::Step::resolve, "Cannot resolve host '" + host + "': " + reason);
  }
  address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return address;
}

// The first CR or LF at `from` or later. Lines mostly end in LF: memchr finds
// it, then the CR search runs only up to there.
size_t findLineEnd(const std::string& bytes, size_t from) {
  const char* begin = bytes.data();
  const char* end = begin + bytes.size();
  const void* lineFeed = std::memchr(begin + from, '\n', end - (begin + from));
  const char* limit = lineFeed != nullptr ? static_cast<const char*>(lineFeed) : end;
  const void* carriageReturn = std::memchr(begin + from, '\r', limit - (begin + from));
  if (carriageReturn != nullptr) return static_cast<const char*>(carriageReturn) - begin;
  if (lineFeed != nullptr) return limit - begin;
  return std::string::npos;
}

}  // namespace

TcpStream::TcpStream(const std::string& host, uint16_t port, const StreamLimits& limits)
    : host_(host), port_(port), limits_(limits) {
  in_addr address = resolveIPv4(host);
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) throw systemNetError(NetError::Step::connect, "Cannot create a socket", errno);
  try {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    target.sin_addr = address;
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
      if (errno != EINPROGRESS)
        throw systemNetError(NetError::Step::connect, "Cannot connect to " + peer(), errno);
      waitFor(POLLOUT, Clock::now() + limits_.connectTimeout, limits_.connectTimeout,
              "connecting to");
      int error = 0;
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
    if (sent >= 0) {
      bytes.remove_prefix(static_cast<size_t>(sent));
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      waitFor(POLLOUT, until, limits_.transferTimeout, "sending to");
    } else if (errno != EINTR) {
      throw systemNetError(NetError::Step::send, "Cannot send to " + peer(), errno);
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
  size_t scanFrom = readFrom_;
  for (;;) {
    if (skipLineFeed_ && readFrom_ < buffer_.size()) {
      if (buffer_[readFrom_] == '\n') scanFrom = ++readFrom_;
      skipLineFeed_ = false;
    }
    size_t end = findLineEnd(buffer_, scanFrom);
    if (end != std::string::npos) {
      text.append(buffer_, readFrom_, end - readFrom_);
      readFrom_ = end + 1;
      // The LF of a CR LF may be here already or arrive with a later receive.
      skipLineFeed_ = buffer_[end] == '\r';
      return;
    }
    // Keep only the unfinished line before receiving more.
    buffer_.erase(0, readFrom_);
    readFrom_ = 0;
    scanFrom = buffer_.size();
    if (!receiveMore()) {
      atEnd_ = true;
      text += buffer_;
      buffer_.clear();
      return;
    }
  }
}

bool TcpStream::receiveMore() {
  Clock::time_point until = Clock::now() + limits_.transferTimeout;
  size_t kept = buffer_.size();
  buffer_.resize(kept + kReceiveChunk);
  for (;;) {
    ssize_t count = ::recv(fd_, buffer_.data() + kept, kReceiveChunk, 0);
    if (count > 0) {
      buffer_.resize(kept + static_cast<size_t>(count));
      received_ += static_cast<size_t>(count);
      if (received_ > limits_.maxReceived)
        throw NetError(NetError::Step::limit, "More than " + std::to_string(limits_.maxReceived) +
                                                  " bytes received from " + peer());
      return true;
    }
    if (count == 0) {
      buffer_.resize(kept);
      return false;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      waitFor(POLLIN, until, limits_.transferTimeout, "receiving from");
    } else if (errno != EINTR) {
      int error = errno;
      buffer_.resize(kept);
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
      if (deadlineFirst)
        throw NetError(NetError::Step::deadline,
                       std::string("Deadline passed while ") + doing + " " + peer());
      throw NetError(NetError::Step::timeout, "Timed out after " + std::to_string(timeout.count()) +
                                                  " ms " + doing + " " + peer());
    }
    auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now).count();
    pollfd watched{fd_, events, 0};
    int ready = ::poll(&watched, 1, static_cast<int>(std::min<decltype(left)>(left, INT_MAX)));
    // Readiness, an error or a hang-up: the next call on the socket tells which.
    if (ready > 0) return;
    if (ready < 0 && errno != EINTR)
      throw systemNetError(events == POLLIN ? NetError::Step::receive : NetError::Step::send,
                           std::string("Cannot wait for ") + peer(), errno);
  }
}

std::string TcpStream::peer() const { return host_ + ":" + std::to_string(port_); }

}  // namespace platform
