#pragma once
// The loop's moving parts as plain values: the virtual clock, the polled keys
// and the random stream. A game keeps them in its own state, so that the state
// can be copied whole, and lends them to the application while it plays there.

#include <cstdint>

#include "platform/Keyboard.h"
#include "platform/Random.h"

namespace platform {

struct LoopState {
  std::int64_t now = 0;
  Keyboard keys;
  Random random;
};

}  // namespace platform
