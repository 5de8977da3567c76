#ifndef TESTING_LOOPBACK_LISTENER_H_
#define TESTING_LOOPBACK_LISTENER_H_

#include <cstdint>
#include <string>

namespace testing_support {

// What every loopback server of the tests starts from: a TCP socket that
// listens on 127.0.0.1 at a port of the system's choosing, and an eventfd that
// tells the server's thread to stop. The caller owns both descriptors.
struct LoopbackListener {
  int listener = -1;
  int stopEvent = -1;  // readable once signalStop has been called
  uint16_t port = 0;
};

// `socketFlags` go with SOCK_STREAM | SOCK_CLOEXEC (SOCK_NONBLOCK, say).
// Throws std::runtime_error, naming `server`, when it cannot listen.
LoopbackListener listenOnLoopback(int socketFlags, const std::string& server);

// Makes the stop eventfd readable.
void signalStop(int stopEvent);

}  // namespace testing_support

#endif  // TESTING_LOOPBACK_LISTENER_H_
