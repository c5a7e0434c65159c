#pragma once
// The game's icon: one of our pictures, enlarged by the largest whole factor
// that fits a square, nearest, and centred on a transparent square. Drawn from
// the picture's cells, so every cell becomes a square block of pixels.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Picture.h"

namespace assetgen {

struct IconImage {
  int size = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row by row from the top
};

// The picture on a `size` x `size` square; throws when its cells do not fit.
IconImage DrawIcon(const PictureOutput& picture, int size);

// The bytes of the icon as a PNG with an alpha channel.
std::string EncodeIconPng(const IconImage& icon);

// The picture as a scalable SVG: one square per cell, on a square view box.
std::string IconSvg(const PictureOutput& picture);

// Draws the picture `name` of `file` and writes it as `out`: a PNG of `size`
// pixels, or an SVG when `out` ends in ".svg".
void WriteIcon(const std::filesystem::path& file, const std::filesystem::path& paletteFile,
               const std::filesystem::path& fontFile, const std::string& name, int size,
               const std::filesystem::path& out);

}  // namespace assetgen
