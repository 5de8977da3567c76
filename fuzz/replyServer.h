#ifndef FUZZ_REPLYSERVER_H_
#define FUZZ_REPLYSERVER_H_

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace kiranowa_fuzz {

// A server on 127.0.0.1 for the fuzz targets that read an HTTP response. On
// every connection it waits for the head of the request (the bytes up to the
// first CR LF CR LF, or the client's close), sends the reply set last, closes
// its side and reads on until the client closes. One listening port and one
// thread for the whole run, however many inputs, serving its connections side
// by side (a redirect opens the next one while the first is still open).
class ReplyServer {
 public:
  // Throws std::runtime_error when it cannot listen.
  ReplyServer();
  ~ReplyServer();
  ReplyServer(const ReplyServer&) = delete;
  ReplyServer& operator=(const ReplyServer&) = delete;

  uint16_t port() const { return port_; }
  // "127.0.0.1:" and the port.
  std::string hostAndPort() const;
  // The bytes that every later connection is answered with.
  void setReply(std::string bytes);

 private:
  void serve();
  std::string reply();

  int listener_ = -1;
  int stopEvent_ = -1;  // an eventfd, readable once the server stops
  uint16_t port_ = 0;
  std::mutex mutex_;
  std::string reply_;
  std::thread thread_;
};

}  // namespace kiranowa_fuzz

#endif  // FUZZ_REPLYSERVER_H_
