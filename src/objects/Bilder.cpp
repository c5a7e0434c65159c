#include "objects/Bilder.h"

#include "platform/Error.h"
#include "shell/uMain.h"

void PruefeBildName(const std::string& BildName) {
  const bool leaves = BildName.find('/') != std::string::npos ||
                      BildName.find('\\') != std::string::npos ||
                      BildName.find(':') != std::string::npos ||
                      BildName.find("..") != std::string::npos;
  if (BildName.empty() || leaves) {
    throw platform::Error("picture name '" + BildName +
                          "' is not a plain name inside bilder/ (no folders, '..' or drives)");
  }
}

platform::Bitmap LadeBild(const std::string& BildName) {
  PruefeBildName(BildName);
  return Form1->App.LoadPicture("bilder/" + BildName + ".bmp");
}

platform::Bitmap LadeMaske(const std::string& BildName) {
  PruefeBildName(BildName);
  return Form1->App.LoadPicture("bilder/" + BildName + "_n.bmp");
}

Sprite LadeSprite(const std::string& BildName) {
  Sprite sprite{LadeBild(BildName), platform::Bitmap{}, BildName};
  sprite.Maske = LadeMaske(BildName);
  return sprite;
}
