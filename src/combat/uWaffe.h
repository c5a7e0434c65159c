#pragma once
// TWaffe: a weapon the figure carries. It fires when Bereit and has shots left;
// its reload timer makes it ready again.

#include <string>

#include "platform/Picture.h"

struct Sprite;
struct Welt;

class TWaffe {
 public:
  TWaffe(int Breite, int Hoehe, int MaxSchuesse, int Schaden, int UebrigeSchuesse,
         int Nachladezeit, const std::string& BildName, const std::string& WaffenName);
  // A weapon whose pictures are loaded.
  TWaffe(int Breite, int Hoehe, int MaxSchuesse, int Schaden, int UebrigeSchuesse,
         int Nachladezeit, Sprite Bilder, const std::string& WaffenName);

  bool Bereit = true;
  int Breite = 0;
  int Hoehe = 0;
  int MaxSchuesse = 0;
  int Schaden = 0;
  int UebrigeSchuesse = 0;
  int Nachladezeit = 0;  // ms
  std::string WaffenName;
  platform::Picture Bild;
  platform::Picture Maske;
  std::string BildAktuell;  // the name of the picture shown now

  // Gives the weapon the pictures for facing `Richtung` (1 left, 2 right),
  // unless the figure of `W` faces the other way. Reloads them on every call.
  void Ausrichten(Welt& W, int Richtung);
  // The same in the game of the window.
  void Ausrichten(int Richtung);
};
