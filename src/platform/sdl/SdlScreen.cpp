#include "platform/sdl/SdlScreen.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <string_view>

#include "platform/Controls.h"
#include "platform/Error.h"
#include "platform/sdl/OutputBlocks.h"

namespace platform::sdl {

namespace {

// Where the game's window has always opened on the desktop, when it fits there.
constexpr int kLeft = 252;
constexpr int kTop = 128;

constexpr std::uint32_t kBorder = 0x000000;

// Whether the renderer is OpenGL drawn by the processor (Mesa's llvmpipe and
// its kin, as without a GPU): SDL's own software renderer is exact and cheaper.
bool SoftwareOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 ||
      std::string_view(info.name).rfind("opengl", 0) != 0) {
    return false;
  }
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return false;
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
  if (name == nullptr) return false;
  const std::string_view renderer_name(name);
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (renderer_name.find(soft) != std::string_view::npos) return true;
  }
  return false;
}

// Whether the machine has a graphics device (a DRM node); without one OpenGL
// would only be Mesa drawing by the processor, and trying it costs tens of
// milliseconds before the first frame.
bool HasGraphicsDevice() {
  std::error_code error;
  for (std::filesystem::directory_iterator it("/dev/dri", error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
  }
  return false;
}

SDL_Renderer* CreateRenderer(SDL_Window* window) {
  const char* chosen = std::getenv("SDL_RENDER_DRIVER");
  const bool pinned = chosen != nullptr && *chosen != '\0';
  if (!pinned && !HasGraphicsDevice()) return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer != nullptr && !pinned && SoftwareOpenGl(renderer)) {
    SDL_DestroyRenderer(renderer);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  return renderer;
}

}  // namespace

SdlScreen::SdlScreen(const ScreenOptions& options) : options_(options) {
  window_ = SDL_CreateWindow("", kLeft, kTop, 1, 1,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) throw Error(std::string("cannot open a window: ") + SDL_GetError());
  renderer_ = CreateRenderer(window_);
  if (renderer_ == nullptr) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    throw Error("cannot draw in the window: " + why);
  }
  surface_.emplace(renderer_, options_.fontFile);
  // SDL's software renderer draws straight into the window's own pixels, which
  // stay as they are from one frame to the next.
  software_ = RendererName() == "software";
}

SdlScreen::~SdlScreen() {
  surface_.reset();
  if (sharp_ != nullptr) SDL_DestroyTexture(sharp_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

std::uint32_t SdlScreen::WindowId() const { return SDL_GetWindowID(window_); }

void SdlScreen::SetVisible(bool visible) {
  if (width_ == 0) return;  // not shown yet
  if (visible) {
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
  } else {
    SDL_HideWindow(window_);
  }
  Forget();  // what the output kept is gone
}

void SdlScreen::Show(const std::string& caption, int width, int height) {
  if (caption != caption_) {
    caption_ = caption;
    SDL_SetWindowTitle(window_, caption.c_str());
  }
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
#ifdef __EMSCRIPTEN__
  // In the page the window is the canvas, which the page sizes: the picture
  // takes the largest whole factor that fits it, as in a window the player sized.
  SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
  opening_ = {windowedWidth_, windowedHeight_};
  SDL_ShowWindow(window_);
  return;
#endif
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  SDL_Rect usable{0, 0, width, height};
  SDL_GetDisplayUsableBounds(display, &usable);
  const int factor = OpeningFactor(usable.w, usable.h, width, height);
  int w = factor * width;
  int h = factor * height;
  if (options_.windowSize) {
    w = std::max(width, options_.windowSize->first);
    h = std::max(height, options_.windowSize->second);
  }
  SDL_SetWindowMinimumSize(window_, width, height);
  SDL_SetWindowSize(window_, w, h);
  windowedWidth_ = w;
  windowedHeight_ = h;
  opening_ = {w, h};
  const bool fits = kLeft + w <= usable.x + usable.w && kTop + h <= usable.y + usable.h;
  SDL_SetWindowPosition(window_, fits ? kLeft : SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                        fits ? kTop : SDL_WINDOWPOS_CENTERED_DISPLAY(display));
  if (options_.fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) == 0) SDL_ShowWindow(window_);
}

Viewport SdlScreen::Place() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return FitPicture(w, h, width_, height_, options_.scale);
}

void SdlScreen::ToLogical(int windowX, int windowY, int& x, int& y) const {
  int windowW = 0;
  int windowH = 0;
  int outputW = 0;
  int outputH = 0;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
  // On a HiDPI display the window's coordinates are points, its output pixels.
  const double rx = windowW > 0 ? static_cast<double>(outputW) / windowW : 1.0;
  const double ry = windowH > 0 ? static_cast<double>(outputH) / windowH : 1.0;
  Place().ToLogical((windowX + 0.5) * rx, (windowY + 0.5) * ry, x, y);
}

void SdlScreen::FillBorders(const Viewport& view) {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const SDL_Rect borders[] = {
      {0, 0, w, view.y},
      {0, view.y + view.h, w, h - view.y - view.h},
      {0, view.y, view.x, view.h},
      {view.x + view.w, view.y, w - view.x - view.w, view.h},
  };
  SDL_SetRenderDrawColor(renderer_, (kBorder >> 16) & 0xFF, (kBorder >> 8) & 0xFF, kBorder & 0xFF,
                         255);
  for (const SDL_Rect& r : borders) {
    if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer_, &r);
  }
}

void SdlScreen::Draw(const Drawing& draw) {
  const Viewport view = Place();
  SDL_SetRenderTarget(renderer_, nullptr);
  // The picture covers its place whole: only the borders need filling.
  FillBorders(view);
  Forget();
  if (view.Whole() || !SDL_RenderTargetSupported(renderer_)) {
    surface_->Place(view.x, view.y, view.factor, width_, height_);
    draw(*surface_);
    if (software_) kept_ = view;
    return;
  }
  // Nearest up to the next whole factor, then smoothly down to the window.
  const int w = view.factor * width_;
  const int h = view.factor * height_;
  if (sharp_ == nullptr || sharpWidth_ != w || sharpHeight_ != h) {
    if (sharp_ != nullptr) SDL_DestroyTexture(sharp_);
    sharp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (sharp_ == nullptr) return;
    SDL_SetTextureScaleMode(sharp_, SDL_ScaleModeLinear);
    sharpWidth_ = w;
    sharpHeight_ = h;
  }
  SDL_SetRenderTarget(renderer_, sharp_);
  surface_->Place(0, 0, view.factor, width_, height_);
  draw(*surface_);
  SDL_SetRenderTarget(renderer_, nullptr);
  const SDL_Rect to{view.x, view.y, view.w, view.h};
  SDL_RenderCopy(renderer_, sharp_, nullptr, &to);
}

bool SdlScreen::PresentChanges(const Drawing& draw) {
  if (!kept_ || !(*kept_ == Place())) return false;
  surface_->Place(kept_->x, kept_->y, kept_->factor, width_, height_);
  draw(*surface_);
  SDL_RenderPresent(renderer_);
  return true;
}

SDL_Surface* SdlScreen::OwnPixels() const {
  if (!software_ || !kept_ || !(*kept_ == Place())) return nullptr;
  SDL_Surface* out = SDL_GetWindowSurface(window_);
  if (out == nullptr || out->format->BytesPerPixel != 4 || out->format->Rmask != 0xFF0000 ||
      out->format->Gmask != 0xFF00 || out->format->Bmask != 0xFF) {
    return nullptr;
  }
  return out;
}

bool SdlScreen::WriteField(SDL_Surface* out, const PictureArea& area) {
  fieldRects_.clear();
  // The field as RendererSurface::Picture places it: cut to the picture.
  const Rect shown = Rect{area.left, area.top, std::min(area.width, area.picture.Width()),
                          std::min(area.height, area.picture.Height())}
                         .Intersect(Rect{0, 0, width_, height_});
  // Rows the picture has not changed since the version written here stay.
  const bool rowsKept = field_ && field_->shown == shown && area.RowsKnown();
  const std::uint64_t since = rowsKept ? field_->version : 0;
  field_.reset();
  if (shown.w <= 0 || shown.h <= 0) return true;
  SDL_RenderFlush(renderer_);  // what the renderer has queued goes first
  if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return false;
  const OutputPixels pixels{static_cast<std::uint8_t*>(out->pixels), out->pitch, out->w, out->h};
  const int f = kept_->factor;
  // Where the picture shown here is the version before, only the columns it
  // says changed are written in the changed rows.
  const bool columnsKept = rowsKept && area.ColumnsKnown() && since + 1 == area.version;
  const ColumnGroups groups = area.Groups();
  // Picture columns [x0, x1) of a picture row, cut to the shown part.
  const auto writeColumns = [&](int row, int x0, int x1) {
    x0 = std::max(x0, shown.x - area.left);
    x1 = std::min(x1, shown.x - area.left + shown.w);
    return x0 >= x1 || WriteBlocks(pixels, kept_->x + (area.left + x0) * f,
                                   kept_->y + (area.top + row) * f, f, area.picture, x0, row,
                                   x1 - x0, 1);
  };
  // Rows `first` to `end` - 1 of the shown part.
  const auto write = [&](int first, int end) {
    const SDL_Rect to{kept_->x + shown.x * f, kept_->y + (shown.y + first) * f, shown.w * f,
                      (end - first) * f};
    fieldRects_.push_back(to);
    if (!columnsKept) {
      return WriteBlocks(pixels, to.x, to.y, f, area.picture, shown.x - area.left,
                         shown.y - area.top + first, shown.w, end - first);
    }
    bool ok = true;
    for (int y = first; ok && y < end; ++y) {
      const int row = shown.y - area.top + y;
      groups.Runs(area.rowColumns[static_cast<std::size_t>(row)],
                  [&](int x0, int x1) { ok = ok && writeColumns(row, x0, x1); });
    }
    return ok;
  };
  bool written = true;
  if (!rowsKept) {
    written = write(0, shown.h);
  } else {
    const auto changed = [&](int y) {
      return area.rowVersions[static_cast<std::size_t>(shown.y - area.top + y)] > since;
    };
    // Changed rows a few apart go out together, and a frame in few rectangles.
    constexpr int kJoin = 8;
    constexpr std::size_t kMostRects = 16;
    for (int y = 0; written && y < shown.h;) {
      if (!changed(y)) {
        ++y;
        continue;
      }
      int end = y + 1;
      for (int look = end; look < shown.h && look < end + kJoin; ++look) {
        if (changed(look)) end = look + 1;
      }
      if (fieldRects_.size() + 1 == kMostRects) end = shown.h;
      written = write(y, end);
      y = end;
    }
  }
  if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  if (!written) return false;
  field_ = Written{area.version, shown};
  return true;
}

void SdlScreen::Forget() {
  kept_.reset();
  field_.reset();
}

bool SdlScreen::PresentField(const PictureArea& area) {
  SDL_Surface* out = OwnPixels();
  if (out == nullptr) {
    field_.reset();
    return PresentChanges([&](Surface& surface) { surface.Picture(area); });
  }
  if (!WriteField(out, area)) return false;
  if (!fieldRects_.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, fieldRects_.data(), static_cast<int>(fieldRects_.size()));
  }
  return true;
}

bool SdlScreen::PresentPartAndField(const Drawing& draw, const Rect& part,
                                    const PictureArea& area) {
  SDL_Surface* out = OwnPixels();
  if (out == nullptr) return false;
  const int f = kept_->factor;
  const Rect logical = part.Intersect(Rect{0, 0, width_, height_});
  surface_->Place(kept_->x, kept_->y, f, width_, height_, logical);
  draw(*surface_);
  surface_->Place(kept_->x, kept_->y, f, width_, height_);
  SDL_RenderFlush(renderer_);  // drawn into the window's pixels before they go out
  if (!WriteField(out, area)) return false;
  shownRects_ = fieldRects_;
  if (logical.w > 0 && logical.h > 0) {
    shownRects_.push_back(SDL_Rect{kept_->x + logical.x * f, kept_->y + logical.y * f,
                                   logical.w * f, logical.h * f});
  }
  if (!shownRects_.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, shownRects_.data(), static_cast<int>(shownRects_.size()));
  }
  return true;
}

void SdlScreen::Present(const Drawing& draw) {
  Draw(draw);
  SDL_RenderPresent(renderer_);
}

Bitmap SdlScreen::Capture(const Drawing& draw) {
  Draw(draw);
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  Bitmap picture(w, h);
  if (!picture.Empty()) {
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, picture.Row(0), w * 4);
    // The unused byte need not be zero.
    for (int y = 0; y < h; ++y) {
      std::uint32_t* row = picture.Row(y);
      for (int x = 0; x < w; ++x) row[x] &= 0xFFFFFFu;
    }
  }
  SDL_RenderPresent(renderer_);
  return picture;
}

void SdlScreen::ToggleFullscreen() {
  if (!Fullscreen()) {
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(window_, 0);
  // A window manager gives the window back its size from before; without one X
  // leaves the window as it is, while SDL would go on drawing for the screen.
  if (windowedWidth_ > 0 && windowedHeight_ > 0) {
    SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
  }
}

bool SdlScreen::Fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
         SDL_WINDOW_FULLSCREEN_DESKTOP;
}

std::pair<int, int> SdlScreen::WindowedSize() const {
  if (Fullscreen()) return {windowedWidth_, windowedHeight_};
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

std::string SdlScreen::Caption() const { return SDL_GetWindowTitle(window_); }

std::string SdlScreen::RendererName() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return {};
  return info.name;
}

}  // namespace platform::sdl
