#pragma once
// TMap: anything with a place in the world, and the level background itself.
// A box from X to X + Breite and from Y - Hoehe to Y; world y grows upward.

#include <string>

#include "platform/Picture.h"

struct Sprite;

class TMap {
 public:
  // The level background: a picture without mask whose size becomes the box.
  TMap(const std::string& BildName, const std::string& Name, int X, int Y);
  virtual ~TMap() = default;
  // A copy shares the pictures.
  TMap(const TMap&) = default;
  TMap& operator=(const TMap&) = default;

  int Hoehe = 0;
  int Breite = 0;
  int X = 0;
  int Y = 0;
  platform::Picture Bild;
  std::string Name;
  platform::Picture Maske;  // empty for the background
  std::string BildAktuell;  // the name of the picture shown now

  // The world x of the box's left edge; the figure's lies 250 px right of its X.
  virtual int Links() const { return X; }
  // The class name, as the trace writes it.
  virtual const char* Klasse() const { return "TMap"; }

  // Shows another picture with its mask.
  void ZeigeSprite(Sprite sprite);

 protected:
  // A sprite: stores the box and loads "bilder/NAME.bmp" and "bilder/NAME_n.bmp".
  TMap(int X, int Y, int Breite, int Hoehe, const std::string& BildName);
  // A sprite with its pictures already loaded.
  TMap(int X, int Y, int Breite, int Hoehe, Sprite Bilder);
};
