#pragma once
// TGegner: an enemy. Its kind (Art) is the first seven letters of its picture
// name: "gegner1" chases the figure, "gegner2" stands and shoots at it once per
// second of the enemy clock, any other kind only hurts on touch.

#include <string>

#include "objects/uLebende.h"

class TFigur;
struct Spielstand;
struct Welt;

class TGegner : public TLebende {
 public:
  TGegner(int X, int Y, int Breite, int Hoehe, int Laufgeschwindigkeit, int Sprunggeschwindigkeit,
          const std::string& BildName);

  std::string Art;
  std::string BildName;
  bool Bereit = true;  // a shooter may fire

  const char* Klasse() const override { return "TGegner"; }

  // One step, every tick.
  void Bewegen(Welt& W);
  // The same in the game of the window.
  void Bewegen();
  // The enemy touches the figure: one point of damage.
  void Angreifen(Spielstand& S, TFigur& Figur);

 private:
  void Verfolgen(const TFigur& Figur);
  void Schiessen(Welt& W);
};
