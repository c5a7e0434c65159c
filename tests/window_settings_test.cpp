// The player's settings in the window: key bindings, the volumes, fullscreen
// and the window's size as the settings file remembers them. SDL's dummy
// drivers.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/EventQueue.h"
#include "platform/KeyBindings.h"
#include "platform/sdl/SdlBackend.h"
#include "support/SdlHilfen.h"

namespace {

using platform::InputEvent;
using platform::Key;

// Shared ground for the tests: Open starts a backend with the given options, a test then pushes
// SDL events, and Drain turns what came through into text to compare. The form is declared before
// the backend, so it is destroyed after it and the attached window outlives the backend.
class WindowSettings : public ::testing::Test {
 protected:
  void Open(platform::SdlOptions options = {}) {
    UseDummyDrivers();
    backend.emplace(options);
    backend->Attach(&form.window);
    // Throws away what starting up put in the queue, so that a test's first Drain shows only its
    // own events.
    Drain();
  }

  // Pumps once, empties the queue and describes what was in it. Each call therefore reports just
  // the events since the one before.
  std::string Drain() {
    backend->Pump(queue, 0);
    std::vector<InputEvent> events;
    while (!queue.Empty()) events.push_back(queue.Pop());
    return Describe(events);
  }

  Form form;
  std::optional<platform::SdlBackend> backend;
  platform::EventQueue queue;
};

TEST_F(WindowSettings, KeysPressTheGameKeysBoundToThemAndAGameKeyIsUpWhenItsLastKeyIs) {
  platform::SdlOptions options;
  const auto bind = [&](Key key, const char* names) {
    // Replaces the whole list of that game key. Ctrl is not rebound here, so the two Ctrl steps
    // below run on the default bindings.
    options.keys.scancodes[static_cast<int>(key)] = platform::ReadKeyList(names).scancodes;
  };
  bind(Key::Space, "W, Space");
  bind(Key::T, "Space");  // one key, two game keys
  bind(Key::Right, "");   // none
  bind(Key::Esc, "P");    // the window keeps P for its pause
  Open(options);
  struct Step {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    bool down;
    const char* seen;
  };
  // The steps share state and must stay in this order. W takes Space down; the space bar then adds
  // only T, as Space is down already; letting go of W changes nothing while the space bar still
  // holds Space; letting go of that releases both.
  const Step steps[] = {
      {SDLK_w, SDL_SCANCODE_W, true, "down space;"},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, true, "down t;"},
      {SDLK_w, SDL_SCANCODE_W, false, ""},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, false, "up space;up t;"},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, true, ""},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, false, ""},
      // By its place on the keyboard: the key that sits where T is, whatever it prints.
      {SDLK_z, SDL_SCANCODE_T, true, ""},
      {SDLK_t, SDL_SCANCODE_Z, true, ""},
      {SDLK_LCTRL, SDL_SCANCODE_LCTRL, true, "down ctrl;"},
      {SDLK_RCTRL, SDL_SCANCODE_RCTRL, true, ""},
      {SDLK_LCTRL, SDL_SCANCODE_LCTRL, false, ""},
      {SDLK_RCTRL, SDL_SCANCODE_RCTRL, false, "up ctrl;"},
  };
  for (const Step& step : steps) {
    PushKey(step.sym, step.scancode, step.down);
    EXPECT_EQ(Drain(), step.seen) << SDL_GetScancodeName(step.scancode) << (step.down ? " down" : " up");
  }
  PushKey(SDLK_p, SDL_SCANCODE_P, true);
  PushKey(SDLK_p, SDL_SCANCODE_P, false);
  EXPECT_EQ(Drain(), "");
  EXPECT_TRUE(backend->Paused());
}

// Percentages become the mixer's 0 to 128, rounded to the nearest: 1 gives 1.28 and so 1, 99 gives
// 126.72 and so 127, where cutting off would give 126.
TEST_F(WindowSettings, TheVolumesSetTheMixer) {
  struct Case {
    int music;
    int effects;
    int mixerMusic;
    int mixerEffects;
  };
  for (const Case c : {Case{100, 100, MIX_MAX_VOLUME, MIX_MAX_VOLUME}, Case{50, 0, 64, 0},
                       Case{1, 99, 1, 127}}) {
    // Ends the previous backend before Open chooses the drivers again; emplace alone would end it
    // only after that.
    backend.reset();
    platform::SdlOptions options;
    options.musicVolume = c.music;
    options.effectsVolume = c.effects;
    Open(options);
    // A volume of -1 asks the mixer for its value and leaves it unchanged.
    EXPECT_EQ(Mix_VolumeMusic(-1), c.mixerMusic) << c.music;
    EXPECT_EQ(Mix_Volume(0, -1), c.mixerEffects) << c.effects;
  }
}

TEST_F(WindowSettings, FullscreenAtStartAndThePlayersChangesAreReported) {
  platform::SdlOptions options;
  options.fullscreen = true;
  std::vector<bool> reported;
  options.fullscreenChanged = [&](bool fullscreen) { reported.push_back(fullscreen); };
  Open(options);
  EXPECT_TRUE(backend->Fullscreen());
  // Opening in fullscreen does not count as the player resizing the window.
  EXPECT_EQ(backend->ResizedByPlayer(), std::nullopt);
  PushKey(SDLK_F11, SDL_SCANCODE_F11, true);
  PushKey(SDLK_F11, SDL_SCANCODE_F11, false);
  Drain();
  EXPECT_FALSE(backend->Fullscreen());
  // A single entry: the start in fullscreen was not reported, only the change by F11.
  EXPECT_EQ(reported, std::vector<bool>{false});
  EXPECT_EQ(backend->ResizedByPlayer(), std::nullopt) << "back at the size it opened at";

  SDL_SetWindowSize(TheWindow(), 1100, 1250);
  Drain();
  EXPECT_EQ(backend->ResizedByPlayer(), std::make_pair(1100, 1250));
  // Alt+Enter switches as F11 does, here back into fullscreen.
  PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN, true, 0, KMOD_LALT);
  Drain();
  EXPECT_EQ(reported, (std::vector<bool>{false, true}));
  EXPECT_EQ(backend->ResizedByPlayer(), std::make_pair(1100, 1250)) << "its size out of fullscreen";
}

}  // namespace
