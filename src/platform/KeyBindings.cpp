/*
 * Translates between SDL scancode names and the game's keys. ReadKeyList parses a list of names,
 * Defaults runs it over the built-in table, and KeysOf searches the resulting lists the other way
 * round.
 */
#include "platform/KeyBindings.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <string>

#include "platform/Text.h"

namespace platform {

namespace {

// In the order of Key.
constexpr std::array<std::string_view, kKeyCount> kDefaultNames = {
    "Space", "T", "Up", "Right", "Left", "Escape", "1", "2", "3", "4", "Left Ctrl, Right Ctrl"};

}  // namespace

KeyList ReadKeyList(std::string_view names) {
  KeyList list;
  while (!names.empty()) {
    const std::size_t comma = names.find(',');
    // Without a comma, substr takes the whole rest. SDL needs a terminated string, hence the copy.
    const std::string name(TrimBlanks(names.substr(0, comma)));
    names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 1);
    // Empty places are skipped, so "W,,Up" gives two keys and an empty list none.
    if (name.empty()) continue;
    const SDL_Scancode scancode = SDL_GetScancodeFromName(name.c_str());
    if (scancode == SDL_SCANCODE_UNKNOWN) {
      // The scancodes read before the unknown name stay in the list.
      list.unknown = name;
      return list;
    }
    list.scancodes.push_back(static_cast<int>(scancode));
  }
  return list;
}

std::string_view DefaultKeyNames(Key key) { return kDefaultNames[static_cast<int>(key)]; }

KeyBindings KeyBindings::Defaults() {
  KeyBindings bindings;
  for (int i = 0; i < kKeyCount; ++i) bindings.scancodes[i] = ReadKeyList(kDefaultNames[i]).scancodes;
  return bindings;
}

// A scancode bound to several game keys gives them all, in the order of Key; an unbound one gives
// an empty list.
std::vector<Key> KeyBindings::KeysOf(int scancode) const {
  std::vector<Key> keys;
  for (int i = 0; i < kKeyCount; ++i) {
    const std::vector<int>& bound = scancodes[i];
    if (std::find(bound.begin(), bound.end(), scancode) != bound.end()) {
      keys.push_back(static_cast<Key>(i));
    }
  }
  return keys;
}

}  // namespace platform
