#pragma once
// TSchluessel: a key. Doors look for its number in the figure's key list.

#include "objects/uNichtLebende.h"

class TSchluessel : public TNichtLebende {
 public:
  TSchluessel(int X, int Y, int Breite, int Hoehe, int SchluesselNr, const std::string& BildName)
      : TNichtLebende(X, Y, Breite, Hoehe, BildName), SchluesselNr(SchluesselNr) {}
  int SchluesselNr = 0;
  using TNichtLebende::Beruehrt;
  void Beruehrt(Welt& W, TFigur& Figur) override;
  const char* Klasse() const override { return "TSchluessel"; }
  std::unique_ptr<TNichtLebende> Klon() const override { return KlonVon(*this); }
  void Kopiere(const TNichtLebende& Quelle) override { KopiereNach(*this, Quelle); }
};
