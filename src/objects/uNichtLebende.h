#pragma once
// TNichtLebende: a non-living object of Objekte. Each kind differs from it by
// what happens when the figure touches it (Beruehrt) and, for the shot, when
// it hits an enemy (Trifft).

#include "objects/uMap.h"

class TFigur;
class TGegner;
class TSchuss;
class TBewegtesHinderniss;

class TNichtLebende : public TMap {
 public:
  virtual void Beruehrt(TFigur& Figur) { (void)Figur; }
  virtual void Trifft(TGegner& Gegner) { (void)Gegner; }
  const char* Klasse() const override { return "TNichtLebende"; }

  // The object as a shot or a moving obstacle, or none: what the world update
  // asks of every object every tick, answered without a search of the class tree.
  virtual TSchuss* AlsSchuss() { return nullptr; }
  virtual TBewegtesHinderniss* AlsPlattform() { return nullptr; }

 protected:
  using TMap::TMap;
};
