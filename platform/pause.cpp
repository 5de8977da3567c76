#include "platform/pause.h"

#include <mutex>
#include <thread>

namespace platform {
namespace {

using PauseFunction = std::function<void(std::chrono::milliseconds)>;

std::mutex replacementLock;
PauseFunction replacement;  // guarded by replacementLock

}  // namespace

void pause(std::chrono::milliseconds duration) {
  PauseFunction current;
  {
    std::lock_guard<std::mutex> lock(replacementLock);
    current = replacement;
  }
  if (current)
    current(duration);
  else
    std::this_thread::sleep_for(duration);
}

PauseFunction setPauseForTesting(PauseFunction newReplacement) {
  std::lock_guard<std::mutex> lock(replacementLock);
  std::swap(replacement, newReplacement);
  return newReplacement;
}

}  // namespace platform
