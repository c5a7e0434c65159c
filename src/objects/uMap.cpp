/*
 * Sets up the box and pictures of a world object, taking the size from the picture for a
 * background and from the caller for a sprite, whose pictures all go through ZeigeSprite.
 */
#include "objects/uMap.h"

#include "objects/Bilder.h"

TMap::TMap(const std::string& BildName, const std::string& Name, int X, int Y)
    : X(X), Y(Y), Bild(LadeBild(BildName)), Name(Name), BildAktuell(BildName) {
  Hoehe = Bild.Height();
  Breite = Bild.Width();
}

TMap::TMap(int X, int Y, int Breite, int Hoehe, const std::string& BildName)
    : Hoehe(Hoehe), Breite(Breite), X(X), Y(Y) {
  ZeigeSprite(LadeSprite(BildName));
}

TMap::TMap(int X, int Y, int Breite, int Hoehe, Sprite Bilder)
    : Hoehe(Hoehe), Breite(Breite), X(X), Y(Y) {
  ZeigeSprite(std::move(Bilder));
}

void TMap::ZeigeSprite(Sprite sprite) {
  Bild = std::move(sprite.Bild);
  Maske = std::move(sprite.Maske);
  BildAktuell = std::move(sprite.Name);
}
