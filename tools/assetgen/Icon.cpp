/*
 * Turns the cells of a drawn picture into an icon, either as pixels encoded to PNG or as SVG
 * rectangles. The ending of the output file decides: the PNG way enlarges the cells first and then
 * encodes them, the SVG way works on the cells directly and ignores the pixel size. Both centre
 * the grid on a square, and clear cells stay transparent.
 */
#include "Icon.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "Source.h"

namespace assetgen {

namespace {

int Side(const Grid& grid) { return std::max(grid.width, grid.height); }

std::string Hex(long colour) {
  // Exactly enough for '#', six digits and the closing zero; the mask below keeps the number to
  // six digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%06lx", static_cast<unsigned long>(colour) & 0xFFFFFFul);
  return text;
}

}  // namespace

IconImage DrawIcon(const PictureOutput& picture, int size) {
  const Grid& grid = picture.grid;
  // Whole factors only: a 16 x 12 grid on 100 pixels gets factor 6, so 96 x 72 pixels with 2 free
  // at the left and 14 at the top. An empty grid gets 0 instead of a division by zero, and is
  // refused like one that is too big.
  const int factor = Side(grid) > 0 ? size / Side(grid) : 0;
  if (factor < 1) {
    throw std::invalid_argument(picture.name + " has " + std::to_string(grid.width) + " x " +
                                std::to_string(grid.height) + " cells: too many for an icon of " +
                                std::to_string(size) + " pixels");
  }
  // Starts fully transparent, so clear cells and the margin need no drawing.
  IconImage icon{size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size, 0)};
  const int left = (size - grid.width * factor) / 2;
  const int top = (size - grid.height * factor) / 2;
  for (int y = 0; y < grid.height * factor; ++y) {
    for (int x = 0; x < grid.width * factor; ++x) {
      // The whole-number division gives factor x factor neighbouring pixels the same cell.
      const long cell = grid.At(x / factor, y / factor);
      if (cell == kClear) continue;
      // Cells carry only a colour; the top byte makes the pixel opaque.
      icon.pixels[static_cast<std::size_t>(top + y) * size + left + x] =
          0xFF000000u | static_cast<std::uint32_t>(cell);
    }
  }
  return icon;
}

std::string EncodeIconPng(const IconImage& icon) {
  // libpng's simplified interface wants the bytes in R, G, B, A order.
  std::vector<unsigned char> rgba;
  rgba.reserve(icon.pixels.size() * 4);
  for (const std::uint32_t p : icon.pixels) {
    rgba.insert(rgba.end(), {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                             static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 24)});
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(icon.size);
  image.height = static_cast<png_uint_32>(icon.size);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t length = 0;
  // Without a buffer libpng only works out the length; the second call does the writing. A row
  // stride of 0 means rows without gaps.
  if (!png_image_write_to_memory(&image, nullptr, &length, 0, rgba.data(), 0, nullptr)) {
    throw std::runtime_error(std::string("cannot encode the icon: ") + image.message);
  }
  std::string bytes(length, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &length, 0, rgba.data(), 0, nullptr)) {
    throw std::runtime_error(std::string("cannot encode the icon: ") + image.message);
  }
  // The second call sets length to the bytes really written, so anything beyond is cut off.
  bytes.resize(length);
  return bytes;
}

std::string IconSvg(const PictureOutput& picture) {
  const Grid& grid = picture.grid;
  const int side = Side(grid);
  // In units of cells, rounded down: a grid 16 wide and 13 high gets 1 free row above and 2 below.
  const int left = (side - grid.width) / 2;
  const int top = (side - grid.height) / 2;
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    std::to_string(side) + "\" height=\"" + std::to_string(side) +
                    "\" viewBox=\"0 0 " + std::to_string(side) + " " + std::to_string(side) +
                    "\" shape-rendering=\"crispEdges\">\n";
  // One rectangle per run of equal cells in a row.
  for (int y = 0; y < grid.height; ++y) {
    // The loop has no step of its own: x jumps to the end of the run at the bottom, for clear runs
    // too. A row of red, red, clear, blue gives two rectangles, 2 and 1 wide.
    for (int x = 0; x < grid.width;) {
      const long cell = grid.At(x, y);
      int end = x + 1;
      while (end < grid.width && grid.At(end, y) == cell) ++end;
      if (cell != kClear) {
        svg += "<rect x=\"" + std::to_string(left + x) + "\" y=\"" + std::to_string(top + y) +
               "\" width=\"" + std::to_string(end - x) + "\" height=\"1\" fill=\"" + Hex(cell) +
               "\"/>\n";
      }
      x = end;
    }
  }
  return svg + "</svg>\n";
}

void WriteIcon(const std::filesystem::path& file, const std::filesystem::path& paletteFile,
               const std::filesystem::path& fontFile, const std::string& name, int size,
               const std::filesystem::path& out) {
  // The pictures of the file are drawn first and then searched; the first one with the name is
  // taken.
  for (const PictureOutput& p : DrawPictures(file, LoadPalette(paletteFile), LoadFont(fontFile))) {
    if (p.name != name) continue;
    // Any ending but exactly ".svg" gives a PNG, ".SVG" included.
    WriteFile(out, out.extension() == ".svg" ? IconSvg(p) : EncodeIconPng(DrawIcon(p, size)));
    return;
  }
  throw SourceError(file.string(), 0, "draws no picture named " + name);
}

}  // namespace assetgen
