/*
 * Loads pictures and masks from bilder/ by plain name. Each loader passes the name through
 * PruefeBildName before a path is built from it, so a new loader must do the same. The loaders
 * without a store argument use the one of Form1, which must exist by then.
 */
#include "objects/Bilder.h"

#include <algorithm>

#include "platform/Error.h"
#include "shell/uMain.h"

namespace {

// A control character (a NUL above all) would cut the file name short or
// make it unreadable in a message.
bool IstSteuerzeichen(char c) {
  // Where char is signed, a byte such as 0xC3 would be -61 and fall below 0x20; as unsigned it is
  // 195 and passes.
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}

bool HatSteuerzeichen(const std::string& Text) {
  return std::any_of(Text.begin(), Text.end(), IstSteuerzeichen);
}

// The name as a message can show it.
std::string Lesbar(std::string Text) {
  std::replace_if(Text.begin(), Text.end(), IstSteuerzeichen, '?');
  return Text;
}

}  // namespace

void PruefeBildName(const std::string& BildName) {
  const bool leaves = BildName.find('/') != std::string::npos ||
                      BildName.find('\\') != std::string::npos ||
                      BildName.find(':') != std::string::npos ||
                      BildName.find("..") != std::string::npos;
  // Two dots are refused anywhere, so "a..b" fails although it names no folder.
  if (BildName.empty() || leaves || HatSteuerzeichen(BildName)) {
    throw platform::Error("picture name '" + Lesbar(BildName) +
                          "' is not a plain name inside bilder/ (no folders, '..' or drives)");
  }
}

platform::Picture LadeBild(const std::string& BildName) {
  PruefeBildName(BildName);
  return Form1->App.Pictures().Load("bilder/" + BildName + ".bmp");
}

platform::Picture LadeMaske(const std::string& BildName) {
  PruefeBildName(BildName);
  return Form1->App.Pictures().Load("bilder/" + BildName + "_n.bmp");
}

Sprite LadeSprite(const std::string& BildName) {
  return LadeSprite(Form1->App.Pictures(), BildName);
}

Sprite LadeSprite(platform::PictureStore& Bilder, const std::string& BildName) {
  PruefeBildName(BildName);
  Sprite sprite{Bilder.Load("bilder/" + BildName + ".bmp"), platform::Picture{}, BildName};
  // If this load throws, the local sprite is destroyed with the picture it already holds, and the
  // caller gets nothing.
  sprite.Maske = Bilder.Load("bilder/" + BildName + "_n.bmp");
  return sprite;
}
