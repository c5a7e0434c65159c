#pragma once
// Text on pictures made without a window (the level overview): SDL_ttf started
// for as long as it lives, with the font the window uses.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "platform/EditorScreen.h"

namespace platform::sdl {

class TextRenderer;

class PictureText {
 public:
  // Without SDL_ttf or a font it draws nothing; one line on stderr says so.
  explicit PictureText(int pixelSize);
  ~PictureText();
  PictureText(const PictureText&) = delete;
  PictureText& operator=(const PictureText&) = delete;

  // Draws one line of text whose lower-left corner lies at (x, y).
  void Draw(Bitmap& picture, int x, int y, const std::string& utf8, std::uint32_t rgb);
  // Draws a line of the editor's window: its top-left at its place, inside its clip.
  void Draw(Bitmap& picture, const ScreenText& line);

 private:
  bool started_ = false;
  std::unique_ptr<TextRenderer> text_;
};

}  // namespace platform::sdl
