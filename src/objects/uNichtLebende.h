#pragma once
// TNichtLebende: a non-living object of Objekte. Each kind differs from it by
// what happens when the figure touches it (Beruehrt) and, for the shot, when
// it hits an enemy (Trifft).

#include <cstdint>
#include <memory>

#include "objects/uMap.h"

class TFigur;
class TGegner;
class TSchuss;
class TBewegtesHinderniss;
class TTeleporter;
struct Welt;

class TNichtLebende : public TMap {
 public:
  // The figure touches the object, in the game `W`.
  virtual void Beruehrt(Welt& W, TFigur& Figur) {
    (void)W;
    (void)Figur;
  }
  // The same in the game of the window.
  void Beruehrt(TFigur& Figur);
  virtual void Trifft(TGegner& Gegner) { (void)Gegner; }
  const char* Klasse() const override { return "TNichtLebende"; }

  // The object as a shot or a moving obstacle, or none: what the world update
  // asks of every object every tick, answered without a search of the class tree.
  virtual TSchuss* AlsSchuss() { return nullptr; }
  virtual TBewegtesHinderniss* AlsPlattform() { return nullptr; }
  // The object as a teleporter, or none: what a copy of the state asks.
  virtual const TTeleporter* AlsTeleporter() const { return nullptr; }

  // Which object of its level this is: the level's objects are numbered from 1
  // as the level start builds them, and a copy keeps the number. Objects made
  // otherwise (shots, those of tests) have 0, no number.
  std::uint32_t Kennung = 0;

  // A copy of the object, of its own class, sharing its pictures.
  virtual std::unique_ptr<TNichtLebende> Klon() const = 0;
  // Takes over every value of `Quelle`, an object of the very same class.
  virtual void Kopiere(const TNichtLebende& Quelle) = 0;
  // Takes over what play can change of `Quelle`, a copy of the same object
  // (the same Kennung) at another moment; all else is equal already. Kinds
  // that play never changes have nothing to take over.
  virtual void KopiereVeraenderliches(const TNichtLebende& Quelle) { (void)Quelle; }

 protected:
  using TMap::TMap;
};

// Klon and Kopiere of a class of objects, as its copy constructor and copy
// assignment make them.
template <class Art>
std::unique_ptr<TNichtLebende> KlonVon(const Art& Objekt) {
  return std::make_unique<Art>(Objekt);
}
template <class Art>
void KopiereNach(Art& Ziel, const TNichtLebende& Quelle) {
  Ziel = static_cast<const Art&>(Quelle);
}
