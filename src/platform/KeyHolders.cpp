#include "platform/KeyHolders.h"

namespace platform {

bool KeyHolders::Admit(const InputEvent& event) {
  const auto index = static_cast<std::size_t>(event.key);
  bool& own = (event.byPad ? pads_ : keyboard_)[index];
  const bool other = (event.byPad ? keyboard_ : pads_)[index];
  switch (event.kind) {
    case InputEvent::Kind::KeyDown: own = true; break;
    case InputEvent::Kind::KeyUp: own = false; break;
    case InputEvent::Kind::KeyTap: break;
    default: return true;
  }
  // Held by the other, the key is down already and stays down.
  return !other;
}

}  // namespace platform
