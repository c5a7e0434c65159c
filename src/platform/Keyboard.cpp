/*
 * Keeps two flags for each key, down now and went down since its last poll; events set them
 * through Apply, and Pressed reads both.
 */
#include "platform/Keyboard.h"

namespace platform {

void Keyboard::Down(Key key) {
  // A held key's auto-repeat is not a new press.
  if (!down_[Index(key)]) wentDown_[Index(key)] = true;
  down_[Index(key)] = true;
}

// Leaves `wentDown_` alone, so a press released before the poll still counts.
void Keyboard::Up(Key key) { down_[Index(key)] = false; }

void Keyboard::Tap(Key key) {
  wentDown_[Index(key)] = true;
  down_[Index(key)] = false;
}

void Keyboard::Apply(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::KeyDown: Down(event.key); break;
    case InputEvent::Kind::KeyUp: Up(event.key); break;
    case InputEvent::Kind::KeyTap: Tap(event.key); break;
    default: break;
  }
}

bool Keyboard::Pressed(Key key) {
  const bool pressed = down_[Index(key)] || wentDown_[Index(key)];
  // Only this key's mark is cleared; a held key still counts at the next poll.
  wentDown_[Index(key)] = false;
  return pressed;
}

void Keyboard::Reset() {
  down_.fill(false);
  wentDown_.fill(false);
}

}  // namespace platform
