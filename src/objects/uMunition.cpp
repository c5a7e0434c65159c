#include "objects/uMunition.h"

#include <algorithm>

#include "combat/uFigur.h"

// Ammunition for a weapon the figure does not carry is used up all the same.
void TMunition::Beruehrt(Welt&, TFigur& Figur) {
  TWaffe* Waffe = Figur.FindeWaffe(WaffenName);
  if (Waffe == nullptr) return;
  Waffe->UebrigeSchuesse = Waffe->UebrigeSchuesse + Schuesse;
  if (Waffe->UebrigeSchuesse > Waffe->MaxSchuesse) Waffe->UebrigeSchuesse = Waffe->MaxSchuesse;
}
