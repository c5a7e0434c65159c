#pragma once
// The window's font: found on the system, opened with SDL2_ttf, and text
// rendered once into coverage masks that are kept for the next repaint.

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/Canvas.h"

struct _TTF_Font;

namespace platform::sdl {

// The fonts tried first, in order: DejaVu Sans, Liberation Sans, FreeSans.
std::vector<std::filesystem::path> PreferredFonts();

// The first of `preferred` that is a file, else the first *.ttf found under
// `searchRoot` (by name order, case-insensitive extension); nothing when there is none.
std::optional<std::filesystem::path> FindFont(const std::vector<std::filesystem::path>& preferred,
                                              const std::filesystem::path& searchRoot);

// Past this many different texts a cache of rendered text starts again: the
// labels show changing numbers, and a long game must not collect all of them.
inline constexpr std::size_t kTextCacheLimit = 512;

class TextRenderer {
 public:
  // Opens the first font FindFont gives at `pixelSize` (its em in pixels). Without
  // one, text is measured as empty and nothing is drawn; one line says so on stderr.
  TextRenderer(const std::vector<std::filesystem::path>& preferred,
               const std::filesystem::path& searchRoot, int pixelSize);
  // Opens `file` at `pixelSize`, quietly: without it, text is empty.
  TextRenderer(const std::optional<std::filesystem::path>& file, int pixelSize);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool Available() const { return font_ != nullptr; }
  const std::optional<std::filesystem::path>& File() const { return file_; }
  // The distance between two lines of text.
  int LineHeight() const;
  int Width(const std::string& utf8);
  // Draws one line with its top-left at (x, y), only inside `clip`.
  void Draw(Bitmap& canvas, int x, int y, const std::string& utf8, std::uint32_t rgb,
            const Rect& clip);
  void Draw(Bitmap& canvas, int x, int y, const std::string& utf8, std::uint32_t rgb);
  // The coverage of one line, rendered anew (not kept).
  AlphaMask RenderMask(const std::string& utf8);

 private:
  const AlphaMask& Render(const std::string& utf8);

  std::optional<std::filesystem::path> file_;
  _TTF_Font* font_ = nullptr;
  std::unordered_map<std::string, AlphaMask> cache_;
};

// Breaks `text` into lines no wider than `maxWidth` at spaces and line breaks; a
// word wider than a line is broken between its characters.
std::vector<std::string> WrapText(TextRenderer& text, const std::string& utf8, int maxWidth);

}  // namespace platform::sdl
