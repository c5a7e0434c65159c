#pragma once
// Writes part of a picture into an output's pixels (4 bytes each, 0x00RRGGBB
// as the picture holds them) with every pixel a factor x factor block, as
// nearest scaling by a whole factor draws it.

#include <cstdint>

#include "platform/Bitmap.h"

namespace platform::sdl {

struct OutputPixels {
  std::uint8_t* pixels = nullptr;
  int pitch = 0;  // bytes from one row to the next
  int width = 0;
  int height = 0;
};

// The picture's rectangle (x, y, w, h) to the output's (outX, outY) on; false,
// writing nothing, where the blocks would leave the output or the picture.
bool WriteBlocks(const OutputPixels& out, int outX, int outY, int factor, const Bitmap& picture,
                 int x, int y, int w, int h);

}  // namespace platform::sdl
