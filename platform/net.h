#ifndef PLATFORM_NET_H_
#define PLATFORM_NET_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/errors.h"

// A client TCP connection read as a stream of lines, with every wait bounded
// by time-outs. IPv4 only. The socket is non-blocking and every wait goes
// through poll() against a steady-clock deadline; sends never raise SIGPIPE.
namespace platform {

// A failed network operation; `step` says which one, so that a caller can
// word the failure in its own terms. what() names the host and port and, for
// system failures, the system's error text.
class NetError : public Exception {
 public:
  enum class Step {
    resolve,   // the host name has no IPv4 address
    connect,   // the connection was refused or could not be made
    send,      // a send failed (a reset or closed connection)
    receive,   // a receive failed (a reset or broken connection)
    timeout,   // a connect, send or receive time-out expired
    deadline,  // the caller's overall deadline passed during a wait
    limit,     // more bytes arrived than the stream may receive
  };
  NetError(Step step, const std::string& message) : Exception(message), step_(step) {}
  Step step() const { return step_; }

 private:
  Step step_;
};

struct StreamLimits {
  using Clock = std::chrono::steady_clock;
  std::chrono::milliseconds connectTimeout{10000};
  // Bounds each send (the whole text of one write) and each wait for bytes to
  // arrive.
  std::chrono::milliseconds transferTimeout{10000};
  // No wait of this stream goes past it, whatever the time-outs allow, and no
  // receive starts after it.
  Clock::time_point deadline = Clock::time_point::max();
  // The stream fails once more bytes than this have arrived.
  size_t maxReceived = SIZE_MAX;
};

class TcpStream {
 public:
  // Resolves `host` to its first IPv4 address (a dotted address as it is) and
  // connects to it. Throws NetError (resolve, connect, timeout or deadline).
  TcpStream(const std::string& host, uint16_t port, const StreamLimits& limits);
  ~TcpStream();
  TcpStream(const TcpStream&) = delete;
  TcpStream& operator=(const TcpStream&) = delete;

  // Sends every byte, in order. Throws NetError (send, timeout or deadline).
  void write(std::string_view bytes);

  // The bytes up to the next line end, without it. A line ends at CR LF, a
  // lone CR or a lone LF; a CR and an LF that arrives with a later receive
  // are one line end. Once the peer has closed its side, the call returns the
  // bytes since the last line end (maybe none) and the stream is at its end;
  // from then on it returns "". Throws NetError (receive, timeout, deadline or
  // limit); a failure is never taken for the end.
  std::string readLine();
  // readLine, appending the line to `text` in place of returning it.
  void appendLine(std::string& text);

  // True only after a read met the closed connection.
  bool atEnd() const { return atEnd_; }

  // Bytes that arrived so far.
  size_t received() const { return received_; }

 private:
  // Waits until the socket is ready for `events`, at most until `until` (the
  // end of the `timeout` that bounds this step) and the overall deadline.
  // Throws NetError timeout or deadline naming `doing`.
  void waitFor(short events, StreamLimits::Clock::time_point until,
               std::chrono::milliseconds timeout, const char* doing);
  // One receive of at most one chunk into the buffer; false when the peer has
  // closed its side. Throws NetError deadline once the deadline has passed,
  // also when bytes are there without waiting.
  bool receiveMore();
  // The offset of the first `byte` among the unread bytes, or filled_ when
  // none has arrived. `searchFrom` remembers how far the search got, so each
  // byte is searched once for CR and once for LF, however short the lines.
  size_t nextOf(char byte, size_t& searchFrom);
  NetError deadlinePassed(const char* doing) const;
  std::string peer() const;

  int fd_ = -1;
  std::string host_;
  uint16_t port_;
  StreamLimits limits_;
  std::string buffer_;  // received bytes up to filled_; those before readFrom_ are consumed
  size_t filled_ = 0;
  size_t readFrom_ = 0;
  // No CR (LF) lies among the unread bytes before these offsets.
  size_t carriageReturnFrom_ = 0;
  size_t lineFeedFrom_ = 0;
  bool skipLineFeed_ = false;  // the last line ended at a CR
  bool atEnd_ = false;
  size_t received_ = 0;
};

}  // namespace platform

#endif  // PLATFORM_NET_H_
