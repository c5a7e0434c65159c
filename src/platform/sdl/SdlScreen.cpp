#include "platform/sdl/SdlScreen.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Error.h"

namespace platform::sdl {

namespace {

// Where the game's window has always opened on the desktop.
constexpr int kLeft = 252;
constexpr int kTop = 128;

}  // namespace

SdlScreen::SdlScreen() {
  window_ = SDL_CreateWindow("", kLeft, kTop, 1, 1, SDL_WINDOW_HIDDEN);
  if (window_ == nullptr) throw Error(std::string("cannot open a window: ") + SDL_GetError());
}

SdlScreen::~SdlScreen() { SDL_DestroyWindow(window_); }

void SdlScreen::Show(const std::string& caption, int width, int height) {
  if (caption != caption_) {
    caption_ = caption;
    SDL_SetWindowTitle(window_, caption.c_str());
  }
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w != width || h != height) SDL_SetWindowSize(window_, width, height);
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) == 0) SDL_ShowWindow(window_);
}

void SdlScreen::Present(const Bitmap& picture) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || picture.Empty()) return;
  const int w = std::min(surface->w, picture.Width());
  const int h = std::min(surface->h, picture.Height());
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_XRGB8888, picture.Row(0), picture.Width() * 4,
                    surface->format->format, surface->pixels, surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(window_);
}

void SdlScreen::Refresh() {
  if (SDL_GetWindowSurface(window_) != nullptr) SDL_UpdateWindowSurface(window_);
}

Bitmap SdlScreen::Capture() const {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return Bitmap();
  Bitmap picture(surface->w, surface->h);
  if (picture.Empty()) return picture;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                    surface->pitch, SDL_PIXELFORMAT_XRGB8888, picture.Row(0), surface->w * 4);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  // The surface's unused byte need not be zero.
  for (int y = 0; y < picture.Height(); ++y) {
    std::uint32_t* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x) row[x] &= 0xFFFFFFu;
  }
  return picture;
}

}  // namespace platform::sdl
