/*
 * Translates one SDL key event into a window command; releases and keys without a command give
 * None.
 */
#include "platform/sdl/WindowKeys.h"

namespace platform::sdl {

WindowCommand CommandFor(const SDL_KeyboardEvent& key, bool typing) {
  if (key.type != SDL_KEYDOWN) return WindowCommand::None;
  // KMOD_ALT holds the bits of both Alt keys, so a nonzero result means either one is down.
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  switch (key.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return alt ? WindowCommand::Fullscreen : WindowCommand::None;
    case SDLK_F11: return WindowCommand::Fullscreen;
    case SDLK_F12: return WindowCommand::Screenshot;
    case SDLK_PAUSE: return WindowCommand::Pause;
    case SDLK_p: return typing ? WindowCommand::None : WindowCommand::Pause;
    default: return WindowCommand::None;
  }
}

}  // namespace platform::sdl
