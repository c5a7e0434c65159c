/*
 * Holds the amount that a touch adds to the figure's MBAnzahl. Klon and Kopiere pass the object on
 * as its concrete type, so a copy made through a base pointer stays complete.
 */
#pragma once
// TZwirk: the points pickup the game is named after.

#include "objects/uNichtLebende.h"

class TZwirk : public TNichtLebende {
 public:
  TZwirk(int X, int Y, int Breite, int Hoehe, int Punkte, const std::string& BildName)
      : TNichtLebende(X, Y, Breite, Hoehe, BildName), Punkte(Punkte) {}
  int Punkte = 0;
  using TNichtLebende::Beruehrt;
  void Beruehrt(Welt& W, TFigur& Figur) override;
  const char* Klasse() const override { return "TZwirk"; }
  std::unique_ptr<TNichtLebende> Klon() const override { return KlonVon(*this); }
  void Kopiere(const TNichtLebende& Quelle) override { KopiereNach(*this, Quelle); }
};
