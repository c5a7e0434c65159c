#pragma once
// A picture in memory: 0x00RRGGBB pixels, row by row from the top. Copies
// between bitmaps combine plainly, by AND or by XOR, at the same size or
// stretched to the nearest pixel; everything is clipped to both bitmaps, so a
// copy that reaches outside either one touches nothing there.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/PixelMemory.h"

namespace platform {

enum class RasterOp { Copy, And, Xor };

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, std::uint32_t fill = 0);

  // Loads a BMP file (1, 4, 8, 16, 24 or 32 bits). Throws FileError naming the
  // file when it is missing, unreadable or not a picture we can use.
  static Bitmap Load(const std::filesystem::path& file);
  // The same for a BMP file's bytes in memory, without a file name to report:
  // nothing where Load would throw.
  static std::optional<Bitmap> Decode(std::string_view bytes);
  // Writes a 24-bit BMP file.
  void Save(const std::filesystem::path& file) const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  std::uint32_t Pixel(int x, int y) const { return pixels_[Index(x, y)]; }
  void SetPixel(int x, int y, std::uint32_t rgb) { pixels_[Index(x, y)] = rgb & 0xFFFFFFu; }
  void Fill(std::uint32_t rgb);
  const std::uint32_t* Row(int y) const { return pixels_.data() + Index(0, y); }
  std::uint32_t* Row(int y) { return pixels_.data() + Index(0, y); }

  friend bool operator==(const Bitmap&, const Bitmap&) = default;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t, PixelAllocator<std::uint32_t>> pixels_;
};

// Copies the w x h area of `src` at (sx, sy) to (dx, dy) in `dst`.
void Blit(Bitmap& dst, int dx, int dy, const Bitmap& src, int sx, int sy, int w, int h,
          RasterOp op);

// Copies the sw x sh area of `src` at (sx, sy) onto the dw x dh area at (dx, dy)
// in `dst`, each target pixel taking the nearest source pixel. At the same size
// this is Blit, pixel for pixel. An empty or negative size draws nothing.
void StretchBlit(Bitmap& dst, int dx, int dy, int dw, int dh, const Bitmap& src, int sx,
                 int sy, int sw, int sh, RasterOp op);

// Draws a masked picture onto the dw x dh area at (dx, dy): every target pixel
// becomes (pixel AND mask) XOR picture, each source stretched from its own size
// to the nearest pixel. The same as StretchBlit with the whole mask by And and
// then the whole picture by Xor; when the two have one size, done in one pass.
void MaskedStretchBlit(Bitmap& dst, int dx, int dy, int dw, int dh, const Bitmap& picture,
                       const Bitmap& mask);

}  // namespace platform
