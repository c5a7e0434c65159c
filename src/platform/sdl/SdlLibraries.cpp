#include "platform/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Error.h"

namespace platform::sdl {

SdlLibraries::SdlLibraries() {
  shared_ = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  // A desktop finds a window's menu entry, and with it the icon, by the
  // window's class (X11) or app id (Wayland): ours is the entry's name. SDL
  // reads both when its video starts; a class set by the player stays.
  setenv("SDL_VIDEO_X11_WMCLASS", ZWIRK_DESKTOP_ID, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", ZWIRK_DESKTOP_ID, 0);
  // The name the sound server lists the game's output under.
  SDL_SetHint(SDL_HINT_APP_NAME, "Finde den Zwirk");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw Error(std::string("cannot start SDL video: ") + SDL_GetError());
  }
  // Under X11 SDL would put the window's surface through OpenGL (Mesa's
  // llvmpipe without a GPU, with threads of its own); the plain X11 image is
  // exact and cheaper. Elsewhere (Wayland) the texture is the only way.
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver != nullptr &&
                                                        std::string_view(driver) == "x11") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (TTF_Init() != 0) {
    const std::string why = TTF_GetError();
    if (shared_) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    } else {
      SDL_Quit();
    }
    throw Error("cannot start SDL_ttf: " + why);
  }
}

SdlLibraries::~SdlLibraries() {
  TTF_Quit();
  if (shared_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  } else {
    SDL_Quit();
  }
}

}  // namespace platform::sdl
