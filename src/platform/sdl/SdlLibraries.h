#pragma once
// SDL's video and the font library, for as long as a window lives. The
// editor's window and the game's window of a test run live at once: the one
// that started SDL ends it, the other only gives back its count.

namespace platform::sdl {

class SdlLibraries {
 public:
  // Throws platform::Error when SDL's video or SDL_ttf cannot start.
  SdlLibraries();
  ~SdlLibraries();
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;

 private:
  bool shared_ = false;  // SDL's video was running before
};

}  // namespace platform::sdl
