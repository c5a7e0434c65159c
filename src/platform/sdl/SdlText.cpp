/*
 * Picks a font file from a list or a directory search, opens it through SDL_ttf and turns UTF-8
 * text into alpha masks that are blended onto a Bitmap. Drawing goes through a cache keyed by the
 * text alone: a renderer keeps one font at one size, and the colour is added when the mask is
 * blended. SDL_ttf has to be initialised before a renderer opens its font and still be so when the
 * renderer is destroyed. Without a font, widths are 0 and drawing does nothing. WrapText breaks
 * lines by the same width measurement.
 */
#include "platform/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <system_error>

namespace platform::sdl {

namespace fs = std::filesystem;

namespace {

bool IsTtf(const fs::path& file) {
  std::string ext = file.extension().string();
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char above 0x7F can be.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".ttf";
}

// The length in bytes of the UTF-8 character that starts with `lead`.
std::size_t CharLength(unsigned char lead) {
  // The leading bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray continuation byte such
  // as 0x80 matches no pattern and counts as 1, so a caller stepping through the text still moves
  // forward.
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

}  // namespace

std::vector<fs::path> PreferredFonts() {
  return {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/TTF/DejaVuSans.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
      "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
      "/usr/share/fonts/liberation/LiberationSans-Regular.ttf",
      "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
      "/usr/share/fonts/gnu-free/FreeSans.ttf",
  };
}

std::optional<fs::path> FindFont(const std::vector<fs::path>& preferred,
                                 const fs::path& searchRoot) {
  std::error_code error;
  for (const fs::path& file : preferred) {
    if (fs::is_regular_file(file, error)) return file;
  }
  std::vector<fs::path> found;
  fs::recursive_directory_iterator it(searchRoot, fs::directory_options::skip_permission_denied,
                                      error);
  // A search root that cannot be opened sets the error, and the loop is skipped. The increment
  // reports failure through the same code instead of throwing.
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (IsTtf(it->path()) && it->is_regular_file(error)) found.push_back(it->path());
  }
  if (found.empty()) return std::nullopt;
  // Directory order is unspecified, so the smallest path is taken to get the same font from the
  // same files on each run.
  return *std::min_element(found.begin(), found.end());
}

TextRenderer::TextRenderer(const std::optional<fs::path>& file, int pixelSize) {
  if (file) font_ = TTF_OpenFont(file->string().c_str(), pixelSize);
  // The path is kept only once the font has opened, so File() does not name a font that failed.
  if (font_ != nullptr) file_ = file;
}

TextRenderer::TextRenderer(const std::vector<fs::path>& preferred, const fs::path& searchRoot,
                           int pixelSize)
    : TextRenderer(FindFont(preferred, searchRoot), pixelSize) {
  // The delegated constructor has already run, so a null font here means either that no file was
  // found or that the one found did not open.
  if (font_ == nullptr) {
    std::cerr << "zwirk: no usable font found (tried DejaVu Sans, Liberation Sans, FreeSans and "
              << searchRoot.string() << "); the window shows no text\n";
  }
}

TextRenderer::~TextRenderer() {
  if (font_ != nullptr) TTF_CloseFont(font_);
}

int TextRenderer::LineHeight() const { return font_ != nullptr ? TTF_FontLineSkip(font_) : 13; }

int TextRenderer::Width(const std::string& utf8) {
  if (font_ == nullptr || utf8.empty()) return 0;
  int width = 0;
  int height = 0;
  if (TTF_SizeUTF8(font_, utf8.c_str(), &width, &height) != 0) return 0;
  return width;
}

AlphaMask TextRenderer::RenderMask(const std::string& utf8) {
  AlphaMask mask;
  if (font_ == nullptr || utf8.empty()) return mask;
  const SDL_Color white{255, 255, 255, 255};
  if (SDL_Surface* rendered = TTF_RenderUTF8_Blended(font_, utf8.c_str(), white)) {
    // Blended text comes as ARGB8888: the coverage is the alpha channel.
    if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0)) {
      mask.width = argb->w;
      mask.height = argb->h;
      // The mask is packed without gaps, width bytes to a row, while the surface's rows are pitch
      // bytes apart; hence the separate row pointer below.
      mask.alpha.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
      SDL_LockSurface(argb);
      for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
          mask.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w) +
                     static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(row[x] >> 24);
        }
      }
      SDL_UnlockSurface(argb);
      SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(rendered);
  }
  return mask;
}

const AlphaMask& TextRenderer::Render(const std::string& utf8) {
  if (auto it = cache_.find(utf8); it != cache_.end()) return it->second;
  // Clearing before the insertion keeps the cache at 512 entries or fewer. It also ends the life
  // of references returned earlier, so a caller must be done with one mask before asking for the
  // next.
  if (cache_.size() >= kTextCacheLimit) cache_.clear();
  return cache_.emplace(utf8, RenderMask(utf8)).first->second;
}

void TextRenderer::Draw(Bitmap& canvas, int x, int y, const std::string& utf8, std::uint32_t rgb,
                        const Rect& clip) {
  if (font_ == nullptr || utf8.empty()) return;
  BlendMask(canvas, x, y, Render(utf8), rgb, clip);
}

void TextRenderer::Draw(Bitmap& canvas, int x, int y, const std::string& utf8,
                        std::uint32_t rgb) {
  Draw(canvas, x, y, utf8, rgb, Rect{0, 0, canvas.Width(), canvas.Height()});
}

std::vector<std::string> WrapText(TextRenderer& text, const std::string& utf8, int maxWidth) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The test is <= so that a trailing line break yields a last empty line: "a\n" gives "a" and "".
  // Empty text gives one empty line.
  while (start <= utf8.size()) {
    const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
    std::string paragraph = utf8.substr(start, end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    std::string line;
    std::size_t pos = 0;
    while (pos < paragraph.size()) {
      const std::size_t space = std::min(paragraph.find(' ', pos), paragraph.size());
      const std::string word = paragraph.substr(pos, space - pos);
      const std::string joined = line.empty() ? word : line + " " + word;
      // An empty line accepts a word of whatever width; the loop below then splits it.
      if (text.Width(joined) <= maxWidth || line.empty()) {
        line = joined;
      } else {
        lines.push_back(line);
        line = word;
      }
      // A word too wide for a line on its own is split between characters.
      while (text.Width(line) > maxWidth) {
        std::size_t cut = 0;
        while (cut < line.size()) {
          const std::size_t next = cut + CharLength(static_cast<unsigned char>(line[cut]));
          // At least one character stays on a line even if it is wider than maxWidth; otherwise
          // the cut would stay at 0 and the loop would not end.
          if (cut > 0 && text.Width(line.substr(0, next)) > maxWidth) break;
          cut = next;
        }
        if (cut >= line.size()) break;
        lines.push_back(line.substr(0, cut));
        // The rest of a split word stays the current line, so the next word can still join it.
        line = line.substr(cut);
      }
      pos = space + 1;
    }
    lines.push_back(line);
    if (end >= utf8.size()) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace platform::sdl
