#pragma once
// Draws the window model into the client area: background, labels, the check
// box, the play field and the open boxes on top, innermost last. The same
// layout tells the input where a box's buttons are. The drawing goes to a
// Surface in the client area's own (logical) pixels: the picture in a Bitmap,
// or the window's renderer at its scale.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Controls.h"
#include "platform/sdl/Canvas.h"
#include "platform/sdl/SdlText.h"

namespace platform::sdl {

// An open box as the window shows it: its edit line and whether the whole line
// is selected (as it is at first, so that typing replaces the default).
struct BoxView {
  const DialogBox* box = nullptr;
  std::string edit;
  bool selected = false;
};

// What the window is drawn on. Positions and sizes are logical pixels.
class Surface {
 public:
  virtual ~Surface() = default;
  virtual void Fill(const Rect& rect, std::uint32_t rgb) = 0;
  // One line of text with its top-left at (x, y), only inside `clip`.
  virtual void Text(int x, int y, const std::string& utf8, std::uint32_t rgb,
                    const Rect& clip) = 0;
  virtual void Picture(const PictureArea& area) = 0;
  // A picture, unscaled, with its top-left at (x, y).
  virtual void Image(int x, int y, const Bitmap& picture) = 0;
  // An overlay of the play field `area`, seen through, only inside the field.
  virtual void Overlay(const PictureArea& area, const platform::Overlay& overlay) = 0;
};

// The logical picture itself: draws into a Bitmap with the layout's font.
class BitmapSurface : public Surface {
 public:
  BitmapSurface(Bitmap& canvas, TextRenderer& text) : canvas_(canvas), text_(text) {}
  void Fill(const Rect& rect, std::uint32_t rgb) override;
  void Text(int x, int y, const std::string& utf8, std::uint32_t rgb, const Rect& clip) override;
  void Picture(const PictureArea& area) override;
  void Image(int x, int y, const Bitmap& picture) override;
  void Overlay(const PictureArea& area, const platform::Overlay& overlay) override;

 private:
  Bitmap& canvas_;
  TextRenderer& text_;
};

struct BoxLayout {
  Rect frame;
  Rect title;
  std::vector<std::string> lines;  // the prompt, word-wrapped
  Rect prompt;
  Rect edit;    // empty for a message box
  Rect ok;
  Rect cancel;  // empty for a message box
  // A chooser (a box with choices): the list, and the rows it shows, for the
  // choices from `first` on.
  Rect list;
  std::vector<Rect> rows;
  int first = 0;
};

// The height of a chooser's row.
inline constexpr int kChoiceHeight = 50;

// The text's em in pixels. DejaVu Sans runs wider than the small sans serif
// the form was laid out for; at 10 "Aktuelle Waffe" still ends before the
// label to its right, and its lines are 12 pixels apart.
inline constexpr int kFontPixels = 10;
inline constexpr int kCheckSize = 13;

// Where a box of the window goes: centred over the client area; a chooser
// takes nearly the whole client area.
BoxLayout LayoutBox(const DialogBox& box, int clientWidth, int clientHeight, TextRenderer& text);

// The 13 x 13 square of the check box, centred in the control's height.
Rect CheckSquare(const CheckBox& box);

// Paints the whole client area; `text` is the layout's font (1 logical pixel a pixel).
void PaintWindow(Surface& surface, const Window& window, const std::vector<BoxView>& boxes,
                 TextRenderer& text);
// The same into `canvas`, which takes the window's client size.
void PaintWindow(Bitmap& canvas, const Window& window, const std::vector<BoxView>& boxes,
                 TextRenderer& text);

}  // namespace platform::sdl
