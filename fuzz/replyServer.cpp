/*
 * Answers loopback connections on one background thread, driven by poll. The constructor opens the
 * descriptors and starts the thread, which alone handles the connections; the reply text is shared
 * with the caller under the mutex. A connection collects the request head, sends its own copy of
 * the reply, then discards input until the client closes. The destructor signals the stop event
 * and joins the thread before it closes the descriptors.
 */
#include "fuzz/replyServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

#include "testing/loopback_listener.h"

namespace kiranowa_fuzz {
namespace {

// One client connection, from the request head to the client's close.
struct Connection {
  // Moves only forward: head keeps what arrives, reply sends, and drain drops further input.
  enum class State { head, reply, drain } state = State::head;
  int fd;
  std::string head;   // what arrived before the reply
  std::string reply;  // taken when the head is complete
  size_t sent = 0;
};

// Reads what is there; false once the client has closed or failed.
bool receive(Connection& connection) {
  char buffer[4096];
  // Reads until the socket is empty, so a head longer than the buffer arrives in one call. This
  // needs a non-blocking socket, or one quiet client would hold up the whole thread.
  for (;;) {
    const ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, 0);
    if (got > 0) {
      if (connection.state == Connection::State::head) connection.head.append(buffer, got);
      continue;
    }
    // Zero bytes mean the client's close. An empty or interrupted read keeps the connection, as
    // poll reports it again.
    return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
  }
}

// Sends what the socket takes; false when the client is gone.
bool sendSome(Connection& connection) {
  while (connection.sent < connection.reply.size()) {
    const ssize_t put = ::send(connection.fd, connection.reply.data() + connection.sent,
                               connection.reply.size() - connection.sent, MSG_NOSIGNAL);
    // A full socket buffer is no failure: sent keeps the place and the next POLLOUT goes on from
    // there.
    if (put < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    connection.sent += static_cast<size_t>(put);
  }
  return true;
}

}  // namespace

ReplyServer::ReplyServer() {
  const testing_support::LoopbackListener endpoint =
      testing_support::listenOnLoopback(SOCK_NONBLOCK, "ReplyServer");
  listener_ = endpoint.listener;
  stopEvent_ = endpoint.stopEvent;
  port_ = endpoint.port;
  // Started last, because serve() reads the descriptors without a lock.
  thread_ = std::thread(&ReplyServer::serve, this);
}

ReplyServer::~ReplyServer() {
  testing_support::signalStop(stopEvent_);
  thread_.join();
  ::close(listener_);
  ::close(stopEvent_);
}

std::string ReplyServer::hostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }

void ReplyServer::setReply(std::string bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  reply_ = std::move(bytes);
}

std::string ReplyServer::reply() {
  std::lock_guard<std::mutex> lock(mutex_);
  return reply_;
}

void ReplyServer::serve() {
  std::vector<Connection> connections;
  std::vector<pollfd> waits;
  for (;;) {
    waits.assign({{stopEvent_, POLLIN, 0}, {listener_, POLLIN, 0}});
    for (const Connection& connection : connections)
      waits.push_back(
          {connection.fd,
           static_cast<short>(connection.state == Connection::State::reply ? POLLOUT : POLLIN), 0});
    if (::poll(waits.data(), waits.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (waits[0].revents != 0) break;
    if (waits[1].revents != 0) {
      const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd >= 0) connections.push_back(Connection{Connection::State::head, fd, {}, {}, 0});
    }
    // Only the connections that were polled: a new one sits at the end.
    for (size_t i = waits.size() - 2; i-- > 0;) {
      Connection& connection = connections[i];
      if (waits[i + 2].revents == 0) continue;
      bool open = true;
      if (connection.state != Connection::State::reply) {
        open = receive(connection);
        if (connection.state == Connection::State::head &&
            (!open || connection.head.find("\r\n\r\n") != std::string::npos)) {
          connection.state = Connection::State::reply;
          // Fixed for this connection from here on; a later setReply() reaches only connections
          // whose head is still incomplete.
          connection.reply = reply();
          open = true;  // a client that closed its side may still read the reply
        }
      }
      if (connection.state == Connection::State::reply) {
        open = sendSome(connection);
        if (open && connection.sent == connection.reply.size()) {
          ::shutdown(connection.fd, SHUT_WR);
          // Closing now, with input unread, could reset the connection and cost the client the end
          // of the reply.
          connection.state = Connection::State::drain;
        }
      }
      if (!open) {
        ::close(connection.fd);
        // The loop runs downwards, so this erase leaves connections[i] matching waits[i + 2] for
        // the indexes still to come.
        connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
  for (const Connection& connection : connections) ::close(connection.fd);
}

}  // namespace kiranowa_fuzz
