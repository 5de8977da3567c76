#ifndef PLATFORM_ERRORS_H_
#define PLATFORM_ERRORS_H_

#include <stdexcept>
#include <string>

namespace platform {

// A failure that carries a message: files, sockets, code-page conversion, HTTP
// statuses. Handlers that may go on catch this kind only.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A fault of the program's logic (Log::error, a failed number conversion, a
// missing key). Deliberately not a std::exception, so that no handler written
// for Exception or std::exception catches it; only the toolkit's error dialog
// and the process entry do.
class FatalError {
 public:
  explicit FatalError(std::string message) : message_(std::move(message)) {}
  const std::string& message() const noexcept { return message_; }

 private:
  std::string message_;
};

// The text that describes any failure caught with catch (...): the message of
// an Exception, FatalError or std::exception, or a fixed text for anything else.
// Must be called inside a catch block.
std::string describeCurrentFailure();

// The Exception for a failed system call: `what`, ": " and the system's text
// for the error number, e.g. "Cannot open file 'x': No such file or directory".
Exception systemFailure(const std::string& what, int errorNumber);

}  // namespace platform

#endif  // PLATFORM_ERRORS_H_
