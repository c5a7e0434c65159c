/*
 * Keeps a list of open controllers and turns SDL's controller events into pad events that carry
 * the pad's instance id. The constructor fills the list with what is already plugged in, and
 * Translate then keeps it current from the added and removed events. Opening and closing go on
 * even when the player's input is not wanted; only the output is held back.
 */
#include "platform/sdl/SdlPads.h"

#include <algorithm>
#include <iostream>
#include <system_error>

namespace platform::sdl {

namespace {

using Kind = InputEvent::Kind;

// Translate casts SDL's button number straight to PadButton, so the order must match too, not just
// the count.
static_assert(SDL_CONTROLLER_BUTTON_MAX == kPadButtonCount, "PadButton follows SDL's buttons");

InputEvent PadEvent(Kind kind, SDL_JoystickID pad) {
  InputEvent event;
  event.kind = kind;
  event.pad = static_cast<int>(pad);
  return event;
}

}  // namespace

SdlPads::SdlPads(const std::optional<std::filesystem::path>& mappings) {
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::cerr << "zwirk: no game pads: " << SDL_GetError() << '\n';
    return;
  }
  started_ = true;
  std::error_code error;
  // With the error code a missing or unreadable path gives false instead of throwing.
  if (mappings && std::filesystem::is_regular_file(*mappings, error)) {
    if (SDL_GameControllerAddMappingsFromFile(mappings->string().c_str()) < 0) {
      std::cerr << "zwirk: " << mappings->string() << ": " << SDL_GetError() << '\n';
    }
  }
  // Pads that only the file describes are opened here; SDL announces the others too.
  for (int device = 0; device < SDL_NumJoysticks(); ++device) Open(device);
}

SdlPads::~SdlPads() {
  for (const Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
  // SDL counts the starts of a subsystem, so only a start that succeeded is given back.
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlPads::Open(int device) {
  if (!SDL_IsGameController(device)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
  // A pad the constructor opened can be announced again by an added event; a second entry would
  // outlive Close, which removes one.
  if (std::any_of(pads_.begin(), pads_.end(), [&](const Pad& pad) { return pad.id == id; })) {
    return;
  }
  if (SDL_GameController* controller = SDL_GameControllerOpen(device)) {
    pads_.push_back(Pad{id, controller});
  }
}

void SdlPads::Close(SDL_JoystickID id) {
  const auto it =
      std::find_if(pads_.begin(), pads_.end(), [&](const Pad& pad) { return pad.id == id; });
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->controller);
  pads_.erase(it);
}

bool SdlPads::Translate(const SDL_Event& event, bool live, std::vector<InputEvent>& out) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, which shifts as pads come and go; in the other events it
      // is the instance id.
      Open(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(event.cdevice.which);
      if (live) out.push_back(PadEvent(Kind::PadGone, event.cdevice.which));
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (!live || event.cbutton.button >= kPadButtonCount) return true;
      InputEvent pad = PadEvent(event.type == SDL_CONTROLLERBUTTONDOWN ? Kind::PadDown : Kind::PadUp,
                                event.cbutton.which);
      pad.button = static_cast<PadButton>(event.cbutton.button);
      out.push_back(pad);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const auto axis = static_cast<SDL_GameControllerAxis>(event.caxis.axis);
      // Other axes are still taken as pad events, but yield nothing.
      if (!live || (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY)) {
        return true;
      }
      InputEvent pad = PadEvent(Kind::PadAxis, event.caxis.which);
      pad.axis = axis == SDL_CONTROLLER_AXIS_LEFTX ? PadAxis::LeftX : PadAxis::LeftY;
      // The raw position, -32768 to 32767, with no dead zone applied.
      pad.value = event.caxis.value;
      out.push_back(pad);
      return true;
    }
    default:
      return false;
  }
}

// The pads stay open and listed, so their next events still count.
void SdlPads::ReleaseAll(std::vector<InputEvent>& out) const {
  for (const Pad& pad : pads_) out.push_back(PadEvent(Kind::PadGone, pad.id));
}

}  // namespace platform::sdl
