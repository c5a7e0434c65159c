/*
 * Reads BMP pictures through SDL, writes them byte by byte and combines pixel areas. Load and
 * Decode check the claimed size first, then SDL decodes and Converted copies the surface into rows
 * with the top byte cleared. Same-size copies work on clipped rows, while stretched ones go
 * through ForEachNearest, which maps each target pixel back into the source.
 */
#include "platform/Bitmap.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "platform/Error.h"

namespace platform {

namespace {

// Pictures larger than this are refused before any memory is taken for them:
// a level may name any picture, and a broken header must not exhaust memory.
constexpr int kMaxSide = 16384;
// Both limits are needed: 16384 x 16384 passes the side limit but has 268435456 pixels, four times
// this one. 16384 x 4096 just fits.
constexpr std::int64_t kMaxPixels = 64LL * 1024 * 1024;

// Each byte becomes unsigned before its shift, since a high byte of 128 or more would not fit a
// signed int. The bytes FF FF FF FF give -1.
std::int32_t ReadLe32(const unsigned char* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) |
                                   static_cast<std::uint32_t>(p[1]) << 8 |
                                   static_cast<std::uint32_t>(p[2]) << 16 |
                                   static_cast<std::uint32_t>(p[3]) << 24);
}

// What is wrong with a BMP file's first bytes, or nothing. `name` goes into the text.
std::optional<std::string> HeaderProblem(const unsigned char* header, std::size_t size,
                                         const std::string& name) {
  // 26 bytes reach exactly to the end of the 32-bit height at offset 22. The size is tested first,
  // so a shorter input is refused before any of its bytes is read.
  if (size < 26 || header[0] != 'B' || header[1] != 'M') return "not a BMP picture: " + name;
  // The sizes as SDL reads them: 16-bit after an old OS/2 header of 12 bytes,
  // else 32-bit, whatever size the header claims; a negative height is a
  // picture stored top row first.
  const auto infoSize = static_cast<std::uint32_t>(ReadLe32(&header[14]));
  std::int64_t width = 0;
  std::int64_t height = 0;
  if (infoSize == 12) {
    width = header[18] | header[19] << 8;
    height = header[20] | header[21] << 8;
  } else {
    width = ReadLe32(&header[18]);
    // Widened before abs, because -2147483648 has no positive counterpart in 32 bits. The width
    // keeps its sign, so a negative one is refused below.
    height = std::abs(static_cast<std::int64_t>(ReadLe32(&header[22])));
  }
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      width * height > kMaxPixels) {
    return "picture too large or of no size (" + std::to_string(width) + " x " +
           std::to_string(height) + "): " + name;
  }
  return std::nullopt;
}

void CheckHeader(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw FileError("cannot open picture " + file.string());
  std::array<unsigned char, 26> header{};
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  // gcount tells how many bytes really came, so a file that ends within the header is refused
  // instead of being judged by the zeros in the array.
  if (auto problem =
          HeaderProblem(header.data(), static_cast<std::size_t>(in.gcount()), file.string())) {
    throw FileError(*problem);
  }
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The loaded picture in our pixel format, or nothing when SDL cannot convert it.
std::optional<Bitmap> Converted(SDL_Surface* loaded) {
  SurfacePtr rgb(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0), SDL_FreeSurface);
  if (!rgb) return std::nullopt;
  Bitmap bitmap(rgb->w, rgb->h);
  for (int y = 0; y < rgb->h; ++y) {
    // SDL may pad its rows, so the step from row to row is pitch, counted in bytes, and not the
    // width.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const unsigned char*>(rgb->pixels) + static_cast<std::ptrdiff_t>(y) * rgb->pitch);
    std::transform(row, row + rgb->w, bitmap.Row(y),
                   [](std::uint32_t p) { return p & 0xFFFFFFu; });
  }
  return bitmap;
}

// Lowest byte first: 0x1234 in two bytes is written as 34 12. A pixel 0x00RRGGBB in three bytes
// comes out as blue, green, red, the order a BMP file wants.
void PutLe(std::ostream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

inline std::uint32_t Combine(std::uint32_t dst, std::uint32_t src, RasterOp op) {
  switch (op) {
    case RasterOp::Copy: return src;
    case RasterOp::And: return dst & src;
    case RasterOp::Xor: return dst ^ src;
  }
  return src;
}

struct Area {
  int x, y, w, h;
};

// Calls `pixel(target, fromX, fromY)` for every pixel of the `to` area in `dst`
// (clipped to it) with the pixel of the `from` area of `src` nearest to its
// centre, when that lies inside `src`. Both areas have a positive size.
template <class Pixel>
void ForEachNearest(Bitmap& dst, Area to, Area from, const Bitmap& src, Pixel&& pixel) {
  // Only the loop bounds are clipped. The mapping below still measures from the full target area,
  // so a picture that hangs over the edge is cut off there and not squeezed. The sums are 64-bit
  // because position plus size may exceed an int.
  const int x0 = std::max(to.x, 0);
  const int y0 = std::max(to.y, 0);
  const int x1 = static_cast<int>(std::min<std::int64_t>(std::int64_t{to.x} + to.w, dst.Width()));
  const int y1 = static_cast<int>(std::min<std::int64_t>(std::int64_t{to.y} + to.h, dst.Height()));
  for (int y = y0; y < y1; ++y) {
    // The target pixel's centre, mapped into the source, picks the nearest pixel.
    const std::int64_t fromY =
        from.y + ((2 * std::int64_t{y - to.y} + 1) * from.h) / (2 * std::int64_t{to.h});
    if (fromY < 0 || fromY >= src.Height()) continue;
    std::uint32_t* row = dst.Row(y);
    for (int x = x0; x < x1; ++x) {
      // Doubling both sides keeps the half pixel of the centre in whole numbers. Stretching 2
      // pixels to 4 gives 2/8, 6/8, 10/8 and 14/8, so columns 0, 0, 1, 1; shrinking 4 to 2 takes
      // columns 1 and 3.
      const std::int64_t fromX =
          from.x + ((2 * std::int64_t{x - to.x} + 1) * from.w) / (2 * std::int64_t{to.w});
      if (fromX < 0 || fromX >= src.Width()) continue;
      pixel(row[x], static_cast<int>(fromX), static_cast<int>(fromY));
    }
  }
}

}  // namespace

// A negative side becomes 0 and gives an empty bitmap. The pixel count uses the members, which are
// declared before pixels_ and therefore already set.
Bitmap::Bitmap(int width, int height, std::uint32_t fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
              fill & 0xFFFFFFu) {}

Bitmap Bitmap::Load(const std::filesystem::path& file) {
  CheckHeader(file);
  SurfacePtr loaded(SDL_LoadBMP(file.string().c_str()), SDL_FreeSurface);
  if (!loaded) {
    throw FileError("cannot read picture " + file.string() + ": " + SDL_GetError());
  }
  auto bitmap = Converted(loaded.get());
  if (!bitmap) {
    throw FileError("cannot convert picture " + file.string() + ": " + SDL_GetError());
  }
  // The explicit move hands over the pixels; returning *bitmap alone would copy them.
  return std::move(*bitmap);
}

std::optional<Bitmap> Bitmap::Decode(std::string_view bytes) {
  // SDL takes the length as an int, so a longer input is refused before the cast below could cut
  // it.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
      HeaderProblem(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), "")) {
    return std::nullopt;
  }
  // The final 1 makes SDL free its reader, also on failure. The bytes are only borrowed during the
  // call, as Converted copies the pixels out.
  SurfacePtr loaded(SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1),
                    SDL_FreeSurface);
  if (!loaded) return std::nullopt;
  return Converted(loaded.get());
}

void Bitmap::Save(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary);
  if (!out) throw FileError("cannot write picture " + file.string());
  // A BMP row is filled up to a multiple of four bytes: 5 pixels need 15 bytes, and (15 + 3) & ~3
  // gives 16, so one zero byte follows.
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width_) * 3 + 3) & ~3u;
  const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(height_);
  out.put('B');
  out.put('M');
  // The file header's 14 bytes and the info header's 40 come before the pixels, hence 54 here and
  // as the pixel offset below. A 5 x 2 picture has 2 rows of 16 bytes, so 86 in total.
  PutLe(out, 54 + imageBytes, 4);
  PutLe(out, 0, 4);
  PutLe(out, 54, 4);
  PutLe(out, 40, 4);
  PutLe(out, static_cast<std::uint32_t>(width_), 4);
  PutLe(out, static_cast<std::uint32_t>(height_), 4);
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  PutLe(out, 0, 4);
  PutLe(out, imageBytes, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  // The positive height written above means bottom row first, so the rows go out from last to
  // first.
  for (int y = height_ - 1; y >= 0; --y) {
    const std::uint32_t* row = Row(y);
    for (int x = 0; x < width_; ++x) PutLe(out, row[x], 3);
    for (std::uint32_t pad = static_cast<std::uint32_t>(width_) * 3; pad < rowBytes; ++pad) {
      out.put(0);
    }
  }
  if (!out) throw FileError("cannot write picture " + file.string());
}

void Bitmap::Fill(std::uint32_t rgb) { std::fill(pixels_.begin(), pixels_.end(), rgb & 0xFFFFFFu); }

void Blit(Bitmap& dst, int dx, int dy, const Bitmap& src, int sx, int sy, int w, int h,
          RasterOp op) {
  // Clip the rectangle against the source, then against the target.
  if (sx < 0) { dx -= sx; w += sx; sx = 0; }
  if (sy < 0) { dy -= sy; h += sy; sy = 0; }
  // Cutting one side moves the other along: dx = -3, sx = 0, w = 10 becomes dx = 0, sx = 3, w = 7.
  // A cut only raises the other corner, so sx stays at 0 or more.
  if (dx < 0) { sx -= dx; w += dx; dx = 0; }
  if (dy < 0) { sy -= dy; h += dy; dy = 0; }
  w = std::min({w, src.Width() - sx, dst.Width() - dx});
  h = std::min({h, src.Height() - sy, dst.Height() - dy});
  // An area wholly outside either bitmap ends with a size of zero or less and must stop here,
  // before row pointers are formed from it.
  if (w <= 0 || h <= 0) return;
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* from = src.Row(sy + y) + sx;
    std::uint32_t* to = dst.Row(dy + y) + dx;
    switch (op) {
      case RasterOp::Copy: std::copy(from, from + w, to); break;
      case RasterOp::And: for (int x = 0; x < w; ++x) to[x] &= from[x]; break;
      case RasterOp::Xor: for (int x = 0; x < w; ++x) to[x] ^= from[x]; break;
    }
  }
}

void StretchBlit(Bitmap& dst, int dx, int dy, int dw, int dh, const Bitmap& src, int sx,
                 int sy, int sw, int sh, RasterOp op) {
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  // At equal sizes the nearest pixel is the one at the same offset, so Blit gives the same result
  // with whole rows.
  if (dw == sw && dh == sh) {
    Blit(dst, dx, dy, src, sx, sy, sw, sh, op);
    return;
  }
  ForEachNearest(dst, {dx, dy, dw, dh}, {sx, sy, sw, sh}, src,
                 [&](std::uint32_t& to, int fromX, int fromY) {
                   to = Combine(to, src.Pixel(fromX, fromY), op);
                 });
}

void MaskedStretchBlit(Bitmap& dst, int dx, int dy, int dw, int dh, const Bitmap& picture,
                       const Bitmap& mask) {
  const int sw = picture.Width();
  const int sh = picture.Height();
  // One pass needs one mapping for both sources, hence equal sizes. If the target is itself a
  // source, the And step changes what the Xor step reads, so the two steps must stay separate.
  if (mask.Width() != sw || mask.Height() != sh || &dst == &picture || &dst == &mask) {
    StretchBlit(dst, dx, dy, dw, dh, mask, 0, 0, mask.Width(), mask.Height(), RasterOp::And);
    StretchBlit(dst, dx, dy, dw, dh, picture, 0, 0, sw, sh, RasterOp::Xor);
    return;
  }
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  if (dw == sw && dh == sh) {
    // Pixel for pixel, clipped to the target as Blit clips.
    int sx = 0;
    int sy = 0;
    int w = sw;
    int h = sh;
    if (dx < 0) { sx = -dx; w += dx; dx = 0; }
    if (dy < 0) { sy = -dy; h += dy; dy = 0; }
    // No cut against the picture is needed: w starts as its full width and shrinks by what sx
    // skips, so sx + w never exceeds sw.
    w = std::min(w, dst.Width() - dx);
    h = std::min(h, dst.Height() - dy);
    for (int y = 0; y < h; ++y) {
      const std::uint32_t* m = mask.Row(sy + y) + sx;
      const std::uint32_t* p = picture.Row(sy + y) + sx;
      std::uint32_t* to = dst.Row(dy + y) + dx;
      // Where the mask is FFFFFF and the picture 0, the target stays as it is; where the mask is
      // 0, the picture's pixel replaces it.
      for (int x = 0; x < w; ++x) to[x] = (to[x] & m[x]) ^ p[x];
    }
    return;
  }
  // The range check is made against the picture alone, which also covers the mask because both
  // have the same size here.
  ForEachNearest(dst, {dx, dy, dw, dh}, {0, 0, sw, sh}, picture,
                 [&](std::uint32_t& to, int fromX, int fromY) {
                   to = (to & mask.Pixel(fromX, fromY)) ^ picture.Pixel(fromX, fromY);
                 });
}

}  // namespace platform
