#pragma once
// THeiltrank: a healing potion, back to full hit points.

#include "objects/uNichtLebende.h"

class THeiltrank : public TNichtLebende {
 public:
  THeiltrank(int X, int Y, int Breite, int Hoehe, const std::string& BildName)
      : TNichtLebende(X, Y, Breite, Hoehe, BildName) {}
  void Beruehrt(TFigur& Figur) override;
  const char* Klasse() const override { return "THeiltrank"; }
};
