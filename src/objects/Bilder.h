#pragma once
// Sprite files: the picture "bilder/NAME.bmp" and its mask "bilder/NAME_n.bmp"
// in the game folder. A level names its pictures, and levels come from anywhere,
// so a name that would lead out of bilder/ is refused.

#include <string>

#include "platform/Picture.h"
#include "platform/PictureStore.h"

// Throws platform::Error unless `BildName` is a plain name inside bilder/.
void PruefeBildName(const std::string& BildName);

// Objects that name the same file share its one decoded picture.
platform::Picture LadeBild(const std::string& BildName);
platform::Picture LadeMaske(const std::string& BildName);

// A picture with its mask, loaded together: either both arrive or neither.
struct Sprite {
  platform::Picture Bild;
  platform::Picture Maske;
  std::string Name;
};
// From the window's game folder, or from `Bilder`.
Sprite LadeSprite(const std::string& BildName);
Sprite LadeSprite(platform::PictureStore& Bilder, const std::string& BildName);
