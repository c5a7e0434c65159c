#pragma once
// TRespawn: a checkpoint. Once touched it is where a lost life puts the figure
// back (the last active one in the level's order, not the latest touched).

#include "objects/uNichtLebende.h"

class TRespawn : public TNichtLebende {
 public:
  TRespawn(int X, int Y, int Breite, int Hoehe, const std::string& BildName)
      : TNichtLebende(X, Y, Breite, Hoehe, BildName) {}
  bool Aktiviert = false;
  void Beruehrt(TFigur& Figur) override;
  const char* Klasse() const override { return "TRespawn"; }
};
