#pragma once
// The game's random numbers: a small linear congruential generator, so that a
// seeded run draws the same numbers on every machine.

#include <cstdint>
#include <optional>

namespace platform {

class Random {
 public:
  // Every level start seeds anew: from the wall clock, or, when a fixed seed is
  // set (headless runs and recordings), from that seed plus the virtual time.
  void SetFixedSeed(std::optional<std::int64_t> seed) { fixedSeed_ = seed; }
  std::optional<std::int64_t> FixedSeed() const { return fixedSeed_; }
  void Randomize(std::int64_t virtualNow);
  void Seed(std::uint32_t seed) { seed_ = seed; }

  // A whole number from 0 to range - 1, uniformly drawn; 0 for a range below 1.
  int Next(int range);

 private:
  std::optional<std::int64_t> fixedSeed_;
  std::uint32_t seed_ = 0;
};

}  // namespace platform
