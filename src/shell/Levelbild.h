#pragma once
// The whole level in one picture, drawn by the game's own drawing code as a
// level start leaves it: the background as the view shows it at each place,
// every object and enemy with its picture. The level overview is made of it.

#include <string>

#include "platform/Bitmap.h"
#include "platform/GameFolder.h"

struct Levelbild {
  platform::Bitmap Bild;
  int LinksX = 0;  // the world x of the picture's left column
  int ObenY = 0;   // the world y of its top row
};

// A level picture may hold this many pixels (256 MiB).
inline constexpr long long kMaxLevelbildpunkte = 64LL * 1024 * 1024;

// Loads the level `Bytes` named `Datei` (for messages) as a level start does
// and draws it. Throws LevelFehler with the level check's words when the level
// does not load, platform::Error when its picture would hold more than
// kMaxLevelbildpunkte. Uses the game's global state and leaves it reset: never
// while a game runs.
Levelbild ZeichneLevelbild(const platform::GameFolder& Ordner, const std::string& Datei,
                           const std::string& Bytes);

class TForm1;
// The level that `Form` has loaded, drawn the same way. Throws platform::Error
// when its picture would hold more than kMaxLevelbildpunkte.
Levelbild ZeichneLevelbild(TForm1& Form);

// A small picture of the level `Datei` of `Ordner` (as a level start finds it),
// the whole level shrunk to fit `Breite` x `Hoehe` (each pixel the nearest of
// the level's). Plays in a game state of its own: the program's game may run
// meanwhile. Throws as a level start does.
platform::Bitmap Levelvorschau(const platform::GameFolder& Ordner, const std::string& Datei,
                               int Breite, int Hoehe);
