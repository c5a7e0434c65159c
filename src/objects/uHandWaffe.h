#pragma once
// THandWaffe: a weapon lying in the level. Its numbers become the weapon's when
// the figure picks up a kind it does not carry yet.

#include "objects/uNichtLebende.h"

class THandWaffe : public TNichtLebende {
 public:
  THandWaffe(int X, int Y, int Breite, int Hoehe, int Schuesse, int MaxSchuesse, int Schaden,
             int Nachladezeit, const std::string& BildName, const std::string& WaffenName)
      : TNichtLebende(X, Y, Breite, Hoehe, BildName),
        WaffenName(WaffenName),
        Schuesse(Schuesse),
        MaxSchuesse(MaxSchuesse),
        Schaden(Schaden),
        Nachladezeit(Nachladezeit) {}
  std::string WaffenName;
  int Schuesse = 0;
  int MaxSchuesse = 0;
  int Schaden = 0;
  int Nachladezeit = 0;
  using TNichtLebende::Beruehrt;
  void Beruehrt(Welt& W, TFigur& Figur) override;
  const char* Klasse() const override { return "THandWaffe"; }
  std::unique_ptr<TNichtLebende> Klon() const override { return KlonVon(*this); }
  void Kopiere(const TNichtLebende& Quelle) override { KopiereNach(*this, Quelle); }
};
