#ifndef TESTING_LOOPBACK_SERVER_H_
#define TESTING_LOOPBACK_SERVER_H_

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// How a connection ends once its reply is sent.
enum class Ending {
  close,   // the server closes its side (FIN) and reads on until the client closes
  reset,   // the server resets the connection (SO_LINGER 0): the client sees a failure
  hold,    // the server sends nothing more and keeps the connection open
  stream,  // the server sends Reply::repeat again and again until the client goes
};

// What the server answers on one connection. The reply is sent once the head
// of a request (the bytes up to the first CR LF CR LF) has arrived, or once
// the client has closed its side.
struct Reply {
  std::string bytes;  // sent as they are; "" says nothing
  Ending ending = Ending::close;
  std::string repeat = std::string(64 * 1024, 'x');  // for Ending::stream
};

// An HTTP-ish server on 127.0.0.1 with an ephemeral port, on threads of its
// own: connection i (counted from 0 in the order accepted) is answered by
// replies[i], the last reply serving every later connection too, so a reply
// that redirects to a path of the server itself repeats without end. Records
// every byte that each connection received. Stops, closing every connection,
// when destroyed.
class LoopbackServer {
 public:
  explicit LoopbackServer(std::vector<Reply> replies);
  // One reply for every connection.
  explicit LoopbackServer(Reply reply) : LoopbackServer(std::vector<Reply>{std::move(reply)}) {}
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  uint16_t port() const { return port_; }
  // "127.0.0.1:" and the port, e.g. as a host setting.
  std::string hostAndPort() const;
  // "http://127.0.0.1:<port>" followed by `path`.
  std::string url(const std::string& path = "/") const;

  // The bytes connection `index` received, once the client has closed it;
  // waits for that (and for the connection to arrive) up to 10 s, then gives
  // what arrived so far.
  std::string received(size_t index);
  // Connections accepted so far.
  size_t connections();

 private:
  struct Connection {
    std::string received;
    bool ended = false;
  };
  void acceptLoop();
  void serve(int fd, size_t index);
  // Waits until `fd` is ready for `events` or the server stops; false then.
  bool waitFor(int fd, short events);
  // Reads what is there into connection `index`; false at the end or a failure.
  bool receive(int fd, size_t index);
  bool sendAll(int fd, const std::string& bytes);

  std::vector<Reply> replies_;
  int listener_ = -1;
  int stopEvent_ = -1;  // an eventfd, readable once the server stops
  uint16_t port_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Connection> connections_;
  std::vector<std::thread> handlers_;
  std::thread acceptor_;
};

}  // namespace testing_support

#endif  // TESTING_LOOPBACK_SERVER_H_
