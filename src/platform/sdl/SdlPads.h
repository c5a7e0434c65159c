#pragma once
// Game pads through SDL's game controller API: every pad SDL knows, and more
// from a gamecontrollerdb.txt, plugged in before or during play. Their buttons
// and left stick become pad events, which the loop turns into the game's keys
// through the pad layout, as it does an input script's pad lines.

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/InputEvent.h"

namespace platform::sdl {

class SdlPads {
 public:
  // Starts SDL's game controllers (events come while the window is in the
  // background too) and adds the pads described in `mappings`, when that file
  // is there. Without game controllers the game runs on without pads.
  explicit SdlPads(const std::optional<std::filesystem::path>& mappings);
  ~SdlPads();
  SdlPads(const SdlPads&) = delete;
  SdlPads& operator=(const SdlPads&) = delete;

  // Takes `event` if it is a pad's: a pad plugged in is opened, one pulled out
  // closed. With `live` (the player plays) what it means is appended to `out`,
  // times at 0; pulling a pad out lets go of what it held. Returns false for
  // any other event.
  bool Translate(const SDL_Event& event, bool live, std::vector<InputEvent>& out);
  // Lets go of everything the pads hold (the game pauses).
  void ReleaseAll(std::vector<InputEvent>& out) const;
  // How many pads are open.
  int Count() const { return static_cast<int>(pads_.size()); }

 private:
  void Open(int device);
  void Close(SDL_JoystickID id);

  struct Pad {
    SDL_JoystickID id;
    SDL_GameController* controller;
  };
  std::vector<Pad> pads_;
  bool started_ = false;
};

}  // namespace platform::sdl
