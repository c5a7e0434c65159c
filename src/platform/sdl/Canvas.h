#pragma once
// Plain drawing on a Bitmap for the window's controls and boxes: filled and
// framed rectangles, lines of pixels and text masks blended in one colour.
// Everything is clipped to the bitmap and to an optional rectangle.

#include <cstdint>
#include <vector>

#include "platform/Bitmap.h"

namespace platform::sdl {

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  Rect Intersect(const Rect& other) const;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Coverage of a piece of text: one byte per pixel, 0 (none) to 255 (full).
struct AlphaMask {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> alpha;
};

void FillRect(Bitmap& canvas, const Rect& rect, std::uint32_t rgb);
// Blends `rgb` into the canvas at (x, y) by the mask's coverage, only inside `clip`.
void BlendMask(Bitmap& canvas, int x, int y, const AlphaMask& mask, std::uint32_t rgb,
               const Rect& clip);

}  // namespace platform::sdl
