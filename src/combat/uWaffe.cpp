#include "combat/uWaffe.h"

#include "objects/Bilder.h"
#include "shell/uMain.h"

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

void TWaffe::Ausrichten(int Richtung) {
  if (WaffenName != "mg" && WaffenName != "laser" && WaffenName != "mini") return;
  std::string Name;
  if (Richtung == 1 && Figur->Richtung != 2) {
    Name = WaffenName + "_o";
  } else if (Richtung == 2 && Figur->Richtung != 1) {
    Name = WaffenName;
  } else {
    return;
  }
  Sprite sprite = LadeSprite(Name);
  Bild = std::move(sprite.Bild);
  Maske = std::move(sprite.Maske);
  BildAktuell = std::move(sprite.Name);
}
