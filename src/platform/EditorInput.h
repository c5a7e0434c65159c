#pragma once
// The level editor's input: more keys than the game reads, and the mouse with
// its buttons and wheel, in window coordinates. The editor's script has one
// event per line, like the game's input script:
//
//   MS down|up|tap KEY      a key goes down, up, or down and up at once
//   MS move X Y             the pointer moves, no button held
//   MS press X Y [right]    a mouse button goes down (the left one unless named)
//   MS drag X Y             the pointer moves with the button held
//   MS release X Y [right]  the button goes up
//   MS click X Y [right]    press and release at one place
//   MS wheel N              the wheel turns N steps at the pointer (N > 0: away from the user)
//   MS answer [TEXT]        closes the open question with TEXT
//   MS cancel               closes the open question unanswered
//   MS type [TEXT]          the open question's box (a form's field, a filter) holds TEXT now
//   MS close                the window is closed
//
// KEY is space, up, down, left, right, esc, ctrl (either Ctrl), shift, alt,
// tab, delete, backspace, return, home, end, pageup, pagedown, plus, minus,
// a to z, 0 to 9 or f1 to f12. '#' starts a comment; times never decrease.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class EditorKey : std::uint8_t {
  Space, Up, Down, Left, Right, Esc, Ctrl, Shift, Alt, Tab, Delete, Backspace, Return, Home,
  End, PageUp, PageDown, Plus, Minus,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  D0, D1, D2, D3, D4, D5, D6, D7, D8, D9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
inline constexpr int kEditorKeyCount = static_cast<int>(EditorKey::F12) + 1;

std::string_view EditorKeyName(EditorKey key);
std::optional<EditorKey> EditorKeyFromName(std::string_view name);

enum class MouseButton : std::uint8_t { Left, Right };

struct EditorEvent {
  enum class Kind {
    KeyDown, KeyUp, KeyTap, Move, Press, Drag, Release, Click, Wheel, Answer, Cancel, Close, Type
  };

  std::int64_t time = 0;
  Kind kind = Kind::Close;
  EditorKey key = EditorKey::Space;       // KeyDown, KeyUp, KeyTap
  MouseButton button = MouseButton::Left;  // Press, Release, Click
  int x = 0;                               // the pointer, in window coordinates
  int y = 0;
  int steps = 0;                           // Wheel
  std::string text;                        // Answer, Type
};

// The event as one line of the editor's script, without the line break.
std::string FormatEditorEvent(const EditorEvent& event);

// Throws ScriptError naming `source`, the line and what is wrong.
std::vector<EditorEvent> ParseEditorScript(std::string_view text, const std::string& source);
std::vector<EditorEvent> LoadEditorScript(const std::filesystem::path& file);

}  // namespace platform
