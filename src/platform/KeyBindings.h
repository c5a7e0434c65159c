#pragma once
// Which keys of the keyboard press each game key. Keys are SDL scancodes, by
// their place on the keyboard, so that they sit in the same place whatever the
// keyboard layout; the settings name them by SDL's scancode names ("Space",
// "Left Ctrl", "W", "Keypad 8").

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/InputEvent.h"

namespace platform {

struct KeyBindings {
  // SDL_Scancode values, as many per game key as the player likes (or none).
  std::array<std::vector<int>, kKeyCount> scancodes;

  // right Right, left Left, space Space, t T, up Up, ctrl Left Ctrl and Right
  // Ctrl, 1 to 4 the digits above the letters, esc Escape.
  static KeyBindings Defaults();
  // The game keys that the keyboard key `scancode` presses.
  std::vector<Key> KeysOf(int scancode) const;
  bool operator==(const KeyBindings&) const = default;
};

// A comma-separated list of SDL scancode names (any case) as scancodes; the
// first name that is no key's stops it.
struct KeyList {
  std::vector<int> scancodes;
  std::optional<std::string> unknown;
};
KeyList ReadKeyList(std::string_view names);
// The names of a game key's default keys, as the settings write them: "Left Ctrl, Right Ctrl".
std::string_view DefaultKeyNames(Key key);

}  // namespace platform
