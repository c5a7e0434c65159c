/*
 * Puts synthetic events into SDL's queue and builds a small form to show. Event structures start
 * zeroed, so fields not set here, such as the window id, are 0.
 */
#include "support/SdlHilfen.h"

#include <cstdlib>

using platform::Bitmap;
using platform::InputEvent;

// Call this before SDL starts its video and audio, since the drivers are chosen then. The last
// argument 0 keeps a driver already set in the environment.
void UseDummyDrivers() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

SDL_Window* TheWindow() {
  // SDL counts window ids up from 1, so the lowest id still open below 1000 is found; null if
  // there is none.
  for (Uint32 id = 1; id < 1000; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  }
  return nullptr;
}

Form::Form() {
  window.caption = "Finde den Zwirk";
  window.clientWidth = 534;
  window.clientHeight = 615;
  // The window points at members of this same form, so a copy would still refer to the original's
  // controls.
  window.labels = {&label};
  window.checkBox = &check;
  area.left = 16;
  area.top = 98;
  area.width = 500;
  area.height = 500;
  area.Show(Pattern(7));
  window.picture = &area;
}

Bitmap Form::Pattern(int seed) {
  Bitmap picture(500, 500);
  for (int y = 0; y < 500; ++y) {
    for (int x = 0; x < 500; ++x) {
      // One step right adds 0x010203 and one step down 0x030201, so with seed 7 the pixel (1, 0)
      // is 0x01020A. The mask wraps larger sums to 24 bits.
      picture.SetPixel(x, y, static_cast<std::uint32_t>((x * 0x010203 + y * 0x030201 + seed) & 0xFFFFFF));
    }
  }
  return picture;
}

void PushKey(SDL_Keycode sym, SDL_Scancode scancode, bool down, int repeat, Uint16 mod) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = static_cast<Uint8>(repeat);
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = mod;
  SDL_PushEvent(&event);
}

void PushText(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // Text longer than the event's fixed buffer is cut to fit, with its terminator.
  SDL_strlcpy(event.text.text, text, sizeof event.text.text);
  SDL_PushEvent(&event);
}

void PushMotion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  SDL_PushEvent(&event);
}

void PushButton(int x, int y, Uint8 button) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = button;
  event.button.state = SDL_PRESSED;
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
  // The same structure is sent again, so the release keeps the button and position of the press.
  event.type = SDL_MOUSEBUTTONUP;
  event.button.state = SDL_RELEASED;
  SDL_PushEvent(&event);
}

void PushWindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(id);
  SDL_PushEvent(&event);
}

void PushQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

std::string Describe(const std::vector<InputEvent>& events) {
  std::string text;
  for (const InputEvent& event : events) {
    InputEvent shown = event;
    // With the time at 0 the prefix has a fixed length, which substr(2) cuts off.
    shown.time = 0;
    text += platform::FormatEvent(shown).substr(2) + ";";
  }
  return text;
}
