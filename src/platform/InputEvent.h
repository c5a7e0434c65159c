#pragma once
// One input event as the loop applies it: from the window, from a recording,
// or from an input script. Times are virtual milliseconds.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The keys the game reads. Their order is the order of the script names.
enum class Key { Space, T, Up, Right, Left, Esc, D1, D2, D3, D4, Ctrl };
inline constexpr int kKeyCount = 11;

// "space", "t", ... as written in input scripts and recordings.
std::string_view KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);

struct InputEvent {
  enum class Kind { KeyDown, KeyUp, KeyTap, Move, Click, Music, Answer, Cancel, Close };

  std::int64_t time = 0;
  Kind kind = Kind::Close;
  Key key = Key::Space;   // KeyDown, KeyUp, KeyTap
  int x = 0;              // Move, Click: position in the play field
  int y = 0;
  std::string text;       // Answer: the text typed into an input box

  bool IsKey() const {
    return kind == Kind::KeyDown || kind == Kind::KeyUp || kind == Kind::KeyTap;
  }
};

// The event as one line of an input script, without the line break.
std::string FormatEvent(const InputEvent& event);

}  // namespace platform
