#include "platform/errors.h"

#include <exception>
#include <system_error>

namespace platform {

std::string describeCurrentFailure() {
  // Outside a catch block there is nothing to rethrow, and "throw;" would end the process.
  if (!std::current_exception()) return "Unknown failure";
  try {
    throw;
  } catch (const std::exception& failure) {  // Exception included
    return failure.what();
  } catch (const FatalError& failure) {
    return failure.message();
  } catch (...) {
    return "Unknown failure";
  }
}

Exception systemFailure(const std::string& what, int errorNumber) {
  // The category's text comes from strerror_r, safe on any thread.
  return Exception(what + ": " + std::generic_category().message(errorNumber));
}

}  // namespace platform
