#pragma once
// What the editor's window shows: its picture in logical pixels, and the text
// over it, which a window draws at its own resolution (so that it stays crisp
// at every factor) and a picture without a window blends in at one to one.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Bitmap.h"

namespace platform {

struct ScreenText {
  int x = 0;  // the top-left of the line, in logical pixels
  int y = 0;
  std::string text;  // UTF-8, one line
  std::uint32_t rgb = 0;
  // Only this rectangle shows the text.
  int clipX = 0;
  int clipY = 0;
  int clipW = 0;
  int clipH = 0;
};

struct EditorScreen {
  Bitmap picture;
  std::vector<ScreenText> texts;
};

// The distance between two lines of the editor's text, in logical pixels.
inline constexpr int kEditorLine = 13;

}  // namespace platform
