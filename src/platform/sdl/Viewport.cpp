/*
 * Sizes and centres a logical picture inside an output area, and maps output positions back to
 * logical pixels. FitPicture fills a Viewport, whose ToLogical then inverts that placement.
 */
#include "platform/sdl/Viewport.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

void Viewport::ToLogical(double px, double py, int& lx, int& ly) const {
  // A viewport without a size falls back to scale 1, which avoids dividing by zero below.
  const double sx = w > 0 ? static_cast<double>(w) / logicalWidth : 1.0;
  const double sy = h > 0 ? static_cast<double>(h) / logicalHeight : 1.0;
  // Floor, not a bare cast: with x = 10 and scale 2, px = 9 gives -0.5 and so -1, outside the
  // picture, where truncation would give 0.
  lx = static_cast<int>(std::floor((px - x) / sx));
  ly = static_cast<int>(std::floor((py - y) / sy));
}

int OpeningFactor(int usableWidth, int usableHeight, int logicalWidth, int logicalHeight) {
  if (logicalWidth <= 0 || logicalHeight <= 0) return 1;
  return std::max(1, std::min(usableWidth / logicalWidth, usableHeight / logicalHeight));
}

Viewport FitPicture(int outputWidth, int outputHeight, int logicalWidth, int logicalHeight,
                    ScaleMode mode) {
  Viewport view;
  view.logicalWidth = logicalWidth;
  view.logicalHeight = logicalHeight;
  if (logicalWidth <= 0 || logicalHeight <= 0) return view;
  if (mode == ScaleMode::Sharp && outputWidth > 0 && outputHeight > 0) {
    const double scale = std::min(static_cast<double>(outputWidth) / logicalWidth,
                                  static_cast<double>(outputHeight) / logicalHeight);
    // A scale of 2.5 draws at 3. The tiny subtraction keeps a scale that rounding left just above
    // 2 from being drawn at 3.
    view.factor = std::max(1, static_cast<int>(std::ceil(scale - 1e-9)));
    view.w = std::clamp(static_cast<int>(std::lround(logicalWidth * scale)), 1, outputWidth);
    view.h = std::clamp(static_cast<int>(std::lround(logicalHeight * scale)), 1, outputHeight);
  } else {
    view.factor = OpeningFactor(outputWidth, outputHeight, logicalWidth, logicalHeight);
    view.w = view.factor * logicalWidth;
    view.h = view.factor * logicalHeight;
  }
  // Negative when even factor 1 is too large: a width of 640 in an output of 600 gives -20,
  // cutting both sides equally.
  view.x = (outputWidth - view.w) / 2;
  view.y = (outputHeight - view.h) / 2;
  return view;
}

}  // namespace platform::sdl
