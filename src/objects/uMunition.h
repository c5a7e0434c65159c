#pragma once
// TMunition: shots for a weapon the figure may carry. Its picture is always "ammo".

#include "objects/uNichtLebende.h"

class TMunition : public TNichtLebende {
 public:
  TMunition(int X, int Y, int Breite, int Hoehe, int Schuesse, const std::string& BildName,
            const std::string& WaffenName)
      : TNichtLebende(X, Y, Breite, Hoehe, BildName), Schuesse(Schuesse), WaffenName(WaffenName) {}
  int Schuesse = 0;
  std::string WaffenName;
  using TNichtLebende::Beruehrt;
  void Beruehrt(Welt& W, TFigur& Figur) override;
  const char* Klasse() const override { return "TMunition"; }
  std::unique_ptr<TNichtLebende> Klon() const override { return KlonVon(*this); }
  void Kopiere(const TNichtLebende& Quelle) override { KopiereNach(*this, Quelle); }
};
