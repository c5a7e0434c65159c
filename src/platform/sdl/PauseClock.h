#pragma once
// The game's clock in the window: it follows the wall clock and stands still
// while the game is paused. The time spent paused is left out for good, so the
// game goes on where it stopped. Times are whole milliseconds.

#include <cstdint>

namespace platform::sdl {

class PauseClock {
 public:
  // The game's time when the wall clock shows `wall`.
  std::int64_t Now(std::int64_t wall) const;
  // The wall clock time at which the game's clock reaches `time`; kNever
  // (platform/Backend.h) while paused.
  std::int64_t WallAt(std::int64_t time) const;

  bool Paused() const { return paused_; }
  void Pause(std::int64_t wall);
  void Resume(std::int64_t wall);

 private:
  std::int64_t leftOut_ = 0;  // wall clock time paused, before the current pause
  std::int64_t pausedAt_ = 0;
  bool paused_ = false;
};

}  // namespace platform::sdl
