#pragma once
// TStart: the start marker. The figure starts at the first object of a level
// and is put back at the last start marker when no checkpoint is active.

#include "objects/uNichtLebende.h"

class TStart : public TNichtLebende {
 public:
  TStart(int X, int Y, int Breite, int Hoehe, const std::string& BildName)
      : TNichtLebende(X, Y, Breite, Hoehe, BildName) {}
  void Beruehrt(TFigur& Figur) override;
  const char* Klasse() const override { return "TStart"; }
};
