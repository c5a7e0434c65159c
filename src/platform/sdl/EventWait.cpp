#include "platform/sdl/EventWait.h"

#include <SDL_syswm.h>  // with Xlib's macros: kept to this file
#include <poll.h>

namespace platform::sdl {

namespace {

bool TakeEvent(SDL_Event& event) {
  return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

}  // namespace

EventWait::EventWait(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
      info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr) {
    connection_ = ConnectionNumber(info.info.x11.display);
  }
#else
  (void)window;
#endif
}

bool EventWait::OnConnection() const {
  return connection_ >= 0 && !(SDL_WasInit(SDL_INIT_JOYSTICK) != 0 && SDL_NumJoysticks() > 0);
}

bool EventWait::Wait(SDL_Event& event, int ms) const {
  if (!OnConnection()) return SDL_WaitEventTimeout(&event, ms) != 0;
  SDL_PumpEvents();
  if (TakeEvent(event)) return true;
  pollfd connection{connection_, POLLIN, 0};
  // Interrupted (a signal SDL turns into an event) or not: the next pump sees it.
  if (ms <= 0 || poll(&connection, 1, ms) <= 0) return false;
  SDL_PumpEvents();
  return TakeEvent(event);
}

}  // namespace platform::sdl
