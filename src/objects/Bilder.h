#pragma once
// Sprite files: the picture "bilder/NAME.bmp" and its mask "bilder/NAME_n.bmp"
// in the game folder. A level names its pictures, and levels come from anywhere,
// so a name that would lead out of bilder/ is refused.

#include <string>

#include "platform/Bitmap.h"

// Throws platform::Error unless `BildName` is a plain name inside bilder/.
void PruefeBildName(const std::string& BildName);

platform::Bitmap LadeBild(const std::string& BildName);
platform::Bitmap LadeMaske(const std::string& BildName);

// A picture with its mask, loaded together: either both arrive or neither.
struct Sprite {
  platform::Bitmap Bild;
  platform::Bitmap Maske;
  std::string Name;
};
Sprite LadeSprite(const std::string& BildName);
