/*
 * Seeds and steps a 32-bit generator whose state wraps around by design.
 */
#include "platform/Random.h"

#include <chrono>

namespace platform {

void Random::Randomize(std::int64_t virtualNow) {
  if (fixedSeed_.has_value()) {
    seed_ = static_cast<std::uint32_t>(*fixedSeed_ + virtualNow);
    return;
  }
  const auto ticks = std::chrono::system_clock::now().time_since_epoch();
  seed_ = static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(ticks).count());
}

int Random::Next(int range) {
  // The state advances even for a range below 1.
  seed_ = seed_ * 134775813u + 1u;
  if (range < 1) return 0;
  // Scales the state into the range: 2^31 with range 6 gives 3.
  return static_cast<int>((std::uint64_t{seed_} * static_cast<std::uint64_t>(range)) >> 32);
}

}  // namespace platform
