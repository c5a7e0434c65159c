#pragma once
// The polled key state. A key counts as pressed at a poll when it is down, or
// went down since the previous poll of the same key. Only input events change it,
// never the device itself, so a recorded run replays exactly.

#include <array>

#include "platform/InputEvent.h"

namespace platform {

class Keyboard {
 public:
  void Down(Key key);
  void Up(Key key);
  // Down and up at once: counts as pressed at the next poll.
  void Tap(Key key);
  void Apply(const InputEvent& event);

  // Polls the key and forgets that it went down since the last poll.
  bool Pressed(Key key);

  bool IsDown(Key key) const { return down_[Index(key)]; }
  void Reset();

 private:
  static int Index(Key key) { return static_cast<int>(key); }
  std::array<bool, kKeyCount> down_{};
  std::array<bool, kKeyCount> wentDown_{};
};

}  // namespace platform
