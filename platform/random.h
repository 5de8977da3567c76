#ifndef PLATFORM_RANDOM_H_
#define PLATFORM_RANDOM_H_

#include <cstdint>
#include <functional>

namespace platform {

// A uniform draw from lo to hi (both included), from one std::mt19937 seeded
// once from std::random_device at the first draw. GUI thread only.
uint32_t drawUniform(uint32_t lo, uint32_t hi);

// Replaces the generator (tests force repeated names this way); an empty
// function restores the real one.
void setDrawForTesting(std::function<uint32_t(uint32_t lo, uint32_t hi)> draw);

}  // namespace platform

#endif  // PLATFORM_RANDOM_H_
