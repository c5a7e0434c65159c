#pragma once
// One input event as the loop applies it: from the window, from a recording,
// or from an input script. Times are virtual milliseconds.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/PadButton.h"

namespace platform {

// The keys the game reads. Their order is the order of the script names.
enum class Key { Space, T, Up, Right, Left, Esc, D1, D2, D3, D4, Ctrl };
inline constexpr int kKeyCount = 11;

// "space", "t", ... as written in input scripts and recordings.
std::string_view KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);
// Every key name, "space, t, ... or ctrl", for messages that list what is allowed.
std::string_view KeyNames();

struct InputEvent {
  enum class Kind {
    KeyDown, KeyUp, KeyTap, Move, Click, Music, Answer, Cancel, Close,
    // A game pad's button or stick, or the pad unplugged. The game never sees
    // these: the loop turns them into the events above when their time comes.
    PadDown, PadUp, PadTap, PadAxis, PadGone
  };

  std::int64_t time = 0;
  Kind kind = Kind::Close;
  Key key = Key::Space;   // KeyDown, KeyUp, KeyTap
  int x = 0;              // Move, Click: position in the play field
  int y = 0;
  std::string text;       // Answer: the text typed into an input box
  PadButton button = PadButton::A;  // PadDown, PadUp, PadTap
  PadAxis axis = PadAxis::LeftX;    // PadAxis, with its value in `value`
  int value = 0;
  int pad = 0;            // which pad, when several are plugged in
  // A key event that a pad's button or stick made. A game key held by the
  // keyboard and a pad goes up when neither holds it; a recording writes the
  // event as any other key event.
  bool byPad = false;

  bool IsKey() const {
    return kind == Kind::KeyDown || kind == Kind::KeyUp || kind == Kind::KeyTap;
  }
  bool IsPad() const {
    return kind == Kind::PadDown || kind == Kind::PadUp || kind == Kind::PadTap ||
           kind == Kind::PadAxis || kind == Kind::PadGone;
  }
};

// The event as one line of an input script, without the line break.
std::string FormatEvent(const InputEvent& event);

}  // namespace platform
