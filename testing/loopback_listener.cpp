#include "testing/loopback_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

LoopbackListener listenOnLoopback(int socketFlags, const std::string& server) {
  LoopbackListener made;
  made.listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | socketFlags, 0);
  made.stopEvent = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (made.listener < 0 || made.stopEvent < 0 ||
      ::bind(made.listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(made.listener, 64) != 0 ||
      ::getsockname(made.listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    if (made.listener >= 0) ::close(made.listener);
    if (made.stopEvent >= 0) ::close(made.stopEvent);
    throw std::runtime_error(server + " cannot listen on 127.0.0.1");
  }
  made.port = ntohs(address.sin_port);
  return made;
}

void signalStop(int stopEvent) {
  uint64_t one = 1;
  // An eventfd write of 8 bytes cannot fail short; the result is of no use.
  [[maybe_unused]] ssize_t written = ::write(stopEvent, &one, sizeof one);
}

}  // namespace testing_support
