#pragma once
// The keys that the window keeps for itself: fullscreen (Alt+Enter, Alt+keypad
// Enter, F11), a screenshot (F12) and pause (Pause, P). They never reach the game.

#include <SDL.h>

namespace platform::sdl {

enum class WindowCommand { None, Fullscreen, Screenshot, Pause };

// What a key going down asks of the window. While an input box takes text
// (`typing`), P is a letter like any other.
WindowCommand CommandFor(const SDL_KeyboardEvent& key, bool typing);

}  // namespace platform::sdl
