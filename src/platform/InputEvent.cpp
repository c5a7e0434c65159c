#include "platform/InputEvent.h"

#include <array>

namespace platform {

namespace {
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "space", "t", "up", "right", "left", "esc", "1", "2", "3", "4", "ctrl"};
}

std::string_view KeyName(Key key) { return kKeyNames[static_cast<int>(key)]; }

std::optional<Key> KeyFromName(std::string_view name) {
  for (int i = 0; i < kKeyCount; ++i) {
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  }
  return std::nullopt;
}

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
    case Kind::Answer: return event.text.empty() ? line + "answer" : line + "answer " + event.text;
    case Kind::Cancel: return line + "cancel";
    case Kind::Close: return line + "close";
  }
  return line;
}

}  // namespace platform
