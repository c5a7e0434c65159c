/*
 * Builds weapons from a picture name or from loaded pictures, and swaps those pictures when the
 * figure turns. Bild, Maske and BildAktuell are replaced together, so the name matches what is
 * shown.
 */
#include "combat/uWaffe.h"

#include "objects/Bilder.h"
#include "shell/Spielstand.h"
#include "shell/Welt.h"

TWaffe::TWaffe(int Breite, int Hoehe, int MaxSchuesse, int Schaden, int UebrigeSchuesse,
               int Nachladezeit, const std::string& BildName, const std::string& WaffenName)
    : Breite(Breite),
      Hoehe(Hoehe),
      MaxSchuesse(MaxSchuesse),
      Schaden(Schaden),
      UebrigeSchuesse(UebrigeSchuesse),
      Nachladezeit(Nachladezeit),
      WaffenName(WaffenName) {
  Sprite sprite = LadeSprite(BildName);
  Bild = std::move(sprite.Bild);
  Maske = std::move(sprite.Maske);
  BildAktuell = std::move(sprite.Name);
}

TWaffe::TWaffe(int Breite, int Hoehe, int MaxSchuesse, int Schaden, int UebrigeSchuesse,
               int Nachladezeit, Sprite Bilder, const std::string& WaffenName)
    : Breite(Breite),
      Hoehe(Hoehe),
      MaxSchuesse(MaxSchuesse),
      Schaden(Schaden),
      UebrigeSchuesse(UebrigeSchuesse),
      Nachladezeit(Nachladezeit),
      WaffenName(WaffenName),
      Bild(std::move(Bilder.Bild)),
      Maske(std::move(Bilder.Maske)),
      BildAktuell(std::move(Bilder.Name)) {}

void TWaffe::Ausrichten(Welt& W, int Richtung) {
  // Other weapons keep the pictures they were built with, whichever way the figure faces.
  if (WaffenName != "mg" && WaffenName != "laser" && WaffenName != "mini") return;
  std::string Name;
  // Facing 0, before the first turn, agrees with either direction. With facing 2, a call for 1
  // changes nothing; a call for 2 loads the plain name.
  const int Blick = W.Stand.Figur->Richtung;
  if (Richtung == 1 && Blick != 2) {
    Name = WaffenName + "_o";
  } else if (Richtung == 2 && Blick != 1) {
    Name = WaffenName;
  } else {
    return;
  }
  // Loaded into a local first, so a load that throws leaves the old pictures in place.
  Sprite sprite = W.Aussen.Bilder(Name);
  Bild = std::move(sprite.Bild);
  Maske = std::move(sprite.Maske);
  BildAktuell = std::move(sprite.Name);
}
