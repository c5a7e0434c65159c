#pragma once
// For the tests of the SDL window: the dummy drivers, the game's form in small,
// and events pushed into SDL's queue as the window system would send them.

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Controls.h"
#include "platform/InputEvent.h"

void UseDummyDrivers();
// The one window open in the process.
SDL_Window* TheWindow();

// The game's form in small: a label, the music check box and the play field.
struct Form {
  platform::Window window;
  platform::Label label{16, 8, "MB-Anzahl"};
  platform::CheckBox check{16, 48, 169, 25, "nervige Hintergrundmusik", true, {}};
  platform::PictureArea area;

  Form();
  // A 500 x 500 picture whose every pixel differs from its neighbours.
  static platform::Bitmap Pattern(int seed);
};

void PushKey(SDL_Keycode sym, SDL_Scancode scancode, bool down, int repeat = 0,
             Uint16 mod = KMOD_NONE);
void PushText(const char* text);
void PushMotion(int x, int y);
// A press and release of `button` at (x, y).
void PushButton(int x, int y, Uint8 button = SDL_BUTTON_LEFT);
void PushWindowEvent(SDL_WindowEventID id);
void PushQuit();

// The events as script lines without their times, each ended by ';'.
std::string Describe(const std::vector<platform::InputEvent>& events);
