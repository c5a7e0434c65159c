#pragma once
// The window on the desktop and its renderer. The window shows one logical
// picture (the client area the game lays out), scaled to the window's output
// pixels as the Viewport says, with plain borders around it; it opens at the
// largest whole factor that fits the display, is resizable and goes to
// borderless fullscreen and back.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/sdl/RendererSurface.h"
#include "platform/sdl/Viewport.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;

namespace platform {
struct PictureArea;
}

namespace platform::sdl {

struct ScreenOptions {
  ScaleMode scale = ScaleMode::Integer;
  bool fullscreen = false;
  // A window size to open at instead of the largest whole factor that fits.
  std::optional<std::pair<int, int>> windowSize;
  // The font that text is drawn with (at the picture's factor).
  std::optional<std::filesystem::path> fontFile;
};

class SdlScreen {
 public:
  // Creates the window hidden. Throws platform::Error when SDL cannot.
  explicit SdlScreen(const ScreenOptions& options);
  ~SdlScreen();
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;

  using Drawing = std::function<void(Surface&)>;

  // Sets the caption and the logical picture's size; the first time (or when
  // that size changes) sizes the window for it and shows it.
  void Show(const std::string& caption, int width, int height);
  // Draws the picture (`draw` paints it in logical pixels) and shows it.
  void Present(const Drawing& draw);
  // Draws only what changed (`draw` paints it) over the picture shown last, and
  // shows it; false, drawing nothing, when the output does not keep the picture
  // shown last (a GPU's buffers, another size): then the picture is drawn whole.
  bool PresentChanges(const Drawing& draw);
  // Shows the play field anew over the picture shown last, when only it
  // changed: SDL's software renderer draws in the window's own pixels, so the
  // field's picture is written there and only its rectangle goes out; other
  // outputs draw it as PresentChanges does. False as PresentChanges.
  bool PresentField(const PictureArea& area);
  // Draws the picture again inside `part` (logical pixels) alone, writes the
  // play field as PresentField does, and shows the two; false, perhaps having
  // drawn, where PresentField would go through the renderer: then the picture
  // is drawn whole.
  bool PresentPartAndField(const Drawing& draw, const Rect& part, const PictureArea& area);
  // Draws the picture as Present does and gives back the output's pixels.
  Bitmap Capture(const Drawing& draw);

  // Hides the window shown, or shows it again (another window takes the screen meanwhile).
  void SetVisible(bool visible);

  void ToggleFullscreen();
  bool Fullscreen() const;
  // The window's size out of fullscreen (in fullscreen: the size it goes back to),
  // and the size it opened at.
  std::pair<int, int> WindowedSize() const;
  std::pair<int, int> OpeningSize() const { return opening_; }
  // Where the picture lies in the output now.
  Viewport Place() const;
  // The logical pixel under a position in window coordinates (as mouse events
  // give them); outside the picture it lies outside the logical size.
  void ToLogical(int windowX, int windowY, int& x, int& y) const;
  // The caption as the window shows it.
  std::string Caption() const;
  // SDL's number of the window, which its events carry.
  std::uint32_t WindowId() const;
  // The renderer's name, as SDL gives it ("software", "opengl", ...).
  std::string RendererName() const;

 private:
  void Draw(const Drawing& draw);
  // The window's own pixels, when SDL's software renderer draws in them and
  // they keep the picture shown last (32 bits, 0x00RRGGBB); else null.
  SDL_Surface* OwnPixels() const;
  // Writes the play field's picture into `out` at its place: the rows changed
  // since the version written there before, where the picture tells which,
  // else all. The rectangles written (output pixels) are left in fieldRects_;
  // false when it could not write.
  bool WriteField(SDL_Surface* out, const PictureArea& area);
  // The window's pixels no longer hold a play field written by WriteField.
  void Forget();
  void FillBorders(const Viewport& view);

  ScreenOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::optional<RendererSurface> surface_;
  // The picture at its whole factor before it is smoothed down (`sharp`).
  SDL_Texture* sharp_ = nullptr;
  int sharpWidth_ = 0;
  int sharpHeight_ = 0;
  // Where the last whole picture went, when the output keeps it between frames.
  std::optional<Viewport> kept_;
  // The play field WriteField wrote last into the kept output: its version and
  // its rectangle (logical pixels).
  struct Written {
    std::uint64_t version = 0;
    Rect shown;
  };
  std::optional<Written> field_;
  std::vector<SDL_Rect> fieldRects_;
  std::vector<SDL_Rect> shownRects_;
  bool software_ = false;
  // The window's size before fullscreen, to go back to.
  int windowedWidth_ = 0;
  int windowedHeight_ = 0;
  std::pair<int, int> opening_{0, 0};
  std::string caption_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace platform::sdl
