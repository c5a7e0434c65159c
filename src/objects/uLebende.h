#pragma once
// TLebende: a living figure, the player's or an enemy.

#include "objects/uMap.h"

class TLebende : public TMap {
 public:
  int Lebenspunkte = 0;
  double Laufgeschwindigkeit = 0.0;
  double Sprunggeschwindigkeit = 0.0;

  // Declared for every living figure; nothing overrides or calls it.
  virtual void Handeln() {}
  const char* Klasse() const override { return "TLebende"; }

 protected:
  using TMap::TMap;
};
