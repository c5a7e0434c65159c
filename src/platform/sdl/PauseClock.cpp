/*
 * Keeps a running sum of paused time and takes it off the wall clock: after a pause from 100 to
 * 250, wall time 300 reads as 150.
 */
#include "platform/sdl/PauseClock.h"

#include "platform/Backend.h"

namespace platform::sdl {

std::int64_t PauseClock::Now(std::int64_t wall) const {
  return (paused_ ? pausedAt_ : wall) - leftOut_;
}

std::int64_t PauseClock::WallAt(std::int64_t time) const {
  if (paused_ || time == kNever) return kNever;
  return time + leftOut_;
}

void PauseClock::Pause(std::int64_t wall) {
  if (paused_) return;
  paused_ = true;
  pausedAt_ = wall;
}

void PauseClock::Resume(std::int64_t wall) {
  if (!paused_) return;
  paused_ = false;
  // A wall clock that has not moved on adds nothing, so the sum never shrinks.
  if (wall > pausedAt_) leftOut_ += wall - pausedAt_;
}

}  // namespace platform::sdl
