#include "testing/loopback_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <stdexcept>

#include "testing/loopback_listener.h"

namespace testing_support {

LoopbackServer::LoopbackServer(std::vector<Reply> replies) : replies_(std::move(replies)) {
  if (replies_.empty()) throw std::invalid_argument("LoopbackServer needs at least one reply");
  const testing_support::LoopbackListener endpoint =
      testing_support::listenOnLoopback(0, "LoopbackServer");
  listener_ = endpoint.listener;
  stopEvent_ = endpoint.stopEvent;
  port_ = endpoint.port;
  acceptor_ = std::thread(&LoopbackServer::acceptLoop, this);
}

LoopbackServer::~LoopbackServer() {
  testing_support::signalStop(stopEvent_);
  acceptor_.join();
  for (std::thread& handler : handlers_) handler.join();
  ::close(listener_);
  ::close(stopEvent_);
}

std::string LoopbackServer::hostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }

std::string LoopbackServer::url(const std::string& path) const {
  return "http://" + hostAndPort() + path;
}

std::string LoopbackServer::received(size_t index) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait_for(lock, std::chrono::seconds(10),
                    [&] { return index < connections_.size() && connections_[index].ended; });
  return index < connections_.size() ? connections_[index].received : "";
}

size_t LoopbackServer::connections() {
  std::lock_guard<std::mutex> lock(mutex_);
  return connections_.size();
}

void LoopbackServer::acceptLoop() {
  while (waitFor(listener_, POLLIN)) {
    int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    connections_.emplace_back();
    handlers_.emplace_back(&LoopbackServer::serve, this, fd, connections_.size() - 1);
  }
}

void LoopbackServer::serve(int fd, size_t index) {
  const Reply& reply = replies_[std::min(index, replies_.size() - 1)];
  auto headArrived = [&] {
    std::lock_guard<std::mutex> lock(mutex_);
    return connections_[index].received.find("\r\n\r\n") != std::string::npos;
  };
  while (!headArrived() && waitFor(fd, POLLIN) && receive(fd, index)) {
  }
  if (sendAll(fd, reply.bytes)) {
    switch (reply.ending) {
      case Ending::close:
        ::shutdown(fd, SHUT_WR);
        [[fallthrough]];
      case Ending::hold:
        while (waitFor(fd, POLLIN) && receive(fd, index)) {
        }
        break;
      case Ending::reset: {
        linger abort{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        break;
      }
      case Ending::stream:
        while (sendAll(fd, reply.repeat)) {
        }
        break;
    }
  }
  ::close(fd);
  std::lock_guard<std::mutex> lock(mutex_);
  connections_[index].ended = true;
  changed_.notify_all();
}

bool LoopbackServer::waitFor(int fd, short events) {
  pollfd watched[2] = {{fd, events, 0}, {stopEvent_, POLLIN, 0}};
  for (;;) {
    int ready = ::poll(watched, 2, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || watched[1].revents != 0) return false;
    if (watched[0].revents != 0) return true;
  }
}

bool LoopbackServer::receive(int fd, size_t index) {
  char chunk[64 * 1024];
  ssize_t count = ::recv(fd, chunk, sizeof chunk, 0);
  if (count > 0) {
    std::lock_guard<std::mutex> lock(mutex_);
    connections_[index].received.append(chunk, static_cast<size_t>(count));
    return true;
  }
  return count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
}

bool LoopbackServer::sendAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t sent = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (sent > 0) {
      done += static_cast<size_t>(sent);
    } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!waitFor(fd, POLLOUT)) return false;
    } else if (!(sent < 0 && errno == EINTR)) {
      return false;
    }
  }
  return true;
}

}  // namespace testing_support
