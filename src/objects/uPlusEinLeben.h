#pragma once
// TPlusEinLeben: an extra life.

#include "objects/uNichtLebende.h"

class TPlusEinLeben : public TNichtLebende {
 public:
  TPlusEinLeben(int X, int Y, int Breite, int Hoehe, const std::string& BildName)
      : TNichtLebende(X, Y, Breite, Hoehe, BildName) {}
  void Beruehrt(TFigur& Figur) override;
  const char* Klasse() const override { return "TPlusEinLeben"; }
};
