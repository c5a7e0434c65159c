#pragma once
// The window on the desktop and its client area: a software surface that takes
// the composed picture as it is, pixel for pixel, and gives it back.

#include <cstdint>
#include <string>

#include "platform/Bitmap.h"

struct SDL_Window;

namespace platform::sdl {

class SdlScreen {
 public:
  // Creates the window hidden. Throws platform::Error when SDL cannot.
  SdlScreen();
  ~SdlScreen();
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;

  // Sets caption and client size and shows the window.
  void Show(const std::string& caption, int width, int height);
  // Puts `picture` (the whole client area) on screen.
  void Present(const Bitmap& picture);
  // Shows the last picture again (after the window was uncovered).
  void Refresh();
  // The client area as it is on screen.
  Bitmap Capture() const;

 private:
  SDL_Window* window_ = nullptr;
  std::string caption_;
};

}  // namespace platform::sdl
