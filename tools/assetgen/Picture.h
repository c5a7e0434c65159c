#pragma once
// Pixel art written as text. A .pix file describes one or more pictures on a
// coarse grid of cells (each cell `scale` x `scale` pixels of the finished
// picture), drawn with rows of palette characters and a few shapes. The tool
// writes each picture as a 24-bit BMP at its drawn size, with its mask and its
// mirrored (left-facing) twin when asked to.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Bmp.h"

namespace assetgen {

// Palette characters map to colours; `.` is always transparent.
struct Palette {
  std::map<char, std::uint32_t> colours;
};
Palette LoadPalette(const std::filesystem::path& file);

// A bitmap font: glyph rows of 'X' (ink) and '.' (paper), all of one height.
struct Font {
  int height = 0;
  std::map<char, std::vector<std::string>> glyphs;
};
Font LoadFont(const std::filesystem::path& file);

// One picture as the grid of cells after all its drawing: 0xRRGGBB colours
// and kClear where it is transparent.
inline constexpr long kClear = -1;
struct Grid {
  int width = 0;
  int height = 0;
  std::vector<long> cells;
  long& At(int x, int y) { return cells[static_cast<std::size_t>(y) * width + x]; }
  long At(int x, int y) const { return cells[static_cast<std::size_t>(y) * width + x]; }
};

struct PictureOutput {
  std::string name;      // picture file name without ".bmp"
  std::string mask;      // mask file name, empty when the picture has none
  std::string sharedMask;  // the mask of another picture that this one is drawn with
  std::string mirror;    // mirrored picture, empty when not wanted
  std::string mirrorMask;
  int width = 0;         // finished size in pixels
  int height = 0;
  int scale = 1;
  Grid grid;
};

// Parses and draws every picture of one .pix file.
std::vector<PictureOutput> DrawPictures(const std::filesystem::path& file, const Palette& palette,
                                        const Font& font);

// The finished picture (transparent cells black) and its mask (white where
// transparent, black where opaque), each at the drawn size.
Image RenderPicture(const PictureOutput& picture, bool mirrored);
Image RenderMask(const PictureOutput& picture, bool mirrored);

// Draws the pictures of `file` and writes all their BMP files into `outDir`.
// Returns the names of the files written.
std::vector<std::string> WritePictures(const std::filesystem::path& file,
                                       const std::filesystem::path& paletteFile,
                                       const std::filesystem::path& fontFile,
                                       const std::filesystem::path& outDir);

}  // namespace assetgen
