/*
 * Answers each draw from a replacement function when one is set, and otherwise from a single
 * generator that is created on first use.
 */
#include "platform/random.h"

#include <random>
#include <stdexcept>

namespace platform {
namespace {

std::function<uint32_t(uint32_t, uint32_t)>& replacement() {
  static std::function<uint32_t(uint32_t, uint32_t)> draw;
  return draw;
}

}  // namespace

uint32_t drawUniform(uint32_t lo, uint32_t hi) {
  // Checked ahead of both sources, so a replacement never sees a reversed range, for which
  // std::uniform_int_distribution has no defined result.
  if (lo > hi) throw std::invalid_argument("drawUniform: lo above hi");
  if (replacement()) return replacement()(lo, hi);
  static std::mt19937 generator(std::random_device{}());
  return std::uniform_int_distribution<uint32_t>(lo, hi)(generator);
}

void setDrawForTesting(std::function<uint32_t(uint32_t lo, uint32_t hi)> draw) {
  replacement() = std::move(draw);
}

}  // namespace platform
