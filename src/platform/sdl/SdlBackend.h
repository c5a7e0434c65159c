#pragma once
// The window on the desktop: SDL2 video, keyboard and mouse, SDL2_ttf labels,
// boxes drawn in the window itself, and sound through SDL2_mixer (MIDI by
// FluidSynth with a General MIDI soundfont). The loop's virtual clock follows
// the wall clock here, except while the game is paused; the loop sleeps until
// the next due time. The window scales, goes fullscreen, saves screenshots and
// pauses by keys of its own that never reach the game.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Backend.h"
#include "platform/Bitmap.h"
#include "platform/EditorInput.h"
#include "platform/InputEvent.h"
#include "platform/KeyBindings.h"
#include "platform/sdl/Viewport.h"

namespace platform {

struct SdlOptions {
  std::filesystem::path gameFolder;
  // A soundfont given on the command line; otherwise one is looked for.
  std::optional<std::filesystem::path> soundfont;
  // Events to play back instead of the player's input (a replay); empty: live.
  std::vector<InputEvent> replay;
  bool replaying = false;
  // How the picture scales to the window, and whether it starts in fullscreen.
  sdl::ScaleMode scale = sdl::ScaleMode::Integer;
  bool fullscreen = false;
  // A window size (width, height) to open at instead of the largest whole factor that fits.
  std::optional<std::pair<int, int>> windowSize;
  // Whether the game pauses when the window loses the keyboard (while the player plays).
  bool pauseOnFocusLoss = true;
  // The keyboard keys of each game key.
  KeyBindings keys = KeyBindings::Defaults();
  // Loudness of the music and of the effects, 0 to 100.
  int musicVolume = 100;
  int effectsVolume = 100;
  // More pads for SDL (a gamecontrollerdb.txt), when the file is there.
  std::optional<std::filesystem::path> padMappings;
  // Called when the player turns fullscreen on or off.
  std::function<void(bool fullscreen)> fullscreenChanged;
  // Function keys that close the window as its close button does (F2 to the
  // editor, F5 back from a test run, F6 back from the replay of a found run).
  std::vector<EditorKey> leaveKeys;
};

// Whether a window can be opened here: a display, or an SDL video driver chosen
// by SDL_VIDEODRIVER.
bool DisplayAvailable();

class SdlBackend : public Backend {
 public:
  // Opens the window hidden until Attach. Throws platform::Error when SDL cannot
  // open a window.
  explicit SdlBackend(const SdlOptions& options);
  ~SdlBackend() override;

  void Pump(EventQueue& queue, std::int64_t now) override;
  bool Reached(std::int64_t time) override;
  void WaitUntil(std::int64_t time) override;
  void Sleep(std::int64_t from, std::int64_t to, EventQueue& queue) override;
  void Attach(const Window* window) override;
  Sound& Audio() override;

  // The window's logical picture as it is on screen now, unscaled (what F12
  // saves); changes not yet shown are painted first.
  Bitmap Screenshot();
  // The window's output pixels as they are on screen now (the picture scaled,
  // with its borders); changes not yet shown are painted first.
  Bitmap WindowPixels();
  // Where the picture lies in the window's output now.
  sdl::Viewport Placement() const;
  // The caption shown, whether the game is paused, whether the window is fullscreen.
  std::string Caption() const;
  bool Paused() const;
  bool Fullscreen() const;
  // Milliseconds of wall clock since the backend started, less the time paused:
  // the time the virtual clock follows.
  std::int64_t Wall() const;
  // How often the window has been painted so far.
  std::uint64_t Repaints() const;
  // The size the player gave the window (out of fullscreen), when it is no
  // longer the size it opened at.
  std::optional<std::pair<int, int>> ResizedByPlayer() const;
  // How many game pads are plugged in.
  int Pads() const;
  // The leave key that closed the window, if one did.
  std::optional<EditorKey> LeftBy() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
