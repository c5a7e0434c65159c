// Real game pads in the window: SDL's virtual pad, plugged in and pulled out
// while the game runs, on the dummy video driver.

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Application.h"
#include "platform/EventQueue.h"
#include "platform/sdl/SdlBackend.h"
#include "shell/Programm.h"
#include "shell/uMain.h"
#include "support/SdlHilfen.h"
#include "support/Testspiel.h"

namespace {

using platform::InputEvent;

// A pad with every button and axis of SDL's game controller.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Zwirk test pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device >= 0) joystick_ = SDL_JoystickOpen(device);
  }
  ~VirtualPad() { Unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool Plugged() const { return joystick_ != nullptr; }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
  }
  // Pressed and let go at once, as SDL reports it at one look.
  void Tap(SDL_GameControllerButton button) {
    Button(button, true);
    SDL_JoystickUpdate();
    Button(button, false);
  }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, value);
  }
  void Unplug() {
    if (joystick_ == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
      if (SDL_JoystickGetDeviceInstanceID(device) == id) SDL_JoystickDetachVirtual(device);
    }
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
};

std::string Drain(platform::SdlBackend& backend, platform::EventQueue& queue) {
  SDL_Delay(2);  // the backend asks SDL for new events once a millisecond
  backend.Pump(queue, 0);
  std::vector<InputEvent> events;
  while (!queue.Empty()) events.push_back(queue.Pop());
  return Describe(events);
}

TEST(WindowPad, APadPluggedInMidRunIsReadUnlessReplayingOrPausedAndUnpluggingLetsGo) {
  UseDummyDrivers();
  for (const bool replaying : {false, true}) {
    platform::SdlOptions options;
    options.replaying = replaying;
    Form form;
    platform::SdlBackend backend(options);
    backend.Attach(&form.window);
    platform::EventQueue queue;
    Drain(backend, queue);
    EXPECT_EQ(backend.Pads(), 0);
    VirtualPad pad;
    ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
    EXPECT_EQ(Drain(backend, queue), "");
    EXPECT_EQ(backend.Pads(), 1);
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 30000);  // no game key
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    EXPECT_EQ(Drain(backend, queue), replaying ? "" : "pad axis leftx 30000;pad down a;pad down dpdown;")
        << "replaying " << replaying;
    if (!replaying) {
      // A pause lets go of everything the pads hold; while paused they press nothing.
      PushKey(SDLK_PAUSE, SDL_SCANCODE_PAUSE, true);
      EXPECT_EQ(Drain(backend, queue), "pad gone;");
      pad.Button(SDL_CONTROLLER_BUTTON_B, true);
      EXPECT_EQ(Drain(backend, queue), "");
      PushKey(SDLK_PAUSE, SDL_SCANCODE_PAUSE, true);
      Drain(backend, queue);
    }
    // SDL lets go of the buttons and centres the stick, then the pad is gone.
    pad.Unplug();
    const std::string unplugged = Drain(backend, queue);
    if (replaying) {
      EXPECT_EQ(unplugged, "");
    } else {
      EXPECT_TRUE(unplugged.ends_with("pad gone;")) << unplugged;
    }
    EXPECT_EQ(backend.Pads(), 0);
  }
}

// The whole game with a pad plugged in after the start: A jumps, the stick
// walks, Start opens the menu, the d-pad and A choose Map and answer its box,
// and pulling the pad out lets go of the key it held.
TEST(WindowPad, APadPlaysTheGameAndChoosesAMapInTheMenu) {
  UseDummyDrivers();
  TestSpielordner Ordner;
  Ordner.Grundausstattung();
  // A long floor: the walk never ends in a fall (after which Esc would start
  // the level again instead of opening the menu).
  Ordner.Datei("Test.txt", Level({"1,100,200,40,1,40,1,,,start,", "7,0,40,4000,1,40,1,,,block,1,"}));
  Ordner.Datei("Map1.txt", Level({"1,100,200,40,1,40,1,,,start,", "3,400,200,40,1,40,1,5,,start,"}));
  platform::SdlOptions options;
  options.gameFolder = Ordner.Pfad();
  platform::SdlBackend backend(options);
  platform::Application App(backend, platform::GameFolder(Ordner.Pfad()));
  std::string seen;
  App.SetEventObserver([&](const InputEvent& event) {
    InputEvent shown = event;
    shown.time = 0;
    seen += platform::FormatEvent(shown).substr(2) + ";";
  });

  std::optional<VirtualPad> pad;
  const std::vector<std::pair<int, std::function<void()>>> steps = {
      {100, [&] { pad.emplace(); }},
      {200, [&] { pad->Tap(SDL_CONTROLLER_BUTTON_A); }},
      {400, [&] { pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, -25000); }},
      {600, [&] { pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 100); }},
      // Start held longer than the menu's opening pause would close it again.
      {700, [&] { pad->Tap(SDL_CONTROLLER_BUTTON_START); }},
      {1000, [&] { pad->Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN); }},
      {1150, [&] { pad->Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN); }},
      {1300, [&] { pad->Tap(SDL_CONTROLLER_BUTTON_A); }},
      {1600, [&] { pad->Tap(SDL_CONTROLLER_BUTTON_A); }},
      {1900, [&] { pad->Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true); }},
      {2100, [&] { pad->Unplug(); }},
      {2300, [&] { App.Terminate(); }},
  };
  // One step at a time by the wall clock (the game's clock catches up after a
  // level loads, in bursts): SDL must see each change of the pad at a look of
  // its own, and the backend looks once a millisecond.
  std::size_t next = 0;
  std::optional<std::int64_t> start;
  std::int64_t last = 0;
  platform::Timer driver("pad", 50, true);
  driver.OnTimer = [&] {
    const std::int64_t wall = backend.Wall();
    if (!start) start = wall;
    if (next < steps.size() && wall >= *start + steps[next].first && wall >= last + 2) {
      last = wall;
      steps[next++].second();
    }
  };
  App.Clock().Add(driver);
  std::string level;
  Spielen(App, "Test.txt", nullptr, [&](TForm1&) { level = MapDatei; });
  App.Clock().Remove(driver);
  pad.reset();

  EXPECT_EQ(seen,
            "down space;up space;down left;up left;down esc;up esc;move 250 175;move 250 225;"
            "click 250 225;answer Map1.txt;down right;up right;");
  EXPECT_EQ(level, "Map1.txt");
}

}  // namespace
