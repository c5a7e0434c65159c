#include "combat/uSchuss.h"

#include "combat/uFigur.h"
#include "combat/uGegner.h"

void TSchuss::Beruehrt(TFigur& Figur) { Figur.Verwunden(Schaden); }

// Enemies have no invulnerability.
void TSchuss::Trifft(TGegner& Gegner) { Gegner.Lebenspunkte = Gegner.Lebenspunkte - Schaden; }
