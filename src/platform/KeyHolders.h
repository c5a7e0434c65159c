#pragma once
// Who holds each game key: the keyboard (or a script's key lines) and the pads.
// The game sees a key go down when the first of them presses it and go up when
// the last lets it go; one of them alone passes through unchanged.

#include <array>

#include "platform/InputEvent.h"

namespace platform {

class KeyHolders {
 public:
  // Notes what the key event `event` does to its holder, and says whether the
  // game is to see it: not when the other holder has the key down.
  bool Admit(const InputEvent& event);

 private:
  std::array<bool, kKeyCount> keyboard_{};
  std::array<bool, kKeyCount> pads_{};
};

}  // namespace platform
