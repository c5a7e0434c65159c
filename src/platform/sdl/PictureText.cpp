/*
 * Starts the font library, hands both kinds of drawing to one text renderer, and draws nothing
 * when the library did not start.
 */
#include "platform/sdl/PictureText.h"

#include <SDL_ttf.h>

#include <iostream>

#include "platform/sdl/SdlText.h"

namespace platform::sdl {

PictureText::PictureText(int pixelSize) {
  started_ = TTF_Init() == 0;
  if (!started_) {
    std::cerr << "zwirk: cannot start SDL_ttf (" << TTF_GetError() << "); no text is drawn\n";
    return;
  }
  text_ = std::make_unique<TextRenderer>(PreferredFonts(), "/usr/share/fonts", pixelSize);
}

PictureText::~PictureText() {
  // The renderer goes first, as SDL_ttf's fonts must be closed before TTF_Quit.
  text_.reset();
  if (started_) TTF_Quit();
}

void PictureText::Draw(Bitmap& picture, int x, int y, const std::string& utf8,
                       std::uint32_t rgb) {
  // The renderer is given the line's top: y 40 with a line height of 16 becomes 24.
  if (text_) text_->Draw(picture, x, y - text_->LineHeight(), utf8, rgb);
}

void PictureText::Draw(Bitmap& picture, const ScreenText& line) {
  if (text_) {
    text_->Draw(picture, line.x, line.y, line.text, line.rgb,
                Rect{line.clipX, line.clipY, line.clipW, line.clipH});
  }
}

}  // namespace platform::sdl
