#pragma once
// 24-bit BMP pictures: what the game loads from bilder/.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row from the top

  Image() = default;
  Image(int w, int h, std::uint32_t fill = 0)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
  std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * width + x];
  }
};

// The bytes of a 24-bit uncompressed BMP file (bottom-up rows, padded to 4 bytes).
std::string EncodeBmp(const Image& image);
// Reads a 24-bit uncompressed BMP as written by EncodeBmp; throws otherwise.
Image DecodeBmp(const std::string& bytes);

void SaveBmp(const std::filesystem::path& file, const Image& image);
Image LoadBmp(const std::filesystem::path& file);

}  // namespace assetgen
