/*
 * Checks the whole request before touching the output, then widens each picture row into one
 * output row and copies that down for the rest of its block.
 */
#include "platform/sdl/OutputBlocks.h"

#include <algorithm>
#include <cstring>

namespace platform::sdl {

bool WriteBlocks(const OutputPixels& out, int outX, int outY, int factor, const Bitmap& picture,
                 int x, int y, int w, int h) {
  // The sums are made in 64 bits and the picture's limits by subtraction, so that large values
  // cannot overflow and pass. With outX 20, w 100 and factor 3 the output must be at least 320
  // wide.
  if (factor < 1 || w < 0 || h < 0 || x < 0 || y < 0 || x > picture.Width() - w ||
      y > picture.Height() - h || outX < 0 || outY < 0 ||
      std::int64_t{outX} + std::int64_t{w} * factor > out.width ||
      std::int64_t{outY} + std::int64_t{h} * factor > out.height) {
    return false;
  }
  const auto row = [&](int outRow) {
    return reinterpret_cast<std::uint32_t*>(out.pixels + static_cast<std::ptrdiff_t>(outRow) * out.pitch) +
           outX;
  };
  const std::size_t bytes = sizeof(std::uint32_t) * static_cast<std::size_t>(w) * factor;
  for (int ly = 0; ly < h; ++ly) {
    const std::uint32_t* from = picture.Row(y + ly) + x;
    std::uint32_t* first = row(outY + ly * factor);
    if (factor == 1) {
      std::memcpy(first, from, bytes);
      continue;
    }
    for (int lx = 0; lx < w; ++lx) std::fill_n(first + lx * factor, factor, from[lx]);
    for (int k = 1; k < factor; ++k) std::memcpy(row(outY + ly * factor + k), first, bytes);
  }
  return true;
}

}  // namespace platform::sdl
