#include "platform/net.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

using namespace std::chrono_literals;

// The server side of one connection, driven step by step by the test itself:
// a listening socket on 127.0.0.1; accept() takes the connection that a
// TcpStream made.
class Peer {
 public:
  // `backlog` 0 lets one connection wait to be accepted; a further connect
  // then gets no answer.
  explicit Peer(int receiveBuffer = 0, int backlog = 4) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (receiveBuffer > 0)
      ::setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, backlog) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      throw std::runtime_error("cannot listen");
    port_ = ntohs(address.sin_port);
  }
  ~Peer() {
    if (fd_ >= 0) ::close(fd_);
    ::close(listener_);
  }
  uint16_t port() const { return port_; }
  void accept() { fd_ = ::accept(listener_, nullptr, nullptr); }
  void send(const std::string& bytes) {
    ASSERT_EQ(static_cast<ssize_t>(bytes.size()),
              ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL));
  }
  void closeWrite() { ::shutdown(fd_, SHUT_WR); }
  void reset() {
    linger abort{1, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    ::close(fd_);
    fd_ = -1;
  }
  std::string readAll() {
    std::string all;
    char chunk[65536];
    ssize_t count;
    while ((count = ::recv(fd_, chunk, sizeof chunk, 0)) > 0) all.append(chunk, count);
    return all;
  }

 private:
  int listener_ = -1;
  int fd_ = -1;
  uint16_t port_ = 0;
};

StreamLimits quickLimits() {
  StreamLimits limits;
  limits.connectTimeout = 5s;
  limits.transferTimeout = 5s;
  return limits;
}

// Every readLine until the end, the last (empty or not) included.
std::vector<std::string> readToEnd(TcpStream& stream) {
  std::vector<std::string> lines;
  while (!stream.atEnd()) lines.push_back(stream.readLine());
  return lines;
}

NetError::Step failureStep(const std::function<void()>& action) {
  try {
    action();
  } catch (const NetError& failure) {
    return failure.step();
  }
  throw std::logic_error("no NetError");
}

TEST(TcpStream, SplitsLinesAtEveryKindOfLineEnd) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string bytes;
    Lines lines;
  };
  const std::vector<Case> cases = {
      {"", {""}},
      {"a", {"a"}},
      {"a\nb\n", {"a", "b", ""}},
      {"a\r\nb\r\n", {"a", "b", ""}},
      {"a\rb", {"a", "b"}},
      {"a\r", {"a", ""}},
      {"\r\r\r", {"", "", "", ""}},
      {"a\rb\nc\r\nd\n\re\r\rf", {"a", "b", "c", "d", "", "e", "", "f"}},
      {"\r\n", {"", ""}},
      {"\n\r", {"", "", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\n\r\nb", {"a", "", "b"}},
      {std::string("x\0y\xff\r\n", 6), {std::string("x\0y\xff", 4), ""}},
  };
  for (const Case& c : cases) {
    Peer peer;
    TcpStream stream("127.0.0.1", peer.port(), quickLimits());
    peer.accept();
    peer.send(c.bytes);
    peer.closeWrite();
    EXPECT_EQ(c.lines, readToEnd(stream)) << testing::PrintToString(c.bytes);
    EXPECT_EQ("", stream.readLine()) << "after the end";
  }
}

TEST(TcpStream, CrAndLfFromSeparateReceivesAreOneLineEnd) {
  Peer peer;
  TcpStream stream("127.0.0.1", peer.port(), quickLimits());
  peer.accept();
  peer.send("a\r");
  EXPECT_EQ("a", stream.readLine());
  peer.send("\nb\r");
  EXPECT_EQ("b", stream.readLine());
  peer.send("c\r");  // a CR followed by another byte: the CR alone ended "b"
  EXPECT_EQ("c", stream.readLine());
  peer.send("\r\n");  // after the CR of "c": the CR alone ends the empty line
  EXPECT_EQ("", stream.readLine());
  EXPECT_FALSE(stream.atEnd());
  peer.closeWrite();
  EXPECT_EQ("", stream.readLine());
  EXPECT_TRUE(stream.atEnd());
}

TEST(TcpStream, ACrEndingTheLastReceiveBeforeTheCloseEndsItsLine) {
  Peer peer;
  TcpStream stream("127.0.0.1", peer.port(), quickLimits());
  peer.accept();
  peer.send("a\r");
  EXPECT_EQ("a", stream.readLine());
  peer.closeWrite();
  EXPECT_EQ("", stream.readLine());
  EXPECT_TRUE(stream.atEnd());
}

// Sends `bytes` from a thread of its own, then closes, while `read` reads
// them from the stream.
void sendWhileReading(const std::string& bytes, const std::function<void(TcpStream&)>& read) {
  Peer peer;
  TcpStream stream("127.0.0.1", peer.port(), quickLimits());
  peer.accept();
  std::thread writer([&] {
    peer.send(bytes);
    peer.closeWrite();
  });
  read(stream);
  writer.join();
  EXPECT_EQ(bytes.size(), stream.received());
}

// Many receives' worth of lines, each ended by CR LF, a lone CR or a lone LF,
// come back byte for byte, line ends on the border of two receives included.
TEST(TcpStream, CutsManyReceivesOfMixedLinesExactly) {
  std::mt19937 random(4102);
  std::vector<std::string> sent;
  std::string bytes;
  const std::string endings[] = {"\r", "\n", "\r\n"};
  while (bytes.size() < 1024 * 1024) {
    std::string line(std::uniform_int_distribution<size_t>(0, 3)(random), 'x');
    line += static_cast<char>('a' + sent.size() % 26);
    if (random() % 4 == 0) line.clear();
    std::string ending = endings[random() % 3];
    // An empty line ended by LF right after a CR would be part of a CR LF.
    if (line.empty() && ending == "\n" && !bytes.empty() && bytes.back() == '\r') ending = "\r";
    bytes += line + ending;
    sent.push_back(line);
  }
  sent.push_back("");  // after the last line end, at the close
  sendWhileReading(bytes, [&](TcpStream& stream) {
    std::vector<std::string> got = readToEnd(stream);
    ASSERT_EQ(sent.size(), got.size());
    EXPECT_TRUE(sent == got);
  });
}

TEST(TcpStream, MakesEveryLoneCrOfManyReceivesALine) {
  const size_t count = 1024 * 1024;
  sendWhileReading(std::string(count, '\r'), [&](TcpStream& stream) {
    size_t lines = 0, bytes = 0;
    while (!stream.atEnd()) {
      bytes += stream.readLine().size();
      ++lines;
    }
    EXPECT_EQ(count + 1, lines);  // the last one empty, at the close
    EXPECT_EQ(0u, bytes);
  });
}

TEST(TcpStream, IsAtEndOnlyAfterAReadMetTheClose) {
  Peer peer;
  TcpStream stream("127.0.0.1", peer.port(), quickLimits());
  peer.accept();
  peer.send("a\n");
  peer.closeWrite();
  EXPECT_EQ("a", stream.readLine());
  EXPECT_FALSE(stream.atEnd());
  EXPECT_EQ("", stream.readLine());
  EXPECT_TRUE(stream.atEnd());
  EXPECT_EQ(2u, stream.received());
}

TEST(TcpStream, AResetIsAFailureNotTheEnd) {
  Peer peer;
  TcpStream stream("127.0.0.1", peer.port(), quickLimits());
  peer.accept();
  peer.send("a\nb");
  peer.reset();
  try {
    // What arrived before the reset may still be read; the reset itself fails.
    for (int line = 0; line < 3; ++line) stream.readLine();
    FAIL() << "no failure";
  } catch (const NetError& failure) {
    EXPECT_EQ(NetError::Step::receive, failure.step());
    EXPECT_NE(std::string::npos, std::string(failure.what()).find("127.0.0.1")) << failure.what();
  }
  EXPECT_FALSE(stream.atEnd());
}

TEST(TcpStream, ASilentPeerTimesOut) {
  Peer peer;
  StreamLimits limits = quickLimits();
  limits.transferTimeout = 30ms;
  TcpStream stream("127.0.0.1", peer.port(), limits);
  peer.accept();
  peer.send("partial");
  try {
    stream.readLine();
    FAIL() << "no time-out";
  } catch (const NetError& failure) {
    EXPECT_EQ(NetError::Step::timeout, failure.step());
    EXPECT_EQ("Timed out after 30 ms receiving from 127.0.0.1:" + std::to_string(peer.port()),
              failure.what());
  }
}

TEST(TcpStream, TheDeadlineBoundsEveryWait) {
  Peer peer;
  StreamLimits limits = quickLimits();
  limits.deadline = StreamLimits::Clock::now() + 30ms;
  TcpStream stream("127.0.0.1", peer.port(), limits);
  peer.accept();
  EXPECT_EQ(NetError::Step::deadline, failureStep([&] { stream.readLine(); }));
  // A deadline already passed fails the connect.
  EXPECT_EQ(NetError::Step::deadline,
            failureStep([&] { TcpStream late("127.0.0.1", peer.port(), limits); }));
}

TEST(TcpStream, FailsOnceMoreThanTheCapArrived) {
  StreamLimits limits = quickLimits();
  limits.maxReceived = 1000;
  {
    Peer peer;
    TcpStream stream("127.0.0.1", peer.port(), limits);
    peer.accept();
    peer.send(std::string(999, 'x') + "\n");
    peer.closeWrite();
    EXPECT_EQ(std::string(999, 'x'), stream.readLine()) << "exactly the cap";
  }
  Peer peer;
  TcpStream stream("127.0.0.1", peer.port(), limits);
  peer.accept();
  peer.send(std::string(5000, 'x'));
  EXPECT_EQ(NetError::Step::limit, failureStep([&] { stream.readLine(); }));
}

TEST(TcpStream, WritesEveryByteInOrder) {
  Peer peer;
  std::string bytes;
  for (int i = 0; i < 4 * 1024 * 1024; ++i) bytes += static_cast<char>(i * 7 % 251);
  std::optional<TcpStream> stream;
  stream.emplace("127.0.0.1", peer.port(), quickLimits());
  peer.accept();
  std::string got;
  std::thread reader([&] { got = peer.readAll(); });
  stream->write(bytes);
  stream.reset();  // closes, so that the reader meets the end
  reader.join();
  EXPECT_EQ(bytes.size(), got.size());
  EXPECT_TRUE(bytes == got);
}

TEST(TcpStream, ASendThatCannotGoOnTimesOut) {
  Peer peer(4096);  // a small receive buffer that nobody empties
  StreamLimits limits = quickLimits();
  limits.transferTimeout = 30ms;
  TcpStream stream("127.0.0.1", peer.port(), limits);
  peer.accept();
  EXPECT_EQ(NetError::Step::timeout,
            failureStep([&] { stream.write(std::string(64 * 1024 * 1024, 'x')); }));
}

TEST(TcpStream, SendingIntoAResetConnectionFailsWithoutSigpipe) {
  Peer peer;
  TcpStream stream("127.0.0.1", peer.port(), quickLimits());
  peer.accept();
  peer.reset();
  // The first send may still be taken before the reset is known; SIGPIPE
  // would end the test program here.
  EXPECT_EQ(NetError::Step::send, failureStep([&] {
              for (int i = 0; i < 100; ++i) stream.write(std::string(1024, 'x'));
            }));
}

TEST(TcpStream, ReportsWhatStoppedTheConnect) {
  uint16_t closedPort;
  {
    Peer gone;
    closedPort = gone.port();
  }
  EXPECT_EQ(NetError::Step::connect,
            failureStep([&] { TcpStream stream("127.0.0.1", closedPort, quickLimits()); }));
  try {
    TcpStream stream("nonexistent.invalid", 80, quickLimits());
    FAIL() << "resolved";
  } catch (const NetError& failure) {
    EXPECT_EQ(NetError::Step::resolve, failure.step());
    EXPECT_NE(std::string::npos, std::string(failure.what()).find("'nonexistent.invalid'"))
        << failure.what();
  }
  // Names in the domain "invalid" fail without asking any name server.
  for (const std::string name : {"x.INVALID", "invalid.", "a.b.invalid.", "invalid"}) {
    try {
      TcpStream stream(name, 80, quickLimits());
      ADD_FAILURE() << "resolved " << name;
    } catch (const NetError& failure) {
      EXPECT_EQ("Cannot resolve host '" + name + "': the domain \"invalid\" never resolves",
                failure.what());
    }
  }
  EXPECT_EQ(NetError::Step::resolve, failureStep([&] {
              TcpStream stream(std::string("localhost\0x", 11), 80, quickLimits());
            }));
}

TEST(TcpStream, RefusesADottedAddressFollowedByANul) {
  Peer peer;
  const std::string host("127.0.0.1\0.evil.invalid", 23);
  try {
    TcpStream stream(host, peer.port(), quickLimits());
    FAIL() << "connected to the address before the NUL";
  } catch (const NetError& failure) {
    EXPECT_EQ(NetError::Step::resolve, failure.step());
    EXPECT_STREQ("Cannot resolve a host name holding a NUL byte", failure.what());
  }
}

TEST(TcpStream, AConnectWithoutAnswerTimesOut) {
  Peer full(0, 0);
  StreamLimits limits = quickLimits();
  limits.connectTimeout = 30ms;
  std::vector<std::unique_ptr<TcpStream>> waiting;  // fill the queue of the listener
  for (int attempt = 0; attempt < 4; ++attempt) {
    try {
      waiting.push_back(std::make_unique<TcpStream>("127.0.0.1", full.port(), limits));
    } catch (const NetError& failure) {
      EXPECT_EQ(NetError::Step::timeout, failure.step());
      EXPECT_EQ("Timed out after 30 ms connecting to 127.0.0.1:" + std::to_string(full.port()),
                failure.what());
      return;
    }
  }
  FAIL() << "every connect was answered";
}

TEST(TcpStream, ResolvesANameToItsIPv4Address) {
  Peer peer;
  TcpStream stream("localhost", peer.port(), quickLimits());
  peer.accept();
  peer.send("ok\n");
  EXPECT_EQ("ok", stream.readLine());
}

}  // namespace
}  // namespace platform
