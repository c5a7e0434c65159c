#pragma once
// The world update and the rules it shares with the objects.

#include "objects/uMap.h"

struct Spielstand;
struct Welt;

// Once per game tick: labels, shots and platforms, enemies, touches and hits,
// the frame, then the jump-and-fall rule and the ground.
void Aktualisieren(Welt& W);

// Removes entry i of the objects during play.
void EntferneObjekt(Spielstand& S, int i);

// Strict overlap of two boxes: boxes that only share an edge do not overlap.
bool Ueberlappen(const TMap& A, const TMap& B);
