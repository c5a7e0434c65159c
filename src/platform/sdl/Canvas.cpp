/*
 * Draws filled rectangles and coverage masks into a bitmap of 24-bit colours. Both drawing
 * functions first cut their area down to the canvas with Intersect, so the pixel loops need no
 * bounds checks.
 */
#include "platform/sdl/Canvas.h"

#include <algorithm>

namespace platform::sdl {

namespace {

Rect Bounds(const Bitmap& canvas) { return Rect{0, 0, canvas.Width(), canvas.Height()}; }

std::uint32_t Mix(std::uint32_t back, std::uint32_t front, unsigned alpha) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const unsigned b = (back >> shift) & 0xFF;
    const unsigned f = (front >> shift) & 0xFF;
    // Adding 127 rounds to the nearest value: front 1 over back 0 at alpha 128 gives 255 / 255 =
    // 1, where plain division gives 0.
    out |= ((f * alpha + b * (255 - alpha) + 127) / 255) << shift;
  }
  return out;
}

}  // namespace

Rect Rect::Intersect(const Rect& other) const {
  const int left = std::max(x, other.x);
  const int top = std::max(y, other.y);
  const int right = std::min(x + w, other.x + other.w);
  const int bottom = std::min(y + h, other.y + other.h);
  // Rectangles that merely touch count as apart; the zero size keeps loops over the result from
  // running.
  if (right <= left || bottom <= top) return Rect{left, top, 0, 0};
  return Rect{left, top, right - left, bottom - top};
}

void FillRect(Bitmap& canvas, const Rect& rect, std::uint32_t rgb) {
  const Rect r = rect.Intersect(Bounds(canvas));
  for (int y = r.y; y < r.y + r.h; ++y) {
    std::uint32_t* row = canvas.Row(y);
    std::fill(row + r.x, row + r.x + r.w, rgb & 0xFFFFFFu);
  }
}

void BlendMask(Bitmap& canvas, int x, int y, const AlphaMask& mask, std::uint32_t rgb,
               const Rect& clip) {
  const Rect r = Rect{x, y, mask.width, mask.height}.Intersect(clip).Intersect(Bounds(canvas));
  for (int py = r.y; py < r.y + r.h; ++py) {
    std::uint32_t* row = canvas.Row(py);
    // Mask rows count from the unclipped corner: with y = -3, canvas row 0 takes mask row 3.
    const std::uint8_t* coverage =
        mask.alpha.data() + static_cast<std::size_t>(py - y) * static_cast<std::size_t>(mask.width);
    for (int px = r.x; px < r.x + r.w; ++px) {
      const unsigned alpha = coverage[px - x];
      if (alpha == 0) continue;
      row[px] = alpha == 255 ? (rgb & 0xFFFFFFu) : Mix(row[px], rgb, alpha);
    }
  }
}

}  // namespace platform::sdl
