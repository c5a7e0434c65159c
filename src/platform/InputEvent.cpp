/*
 * Turns input events into script lines and key names into keys and back. FormatEvent builds each
 * line from the time, a word for the kind and its arguments, taking key names from the table here
 * and pad names from the PadButton functions.
 */
#include "platform/InputEvent.h"

#include <array>

#include "platform/NameList.h"

namespace platform {

namespace {
// In the order of Key, whose values are the indexes: Key::D1 is 6 and gives "1". A new key needs
// its place in both and a higher kKeyCount.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "space", "t", "up", "right", "left", "esc", "1", "2", "3", "4", "ctrl"};
}

std::string_view KeyName(Key key) { return kKeyNames[static_cast<int>(key)]; }

// The match is exact, so "Space" gives nullopt.
std::optional<Key> KeyFromName(std::string_view name) {
  for (int i = 0; i < kKeyCount; ++i) {
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  }
  return std::nullopt;
}

std::string_view KeyNames() {
  // Built on the first call and kept, so the returned view stays valid.
  static const std::string names = NameList(kKeyNames);
  return names;
}

// A move at 1200 to 30, 40 gives "1200 move 30 40". `pad` and `byPad` are not written.
std::string FormatEvent(const InputEvent& event) {
  std::string line = std::to_string(event.time) + " ";
  using Kind = InputEvent::Kind;
  switch (event.kind) {
    case Kind::KeyDown: return line + "down " + std::string(KeyName(event.key));
    case Kind::KeyUp: return line + "up " + std::string(KeyName(event.key));
    case Kind::KeyTap: return line + "tap " + std::string(KeyName(event.key));
    case Kind::Move:
      return line + "move " + std::to_string(event.x) + " " + std::to_string(event.y);
    case Kind::Click:
      return line + "click " + std::to_string(event.x) + " " + std::to_string(event.y);
    case Kind::Music: return line + "music";
    // An empty answer leaves no blank at the end; ParseInputScript reads the bare word back as an
    // empty text.
    case Kind::Answer: return event.text.empty() ? line + "answer" : line + "answer " + event.text;
    case Kind::Cancel: return line + "cancel";
    case Kind::Close: return line + "close";
    case Kind::PadDown: return line + "pad down " + std::string(PadButtonName(event.button));
    case Kind::PadUp: return line + "pad up " + std::string(PadButtonName(event.button));
    case Kind::PadTap: return line + "pad tap " + std::string(PadButtonName(event.button));
    case Kind::PadAxis:
      return line + "pad axis " + std::string(PadAxisName(event.axis)) + " " +
             std::to_string(event.value);
    case Kind::PadGone: return line + "pad gone";  // the window's alone; scripts have no such line
  }
  return line;
}

}  // namespace platform
