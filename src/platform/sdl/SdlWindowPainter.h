#pragma once
// Draws the window model into the client area: background, labels, the check
// box, the play field and the open boxes on top, innermost last. The same
// layout tells the input where a box's buttons are.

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

struct BoxLayout {
  Rect frame;
  Rect title;
  std::vector<std::string> lines;  // the prompt, word-wrapped
  Rect prompt;
  Rect edit;    // empty for a message box
  Rect ok;
  Rect cancel;  // empty for a message box
};

// The text's em in pixels. DejaVu Sans runs wider than the small sans serif
// the form was laid out for; at 10 "Aktuelle Waffe" still ends before the
// label to its right, and its lines are 12 pixels apart.
inline constexpr int kFontPixels = 10;
inline constexpr int kCheckSize = 13;

// Where a box of the window goes: centred over the client area.
BoxLayout LayoutBox(const DialogBox& box, int clientWidth, int clientHeight, TextRenderer& text);

// The 13 x 13 square of the check box, centred in the control's height.
Rect CheckSquare(const CheckBox& box);

// Paints the whole client area; `canvas` takes the window's client size.
void PaintWindow(Bitmap& canvas, const Window& window, const std::vector<BoxView>& boxes,
                 TextRenderer& text);

}  // namespace platform::sdl
