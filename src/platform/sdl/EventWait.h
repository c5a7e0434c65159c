#pragma once
// Waiting for the window system's next event, or for a time. SDL's own wait
// asks the window system twice before it sleeps (and once more inside), some
// twenty system calls a frame on X11. On X11 one pump of SDL's events and a
// sleep on the connection to the X server itself do the same: the events SDL
// makes come from that connection, and the pump has read all it held. Where
// that does not hold, SDL's wait: other window systems, and while a pad is
// open (SDL then looks at the pads every millisecond, as they send nothing
// over the connection). An event pushed from another thread does not end the
// wait on the connection early; the game pushes none.

#include <SDL.h>

namespace platform::sdl {

class EventWait {
 public:
  // For the window's connection to its window system.
  explicit EventWait(SDL_Window* window);

  // Waits at most `ms` milliseconds (0: not at all) for an event; true, with
  // the event taken from SDL's queue into `event`, when one came.
  bool Wait(SDL_Event& event, int ms) const;

  // Whether it sleeps on the connection to the X server (else in SDL's wait).
  bool OnConnection() const;

 private:
  int connection_ = -1;  // the X server's socket, or -1
};

}  // namespace platform::sdl
