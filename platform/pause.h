#ifndef PLATFORM_PAUSE_H_
#define PLATFORM_PAUSE_H_

#include <chrono>
#include <functional>

namespace platform {

// Blocks the calling thread for the duration, or calls the replacement that a
// test installed.
void pause(std::chrono::milliseconds duration);

// Installs a replacement for pause() (tests record the pauses instead of
// sleeping); an empty function restores the real one. Returns the previous.
std::function<void(std::chrono::milliseconds)> setPauseForTesting(
    std::function<void(std::chrono::milliseconds)> replacement);

}  // namespace platform

#endif  // PLATFORM_PAUSE_H_
